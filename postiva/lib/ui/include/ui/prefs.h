// The interface preferences kept in "ui.json": read strictly once at start, written once at
// exit. A file that is no valid preferences is set aside, never overwritten.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/lang.h"
#include "plattform/result.h"
#include "ui/text.h"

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

// The record of a file's text; none for anything but an object whose known keys all have
// their exact type (a key twice, a wrong type, an unknown word or an out-of-range number).
std::optional<Prefs> prefs_from_json(std::string_view text);

// The file's text: all sixteen keys in order, two blanks per level, no final line break.
std::string prefs_to_json(const Prefs& prefs);

// What the start found: the preferences and what the file was.
struct PrefsRead {
  Prefs prefs;
  text::UiFile file;
};

// "ui.json" of `folder`. A missing or unreadable file gives the defaults in the start
// language; an invalid one gives the German defaults and is renamed beside itself, so that
// the exit's write cannot wipe what it held.
PrefsRead read_prefs(const std::filesystem::path& folder);

// Writes "ui.json" of `folder` atomically, creating the folder.
plattform::Result<void> write_prefs(const std::filesystem::path& folder, const Prefs& prefs);

}  // namespace postiva::ui
