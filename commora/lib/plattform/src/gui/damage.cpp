// Frame-to-frame damage: triangle fingerprints in drawing order, compared from both ends.
#include "damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <imgui/imgui.h>

namespace plattform::gui {

namespace {

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0xff51afd7ed558ccdull;
}

uint64_t bits(float f) {
  uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

uint64_t mix_vertex(uint64_t h, const ImDrawVert& v) {
  h = mix(h, bits(v.pos.x) << 32 | bits(v.pos.y));
  h = mix(h, bits(v.uv.x) << 32 | bits(v.uv.y));
  return mix(h, v.col);
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

Scene scene_of(const ImDrawData& data, int fb_w, int fb_h) {
  Scene s;
  s.marks.reserve(static_cast<size_t>(data.TotalIdxCount / 3));
  s.boxes.reserve(static_cast<size_t>(data.TotalIdxCount / 3));
  const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr) {
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) continue;
        s.opaque = true;
        return s;
      }
      const ImVec4 clip = cmd.ClipRect;
      uint64_t base = mix(mix(0, bits(clip.x) << 32 | bits(clip.y)), bits(clip.z) << 32 | bits(clip.w));
      base = mix(base, reinterpret_cast<uintptr_t>(cmd.TextureId));
      for (unsigned i = 0; i + 3 <= cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        for (unsigned k = 0; k < 3; ++k)
          v[k] = &list->VtxBuffer[static_cast<int>(cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)])];
        float x0 = std::max(clip.x, std::min({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x}));
        float y0 = std::max(clip.y, std::min({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y}));
        float x1 = std::min(clip.z, std::max({v[0]->pos.x, v[1]->pos.x, v[2]->pos.x}));
        float y1 = std::min(clip.w, std::max({v[0]->pos.y, v[1]->pos.y, v[2]->pos.y}));
        if (x1 <= x0 || y1 <= y0) continue;  // clipped away: it draws nothing
        // A pixel more on each side: anti-aliasing and rounding reach that far.
        PixelRect box{static_cast<int>(std::floor((x0 - off.x) * scale.x)) - 1,
                      static_cast<int>(std::floor((y0 - off.y) * scale.y)) - 1,
                      static_cast<int>(std::ceil((x1 - off.x) * scale.x)) + 1,
                      static_cast<int>(std::ceil((y1 - off.y) * scale.y)) + 1};
        box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, fb_w), std::min(box.y1, fb_h)};
        if (box.empty()) continue;
        s.marks.push_back(mix_vertex(mix_vertex(mix_vertex(base, *v[0]), *v[1]), *v[2]));
        s.boxes.push_back(box);
      }
    }
  }
  return s;
}

std::optional<PixelRect> damage(const Scene& before, const Scene& after, int fb_w, int fb_h) {
  if (before.opaque || after.opaque) return std::nullopt;
  const size_t nb = before.marks.size(), na = after.marks.size();
  const size_t shorter = std::min(nb, na);
  size_t head = 0;
  while (head < shorter && before.marks[head] == after.marks[head]) ++head;
  size_t tail = 0;
  while (tail < shorter - head && before.marks[nb - 1 - tail] == after.marks[na - 1 - tail]) ++tail;
  PixelRect r;
  for (size_t i = head; i < nb - tail; ++i) r = united(r, before.boxes[i]);
  for (size_t i = head; i < na - tail; ++i) r = united(r, after.boxes[i]);
  if (r.empty()) return PixelRect{};
  // Most of the window changed: drawing it whole costs no more.
  const double area = static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
  if (area > 0.5 * static_cast<double>(fb_w) * fb_h) return std::nullopt;
  return r;
}

}  // namespace plattform::gui
