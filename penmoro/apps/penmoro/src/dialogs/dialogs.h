// The window's dialogs, drawn every frame while their state in the application says so. They
// keep no state of their own: each edits the record it is handed and returns its answer,
// which the application carries out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs/answers.h"
#include "dialogs/logic.h"
#include "penmoro/doc/model.h"
#include "look/look.h"
#include "spelling/pass.h"

namespace dialogs {

// [SECTION] Shared frame

// The keys of this frame that dialogs answer to.
Pressed keys();

// The common modal frame: centred, over a dimmed backdrop, with its own identity; `shown`
// tells whether to draw the body. `close` ends the toolkit's popup.
void begin_modal(const look::Palette& look, const char* id, float width, bool& shown);
void end_modal(bool shown, bool close);

// [SECTION] Dialog bodies
// Each returns none while the user has not answered.

// Save, Don't Save or keep the window open.
std::optional<Unsaved> unsaved(const look::Palette& look, const std::string& question);
// Ok inserts; `remove` set when "Remove Link" was clicked (the answer is then Cancel).
std::optional<Answer> link(const look::Palette& look, std::pair<std::string, std::string>& state, bool selection, bool in_link,
                  bool& remove);
// Completes a typed address: "example.org" becomes "https://example.org".
std::string link_address(std::string address);
// OK (by click or Escape): Ok.
std::optional<Answer> properties(const look::Palette& look, std::pair<std::string, std::string>& state);
// OK, Enter or Escape: Ok.
std::optional<Answer> word_count(const look::Palette& look, const Counts& c);
// Edits `edited` in place; OK, Enter or Escape: Ok.
std::optional<Answer> paragraph(const look::Palette& look, penmoro::doc::Para& edited, const StyleSpacing& style);
// Ok applies.
// `default_font` and `style_size` are shown where the format leaves font or size open.
std::optional<Answer> font(const look::Palette& look, penmoro::doc::CharFormat& f, const std::vector<std::string>& fonts,
                  const std::string& default_font, float style_size);
// Ok prints (only with pages that can be printed; else the reason shows).
std::optional<Answer> print(const look::Palette& look, PrintDialog& d);
// Ok applies.
std::optional<Answer> watermark(const look::Palette& look, WatermarkDialog& w);
// What the user did with the word, or closed.
std::optional<Spell> spelling(const look::Palette& look, spelling::State& s);

// One shortcut row: what it does and its keys.
struct ShortcutRow {
  std::string label;
  std::string keys;
};
// Rows whose label holds the filter, ignoring case.
std::vector<ShortcutRow> filter_shortcuts(const std::vector<ShortcutRow>& rows, std::string_view filter);
// OK or Escape: Ok.
std::optional<Answer> shortcuts(const look::Palette& look, const std::vector<ShortcutRow>& rows, std::string& filter);

// The libraries the program is built with, one a line with its licence.
const std::vector<std::string>& libraries();
// The licence notice: the program, the libraries and the interface fonts with their licences.
std::string credits();
// Close button or Escape: Ok. `site` is set when the maker's address was clicked.
// `icon`: the program's picture drawn above its name; none when it could not be made.
std::optional<Answer> about(const look::Palette& look, ImTextureID icon, bool& licences, bool& site);

// [SECTION] Symbols
// The characters the symbol picker offers, ten to a row.
inline constexpr std::string_view SYMBOLS =
    "€£$¥¢§¶©®™°±×÷≈≠≤≥∞µ½¼¾„“”‚‘’«»‹›–…•·→←↑↓✓✗äöüÄÖÜßẞéèêàâçñåøæœ";
// Each character of SYMBOLS as its own text.
std::vector<std::string> symbol_list();
// The grid; the character clicked, which the caller types at the caret as one step.
std::optional<std::string> symbols(const look::Palette& look);

// [SECTION] Open from Orbela
// What the cloud files dialog shows; the file-store glue fills it.
struct CloudEntry {
  std::string name;
  std::string line;  // the change time, or for a shared file who shared it and when
};
struct CloudFiles {
  std::vector<CloudEntry> own;
  std::vector<CloudEntry> shared;
  bool loading = false;  // a request of the window to the file store is still out
};
// The file picked: one of the own files or one shared with the user.
struct CloudChoice {
  bool shared = false;
  std::size_t index = 0;
  bool operator==(const CloudChoice&) const = default;
};
// The list part: own files, then the shared ones; the entry clicked.
std::optional<CloudChoice> cloud_file_list(const look::Palette& look, const CloudFiles& files);
// The modal dialog: `cancelled` on "Cancel" or Escape.
std::optional<CloudChoice> cloud_files(const look::Palette& look, const CloudFiles& files, bool& cancelled);

// What the find and replace window asked.
struct FindAsked {
  bool search = false;  // the find text or the case flag changed
  bool next = false;
  bool replace = false;
  bool replace_all = false;
  bool close = false;
};
// `focus_find`: the Find field takes the keyboard in this frame (the dialog was just asked for);
// cleared once drawn.
FindAsked find_replace(const look::Palette& look, std::string& find, std::string& replace, bool& match_case,
                       std::size_t matches, bool& focus_find);

}  // namespace dialogs
