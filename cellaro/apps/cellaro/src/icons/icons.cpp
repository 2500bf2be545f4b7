#include "icons/icons.h"

#include <array>
#include <utility>
#include <imgui/imgui.h>

namespace icons {

namespace gui = plattform::gui;

namespace {

constexpr std::array<Icon, 16> ALL{Icon::Table,       Icon::Chart,      Icon::TextBox,   Icon::Sum,
                                    Icon::Present,     Icon::SidePanel,  Icon::Grid,      Icon::Canvas,
                                    Icon::Plus,        Icon::ChartStacked, Icon::ChartBar, Icon::ChartLine,
                                    Icon::ChartArea,   Icon::ChartPie,   Icon::ChartDonut, Icon::ChartScatter};
constexpr std::array<std::string_view, 16> NAMES{
    "table", "chart",         "text_box",  "sum",        "present",    "side_panel", "grid",      "canvas",
    "plus",  "chart_stacked", "chart_bar", "chart_line", "chart_area", "chart_pie",  "chart_donut", "chart_scatter"};

// Coordinates of the icon box, offset from its top-left corner.
struct Box {
  gui::Painter& p;
  gui::Vec2 o;
  gui::Color c;

  gui::Vec2 at(float x, float y) const { return {o.x + x, o.y + y}; }
  gui::Rect rect(float x0, float y0, float x1, float y1) const { return {at(x0, y0), at(x1, y1)}; }

  // The outline of a rectangle with corner radius 2, stroke 1.4 centred on the outline.
  void frame(float x0, float y0, float x1, float y1) const { p.rect_stroke(rect(x0, y0, x1, y1), c, 2.0f, 1.4f); }
  void line(float x0, float y0, float x1, float y1, float width) const { p.line(at(x0, y0), at(x1, y1), c, width); }
  void polyline(std::initializer_list<gui::Vec2> pts, bool closed) const {
    gui::Polyline pl;
    pl.closed = closed;
    for (gui::Vec2 q : pts) pl.points.push_back(at(q.x, q.y));
    gui::Stroke s;
    s.width = 1.4f;
    s.join = gui::LineJoin::round;
    s.cap = gui::LineCap::round;
    p.polyline(pl, c, s);
  }
  // The grid of the table and grid icons: two columns lines and two row lines at `h1`, `h2`.
  void grid_lines(float h1, float h2) const {
    line(5.5f, 1.5f, 5.5f, 14.5f, 1.0f);
    line(10.5f, 1.5f, 10.5f, 14.5f, 1.0f);
    line(0.5f, h1, 15.5f, h1, 1.0f);
    line(0.5f, h2, 15.5f, h2, 1.0f);
  }
};

}  // namespace

std::span<const Icon> all() { return ALL; }

std::optional<Icon> from_number(int number) {
  if (number < 0 || number >= static_cast<int>(ALL.size())) return std::nullopt;
  return ALL[static_cast<std::size_t>(number)];
}

std::string_view name(Icon icon) { return NAMES[static_cast<std::size_t>(icon)]; }

std::optional<Icon> from_name(std::string_view n) {
  for (std::size_t i = 0; i < NAMES.size(); ++i)
    if (NAMES[i] == n) return ALL[i];
  return std::nullopt;
}

void draw(gui::Painter& p, Icon icon, gui::Rect r, gui::Color colour) {
  if (colour.a == 0) return;
  const float cx = (r.min.x + r.max.x) * 0.5f;
  const float cy = (r.min.y + r.max.y) * 0.5f;
  const Box b{p, {cx - SIZE / 2, cy - SIZE / 2}, colour};
  switch (icon) {
    case Icon::Table: {
      b.frame(0.5f, 1.5f, 15.5f, 14.5f);
      gui::Rect head = b.rect(0.5f, 1.5f, 15.5f, 5.5f);
      p.list()->AddRectFilled(head.min, head.max, colour.to_im(), 2.0f, ImDrawFlags_RoundCornersTop);
      b.grid_lines(1.5f + 0.55f * 13, 1.5f + 0.78f * 13);
      break;
    }
    case Icon::Chart:
      p.rect_filled(b.rect(2.5f, 8, 5.5f, 15), colour, 1.0f);
      p.rect_filled(b.rect(7, 3, 10, 15), colour, 1.0f);
      p.rect_filled(b.rect(11.5f, 6, 14.5f, 15), colour, 1.0f);
      b.line(0.5f, 15.5f, 15.5f, 15.5f, 1.0f);
      break;
    case Icon::TextBox:
      b.line(2.5f, 3, 13.5f, 3, 1.4f);
      b.line(8, 3, 8, 14, 1.4f);
      b.line(5.5f, 14, 10.5f, 14, 1.0f);
      break;
    case Icon::Sum:
      b.polyline({{13, 4}, {13, 2.5f}, {3, 2.5f}, {8.5f, 8}, {3, 13.5f}, {13, 13.5f}, {13, 12}}, false);
      break;
    case Icon::Present:
      b.polyline({{4, 2.5f}, {14, 8}, {4, 13.5f}}, true);
      break;
    case Icon::SidePanel:
      b.frame(0.5f, 1.5f, 15.5f, 14.5f);
      b.line(10, 1.5f, 10, 14.5f, 1.4f);
      break;
    case Icon::Grid:
      b.frame(0.5f, 1.5f, 15.5f, 14.5f);
      b.grid_lines(1.5f + 13.0f / 3, 1.5f + 26.0f / 3);
      break;
    case Icon::Canvas:
      b.frame(0.5f, 2, 9.5f, 9);
      b.frame(6.5f, 7, 15.5f, 14);
      break;
    case Icon::Plus:
      b.line(8, 3, 8, 13, 1.4f);
      b.line(3, 8, 13, 8, 1.4f);
      break;
    case Icon::ChartStacked:  // columns of two parts: the lower solid, the upper outlined
      for (float x : {2.5f, 7.0f, 11.5f}) {
        const float top = x == 7.0f ? 2.5f : x == 2.5f ? 6.5f : 4.5f;
        p.rect_filled(b.rect(x, 10, x + 3, 15), colour, 0.5f);
        p.rect_stroke(b.rect(x + 0.5f, top, x + 2.5f, 9), colour, 0.5f, 1.0f);
      }
      b.line(0.5f, 15.5f, 15.5f, 15.5f, 1.0f);
      break;
    case Icon::ChartBar:
      p.rect_filled(b.rect(1, 2.5f, 8, 5.5f), colour, 1.0f);
      p.rect_filled(b.rect(1, 7, 15, 10), colour, 1.0f);
      p.rect_filled(b.rect(1, 11.5f, 11, 14.5f), colour, 1.0f);
      b.line(0.5f, 0.5f, 0.5f, 15.5f, 1.0f);
      break;
    case Icon::ChartLine:
      b.polyline({{1.5f, 12}, {5.5f, 7}, {9, 10}, {14.5f, 3}}, false);
      b.line(0.5f, 15.5f, 15.5f, 15.5f, 1.0f);
      break;
    case Icon::ChartArea: {  // two convex pieces meeting under the dip
      const ImVec2 left[] = {b.at(0.5f, 15), b.at(0.5f, 11), b.at(5, 6), b.at(9, 9), b.at(9, 15)};
      const ImVec2 right[] = {b.at(9, 15), b.at(9, 9), b.at(15.5f, 3), b.at(15.5f, 15)};
      p.list()->AddConvexPolyFilled(left, 5, colour.to_im());
      p.list()->AddConvexPolyFilled(right, 4, colour.to_im());
      break;
    }
    case Icon::ChartPie: {
      const gui::Vec2 c = b.at(8, 8);
      p.list()->PathLineTo(c);
      p.list()->PathArcTo(c, 6.5f, -1.5708f, 3.1416f, 24);
      p.list()->PathFillConvex(colour.to_im());
      p.list()->AddCircle(c, 6.5f, colour.to_im(), 32, 1.2f);
      break;
    }
    case Icon::ChartDonut: {
      const gui::Vec2 c = b.at(8, 8);
      p.list()->AddCircle(c, 5.5f, colour.to_im(), 32, 3.0f);
      p.list()->PathArcTo(c, 7.2f, -1.5708f, 0.9f, 16);
      p.list()->PathStroke(colour.to_im(), 0, 1.2f);
      break;
    }
    case Icon::ChartScatter:
      for (auto [x, y] : {std::pair{3.5f, 11.5f}, {6.5f, 7.5f}, {9.5f, 10}, {12, 4.5f}, {13.5f, 8.5f}})
        p.list()->AddCircleFilled(b.at(x, y), 1.6f, colour.to_im(), 12);
      b.line(0.5f, 15.5f, 15.5f, 15.5f, 1.0f);
      b.line(0.5f, 0.5f, 0.5f, 15.5f, 1.0f);
      break;
  }
}

}  // namespace icons
