// Buttons, rows and menu items in the toolkit style's own colours, for windows whose look the
// style already carries (see apply_style): each returns one Response and is noted in the
// registry under its key, the part of its label after "##", else the label.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include <imgui/imgui.h>

#include "look/widgets.h"

namespace look {

// Colours a framed button paints with instead of the style's button colours.
struct ButtonColours {
  ImU32 fill = 0, hovered = 0, held = 0, text = 0;
};
// The filled button of a row: `fill`, darker hovered and darker still held, white text; the
// darkening keeps it opaque, unlike a change of opacity.
ButtonColours filled_button(ImU32 fill);

// A framed button sized to its label; `size` 0 on an axis fits the label, negative fills up to
// the right edge less it. A disabled one is veiled and answers nothing.
Response framed_button(std::string_view label, ImVec2 size = {0, 0}, const std::optional<ButtonColours>& colours = std::nullopt,
                       bool enabled = true);
// The small framed button of a list row, without vertical padding.
Response small_button(std::string_view label);

// The width a framed button fitted to `label` takes (what follows "##" is not shown).
float framed_button_width(std::string_view label);
// Where a row of framed buttons with these labels, `gap` apart, starts so that it ends at
// `right` (window coordinates); never left of `least`. The buttons then follow on one line
// in the order given.
float framed_row_start(std::span<const std::string_view> labels, float right, float gap, float least);

// An area the caller paints itself; `clicked` when one of `buttons` (the primary one when
// none is named) was released on it.
Response hit_area(std::string_view id, ImVec2 size, ImGuiButtonFlags buttons = 0);

// A row of a menu or popup menu; `clicked` when chosen, which closes the menu.
Response menu_item(std::string_view label, bool enabled = true);
// A row that is chosen by a click, in the style's header colours while `marked` or hovered;
// `size` 0 on an axis fits the label.
Response choice_row(std::string_view label, bool marked, ImVec2 size = {0, 0}, ImGuiSelectableFlags flags = 0);

// A dialog that floats over the window without holding it (the window beneath keeps taking
// clicks): centred across the display `top` points below its top edge, at least `min_width`
// wide and as tall as its content, in `background` (none keeps the style's window colour).
struct FloatingDialog {
  float top = 110;
  float min_width = 380;
  ImVec2 padding{14, 12};
  float row_gap = 8;  // between the lines of its content
  std::optional<ImU32> background;
};
// True when its content is to be drawn; end_floating_dialog follows either way.
bool begin_floating_dialog(const char* id, const FloatingDialog& d);
void end_floating_dialog();

// A window with the style's title bar and close box inside the program's window, placed with
// its `pivot` (0..1 of its own size) at `at` in display points, every frame or only when it
// appears. A zero height fits the content. Escape while it has the keyboard closes it when
// `escape_closes`.
struct TitledWindow {
  ImVec2 at{0, 0};
  ImVec2 pivot{0, 0};
  bool place_always = true;  // else only when it appears (it may then be moved)
  ImVec2 size{0, 0};
  bool size_always = true;   // else only when it appears
  bool resizable = false;
  bool movable = true;
  bool escape_closes = false;
  std::optional<ImU32> background{};  // none keeps the style's window colour
  std::optional<float> rounding{};    // none keeps the style's
};
// True when its content is to be drawn; end_titled_window follows either way. `open` is
// cleared when its close box or Escape closed it.
bool begin_titled_window(const char* id, std::string_view title, bool& open, const TitledWindow& w);
void end_titled_window();

}  // namespace look
