#include "look/paint.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "plattform/gui/glyphs.h"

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
  plattform::gui::want_glyphs(s);
  p->AddText(font, size, top_left, c, s.data(), s.data() + s.size());
  // One interface face serves all: bold is the text once more, a little to the right.
  if (bold) p->AddText(font, size, {top_left.x + size * 0.05f, top_left.y}, c, s.data(), s.data() + s.size());
  if (italic)
    move_vertices(p, first, [&](ImVec2 v) { return ImVec2{v.x + (centre.y - v.y) * 0.2f, v.y}; });
}

namespace {

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

}  // namespace

Color mix(Color a, Color b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) { return channel(static_cast<float>(x) * (1 - t) + static_cast<float>(y) * t); };
  return Color::premultiplied(m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a));
}

Color fade(Color c, float f) {
  auto m = [f](std::uint8_t x) { return channel(static_cast<float>(x) * f); };
  return Color::premultiplied(m(c.r), m(c.g), m(c.b), m(c.a));
}

float ease_out(float t) {
  const float u = 1 - std::clamp(t, 0.0f, 1.0f);
  return 1 - u * u * u;
}

Face face(const TypeFaces& faces, ImFont* TypeFaces::*which, float size) {
  ImFont* font = faces.*which;
  return {font, size, font == nullptr && which != &TypeFaces::regular};
}

ImVec2 text_size(const Face& f, std::string_view s) {
  ImFont* font = f.font != nullptr ? f.font : ImGui::GetFont();
  ImVec2 e = font->CalcTextSizeA(f.size, FLT_MAX, 0, s.data(), s.data() + s.size());
  if (f.bold) e.x += f.size * 0.05f;
  return e;
}

void text_at(ImDrawList* p, const Face& f, ImVec2 at, ImU32 c, std::string_view s) {
  ImFont* font = f.font != nullptr ? f.font : ImGui::GetFont();
  plattform::gui::want_glyphs(s);
  p->AddText(font, f.size, at, c, s.data(), s.data() + s.size());
  if (f.bold) p->AddText(font, f.size, {at.x + f.size * 0.05f, at.y}, c, s.data(), s.data() + s.size());
}

}  // namespace look
