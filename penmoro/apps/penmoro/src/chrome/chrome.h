// The window's chrome around the pages: the title band with its tool buttons, document name
// and search field; the bands for a file that did not open and for what a file loses; the
// navigation panel and the ruler. Each takes the look, a view of what it
// shows and its own state, and returns what the user asked for.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/command.h"
#include "penmoro/doc/model.h"
#include "look/look.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/input.h"
#include "plattform/lang.h"

namespace chrome {

// [SECTION] Title band

// The space the system's window buttons take at the band's left.
struct Lights {
  float height = 28, inset = 12, pitch = 20, tail = 10;
};
inline constexpr float SEARCH_WIDTH = 300;
inline constexpr float ACCOUNT_WIDTH = 166;

float band_height(const Lights& l);
float toolbar_left(const Lights& l, float band_left);
// The search field's left edge for the band's usable right end.
float search_left(float right_end, bool account_cluster);
// The document name's left edge: centred, pushed left so that it and its state end 12
// points before the search field, never left of 96 points past the tool buttons.
float name_x(float band_centre, float name_width, float state_width, float search_x, float toolbar_x);
// The short text after the name ("Saving…", "Edited", "Saved in Orbela"); empty for none.
std::string_view save_state(bool store_document, bool store_busy, bool modified);

struct SearchState {
  std::string text;            // the find text, shared with the editor
  std::size_t row = 0;         // the highlighted row of the list
  bool focus_request = false;  // the find command asks for the field
  bool focused = false;        // the field held the keyboard focus last frame
  std::size_t rows = 0;        // rows of the list as last shown
  std::optional<plattform::gui::Rect> list_rect;  // where the list was drawn last frame
};

struct TitleView {
  std::string name;       // the document's name without extension
  std::string_view state; // from save_state, untranslated
  std::size_t matches = 0;
  bool maximized = false;
  bool account_cluster = false;  // the window has its store connection: room for its buttons
};

struct TitleAsked {
  std::vector<std::string> commands;  // tool buttons and command rows
  bool text_changed = false;          // the find text was edited: search again
  std::optional<bool> step;           // move to the next match (false) or the previous (true)
  bool focus_page = false;
  bool drag = false;                  // move the window
  bool toggle_zoom = false;
};

// Draws the band into the current toolkit window, which is the band's full width.
TitleAsked title_band(const look::Palette& look, const TitleView& view, SearchState& search, const Lights& lights = {});

// [SECTION] Bands

// The owner notice of a shared file or the list of lost features; empty for no band.
std::string notice_text(bool shared, bool can_edit, std::string_view owner, const std::vector<std::string>& lost,
                        plattform::Lang lang);
// Fill and text colours of the "failed" and "lost" bands.
struct BandColours {
  look::Color fill, text;
};
BandColours failed_colours(bool dark);
BandColours notice_colours(bool dark);

// The message with an OK button at the right end; true when OK was clicked.
bool error_band(std::string_view message, look::Color text);
void lost_band(std::string_view text, look::Color colour);

// [SECTION] Navigation

struct Heading {
  std::size_t index = 0;  // the paragraph's index in the body
  std::uint8_t level = 0; // 0 Title, 1 to 3 the heading levels
  std::string text;
};
std::vector<Heading> headings(const penmoro::doc::Doc& d);
// The last heading at or above the caret's paragraph; none above the first.
std::optional<std::size_t> current_heading(const std::vector<Heading>& list, std::size_t caret_para);
// The panel's content; the paragraph of a clicked heading.
std::optional<std::size_t> navigation_panel(const look::Palette& look, const std::vector<Heading>& list,
                                            std::optional<std::size_t> current);

// The assistant panel's offers to start a chat, in the interface language.
std::array<std::string, 4> assistant_suggestions();

// A side panel's width after a drag of `dx` points on its edge: at least 96, and leaving
// `keep` points of the window beside it.
float panel_width(float width, float dx, float window_width, float keep = 320);

// [SECTION] Ruler

inline constexpr float RULER_HEIGHT = 22;
struct RulerMarks {
  float x0 = 0, x1 = 0;  // the paper's edges
  float xl = 0, xr = 0;  // the text area
  std::vector<float> ticks;      // half centimetres
  std::vector<std::pair<float, int>> numbers;  // whole centimetres from the left margin
};
RulerMarks ruler_marks(float left, float width, float page_width, float margin_left, float margin_right, float zoom);
// The indent marker's paragraph indent: a list item's level, else its left indent.
float marker_indent(const penmoro::doc::Para& p);
void ruler(const look::Palette& look, plattform::gui::Rect r, const RulerMarks& marks, float marker_x);

}  // namespace chrome
