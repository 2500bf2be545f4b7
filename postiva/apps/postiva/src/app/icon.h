// The program's picture: a letter on the ink-blue rounded square, drawn at start.
#pragma once

#include "plattform/gui/basics.h"

namespace app {

// 256 by 256 RGBA: an envelope in paper white with an amber flap on ink blue.
plattform::gui::Image icon();
// The same picture with all sixteen samples taken in every pixel, the shortcut left out.
plattform::gui::Image icon_sampled_everywhere();  // test hook

}  // namespace app
