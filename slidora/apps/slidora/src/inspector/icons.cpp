// The Format page's pictograms: lines and boxes in a 16 pt square.
#include "inspector/icons.h"

namespace inspector::icons {

namespace {

// Four text lines, each from `left` to `right` as fractions of the square's width.
void lines(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c, const float (&from)[4], const float (&to)[4]) {
  const float w = max.x - min.x, h = max.y - min.y;
  for (int i = 0; i < 4; ++i) {
    const float y = min.y + h * (0.2f + 0.2f * static_cast<float>(i));
    p->AddLine({min.x + w * from[i], y}, {min.x + w * to[i], y}, c, 1.5f);
  }
}

void bar_at(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c, float where) {
  const float w = max.x - min.x, h = max.y - min.y;
  p->AddLine({min.x, min.y + h * where}, {max.x, min.y + h * where}, c, 1.2f);
  const float y = min.y + h * where;
  const float top = where < 0.3f ? y + 2 : where > 0.7f ? y - 8 : y - 3;
  p->AddRectFilled({min.x + w * 0.3f, top}, {min.x + w * 0.7f, top + 6}, c, 1);
}

// Two overlapping squares; the one in front is filled.
void stack(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c, bool to_front, bool all_the_way) {
  const float w = max.x - min.x;
  const ImVec2 a{min.x + 1, min.y + 1}, b{min.x + w * 0.6f, min.y + w * 0.6f};
  const ImVec2 a2{min.x + w * 0.4f, min.y + w * 0.4f}, b2{max.x - 1, max.y - 1};
  if (to_front) {
    p->AddRect(a, b, c, 1, 0, 1.2f);
    p->AddRectFilled(a2, b2, c, 1);
  } else {
    p->AddRect(a2, b2, c, 1, 0, 1.2f);
    p->AddRectFilled(a, b, c, 1);
  }
  if (!all_the_way) return;
  const ImVec2 m{to_front ? min.x + w * 0.15f : max.x - w * 0.15f, to_front ? max.y - w * 0.15f : min.y + w * 0.15f};
  p->AddCircleFilled(m, 2, c);
}

}  // namespace

void align_left(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { lines(p, min, max, c, {0, 0, 0, 0}, {1, 0.6f, 0.85f, 0.5f}); }
void align_center(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  lines(p, min, max, c, {0, 0.2f, 0.1f, 0.25f}, {1, 0.8f, 0.9f, 0.75f});
}
void align_right(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { lines(p, min, max, c, {0, 0.4f, 0.15f, 0.5f}, {1, 1, 1, 1}); }
void align_justify(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { lines(p, min, max, c, {0, 0, 0, 0}, {1, 1, 1, 0.6f}); }

void v_top(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { bar_at(p, min, max, c, 0.1f); }
void v_middle(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { bar_at(p, min, max, c, 0.5f); }
void v_bottom(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { bar_at(p, min, max, c, 0.9f); }

void bullets(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float w = max.x - min.x, h = max.y - min.y;
  for (int i = 0; i < 3; ++i) {
    const float y = min.y + h * (0.2f + 0.3f * static_cast<float>(i));
    p->AddCircleFilled({min.x + 2, y}, 1.8f, c);
    p->AddLine({min.x + w * 0.35f, y}, {max.x, y}, c, 1.5f);
  }
}

void numbers(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float w = max.x - min.x, h = max.y - min.y;
  const char* digits[3] = {"1", "2", "3"};
  for (int i = 0; i < 3; ++i) {
    const float y = min.y + h * (0.2f + 0.3f * static_cast<float>(i));
    p->AddText(nullptr, 7, {min.x, y - 4}, c, digits[i]);
    p->AddLine({min.x + w * 0.35f, y}, {max.x, y}, c, 1.5f);
  }
}

void front(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { stack(p, min, max, c, true, true); }
void up(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { stack(p, min, max, c, true, false); }
void down(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { stack(p, min, max, c, false, false); }
void back(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) { stack(p, min, max, c, false, true); }

void flip_h(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float mx = (min.x + max.x) / 2;
  p->AddLine({mx, min.y}, {mx, max.y}, c, 1);
  p->AddTriangleFilled({mx - 2, min.y + 3}, {mx - 2, max.y - 3}, {min.x, max.y - 3}, c);
  p->AddTriangle({mx + 2, min.y + 3}, {mx + 2, max.y - 3}, {max.x, max.y - 3}, c, 1.2f);
}

void flip_v(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float my = (min.y + max.y) / 2;
  p->AddLine({min.x, my}, {max.x, my}, c, 1);
  p->AddTriangleFilled({min.x + 3, my - 2}, {max.x - 3, my - 2}, {max.x - 3, min.y}, c);
  p->AddTriangle({min.x + 3, my + 2}, {max.x - 3, my + 2}, {max.x - 3, max.y}, c, 1.2f);
}

void square(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float w = max.x - min.x;
  p->AddRectFilled({min.x + w * 0.3f, min.y + w * 0.3f}, {max.x - w * 0.3f, max.y - w * 0.3f}, c);
}

void lock(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c) {
  const float w = max.x - min.x, h = max.y - min.y;
  p->AddRectFilled({min.x + w * 0.2f, min.y + h * 0.45f}, {max.x - w * 0.2f, max.y - 1}, c, 2);
  p->PathArcTo({(min.x + max.x) / 2, min.y + h * 0.45f}, w * 0.22f, 3.14159f, 2 * 3.14159f);
  p->PathStroke(c, 0, 1.6f);
}

}  // namespace inspector::icons
