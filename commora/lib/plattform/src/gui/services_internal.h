// The services' helpers that the library keeps to itself and its tests.
#pragma once

#include "plattform/gui/services.h"

namespace plattform::gui {

// True once prepare_dialogs has finished, with or without a desktop session.
bool dialogs_prepared();

}  // namespace plattform::gui
