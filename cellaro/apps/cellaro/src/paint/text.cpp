// Cell and header text through the toolkit: the baked interface fonts, measuring with
// wrapping, and drawing cut to a rectangle.
#include "paint/text.h"

#include <imgui/imgui.h>

#include <cmath>

#include "plattform/gui/glyphs.h"
#include "theme/fonts.h"

namespace paint {

ImFont* font_of(theme::FontId id) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const std::vector<theme::Baked>& baked = theme::baked_sizes();
  // The interface fonts fill the atlas in the order of baked_sizes().
  if (atlas != nullptr && static_cast<std::size_t>(atlas->Fonts.Size) == baked.size()) {
    ImFont* best = nullptr;
    float distance = 0;
    for (std::size_t i = 0; i < baked.size(); ++i) {
      if (baked[i].family != id.family) continue;
      float d = std::fabs(baked[i].size - id.size);
      if (best == nullptr || d < distance) best = atlas->Fonts[static_cast<int>(i)], distance = d;
    }
    if (best != nullptr) return best;
  }
  return ImGui::GetIO().FontDefault != nullptr ? ImGui::GetIO().FontDefault : ImGui::GetFont();
}

plattform::gui::Vec2 measure(theme::FontId id, std::string_view text, float wrap) {
  ImFont* f = font_of(id);
  if (f == nullptr || !f->IsLoaded()) {
    return {0.55f * id.size * static_cast<float>(text.size()), id.size};
  }
  ImVec2 s = f->CalcTextSizeA(id.size, 1e30f, wrap > 0 ? wrap : 0.0f, text.data(), text.data() + text.size());
  return {s.x, s.y};
}

void draw_text(ImDrawList* list, theme::FontId id, plattform::gui::Vec2 pos, theme::Color color,
               std::string_view text, float wrap, plattform::gui::Rect clip) {
  if (text.empty() || clip.width() <= 0 || clip.height() <= 0) return;
  ImFont* f = font_of(id);
  if (f == nullptr) return;
  ImVec4 c{clip.min.x, clip.min.y, clip.max.x, clip.max.y};
  // The draw list's own clip limits the text too.
  const ImVec4& own = list->_ClipRectStack.Size > 0 ? list->_ClipRectStack.back() : c;
  c = {std::max(c.x, own.x), std::max(c.y, own.y), std::min(c.z, own.z), std::min(c.w, own.w)};
  if (c.x >= c.z || c.y >= c.w) return;
  plattform::gui::want_glyphs(text);
  list->AddText(f, id.size, pos, color.to_im(), text.data(), text.data() + text.size(), wrap > 0 ? wrap : 0.0f, &c);
}

}  // namespace paint
