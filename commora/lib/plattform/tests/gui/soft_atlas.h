// The toolkit's font atlas as a coverage texture of the processor's rasteriser, for tests that
// draw text without a window.
#pragma once

#include <cstdint>
#include <utility>

#include <imgui/imgui.h>

#include "soft_raster.h"

namespace plattform::gui {

inline unsigned use_soft_font_atlas() {
  unsigned char* px = nullptr;
  int w = 0, h = 0;
  ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&px, &w, &h);
  SoftTexture atlas;
  atlas.width = w;
  atlas.height = h;
  atlas.coverage = true;
  atlas.pixels.assign(px, px + static_cast<size_t>(w) * h);
  const unsigned id = soft_texture_add(std::move(atlas));
  ImGui::GetIO().Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id)));
  return id;
}

}  // namespace plattform::gui
