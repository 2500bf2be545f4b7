// The drawing of a Penmoro window below its menu strip: the bands, the pages and the status
// line. The window's full chrome (title band, ribbon, panels) builds on these.
#pragma once

#include "app/app.h"
#include "look/look.h"
#include "plattform/gui/context.h"
#include "plattform/text/atlas.h"

namespace app {

// The toolkit's colours for the window's theme; once per toolkit state and theme.
void dress(Theme theme);

// Everything of the window below the menu strip, for this frame.
void draw_window(App& app, plattform::gui::Context& ctx, plattform::text::GlyphAtlas& atlas);

// What the two strips hold, drawn into the current toolkit window. The ribbon's commands wait
// for the next logic step; its direct edits are made at once.
void tab_row(App& app, plattform::gui::Context& ctx, const look::Palette& l);
void ribbon_row(App& app, plattform::gui::Context& ctx, const look::Palette& l);

// The window's layout brought up to the editor's revision at this page scale.
void ensure_layout(App& app, float scale);

// Seconds a handed-over file is read before the window shows that it is being opened.
inline constexpr double HANDED_BAND_DELAY = 0.5;

// The page scale of a zoom: 100 % shows a point as 4/3 pixels (96 per inch).
float page_scale(float zoom);

}  // namespace app
