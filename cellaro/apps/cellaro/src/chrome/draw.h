// Drawing helpers shared by the bands: fonts by family and size, measuring and placing text.
#pragma once

#include <imgui/imgui.h>

#include <string_view>

#include "plattform/gui/painter.h"
#include "theme/fonts.h"
#include "theme/theme.h"

namespace chrome::draw {

namespace gui = plattform::gui;

inline ImFont* font(theme::Family family, float size) {
  if (ImFont* f = theme::font(family, size)) return f;
  return ImGui::GetFont();
}

inline ImVec2 measure(ImFont* f, float size, std::string_view text, float wrap = 0) {
  if (f == nullptr) return {0, 0};
  return f->CalcTextSizeA(size, FLT_MAX, wrap, text.data(), text.data() + text.size());
}

// Text whose box is centred vertically on `middle_y`, starting at `x`.
inline void text_mid(gui::Painter& p, float x, float middle_y, gui::Color c, std::string_view text, float size,
                     ImFont* f) {
  p.text({x, middle_y - size * 0.5f}, c, text, size, f);
}

inline gui::Painter painter() { return gui::Painter(ImGui::GetWindowDrawList()); }

}  // namespace chrome::draw
