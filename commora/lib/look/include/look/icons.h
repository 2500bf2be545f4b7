// Small pictograms painted as vector drawings, shared by every program's bands and panels.
// Each is designed in a 20 × 20 box (x right, y down) and drawn centred in the rectangle it
// is given at s = min(width, height) / 20; strokes stay 1.4 points wide at every scale.
#pragma once

#include <imgui/imgui.h>

namespace look::icons {

using IconFn = void (*)(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);

inline constexpr float STROKE = 1.4f;

// Where a design point lands in [min, max].
ImVec2 place(ImVec2 min, ImVec2 max, ImVec2 design);

void align_left(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_center(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_right(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_justify(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void indent_less(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void indent_more(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void bullets(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void numbers(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void up(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void down(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void close(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void play(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void spark(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void eye(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void reset(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void zoom(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void grid(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void lock(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void copy(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void back(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void front(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void text(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void chart(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void media(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void shape(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void table(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_top(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_middle(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_bottom(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void flip_h(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void flip_v(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void format(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void layout(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void screen(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void animate(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void comment(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void sidebar(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void document(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void scissors(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void add_slide(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void clipboard(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
// The tick of checked rows and boxes, a magnifier without a sign, a warning triangle.
void tick(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void search(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void warning(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);

}  // namespace look::icons
