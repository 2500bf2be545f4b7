// Fonts and pictures of the ribbon.
#include "ribbon/look.h"

#include <imgui/imgui.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <unordered_map>

#include "command/command.h"
#include "icons/icons.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"

namespace ribbon {

float text_width(theme::Family family, float size, std::string_view text) {
  ImFont* f = theme::font(family, size);
  if (f == nullptr) return 0;
  return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

std::optional<icons::Icon> icon_for(std::string_view id) {
  if (id == "popup.autosum") return icons::Icon::Sum;
  return command::icon(id);
}

void glyph(ImDrawList* draw, float cx, float cy, icons::Icon icon, theme::Color color) {
  plattform::gui::Painter painter(draw);
  icons::draw(painter, icon, plattform::gui::Rect{{cx - 8, cy - 8}, {cx + 8, cy + 8}}, color);
}

namespace {
// Per toolkit context, so that each window keeps its own.
std::map<const void*, std::unordered_map<std::string, plattform::gui::Rect>>& notes() {
  static std::map<const void*, std::unordered_map<std::string, plattform::gui::Rect>> m;
  return m;
}
const void* last_ribbon = nullptr;  // the context that drew a ribbon last
}  // namespace

void forget() {
  last_ribbon = ImGui::GetCurrentContext();
  notes()[last_ribbon].clear();
}

void note(std::string key, float x0, float y0, float x1, float y1) {
  notes()[ImGui::GetCurrentContext()][std::move(key)] = plattform::gui::Rect{{x0, y0}, {x1, y1}};
}

std::optional<plattform::gui::Rect> drawn(std::string_view key) {
  auto rects = notes().find(last_ribbon);
  if (rects == notes().end()) return std::nullopt;
  auto it = rects->second.find(std::string(key));
  if (it == rects->second.end()) return std::nullopt;
  return it->second;
}

}  // namespace ribbon
