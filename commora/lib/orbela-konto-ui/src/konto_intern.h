// What the account pages and the update band share inside the library: labels in the panel
// fonts, measuring, space, the busy spinner and the click-to-toggle popup anchor.
#pragma once

#include <string>
#include <string_view>

#include <imgui/imgui.h>

#include "konto/konto.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"
#include "konto_ui/draw.h"
#include "konto_ui/fonts.h"

namespace plattform::gui {
class Context;
}

namespace konto_ui::intern {

// A column of a fixed width: items inside wrap their text at its right edge, and it takes
// exactly that width in the surrounding layout (wider content still shows).
class Column {
 public:
  explicit Column(float width);
  ~Column();
  Column(const Column&) = delete;
  Column& operator=(const Column&) = delete;

 private:
  float start_x_;
  float width_;
};
// Where wrapped text ends in window coordinates (the toolkit's 0: the window's edge).
float wrap_edge();

// The size of `text` on one line in the font.
ImVec2 measure(fonts::FontId fid, std::string_view text);
// A label in a panel font; wrapped at the column edge unless `wrap` is false.
void label(fonts::FontId fid, draw::Color colour, std::string_view text, bool wrap = true);
// `h` points of space below the last item.
void space(float h);
// The display name when it is not blank, else the e-mail address.
std::string shown_name(const konto::Status& status);
// A turning arc of `size` points; asks for the next frame while it turns.
void spinner(float size, draw::Color colour, plattform::gui::Context* ctx);

// The panel buttons, links and menu rows, with where they were drawn noted under their label
// (for the tests, which click them by label).
draw::Response noted(std::string_view label, draw::Response r);
draw::Response accent_button(const look::Palette& palette, std::string_view label);
draw::Response bordered_button(const look::Palette& palette, std::string_view label);
draw::Response link(const look::Palette& palette, std::string_view label);
draw::Response menu_row(const look::Palette& palette, std::string_view label, bool bold);

// An item that reacts on the press itself, so that a click on the anchor of an open popup
// is seen before the toolkit closes the popup for the click outside it.
draw::Response press_item(std::string_view id_text, ImVec2 size);
// Opens the popup `popup` when closed and closes it when open.
void toggle_popup(ImGuiID popup);

}  // namespace konto_ui::intern
