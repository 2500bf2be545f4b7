#include "look/paint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace look {

namespace {

// Applies `f` to every vertex added to the list since `from`.
template <class F>
void move_vertices(ImDrawList* p, int from, F&& f) {
  for (int i = from; i < p->VtxBuffer.Size; ++i) p->VtxBuffer[i].pos = f(p->VtxBuffer[i].pos);
}

}  // namespace

ImU32 at(ImU32 c, float f) {
  const auto a = static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF);
  const auto scaled = static_cast<ImU32>(std::lround(a * f));
  return (c & ~IM_COL32_A_MASK) | (std::min<ImU32>(scaled, 255) << IM_COL32_A_SHIFT);
}

float text_width(std::string_view s, float size, bool bold) {
  ImFont* font = ImGui::GetFont();
  const float w = font->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
  return bold ? w + size * 0.05f : w;
}

void text(ImDrawList* p, std::string_view s, ImVec2 centre, float size, ImU32 c, bool bold, bool italic) {
  ImFont* font = ImGui::GetFont();
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size());
  const ImVec2 top_left{centre.x - text_width(s, size, bold) / 2, centre.y - extent.y / 2};
  const int first = p->VtxBuffer.Size;
  p->AddText(font, size, top_left, c, s.data(), s.data() + s.size());
  // One interface face serves all: bold is the text once more, a little to the right.
  if (bold) p->AddText(font, size, {top_left.x + size * 0.05f, top_left.y}, c, s.data(), s.data() + s.size());
  if (italic)
    move_vertices(p, first, [&](ImVec2 v) { return ImVec2{v.x + (centre.y - v.y) * 0.2f, v.y}; });
}

}  // namespace look
