// The kit's multi-line text editor: the text wraps at word boundaries to the width it is
// given and scrolls up and down, following the caret. Keys and pointer move the caret and the
// selection, typing keeps every character of a frame, the clipboard is the system's through
// the toolkit, and undo takes back a run of typing at a time. The caller may style character
// ranges (face, size, colour, slant, underline, strike); the editor measures with them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <imgui/imgui.h>

#include "look/palette.h"
#include "look/text_edit.h"
#include "look/text_flow.h"
#include "look/widgets.h"

namespace look {

// How a range of the text looks.
struct TextLook {
  ImFont* font = nullptr;  // none: the current font
  float size = 0;          // points; 0: the font's own
  float line_height = 0;   // 0: the size
  Color colour = Color::rgb(0x15, 0x26, 0x41);
  bool italic = false;  // slanted by shearing the glyphs
  bool underline = false, strike = false;
};
// A range [start, end) of characters in one look.
struct TextSection {
  std::size_t start = 0, end = 0;
  TextLook look;
};
// The looks of a text, given the text; ranges not covered keep the editor's own look.
using TextStyler = std::function<std::vector<TextSection>(std::string_view text)>;

// What the editor keeps between frames: the caller holds one per editor and keeps it while
// the editor is shown (a new one starts without undo steps).
struct TextEditorState {
  edit::Buffer buffer;
  bool started = false;      // the buffer holds the caller's text
  std::string seen;          // the text as the editor last left it
  float goal_x = -1;         // where Up and Down aim, kept across rows
  bool dragging = false;     // the pointer is selecting
  std::size_t drag_from = 0, drag_to = 0;  // what the press selected (a word, a line)
  int drag_clicks = 1;
  bool follow = true;        // the view goes to the caret in the next frame
  std::size_t rows = 0;      // rows shown in the last frame
};

struct TextEditor {
  ImVec2 size{0, 0};  // 0 on an axis: what is left
  std::string hint{};         // shown while empty and not typed in
  TextLook look{};            // the text's own look
  TextStyler styler{};        // none: the text in `look` throughout
  Color hint_colour = Color::rgb(0x8b, 0x95, 0xa7);
  Color selection = Color::rgb(0x9e, 0xb6, 0xd3).multiply(0.45f);
  Color caret = Color::rgb(0x15, 0x26, 0x41);
  ImVec2 padding{6, 6};
  bool read_only = false;
  bool tab_types = false;  // Tab types a tab; else it is left to the caller
  // Takes the keyboard when first drawn after a frame without it, asking only until it has it.
  bool take_keyboard_on_open = false;
  bool take_focus = false;  // takes the keyboard now
  // Selects (anchor, caret) in characters and takes the keyboard, in this frame.
  std::optional<std::pair<std::size_t, std::size_t>> select{};
};

// `changed` when the text changed in this frame, `active` while it holds the keyboard;
// the selection as (anchor, caret) in characters.
struct TextEditorResponse {
  Response response;
  std::size_t anchor = 0, caret = 0;
};
TextEditorResponse text_editor(std::string_view id, std::string& text, TextEditorState& state, const TextEditor& e);

}  // namespace look
