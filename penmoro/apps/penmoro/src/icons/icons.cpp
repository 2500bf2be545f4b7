#include "icons/icons.h"

#include <array>
#include <cmath>
#include <numbers>

namespace icons {

namespace {

constexpr float STROKE = 1.3f;
constexpr float THIN = 1.0f;
constexpr float BADGE = 1.6f;
constexpr float RADIUS = 2.0f;
constexpr ImU32 RED = IM_COL32(0xC0, 0x3A, 0x2B, 255);
constexpr ImU32 GREEN = IM_COL32(0x2F, 0x7A, 0x4F, 255);
constexpr ImU32 STRIKE_RED = IM_COL32(0xD6, 0x50, 0x50, 255);
constexpr ImU32 PAGE_BLUE = IM_COL32(0xE6, 0xEF, 0xFA, 255);
constexpr ImU32 WHITE = IM_COL32(255, 255, 255, 255);

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Positions as percentages of the square: x of the width, y of the height.
struct Box {
  ImDrawList* p;
  ImVec2 min, max;
  ImU32 c;
  float w() const { return max.x - min.x; }
  float h() const { return max.y - min.y; }
  ImVec2 at(float x, float y) const { return {min.x + x / 100 * w(), min.y + y / 100 * h()}; }
  float r(float pct) const { return pct / 100 * w(); }
  void line(float x0, float y0, float x1, float y1, float width = STROKE) const { line_in(c, x0, y0, x1, y1, width); }
  void line_in(ImU32 col, float x0, float y0, float x1, float y1, float width = STROKE) const {
    p->AddLine(at(x0, y0), at(x1, y1), col, width);
  }
  void rect(float x0, float y0, float x1, float y1, float rounding = RADIUS, float width = STROKE) const {
    p->AddRect(at(x0, y0), at(x1, y1), c, rounding, 0, width);
  }
  void fill(float x0, float y0, float x1, float y1, ImU32 col, float rounding = RADIUS) const {
    p->AddRectFilled(at(x0, y0), at(x1, y1), col, rounding);
  }
  void page() const { rect(20, 6, 80, 94); }
  void circle(float x, float y, float pct) const { p->AddCircle(at(x, y), r(pct), c, 0, STROKE); }
  void disc(float x, float y, float radius_pt, ImU32 col) const { p->AddCircleFilled(at(x, y), radius_pt, col); }
  void path(std::initializer_list<std::array<float, 2>> pts, bool closed, float width = STROKE, ImU32 col = 0) const {
    std::vector<ImVec2> v;
    for (const auto& q : pts) v.push_back(at(q[0], q[1]));
    p->AddPolyline(v.data(), static_cast<int>(v.size()), col != 0 ? col : c, closed ? ImDrawFlags_Closed : 0, width);
  }
  void filled_path(std::initializer_list<std::array<float, 2>> pts) const {
    std::vector<ImVec2> v;
    for (const auto& q : pts) v.push_back(at(q[0], q[1]));
    p->AddConvexPolyFilled(v.data(), static_cast<int>(v.size()), c);
  }
  void label(std::string_view s, float x, float y, float size_pct, bool bold) const {
    text(p, s, at(x, y), size_pct / 100 * h(), c, bold);
  }
  // Four text lines at the rows of the alignment icons.
  void rows(const float (&x0)[4], const float (&x1)[4]) const {
    const float ys[4] = {18, 39, 60, 81};
    for (int i = 0; i < 4; ++i) line(x0[i], ys[i], x1[i], ys[i]);
  }
};

void table_grid(const Box& b) {
  b.rect(6, 12, 72, 78);
  for (float y : {34.0f, 56.0f}) b.line(6, y, 72, y, THIN);
  for (float x : {28.0f, 50.0f}) b.line(x, 12, x, 78, THIN);
}

void list_rows(const Box& b, bool numbered) {
  const float ys[3] = {22, 50, 78};
  const char* digits[3] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    if (numbered)
      b.label(digits[i], 16, ys[i], 32, false);
    else
      b.p->AddCircleFilled(b.at(16, ys[i]), b.r(7), b.c);
    b.line(36, ys[i], 92, ys[i]);
  }
}

void indent_lines(const Box& b) {
  b.line(10, 15, 90, 15);
  b.line(45, 38, 90, 38);
  b.line(45, 62, 90, 62);
  b.line(10, 85, 90, 85);
}

// Applies `f` to every vertex added to the list since `from`.
template <class F>
void move_vertices(ImDrawList* p, int from, F&& f) {
  for (int i = from; i < p->VtxBuffer.Size; ++i) p->VtxBuffer[i].pos = f(p->VtxBuffer[i].pos);
}

}  // namespace

std::vector<ImVec2> arc(ImDrawList* p, ImU32 c, ImVec2 centre, float radius, float from, float to) {
  std::vector<ImVec2> pts;
  for (int i = 0; i <= 16; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 16.0f;
    pts.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  p->AddPolyline(pts.data(), static_cast<int>(pts.size()), c, 0, STROKE);
  return pts;
}

void align_left(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.rows({10, 10, 10, 10}, {90, 65, 90, 60}); }
void align_center(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.rows({10, 25, 10, 30}, {90, 75, 90, 70}); }
void align_right(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.rows({10, 35, 10, 40}, {90, 90, 90, 90}); }
void justify(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.rows({10, 10, 10, 10}, {90, 90, 90, 90}); }

void appearance(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(50, 50, 36);
  std::vector<ImVec2> half;
  for (int i = 0; i <= 16; ++i) {
    const float a = radians(-90.0f + 180.0f * static_cast<float>(i) / 16.0f);
    half.push_back({b.at(50, 50).x + b.r(36) * std::cos(a), b.at(50, 50).y + b.r(36) * std::sin(a)});
  }
  p->AddConvexPolyFilled(half.data(), static_cast<int>(half.size()), c);
}

void close_band(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(50, 50, 40);
  b.line(35, 35, 65, 65);
  b.line(65, 35, 35, 65);
}

void page_break(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.line(20, 8, 20, 36);
  b.line(80, 8, 80, 36);
  b.line(20, 36, 80, 36);
  for (float x : {8.0f, 32.0f, 56.0f, 80.0f}) b.line(x, 50, x + 12, 50);
  b.line(20, 64, 80, 64);
  b.line(20, 64, 20, 92);
  b.line(80, 64, 80, 92);
}

void page_color(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.fill(20, 6, 80, 94, PAGE_BLUE);
  b.page();
}

void page_width(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(24, 6, 76, 94);
  b.line(4, 50, 96, 50);
  b.line(4, 50, 14, 40);
  b.line(4, 50, 14, 60);
  b.line(96, 50, 86, 40);
  b.line(96, 50, 86, 60);
}

void one_page(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.rect(24, 6, 76, 94); }

void properties(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.line(34, 32, 66, 32);
  b.line(34, 50, 66, 50);
  b.line(34, 68, 54, 68);
}

void orientation(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(8, 10, 50, 90);
  b.rect(42, 42, 94, 86);
}

void page_border(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  const ImVec2 a = b.at(20, 6), z = b.at(80, 94);
  p->AddRect({a.x + 2.5f, a.y + 2.5f}, {z.x - 2.5f, z.y - 2.5f}, c, 0, 0, THIN);
}

void page_number(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.label("1", 50, 74, 34, false);
}

void margins(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(16, 6, 84, 94);
  p->AddRect(b.at(30, 20), b.at(70, 80), at(c, 0.6f), 0, 0, THIN);
}

void story_header(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.fill(20, 6, 80, 25.36f, at(c, 0.5f), 0);
  b.line(30, 45, 70, 45);
  b.line(30, 60, 70, 60);
  b.line(30, 75, 60, 75);
}

void story_footer(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.fill(20, 74.64f, 80, 94, at(c, 0.5f), 0);
  b.line(30, 25, 70, 25);
  b.line(30, 40, 70, 40);
  b.line(30, 55, 60, 55);
}

void new_doc(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.line(50, 34, 50, 66);
  b.line(34, 50, 66, 50);
}

void pdf(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.label("PDF", 50, 56, 22, true);
}

void toc(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  const float ys[4] = {25, 42, 59, 76};
  for (int i = 0; i < 4; ++i) {
    b.line(i % 2 == 0 ? 30 : 36, ys[i], 52, ys[i]);
    b.disc(60, ys[i], 0.7f, c);
    b.disc(66, ys[i], 0.7f, c);
    b.line(70, ys[i], 72, ys[i]);
  }
}

void watermark(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  const ImVec2 corner = b.at(30.8f, 60.56f);
  const float size = 0.5f * b.h();
  const int first = p->VtxBuffer.Size;
  ImFont* font = ImGui::GetFont();
  p->AddText(font, size, corner, at(c, 0.5f), "A");
  p->AddText(font, size, {corner.x + size * 0.05f, corner.y}, at(c, 0.5f), "A");
  const float cs = std::cos(-0.7f), sn = std::sin(-0.7f);
  move_vertices(p, first, [&](ImVec2 v) {
    const float dx = v.x - corner.x, dy = v.y - corner.y;
    return ImVec2{corner.x + dx * cs - dy * sn, corner.y + dx * sn + dy * cs};
  });
}

void table(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(10, 16, 90, 86);
  b.fill(10, 16, 90, 39.33f, at(c, 0.35f), 0);
  for (float y : {39.33f, 62.67f}) b.line(10, y, 90, y);
  for (float x : {36.67f, 63.33f}) b.line(x, 16, x, 86);
}

void table_add(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  table_grid(b);
  p->AddCircleFilled(b.at(78, 80), b.r(20), GREEN);
  b.line_in(WHITE, 68, 80, 88, 80, BADGE);
  b.line_in(WHITE, 78, 70, 78, 90, BADGE);
}

void table_remove(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  table_grid(b);
  p->AddCircleFilled(b.at(78, 80), b.r(20), RED);
  b.line_in(WHITE, 71, 73, 85, 87, BADGE);
  b.line_in(WHITE, 85, 73, 71, 87, BADGE);
}

void cut(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(30, 78, 13);
  b.circle(70, 78, 13);
  b.line(38, 68, 72, 12);
  b.line(62, 68, 28, 12);
}

void copy(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(14, 10, 62, 68);
  b.rect(38, 32, 86, 90);
}

void paste(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(18, 16, 82, 92);
  b.fill(36, 8, 64, 24, c);
  b.line(32, 45, 68, 45);
  b.line(32, 60, 68, 60);
  b.line(32, 75, 56, 75);
}

void brush(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(15, 12, 80, 38);
  b.line(80, 25, 90, 25);
  b.line(90, 25, 90, 50);
  b.line(90, 50, 50, 50);
  b.fill(44, 50, 56, 92, c, 1);
}

void case_(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.label("Aa", 50, 50, 72, true); }

void grow(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.label("A", 36, 50, 78, true);
  b.line(76, 32, 86, 18);
  b.line(96, 32, 86, 18);
}

void shrink(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.label("A", 36, 60, 58, true);
  b.line(76, 20, 86, 34);
  b.line(96, 20, 86, 34);
}

void clear(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.label("A", 35, 40, 70, true);
  b.line_in(STRIKE_RED, 58, 92, 95, 55, 3.0f);
}

void symbol(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.label("Ω", 50, 50, 85, false); }
void pilcrow(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.label("¶", 50, 50, 95, false); }

void words(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.label("ABC", 50, 36, 36, false);
  b.label("123", 50, 74, 36, false);
}

void spelling(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.label("ABC", 42, 40, 36, true);
  b.path({{40, 75}, {55, 90}, {92, 55}}, false, 2.0f, GREEN);
}

void bullets(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { list_rows(Box{p, min, max, c}, false); }
void numbers(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { list_rows(Box{p, min, max, c}, true); }

void indent(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  indent_lines(b);
  b.filled_path({{10, 36}, {30, 50}, {10, 64}});
}

void outdent(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  indent_lines(b);
  b.filled_path({{30, 36}, {10, 50}, {30, 64}});
}

void spacing(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  for (float y : {20.0f, 40.0f, 60.0f, 80.0f}) b.line(42, y, 92, y);
  b.line(18, 12, 18, 88);
  b.line(8, 24, 18, 12);
  b.line(28, 24, 18, 12);
  b.line(8, 76, 18, 88);
  b.line(28, 76, 18, 88);
}

void marker(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.path({{55, 10}, {90, 45}, {50, 85}, {15, 50}}, true);
  b.line(15, 50, 8, 92);
}

void search(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(42, 42, 26);
  b.line(62, 62, 88, 88, 1.8f);
}

void replace(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.line(14, 32, 80, 32);
  b.line(66, 18, 80, 32);
  b.line(66, 46, 80, 32);
  b.line(20, 70, 86, 70);
  b.line(34, 56, 20, 70);
  b.line(34, 84, 20, 70);
}

void link(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  const float rounding = std::floor(b.r(16));
  b.rect(6, 34, 56, 66, rounding);
  b.rect(44, 34, 94, 66, rounding);
}

void open(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  Box{p, min, max, c}.path({{8, 24}, {38, 24}, {47, 36}, {92, 36}, {92, 82}, {8, 82}, {8, 24}}, false);
}

void save(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.line(15, 62, 15, 88);
  b.line(15, 88, 85, 88);
  b.line(85, 62, 85, 88);
  b.line(50, 10, 50, 66);
  b.line(30, 46, 50, 66);
  b.line(70, 46, 50, 66);
}

void print(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(28, 8, 72, 34, 1);
  b.path({{28, 72}, {10, 72}, {10, 34}, {90, 34}, {90, 72}, {72, 72}}, false);
  b.rect(28, 58, 72, 92, 1);
}

void undo(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  const std::vector<ImVec2> pts = arc(p, c, b.at(52, 56), b.r(30), radians(-171), radians(63));
  const ImVec2 tip = pts.front();
  p->AddLine(tip, {tip.x, tip.y - 0.26f * b.h()}, c, STROKE);
  p->AddLine(tip, {tip.x + 0.26f * b.w(), tip.y}, c, STROKE);
}

void redo(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  const std::vector<ImVec2> pts = arc(p, c, b.at(48, 56), b.r(30), radians(-9), radians(-243));
  const ImVec2 tip = pts.front();
  p->AddLine(tip, {tip.x, tip.y - 0.26f * b.h()}, c, STROKE);
  p->AddLine(tip, {tip.x - 0.26f * b.w(), tip.y}, c, STROKE);
}

void plus(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.line(25, 50, 75, 50);
  b.line(50, 25, 50, 75);
}

void minus(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { Box{p, min, max, c}.line(25, 50, 75, 50); }

void size(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.page();
  b.line(34, 34, 66, 66);
  b.line(34, 34, 34, 48);
  b.line(34, 34, 48, 34);
  b.line(66, 66, 66, 52);
  b.line(66, 66, 52, 66);
}

void ruler(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(6, 32, 94, 68);
  const float xs[5] = {20.7f, 35.4f, 50.1f, 64.8f, 79.5f};
  for (int i = 0; i < 5; ++i) b.line(xs[i], 32, xs[i], i % 2 == 1 ? 54 : 46);
}

void share(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(40, 32, 16);
  std::vector<ImVec2> pts;
  for (int i = 0; i <= 12; ++i) {
    const float a = radians(-180.0f + 180.0f * static_cast<float>(i) / 12.0f);
    pts.push_back({b.at(40, 88).x + b.r(30) * std::cos(a), b.at(40, 88).y + b.r(30) * std::sin(a)});
  }
  p->AddPolyline(pts.data(), static_cast<int>(pts.size()), c, 0, STROKE);
  b.line(80, 20, 80, 46);
  b.line(67, 33, 93, 33);
}

void date(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(12, 18, 88, 90);
  b.line(12, 38, 88, 38);
  b.line(32, 8, 32, 26);
  b.line(68, 8, 68, 26);
  for (auto [x, y] : {std::pair{32, 56}, {50, 56}, {68, 56}, {32, 74}, {50, 74}})
    b.disc(static_cast<float>(x), static_cast<float>(y), 1.2f, c);
}

void gear(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(50, 50, 20);
  const ImVec2 m = b.at(50, 50);
  for (int i = 0; i < 8; ++i) {
    const float a = radians(45.0f * static_cast<float>(i));
    p->AddLine({m.x + b.r(30) * std::cos(a), m.y + b.r(30) * std::sin(a)},
               {m.x + b.r(42) * std::cos(a), m.y + b.r(42) * std::sin(a)}, c, STROKE);
  }
}

void info(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.circle(50, 50, 40);
  b.label("i", 50, 50, 50, true);
}

void picture(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(8, 16, 92, 86);
  p->AddCircleFilled(b.at(70, 36), b.r(7), c);
  b.path({{14, 80}, {38, 50}, {56, 72}, {68, 60}, {86, 80}}, false);
}

void sidebar(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(8, 16, 92, 84);
  b.line(38, 16, 38, 84);
  for (float y : {34.0f, 50.0f, 66.0f}) b.line(16, y, 30, y);
}

void keyboard(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.rect(6, 24, 94, 78);
  for (float x : {24.0f, 37.0f, 50.0f, 63.0f, 76.0f}) b.disc(x, 42, 1.1f, c);
  b.line(30, 62, 70, 62);
}

void launcher(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const Box b{p, min, max, c};
  b.line(22, 22, 78, 22, 1.1f);
  b.line(22, 22, 22, 78, 1.1f);
  b.line(50, 50, 78, 78);
  b.line(78, 78, 55.6f, 78);
  b.line(78, 78, 78, 55.6f);
}

std::span<const Named> all() {
  static constexpr Named LIST[] = {
      {"align_left", align_left},     {"align_center", align_center}, {"align_right", align_right},
      {"justify", justify},           {"appearance", appearance},     {"close_band", close_band},
      {"page_break", page_break},     {"page_color", page_color},     {"page_width", page_width},
      {"one_page", one_page},         {"properties", properties},     {"orientation", orientation},
      {"page_border", page_border},   {"page_number", page_number},   {"margins", margins},
      {"story_header", story_header}, {"story_footer", story_footer}, {"new_doc", new_doc},
      {"pdf", pdf},                   {"toc", toc},                   {"watermark", watermark},
      {"table", table},               {"table_add", table_add},       {"table_remove", table_remove},
      {"cut", cut},                   {"copy", copy},                 {"paste", paste},
      {"brush", brush},               {"case", case_},                {"grow", grow},
      {"shrink", shrink},             {"clear", clear},               {"symbol", symbol},
      {"pilcrow", pilcrow},           {"words", words},               {"spelling", spelling},
      {"bullets", bullets},           {"numbers", numbers},           {"indent", indent},
      {"outdent", outdent},           {"spacing", spacing},           {"marker", marker},
      {"search", search},             {"replace", replace},           {"link", link},
      {"open", open},                 {"save", save},                 {"print", print},
      {"undo", undo},                 {"redo", redo},                 {"plus", plus},
      {"minus", minus},               {"size", size},                 {"ruler", ruler},
      {"share", share},               {"date", date},                 {"gear", gear},
      {"info", info},                 {"picture", picture},           {"sidebar", sidebar},
      {"keyboard", keyboard},         {"launcher", launcher},
  };
  return LIST;
}

}  // namespace icons
