// What the calendar's views share when they draw: text in the theme's baked faces
// placed by its corner or centre, clickable spots with stable ids, event chips.
#pragma once

#include <imgui/imgui.h>

#include <string>
#include <string_view>

#include "look/widgets.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::calendar::draw {

using plattform::gui::Color;
using plattform::gui::Painter;
using plattform::gui::Rect;
using plattform::gui::Vec2;
using theme::Cut;

Vec2 measure(Cut cut, float size, std::string_view s);

enum class Align { left_top, left_centre, right_centre, centre };
// Draws `s` so that `at` is its named corner or centre.
void text(Painter& p, Vec2 at, Align a, Cut cut, float size, Color c, std::string_view s);

// An invisible clickable spot at `r` (screen points) with the stable key `key` ("month-day.3");
// `overlap` lets spots drawn later over it take the pointer. Right clicks are reported too.
look::Response spot(std::string_view key, Rect r, bool overlap = false);

// The id text of a spot: "name.index".
std::string key(std::string_view name, std::size_t index);
std::string key(std::string_view name, std::string_view id, std::size_t index);

// Paints one event into `r`: compact for month rows and band chips, full for grid boxes.
void paint_event(const MailApp& app, Painter& p, Rect r, const model::Event& e, bool compact);
// The event's colour index: its category's, else its calendar's, else 0.
std::int64_t colour_index(const MailApp& app, const model::Event& e);

// A person as shown: the name unless it is blank, else the address.
std::string person(const model::Person& p);

}  // namespace postiva::ui::calendar::draw
