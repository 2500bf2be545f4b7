// The Format page's pictograms, painted into a square.
#pragma once

#include <imgui/imgui.h>

namespace inspector::icons {

void align_left(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_center(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_right(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void align_justify(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_top(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_middle(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void v_bottom(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void bullets(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void numbers(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void front(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void up(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void down(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void back(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void flip_h(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void flip_v(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void square(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);
void lock(ImDrawList* p, ImVec2 min, ImVec2 max, ImU32 c);

}  // namespace inspector::icons
