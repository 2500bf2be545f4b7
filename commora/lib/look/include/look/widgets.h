// The buttons and menu rows of the chrome. Each takes a fixed area in the current layout,
// paints itself and reports what the pointer or the keyboard did to it; none changes state.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"
#include "look/paint.h"
#include "plattform/gui/basics.h"

namespace look {

// What happened to a widget's area in this frame.
struct Response {
  plattform::gui::Rect rect;
  ImGuiID id = 0;
  bool clicked = false;  // the primary button, or a click from the keyboard or accessibility
  bool pressed = false;  // the primary button went down on it in this frame (before any release)
  bool hovered = false;
  bool held = false;     // the pointer button is down on it
  bool active = false;   // it has the pointer or the keyboard: held, or a field being typed in
  bool changed = false;  // the value the widget edits changed (the content, not the view)
  bool double_clicked = false;     // the primary button went down twice in quick succession on it
  bool secondary_clicked = false;  // the secondary button went down on it
  bool dragged = false;  // held, and the pointer went past the drag threshold since the press
  ImVec2 drag_delta{0, 0};  // the pointer's travel in this frame while held
  float hover_time = 0;     // seconds the pointer has rested on it; 0 while it is elsewhere
};

// The pointer's part of a response for the toolkit item drawn last (rect, id, hovered, held,
// active, press, clicks, drag, hover time); `clicked` and `changed` are left to the caller,
// and the item is not noted. For items drawn with the toolkit itself; `hover` widens when it
// counts as hovered (while another item is held, while disabled). A drag starts once the
// pointer went `drag_threshold` points from the press (the toolkit's distance when negative).
Response last_response(ImGuiHoveredFlags hover = 0, float drag_threshold = -1);

// The pointer's part of a response for a rectangle of the current window that is no item of
// its own (a free band between widgets): hovered while the pointer is in it and the window
// is hovered; press, double and secondary click while hovered. No id, hold or drag.
Response area_response(plattform::gui::Rect rect);

// Whether the primary button (with `secondary`, either button) went down in this frame with
// the pointer outside every rectangle of `inside`: the press that closes a floating panel
// or popup (`inside`: the panel and what opened it).
bool pressed_outside(std::initializer_list<plattform::gui::Rect> inside, bool secondary = false);

// Sizes, in points.
inline const ImVec2 TOOL{28, 26};
inline const ImVec2 LETTER{26, 26};
inline const ImVec2 TOOL_MENU{40, 26};
ImVec2 big_size(float label_width);
ImVec2 button_size(float label_width);
ImVec2 menu_row_size(float available_width);

// The background of a tool or letter button; none when nothing applies.
std::optional<Color> tool_fill(const Palette& l, bool active, bool held, bool hovered);
// The background of a primary dialog button: the accent, a tenth darker (alpha too) hovered.
ImU32 primary_fill(const Palette& l, bool hovered);

// A short text a letter button shows: "B" bold, "I" italic, "U" underlined and so on.
struct Letter {
  std::string text;
  float size = 15;
  bool bold = false, italic = false, underline = false, strike = false;
};

// A button of any size for a program that paints with its own colours: the fill of its state
// (selected before held before hovered; none paints nothing), then `paint` inside it. `on_press`
// answers the press instead of the release, for buttons that open a menu.
struct ToolFills {
  std::optional<ImU32> selected{}, held{}, hovered{};  // defaults let callers name only some
};
Response tool_button(std::string_view id, ImVec2 size, float rounding, const ToolFills& fills, bool selected, bool on_press,
                     const std::function<void(const Response&)>& paint);

Response big(const Palette& l, Icon icon, std::string_view label, std::string_view tooltip);
Response tool(const Palette& l, Icon icon, std::string_view tooltip, bool active);
Response letter(const Palette& l, const Letter& text, std::string_view tooltip, bool active);
Response tool_menu(const Palette& l, Icon icon, std::string_view tooltip, std::optional<Color> bar);
Response button(const Palette& l, std::string_view label, bool primary);
Response menu_row(const Palette& l, std::string_view label, bool ticked);

// A push button of one of the six kinds, `height` high and as wide as its text (and icon) with
// a margin; it brightens under the pointer, sinks and darkens while held, and fades while the
// toolkit draws disabled. The label's part after "##" is its key, not shown.
Response button(const Palette& l, ButtonKind kind, std::string_view label, Icon icon = nullptr, float height = 28);
// Its width.
float button_width(const Palette& l, ButtonKind kind, std::string_view label, bool icon);

// A full-width row of a drop-down or context menu, 30 high and at least `min_width` wide: an
// icon, the text in `colour` (none: the palette's text) cut with "…" where it is too long, a
// tick when checked; sand under the pointer.
struct MenuRow {
  Icon icon = nullptr;
  std::string_view label;
  bool checked = false;
  std::optional<Color> colour{};
  float min_width = 190;  // a list exactly as wide as its box passes 0
  // In a menu without icons: the text starts at the row's margin, not where icons end.
  bool plain = false;
};
Response menu_row(const Palette& l, const MenuRow& row);

// A square button showing only `icon` in `colour`, `size` on each side: a sand patch fades in
// under the pointer and the icon darkens; the tooltip names it.
Response tool(const Palette& l, Icon icon, std::string_view tooltip, Color colour, float size);

// Where a widget with this text (label, else tooltip) was drawn last, in screen points; for
// scripted clicks.
void note(std::string_view key, ImVec2 min, ImVec2 max);
std::optional<std::pair<ImVec2, ImVec2>> drawn(std::string_view key);
// Shows `text` as the hovered item's tooltip with its own margin and border, whatever the
// window it is drawn from pushed (the fixed panels draw with none). The whole box lies inside
// the window: below the pointer, above it at the bottom edge, moved in from the sides, and a
// text wider than the window wraps.
void tooltip(std::string_view text);

// Where a tooltip box of `size` goes for the pointer at `pointer` in a window of `window`:
// its top-left corner, the box kept `TOOLTIP_MARGIN` inside the window's edges.
inline constexpr float TOOLTIP_MARGIN = 4;
ImVec2 tooltip_place(ImVec2 pointer, ImVec2 size, ImVec2 window_min, ImVec2 window_max);

// Every tooltip text a widget was given since the set was last cleared, hovered or not; for
// tests that read them all.
std::set<std::string, std::less<>>& tooltips();

}  // namespace look
