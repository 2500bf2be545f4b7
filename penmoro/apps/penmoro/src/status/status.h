// The status bar at the window's foot: page position, word count, language, a short-lived
// notice and the link under the pointer on the left; the zoom controls and the navigation
// switch on the right. It holds no state; the notice belongs to the window.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "look/look.h"
#include "plattform/gui/context.h"

namespace status {

// A notice shows for this long; while it shows, the bar looks again this often so that it
// goes away on time even when nothing else happens.
inline constexpr double NOTICE_SECONDS = 4;
inline constexpr double NOTICE_RECHECK = 0.5;

struct View {
  std::uint64_t page = 0;   // counted from 0
  std::uint64_t pages = 1;
  std::uint64_t words = 0;
  std::optional<std::string> notice;
  double notice_at = 0;     // input time the notice was set
  std::optional<std::string> link;  // a link address offered for opening
  float zoom = 1;           // 1 = 100 %
  bool nav = false;         // the navigation pane shows
  std::string language = "de-DE";  // the document's language tag
};

struct Asked {
  bool word_count = false;            // open the word-count dialog
  std::optional<float> zoom;          // the slider set this zoom; save the settings
  std::vector<std::string> commands;  // "view.zoom_in", "view.zoom_out", "view.nav"
  std::optional<std::string> language;  // the language tag the user chose
};

// The languages offered for the document, by tag, with their catalog names.
struct Language {
  std::string_view tag, name;
};
std::span<const Language> languages();
// The translated name of a tag; the tag itself for a language not offered.
std::string language_label(std::string_view tag);

// "Page 3 of 12", translated.
std::string page_label(std::uint64_t page, std::uint64_t pages);
// "123 %": the zoom held within 25 % to 500 %.
std::string zoom_label(float zoom);
// The zoom the slider shows: held within 0.25 to 5.
float slider_value(float zoom);
// The zoom a slider value stores: a whole percent within 25 % to 500 %.
float slider_zoom(float value);
// Whether a notice set at `at` still shows at `now`.
bool notice_shown(const std::optional<std::string>& notice, double at, double now);
// The link label: the address, then the hint how to open it.
std::string link_label(std::string_view link);

// Draws the bar into the current toolkit window, which is the status row; asks the toolkit
// to draw again while a notice shows.
Asked bar(plattform::gui::Context& ui, const look::Palette& look, const View& view);

}  // namespace status
