// Cached shadow corner textures of the running loop.
#pragma once

#include "plattform/gui/texture.h"

namespace plattform::gui {

struct ShadowTexture {
  Texture texture;
  float extent = 0;
};

// Null when no graphics context is current (headless).
const ShadowTexture* shadow_texture(float blur, float rounding);

}  // namespace plattform::gui
