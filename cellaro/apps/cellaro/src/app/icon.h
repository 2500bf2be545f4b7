// The application picture: window icon and the about box's "app-icon" texture.
#pragma once

#include <optional>
#include <span>

#include "plattform/gui/basics.h"

namespace app {

// The embedded PNG bytes.
std::span<const unsigned char> icon_png();

// The picture as 8-bit RGBA; none when the bytes do not decode.
std::optional<plattform::gui::Image> decode_png(std::span<const unsigned char> bytes);

}  // namespace app
