#include "look/icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

namespace look::icons {

namespace {

// Draws design-unit shapes into one rectangle.
struct Pen {
  ImDrawList* p;
  ImVec2 min, max;
  ImU32 c;
  float s = std::min(max.x - min.x, max.y - min.y) / 20;
  // A fully transparent colour strokes nothing.
  float width = (c & IM_COL32_A_MASK) == 0 ? 0.0f : STROKE;

  ImVec2 at(ImVec2 d) const { return place(min, max, d); }
  float radius(float k) const { return std::min(255.0f, std::round(k * s)); }

  void line(std::initializer_list<ImVec2> pts, bool closed = false) const {
    std::vector<ImVec2> v;
    for (const ImVec2 d : pts) v.push_back(at(d));
    p->AddPolyline(v.data(), static_cast<int>(v.size()), c, closed ? ImDrawFlags_Closed : ImDrawFlags_None, width);
  }
  void path(const std::vector<ImVec2>& pts) const {
    std::vector<ImVec2> v;
    for (const ImVec2 d : pts) v.push_back(at(d));
    p->AddPolyline(v.data(), static_cast<int>(v.size()), c, ImDrawFlags_None, width);
  }
  void rect(ImVec2 a, ImVec2 b, float k) const { p->AddRect(at(a), at(b), c, radius(k), 0, STROKE); }
  void fill(ImVec2 a, ImVec2 b) const { p->AddRectFilled(at(a), at(b), c, 1); }
  void circle(ImVec2 m, float r) const { p->AddCircle(at(m), r * s, c, 0, STROKE); }
  void disc(ImVec2 m, float r) const { p->AddCircleFilled(at(m), r * s, c); }
  void label(ImVec2 m, const char* digit) const {
    const float size = 6 * s;
    const ImVec2 ts = ImGui::GetFont()->CalcTextSizeA(size, 1e6f, 0, digit);
    const ImVec2 q = at(m);
    p->AddText(ImGui::GetFont(), size, {q.x - ts.x / 2, q.y - ts.y / 2}, c, digit);
  }
};

void four_lines(const Pen& pen, const std::array<float, 8>& x) {
  const float ys[] = {4.5f, 8.2f, 11.9f, 15.6f};
  for (int i = 0; i < 4; ++i) pen.line({{x[2 * i], ys[i]}, {x[2 * i + 1], ys[i]}});
}

void indent_lines(const Pen& pen) {
  pen.line({{3, 4}, {17, 4}});
  pen.line({{9, 8}, {17, 8}});
  pen.line({{9, 12}, {17, 12}});
  pen.line({{3, 16}, {17, 16}});
}

// A lid of the eye: 13 points along a half sine, mirrored for the lower one.
std::vector<ImVec2> lid(bool lower) {
  std::vector<ImVec2> pts;
  for (int i = 0; i <= 12; ++i) {
    const float t = static_cast<float>(i) / 12;
    const float y = 10 - 6 * std::sin(std::numbers::pi_v<float> * t);
    pts.push_back({2.5f + 15 * t, lower ? 20 - y : y});
  }
  return pts;
}

}  // namespace

ImVec2 place(ImVec2 min, ImVec2 max, ImVec2 design) {
  const float s = std::min(max.x - min.x, max.y - min.y) / 20;
  return {(min.x + max.x) / 2 + (design.x - 10) * s, (min.y + max.y) / 2 + (design.y - 10) * s};
}

void align_left(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { four_lines({p, a, b, c}, {3, 17, 3, 12, 3, 17, 3, 10}); }
void align_center(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { four_lines({p, a, b, c}, {3, 17, 6, 14, 3, 17, 7, 13}); }
void align_right(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { four_lines({p, a, b, c}, {3, 17, 8, 17, 3, 17, 10, 17}); }
void align_justify(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { four_lines({p, a, b, c}, {3, 17, 3, 17, 3, 17, 3, 12}); }

void indent_less(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  indent_lines(pen);
  pen.line({{6, 7.5f}, {3, 10}, {6, 12.5f}});
}

void indent_more(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  indent_lines(pen);
  pen.line({{3, 7.5f}, {6, 10}, {3, 12.5f}});
}

void bullets(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  for (const float y : {5.0f, 10.0f, 15.0f}) {
    pen.disc({4, y}, 1.3f);
    pen.line({{7.5f, y}, {17, y}});
  }
}

void numbers(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  const char* digits[] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    const float y = 5.0f + 5.0f * static_cast<float>(i);
    pen.label({4, y}, digits[i]);
    pen.line({{7.5f, y}, {17, y}});
  }
}

void up(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { Pen{p, a, b, c}.line({{5, 12.5f}, {10, 7.5f}, {15, 12.5f}}); }
void down(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) { Pen{p, a, b, c}.line({{5, 7.5f}, {10, 12.5f}, {15, 7.5f}}); }

void close(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{5.5f, 5.5f}, {14.5f, 14.5f}});
  pen.line({{14.5f, 5.5f}, {5.5f, 14.5f}});
}

void play(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  p->AddTriangleFilled(pen.at({6, 3.5f}), pen.at({6, 16.5f}), pen.at({16.5f, 10}), c);
}

void spark(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  Pen{p, a, b, c}.line({{10, 2}, {12, 8}, {18, 10}, {12, 12}, {10, 18}, {8, 12}, {2, 10}, {8, 8}}, true);
}

void eye(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.path(lid(false));
  pen.path(lid(true));
  pen.circle({10, 10}, 2.6f);
}

void reset(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  std::vector<ImVec2> arc;
  for (int i = 0; i <= 12; ++i) {
    const float deg = 200.0f + 25.0f * static_cast<float>(i);
    const float rad = deg * std::numbers::pi_v<float> / 180;
    arc.push_back({10 + 6 * std::cos(rad), 10 + 6 * std::sin(rad)});
  }
  pen.path(arc);
  pen.line({{2.5f, 7}, {4.4f, 7.9f}, {5.5f, 5}});
}

void zoom(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.circle({8.5f, 8.5f}, 5.5f);
  pen.line({{12.5f, 12.5f}, {17, 17}});
  pen.line({{6, 8.5f}, {11, 8.5f}});
  pen.line({{8.5f, 6}, {8.5f, 11}});
}

void grid(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  for (const float v : {3.0f, 8.0f, 13.0f, 18.0f}) {
    pen.line({{v, 2}, {v, 18}});
    pen.line({{2, v}, {18, v}});
  }
}

void lock(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({4, 9}, {16, 17.5f}, 1.5f);
  pen.line({{6.5f, 9}, {6.5f, 6}, {8, 3.5f}, {12, 3.5f}, {13.5f, 6}, {13.5f, 9}});
}

void copy(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({3, 3}, {12.5f, 13}, 1.5f);
  pen.rect({7.5f, 7}, {17, 17}, 1.5f);
}

void back(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.fill({2.5f, 2.5f}, {11, 11});
  pen.rect({8, 8}, {17.5f, 17.5f}, 1);
}

void front(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2.5f, 2.5f}, {11, 11}, 1);
  pen.fill({8, 8}, {17.5f, 17.5f});
}

void text(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2.5f, 2.5f}, {17.5f, 17.5f}, 2.5f);
  pen.line({{6, 6.5f}, {14, 6.5f}});
  pen.line({{10, 6.5f}, {10, 14.5f}});
}

void chart(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.fill({3.5f, 11}, {6.7f, 17});
  pen.fill({8.5f, 6}, {11.7f, 17});
  pen.fill({13.5f, 9}, {16.7f, 17});
  pen.line({{2, 17}, {18, 17}});
}

void media(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2, 3.5f}, {18, 16.5f}, 2);
  pen.line({{2.5f, 14.5f}, {7.5f, 9.5f}, {11, 13}, {13.5f, 10.5f}, {17.5f, 14.5f}});
  pen.disc({13.5f, 7}, 1.4f);
}

void shape(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2.5f, 2.5f}, {11.5f, 11.5f}, 1);
  pen.circle({12.5f, 12.5f}, 5);
}

void table(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2.5f, 3.5f}, {17.5f, 16.5f}, 1.5f);
  pen.line({{2.5f, 7.8f}, {17.5f, 7.8f}});
  pen.line({{2.5f, 12.2f}, {17.5f, 12.2f}});
  pen.line({{7.5f, 3.5f}, {7.5f, 16.5f}});
  pen.line({{12.5f, 3.5f}, {12.5f, 16.5f}});
}

void v_top(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{3, 3.5f}, {17, 3.5f}});
  pen.rect({6, 6}, {14, 11}, 1);
}

void v_middle(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{3, 10}, {5.5f, 10}});
  pen.line({{14.5f, 10}, {17, 10}});
  pen.rect({6, 7}, {14, 13}, 1);
}

void v_bottom(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{3, 16.5f}, {17, 16.5f}});
  pen.rect({6, 9}, {14, 14}, 1);
}

void flip_h(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{10, 2.5f}, {10, 17.5f}});
  pen.line({{8, 5}, {3, 15}, {8, 15}, {8, 5}});
  pen.line({{12, 5}, {17, 15}, {12, 15}, {12, 5}});
}

void flip_v(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{2.5f, 10}, {17.5f, 10}});
  pen.line({{5, 8}, {15, 3}, {15, 8}, {5, 8}});
  pen.line({{5, 12}, {15, 17}, {15, 12}, {5, 12}});
}

void format(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{13, 3}, {17, 7}, {9, 15}, {5, 11}, {13, 3}});
  pen.line({{5, 11}, {3, 17}, {9, 15}});
}

void layout(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2.5f, 4}, {17.5f, 16}, 1.5f);
  pen.line({{5, 7.5f}, {15, 7.5f}});
  pen.rect({5, 10}, {9.5f, 14}, 0.5f);
  pen.rect({10.5f, 10}, {15, 14}, 0.5f);
}

void screen(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2, 3}, {18, 14}, 1.5f);
  pen.line({{7, 17.5f}, {13, 17.5f}});
  pen.line({{10, 14}, {10, 17.5f}});
}

void animate(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{12, 4}, {17, 10}, {12, 16}, {7, 10}, {12, 4}});
  pen.line({{2.5f, 7.5f}, {5, 7.5f}});
  pen.line({{1.5f, 10}, {4.5f, 10}});
  pen.line({{2.5f, 12.5f}, {5, 12.5f}});
}

void comment(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  Pen{p, a, b, c}.line({{3, 4}, {17, 4}, {17, 13}, {9, 13}, {5.5f, 16.5f}, {5.5f, 13}, {3, 13}, {3, 4}});
}

void sidebar(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2, 4}, {18, 16}, 2.5f);
  pen.line({{7.5f, 4}, {7.5f, 16}});
  for (const float y : {7.0f, 9.5f, 12.0f}) pen.line({{3.8f, y}, {5.8f, y}});
}

void document(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{4.5f, 2.5f}, {12, 2.5f}, {15.5f, 6}, {15.5f, 17.5f}, {4.5f, 17.5f}, {4.5f, 2.5f}});
  pen.line({{12, 2.5f}, {12, 6}, {15.5f, 6}});
  for (const float y : {9.5f, 12.0f, 14.5f}) pen.line({{7, y}, {13, y}});
}

void scissors(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.circle({6, 15}, 2.5f);
  pen.circle({14, 15}, 2.5f);
  pen.line({{7.5f, 13}, {14.5f, 3}});
  pen.line({{12.5f, 13}, {5.5f, 3}});
}

void add_slide(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({2, 4}, {15, 13.5f}, 1.5f);
  pen.disc({15.5f, 14.5f}, 4.6f);
  // The plus stays white on the disc whatever the icon's colour.
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  p->AddLine(pen.at({13.3f, 14.5f}), pen.at({17.7f, 14.5f}), white, 1.5f);
  p->AddLine(pen.at({15.5f, 12.3f}), pen.at({15.5f, 16.7f}), white, 1.5f);
}

void clipboard(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.rect({4, 4}, {16, 18}, 1.5f);
  pen.rect({7.5f, 2}, {12.5f, 5.5f}, 1);
  for (const float y : {9.0f, 12.0f, 15.0f}) pen.line({{7, y}, {13, y}});
}

void tick(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  Pen pen{p, a, b, c};
  pen.width = (c & IM_COL32_A_MASK) == 0 ? 0.0f : std::max(STROKE, 1.8f * pen.s);
  pen.line({{4, 10.5f}, {8.2f, 14.5f}, {16, 5.5f}});
}

void search(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.circle({8.5f, 8.5f}, 5.8f);
  pen.line({{12.8f, 12.8f}, {17.5f, 17.5f}});
}

void warning(ImDrawList* p, ImVec2 a, ImVec2 b, ImU32 c) {
  const Pen pen{p, a, b, c};
  pen.line({{10, 2.5f}, {18.5f, 17}, {1.5f, 17}}, true);
  pen.line({{10, 7.5f}, {10, 12}});
  pen.disc({10, 14.6f}, 1.1f);
}

}  // namespace look::icons
