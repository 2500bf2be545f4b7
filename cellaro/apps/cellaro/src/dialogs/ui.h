// Small helpers shared by the dialogs and the settings, about and guide windows: the baked
// interface fonts, the palette of a window, and the placing and dress of a separate child window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "plattform/gui/context.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"
#include "theme/theme.h"

struct ImFont;

namespace ui {

namespace gui = plattform::gui;

// The palette the window paints with now.
const look::Palette& palette(theme::Look look);

// The size of a text in a font drawn at `size` points.
gui::Vec2 measure(std::string_view text, theme::Family family, float size);
// Paints a text centred horizontally on x with its top edge at y.
void text_centred(gui::Painter& p, float x, float y, std::string_view text, theme::Family family,
                  float size, theme::Color color);

// A child window of a document window: its id comes from `word` and the document window's
// viewport, so that every document window has its own.
gui::ViewportId child_id(std::string_view word, gui::ViewportId parent);

// Shows the child window `word` of the document window drawing now, placed centred on that
// window `drop` points below its top (where its frame is known); `draw` paints its content.
void show_child(gui::Context& ctx, std::string_view word, gui::WindowOptions options, float drop,
                std::function<void(gui::Context&)> draw);
// The options of a small window of fixed size that draws its own title band.
gui::WindowOptions fixed_window(std::string title, gui::Vec2 size);

// Gives the child window's own toolkit state the style of the palette and the interface
// font; cheap enough for every frame.
void dress(const look::Palette& palette);

}  // namespace ui
