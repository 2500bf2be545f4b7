// Cached shadow corner textures of the running loop.
#pragma once

#include <cstdint>

#include "plattform/gui/texture.h"

namespace plattform::gui {

struct ShadowTexture {
  Texture texture;
  float extent = 0;
  uint64_t generation = 0;
};

// Null when no graphics context is current (headless).
const ShadowTexture* shadow_texture(float blur, float rounding);
// Counts root GL contexts created in this process; textures of an older one are gone.
uint64_t graphics_generation();

}  // namespace plattform::gui
