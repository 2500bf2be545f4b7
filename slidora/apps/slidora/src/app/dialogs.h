// The dialog pass of a window: the open dialog drawn in the kit's modal frame, and the user's
// answer applied to the window's state.
#pragma once

#include "app/app.h"
#include "dialogs/dialogs.h"
#include "look/look.h"

namespace app {

// Answers the open dialog as its buttons do. The dialog is taken out first: it comes back only
// while it stays open and nothing else took the slot meanwhile (a failure's message wins), and
// a command it hands on runs in the next frame.
void answer_dialog(App& a, dialogs::Choice choice);

// Draws the open dialog over the window and answers it by its buttons and keys.
void draw_dialog(App& a, const look::Palette& l);

}  // namespace app
