// The services' helpers that the library keeps to itself and its tests.
#pragma once

#include "plattform/gui/services.h"

namespace plattform::gui {

// True once prepare_dialogs has finished, with or without a desktop session.
bool dialogs_prepared();

// Adds the variables the dialogs' toolkit sets later to the environment. Called while the
// program starts, before its threads read the environment: a later change then replaces a value
// in place, where adding a variable moves the whole array under a thread copying it for a
// process it starts.
void prepare_dialog_environment();

}  // namespace plattform::gui
