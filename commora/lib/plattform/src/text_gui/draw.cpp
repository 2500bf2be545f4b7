// Galleys into an ImDrawList: highlights under the text, glyph quads from our atlas snapped to
// whole pixels vertically and quarter pixels horizontally, lines over the text.
#include "plattform/text/draw.h"

#include <cmath>
#include <vector>

namespace plattform::text {
namespace {

float pixels_per_point(const Placement& at) {
  if (at.pixels_per_point > 0) return at.pixels_per_point;
  if (ImGui::GetCurrentContext()) {
    float s = ImGui::GetIO().DisplayFramebufferScale.x;
    if (s > 0) return s;
  }
  return 1;
}

// A rectangle in galley units to points, with its edges on whole pixels; never thinner than
// one pixel so that hairlines stay visible at small zoom.
void snapped_rect(ImDrawList* list, const Rect& r, const Placement& at, float ppp, ImU32 col) {
  float x0 = std::round((at.origin.x + r.x * at.scale) * ppp);
  float x1 = std::round((at.origin.x + r.right() * at.scale) * ppp);
  float y0 = std::round((at.origin.y + r.y * at.scale) * ppp);
  float y1 = std::round((at.origin.y + r.bottom() * at.scale) * ppp);
  if (y1 <= y0) y1 = y0 + 1;
  if (x1 <= x0) return;
  list->AddRectFilled({x0 / ppp, y0 / ppp}, {x1 / ppp, y1 / ppp}, col);
}

// The glyphs of `galley` at `at` that may show inside the list's clip, as quads into `quads`.
void collect(std::vector<GlyphQuad>& quads, ImDrawList* list, GlyphAtlas& atlas, const Galley& galley, const Placement& at,
             float ppp) {
  const ImVec2 clip_min = list->GetClipRectMin(), clip_max = list->GetClipRectMax();
  quads.clear();
  for (const GlyphRun& run : galley.runs) {
    const float pixel_size = run.size * at.scale * ppp;
    const ImU32 col = to_im(run.color);
    // Rough extent of a glyph around its pen position, for culling against the clip rectangle.
    const float reach = run.size * at.scale * 1.5f;
    for (uint32_t k = run.first_glyph; k < run.first_glyph + run.glyph_count; ++k) {
      const Glyph& g = galley.glyphs[k];
      float px = at.origin.x + g.x * at.scale, py = at.origin.y + g.y * at.scale;
      if (py + reach < clip_min.y || py - reach > clip_max.y || px + reach < clip_min.x ||
          px - reach > clip_max.x) {
        continue;
      }
      float gx = px * ppp;
      float fx = std::floor(gx);
      auto step = static_cast<int>(std::lround((gx - fx) * GlyphAtlas::subpixel_steps));
      if (step == GlyphAtlas::subpixel_steps) {
        fx += 1;
        step = 0;
      }
      float by = std::round(py * ppp);
      const GlyphAtlas::Entry* e = atlas.get(run.face, g.id, pixel_size, step);
      if (!e) continue;
      float s = e->scale;
      float x0 = fx + static_cast<float>(e->left) * s, y0 = by - static_cast<float>(e->top) * s;
      quads.push_back({e, x0 / ppp, y0 / ppp, (x0 + static_cast<float>(e->width) * s) / ppp,
                       (y0 + static_cast<float>(e->height) * s) / ppp, col});
    }
  }
}

// Highlights, the glyph quads, then the lines over the text.
void emit(ImDrawList* list, GlyphAtlas& atlas, const Galley& galley, const Placement& at, float ppp,
          const std::vector<GlyphQuad>& quads) {
  for (const Decoration& d : galley.decorations) {
    if (d.kind == Decoration::Kind::highlight) snapped_rect(list, d.rect, at, ppp, to_im(d.color));
  }
  atlas.upload();  // new glyphs reach the textures before the draw list is rendered
  int page = -1;
  for (std::size_t i = 0; i < quads.size();) {
    if (quads[i].entry->page != page) {
      if (page >= 0) list->PopTextureID();
      page = quads[i].entry->page;
      list->PushTextureID(atlas.texture(page));
    }
    std::size_t end = i + 1;
    while (end < quads.size() && quads[end].entry->page == page) ++end;
    // The run of quads on one page in one reservation: the same vertices and indices as one
    // reservation a quad, unless 16-bit indices run out within it, where the list starts a new
    // vertex block at the quad that crosses the limit; then quad by quad.
    const auto n = static_cast<unsigned>(end - i);
    if (sizeof(ImDrawIdx) == 2 && list->_VtxCurrentIdx + 4 * n >= (1u << 16)) {
      for (; i < end; ++i) {
        const GlyphQuad& q = quads[i];
        list->PrimReserve(6, 4);
        list->PrimRectUV({q.x0, q.y0}, {q.x1, q.y1}, {q.entry->u0, q.entry->v0}, {q.entry->u1, q.entry->v1}, q.col);
      }
      continue;
    }
    list->PrimReserve(static_cast<int>(6 * n), static_cast<int>(4 * n));
    // Written in place as PrimRectUV writes them, without a call into the toolkit a glyph.
    ImDrawVert* v = list->_VtxWritePtr;
    ImDrawIdx* x = list->_IdxWritePtr;
    auto first = static_cast<ImDrawIdx>(list->_VtxCurrentIdx);
    for (; i < end; ++i, v += 4, x += 6, first = static_cast<ImDrawIdx>(first + 4)) {
      const GlyphQuad& q = quads[i];
      const GlyphAtlas::Entry& e = *q.entry;
      x[0] = first;
      x[1] = static_cast<ImDrawIdx>(first + 1);
      x[2] = static_cast<ImDrawIdx>(first + 2);
      x[3] = first;
      x[4] = static_cast<ImDrawIdx>(first + 2);
      x[5] = static_cast<ImDrawIdx>(first + 3);
      v[0] = ImDrawVert{{q.x0, q.y0}, {e.u0, e.v0}, q.col};
      v[1] = ImDrawVert{{q.x1, q.y0}, {e.u1, e.v0}, q.col};
      v[2] = ImDrawVert{{q.x1, q.y1}, {e.u1, e.v1}, q.col};
      v[3] = ImDrawVert{{q.x0, q.y1}, {e.u0, e.v1}, q.col};
    }
    list->_VtxWritePtr = v;
    list->_IdxWritePtr = x;
    list->_VtxCurrentIdx += 4 * n;
  }
  if (page >= 0) list->PopTextureID();

  for (const Decoration& d : galley.decorations) {
    if (d.kind != Decoration::Kind::highlight) snapped_rect(list, d.rect, at, ppp, to_im(d.color));
  }
}

}  // namespace

uint32_t to_im(Color c) { return IM_COL32(c.r, c.g, c.b, c.a); }

void draw_galley(ImDrawList* list, GlyphAtlas& atlas, const Galley& galley, const Placement& at) {
  const float ppp = pixels_per_point(at);
  thread_local std::vector<GlyphQuad> quads;
  collect(quads, list, atlas, galley, at, ppp);
  emit(list, atlas, galley, at, ppp, quads);
}

void TextPainter::draw(ImDrawList* list, const std::shared_ptr<const Galley>& galley, const Placement& at) {
  if (!galley) return;
  const float ppp = pixels_per_point(at);
  const ImVec2 clip_min = list->GetClipRectMin(), clip_max = list->GetClipRectMax();
  KeptGlyphs& k = kept_[galley.get()];
  // Another galley lived at this address before, or the galley moved, the clip changed or the
  // atlas was packed again: the quads are worked out afresh.
  const bool same = !k.galley.expired() && k.origin.x == at.origin.x && k.origin.y == at.origin.y && k.scale == at.scale &&
                    k.ppp == ppp && k.clip_min.x == clip_min.x && k.clip_min.y == clip_min.y && k.clip_max.x == clip_max.x &&
                    k.clip_max.y == clip_max.y && k.atlas_generation == atlas_.generation();
  if (!same) {
    collect(k.quads, list, atlas_, *galley, at, ppp);
    // A glyph left out because the atlas ran full this frame comes back after it is packed again.
    if (atlas_.full()) {
      emit(list, atlas_, *galley, at, ppp, k.quads);
      kept_.erase(galley.get());
      return;
    }
    k.galley = galley;
    k.origin = at.origin;
    k.scale = at.scale;
    k.ppp = ppp;
    k.clip_min = clip_min;
    k.clip_max = clip_max;
    k.atlas_generation = atlas_.generation();
  }
  k.frame = frames_;
  emit(list, atlas_, *galley, at, ppp, k.quads);
}

bool TextPainter::end_frame() {
  cache_.end_frame();
  ++frames_;
  // Galleys not drawn in this frame or the one before are forgotten.
  std::erase_if(kept_, [&](const auto& e) { return e.second.frame + 2 < frames_ || e.second.galley.expired(); });
  return atlas_.end_frame();
}

void draw_selection(ImDrawList* list, const Galley& galley, uint32_t from, uint32_t to,
                    const Placement& at, Color color) {
  const float ppp = pixels_per_point(at);
  for (const Rect& r : galley.selection_rects(from, to)) snapped_rect(list, r, at, ppp, to_im(color));
}

void draw_caret(ImDrawList* list, const Galley& galley, Cursor cursor, const Placement& at,
                Color color, float width_points) {
  const float ppp = pixels_per_point(at);
  Rect r = galley.caret_rect(cursor);
  float x = std::round((at.origin.x + r.x * at.scale) * ppp) / ppp;
  float w = std::max(1.0f / ppp, std::round(width_points * ppp) / ppp);
  float y0 = std::round((at.origin.y + r.y * at.scale) * ppp) / ppp;
  float y1 = std::round((at.origin.y + r.bottom() * at.scale) * ppp) / ppp;
  list->AddRectFilled({x - std::floor(w * ppp / 2) / ppp, y0}, {x - std::floor(w * ppp / 2) / ppp + w, y1},
                      to_im(color));
}

ImVec2 TextPainter::text(ImDrawList* list, ImVec2 pos, std::string_view utf8,
                         const TextFormat& format, float scale) {
  auto g = cache_.get(LayoutJob::simple(utf8, format));
  draw_galley(list, atlas_, *g, Placement{pos, scale, 0});
  return {g->width * scale, g->height * scale};
}

ImVec2 TextPainter::measure(std::string_view utf8, const TextFormat& format, float scale) {
  auto g = cache_.get(LayoutJob::simple(utf8, format));
  return {g->width * scale, g->height * scale};
}

}  // namespace plattform::text
