// The window's side of Orbela: its connection made with the window, the per-frame step that
// takes the workers' answers, and the account part of the title band.
#pragma once

#include "app/app.h"
#include "look/look.h"
#include "plattform/gui/context.h"

namespace app {

// Gives the window its connection; windows of the program get one, tests their own.
void connect_orbela(App& a, plattform::gui::Context& ctx);
// Once per frame in the logic step: aims the waker at this window, keeps the account's language
// and takes what the file worker answered.
void orbela_frame(App& a, plattform::gui::Context& ctx);
// Takes every answer the file worker has given and does what each asks (app/commands_cloud.cpp).
void files_takt(App& a, plattform::gui::Context& ctx);
// The account button at the right end of the title band, drawn inside the band (`width` wide,
// `top` its top edge).
void title_row(App& a, plattform::gui::Context& ctx, const look::Look& l, float width, float top);

}  // namespace app
