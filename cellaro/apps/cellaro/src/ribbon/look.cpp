// Fonts and pictures of the ribbon.
#include "ribbon/look.h"

#include <imgui/imgui.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <unordered_map>

#include "theme/fonts.h"

namespace ribbon {

float text_width(theme::Family family, float size, std::string_view text) {
  ImFont* f = theme::font(family, size);
  if (f == nullptr) return 0;
  return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

std::optional<int> icon_for(std::string_view id) {
  if (id == "insert.table") return 0;
  if (id.starts_with("chart.")) return 1;
  if (id == "insert.text") return 2;
  if (id == "menu.autosum") return 3;
  if (id == "view.present") return 4;
  if (id == "view.inspector") return 5;
  if (id == "view.grid") return 6;
  if (id == "view.sheet") return 7;
  return std::nullopt;
}

void glyph(ImDrawList* draw, float cx, float cy, int icon, theme::Color color) {
  ImU32 c = color.to_im();
  float x = cx - 8, y = cy - 8;
  auto p = [&](float dx, float dy) { return ImVec2(x + dx, y + dy); };
  switch (icon) {
    case 0:  // table
    case 6:  // grid
      draw->AddRect(p(0.5f, 1.5f), p(15.5f, 14.5f), c, 2, 0, 1.4f);
      draw->AddLine(p(5.5f, 1.5f), p(5.5f, 14.5f), c);
      draw->AddLine(p(10.5f, 1.5f), p(10.5f, 14.5f), c);
      draw->AddLine(p(0.5f, 6), p(15.5f, 6), c);
      draw->AddLine(p(0.5f, 10), p(15.5f, 10), c);
      break;
    case 1:  // chart
      draw->AddRectFilled(p(2.5f, 8), p(5.5f, 15), c, 1);
      draw->AddRectFilled(p(7, 3), p(10, 15), c, 1);
      draw->AddRectFilled(p(11.5f, 6), p(14.5f, 15), c, 1);
      break;
    case 2:  // text box
      draw->AddLine(p(2.5f, 3), p(13.5f, 3), c, 1.4f);
      draw->AddLine(p(8, 3), p(8, 14), c, 1.4f);
      break;
    case 3: {  // sum
      ImVec2 pts[] = {p(13, 4), p(13, 2.5f), p(3, 2.5f), p(8.5f, 8), p(3, 13.5f), p(13, 13.5f), p(13, 12)};
      draw->AddPolyline(pts, 7, c, 0, 1.4f);
      break;
    }
    case 4: {  // present
      ImVec2 pts[] = {p(4, 2.5f), p(14, 8), p(4, 13.5f)};
      draw->AddPolyline(pts, 3, c, ImDrawFlags_Closed, 1.4f);
      break;
    }
    case 5:  // side panel
      draw->AddRect(p(0.5f, 1.5f), p(15.5f, 14.5f), c, 2, 0, 1.4f);
      draw->AddLine(p(10, 1.5f), p(10, 14.5f), c, 1.4f);
      break;
    case 7:  // canvas
      draw->AddRect(p(0.5f, 2), p(9.5f, 9), c, 2, 0, 1.4f);
      draw->AddRect(p(6.5f, 7), p(15.5f, 14), c, 2, 0, 1.4f);
      break;
    default:
      break;
  }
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
