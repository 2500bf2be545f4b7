// The interface preferences kept in "ui.json": read once at start, written once at exit. A file
// that is no JSON object is set aside, never overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/lang.h"
#include "plattform/result.h"
#include "postiva/ui/text.h"

namespace postiva::ui {

using plattform::Lang;

enum class Page : std::uint8_t { Mail, Calendar };
enum class ReadingPane : std::uint8_t { Right, Bottom, Off };
// The calendar page's view.
enum class CalendarView : std::uint8_t { Day, WorkWeek, Week, Month, Agenda };

// A folder in the sidebar's favourites.
struct Favorite {
  std::string mailbox;
  std::string folder;
  bool operator==(const Favorite&) const = default;
};

struct Prefs {
  Lang lang = Lang::De;
  Page page = Page::Mail;
  ReadingPane reading_pane = ReadingPane::Right;
  bool remote_images = false;
  std::vector<std::string> image_senders{};
  bool notify = true;
  std::uint32_t undo_send = 10;  // seconds a sent mail is held back
  CalendarView calendar_view = CalendarView::WorkWeek;
  std::vector<std::string> hidden_calendars{};
  std::uint32_t day_start = 8;
  std::uint32_t day_end = 18;
  bool mark_read = true;
  float sidebar_width = 232;
  float list_width = 380;
  std::vector<Favorite> favorites{};
  std::vector<std::string> collapsed{};
  bool operator==(const Prefs&) const = default;
};

// The record with every value inside what the window can draw (widths, working hours, the undo
// period); a width that is no number takes its default.
Prefs clamped(Prefs prefs);

// The record of a file's text, clamped; none for anything but a JSON object (or one with a key
// twice). A known key without its exact type (a wrong type, an unknown word or an out-of-range
// number) keeps its default, and the other keys their values.
std::optional<Prefs> prefs_from_json(std::string_view text);

// The file's text of the clamped record: all sixteen keys in order, two blanks per level, no
// final line break. Always a text prefs_from_json reads.
std::string prefs_to_json(const Prefs& prefs);

// What the start found: the preferences and what the file was.
struct PrefsRead {
  Prefs prefs;
  text::UiFile file;
  // A file that was there but not read: where it is kept now (its own place when it could not
  // be moved; then `write` is false, so that the exit leaves it alone).
  std::optional<std::filesystem::path> set_aside{};
  bool write = true;
};

// "ui.json" of `folder`. A missing file gives the defaults in the start language; one that is
// there but too large, unreadable or invalid gives the German defaults and is renamed beside
// itself, so that the exit's write cannot wipe what it held.
PrefsRead read_prefs(const std::filesystem::path& folder);

// What the window says once at start about a file that was not read, naming where it is.
std::optional<std::string> prefs_notice(const PrefsRead& read);

// Writes "ui.json" of `folder` atomically, creating the folder.
plattform::Result<void> write_prefs(const std::filesystem::path& folder, const Prefs& prefs);

}  // namespace postiva::ui
