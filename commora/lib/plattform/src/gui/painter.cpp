// Painter: our drawing vocabulary over ImDrawList.
#include "plattform/gui/painter.h"
#include "plattform/gui/glyphs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "shadow_cache.h"

namespace plattform::gui {

namespace {
constexpr size_t max_vertices_per_draw = 65535;  // 16-bit indices

// [SECTION] Reach
// Pixels either way beyond which nothing is seen (the software rasteriser's reach as well).
// Past it ImGui's circle and arc arithmetic overflows: a rounding of 1e38 indexed its
// segment table far out of bounds. Input that is no finite number draws nothing.
constexpr float far = 1.0e6f;

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool finite(Rect r) { return finite(r.min) && finite(r.max); }
Vec2 within_reach(Vec2 v) { return {std::clamp(v.x, -far, far), std::clamp(v.y, -far, far)}; }
Rect within_reach(Rect r) { return {within_reach(r.min), within_reach(r.max)}; }
// A radius, rounding or blur: 0 when it is no number or not above 0, else at most `far`.
float extent(float v) { return v > 0 ? std::min(v, far) : 0.0f; }
// A line width as ImGui takes it (0 and below draw its thinnest line), at most `far`;
// nothing when it is no number.
std::optional<float> width_of(float w) {
  if (std::isnan(w)) return std::nullopt;
  return std::clamp(w, 0.0f, far);
}
// No rounding larger than half the shorter side, as ImGui would make it anyway.
float rounding_of(Rect r, float rounding) {
  return std::min(extent(rounding), std::min(std::fabs(r.width()), std::fabs(r.height())) / 2);
}

// A mesh of at most max_vertices_per_draw vertices in one draw: every vertex in order, the
// indices that name one of them, cut to whole triangles.
template <class VertexAt>
void emit_small(ImDrawList& list, size_t n, std::span<const uint32_t> indices, VertexAt vertex_at) {
  size_t valid = 0;
  for (uint32_t i : indices) valid += i < n ? 1 : 0;
  const size_t kept = valid / 3 * 3;
  list.PrimReserve(static_cast<int>(kept), static_cast<int>(n));
  const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  // Written through the reserved room in one pass each, not a call a vertex: an icon's strokes
  // are hundreds of vertices, and a mail window paints some forty icons a frame.
  ImDrawVert* vertex = list._VtxWritePtr;
  for (size_t v = 0; v < n; ++v) vertex[v] = vertex_at(v);
  list._VtxWritePtr += n;
  list._VtxCurrentIdx += static_cast<unsigned int>(n);
  ImDrawIdx* index = list._IdxWritePtr;
  if (valid == indices.size()) {
    for (size_t k = 0; k < kept; ++k) index[k] = static_cast<ImDrawIdx>(base + indices[k]);
  } else {
    size_t k = 0;
    for (uint32_t i : indices) {
      if (k == kept) break;
      if (i < n) index[k++] = static_cast<ImDrawIdx>(base + i);
    }
  }
  list._IdxWritePtr += kept;
}
}

// [SECTION] Opacity

void Painter::push_opacity(float opacity) {
  opacity_.push_back({list_->VtxBuffer.Size, std::clamp(opacity, 0.0f, 1.0f)});
}

void Painter::pop_opacity() {
  if (opacity_.empty()) return;
  OpacityMark mark = opacity_.back();
  opacity_.pop_back();
  if (mark.opacity >= 1.0f) return;
  for (int i = mark.first_vertex; i < list_->VtxBuffer.Size; ++i) {
    ImU32& col = list_->VtxBuffer[i].col;
    auto a = static_cast<float>((col >> IM_COL32_A_SHIFT) & 0xff);
    auto na = static_cast<ImU32>(std::lround(a * mark.opacity));
    col = (col & ~IM_COL32_A_MASK) | (na << IM_COL32_A_SHIFT);
  }
}

// [SECTION] Shapes

void Painter::rect_filled(Rect r, Color c, float rounding) {
  if (!finite(r)) return;
  r = within_reach(r);
  list_->AddRectFilled(r.min, r.max, c.to_im(), rounding_of(r, rounding));
}

void Painter::rect_stroke(Rect r, Color c, float rounding, float width) {
  const auto w = width_of(width);
  if (!finite(r) || !w) return;
  r = within_reach(r);
  list_->AddRect(r.min, r.max, c.to_im(), rounding_of(r, rounding), 0, *w);
}

void Painter::circle_filled(Vec2 center, float radius, Color c) {
  radius = extent(radius);
  if (!finite(center) || radius == 0) return;
  list_->AddCircleFilled(within_reach(center), radius, c.to_im());
}

void Painter::circle_stroke(Vec2 center, float radius, Color c, float width) {
  radius = extent(radius);
  const auto w = width_of(width);
  if (!finite(center) || radius == 0 || !w) return;
  list_->AddCircle(within_reach(center), radius, c.to_im(), 0, *w);
}

void Painter::line(Vec2 a, Vec2 b, Color c, float width) {
  const auto w = width_of(width);
  if (!finite(a) || !finite(b) || !w) return;
  list_->AddLine(within_reach(a), within_reach(b), c.to_im(), *w);
}

void Painter::polyline(const Polyline& line, Color c, const Stroke& stroke) {
  // A straight piece with butt ends, as every dash along a straight edge is, goes into the
  // draw list as its quad: no outline, no tessellation, nothing allocated.
  if (const auto quad = straight_quad(line, stroke)) {
    static constexpr uint32_t fan[] = {0, 1, 2, 0, 2, 3};
    const ImVec2 uv = list_->_Data->TexUvWhitePixel;
    const ImU32 col = c.to_im();
    emit_small(*list_, quad->size(), fan, [&](size_t v) { return ImDrawVert{(*quad)[v], uv, col}; });
    return;
  }
  if (auto tris = stroke_triangles(line, stroke)) fill_triangles(*tris, c);
}

void Painter::fill_path(const Path& path, Color c, float tolerance, FillRule rule) {
  if (auto tris = tessellate(path.flatten(tolerance), rule)) fill_triangles(*tris, c);
}

namespace {

// `place` gives each vertex's position in the draw list.
template <class Place>
void fill_placed(Painter& painter, ImDrawList& list, const Triangles& tris, Color c, Place place) {
  if (tris.indices.size() < 3) return;
  const ImVec2 uv = list._Data->TexUvWhitePixel;
  const ImU32 col = c.to_im();
  if (tris.vertices.size() <= max_vertices_per_draw) {
    // Straight into the draw list: a dashed frame fills hundreds of small pieces a frame, and
    // a mesh copied and reindexed for each was a good part of their cost.
    emit_small(list, tris.vertices.size(), tris.indices, [&](size_t v) { return ImDrawVert{place(tris.vertices[v]), uv, col}; });
    return;
  }
  Mesh m;
  m.vertices.reserve(tris.vertices.size());
  for (const Vec2& p : tris.vertices) m.vertices.push_back({place(p), uv, col});
  m.indices = tris.indices;
  painter.mesh(m, list._CmdHeader.TextureId);
}

}  // namespace

void Painter::fill_triangles(const Triangles& tris, Color c) {
  fill_placed(*this, *list_, tris, c, [](Vec2 p) { return p; });
}

void Painter::fill_triangles(const Triangles& tris, Color c, Vec2 offset) {
  fill_placed(*this, *list_, tris, c, [offset](Vec2 p) { return Vec2(offset.x + p.x, offset.y + p.y); });
}

void Painter::mesh(const Mesh& m, ImTextureID texture) {
  if (m.indices.size() < 3) return;
  bool own_texture = texture != list_->_CmdHeader.TextureId;
  if (own_texture) list_->PushTextureID(texture);
  auto emit = [&](const std::vector<uint32_t>& order, const std::vector<uint32_t>& idx) {
    list_->PrimReserve(static_cast<int>(idx.size()), static_cast<int>(order.size()));
    auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (uint32_t v : order) {
      const ImDrawVert& src = m.vertices[v];
      list_->PrimWriteVtx(src.pos, src.uv, src.col);
    }
    for (uint32_t i : idx) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  };
  size_t n = m.vertices.size();
  if (n <= max_vertices_per_draw) {
    emit_small(*list_, n, m.indices, [&](size_t v) { return m.vertices[v]; });
  } else {
    // Whole triangles go into pieces that each stay within 16-bit indices.
    std::vector<int32_t> remap(n, -1);
    std::vector<uint32_t> order, idx;
    auto flush = [&] {
      if (!idx.empty()) emit(order, idx);
      for (uint32_t v : order) remap[v] = -1;
      order.clear();
      idx.clear();
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      if (m.indices[t] >= n || m.indices[t + 1] >= n || m.indices[t + 2] >= n) continue;
      if (order.size() + 3 > max_vertices_per_draw) flush();
      for (int k = 0; k < 3; ++k) {
        uint32_t v = m.indices[t + k];
        if (remap[v] < 0) {
          remap[v] = static_cast<int32_t>(order.size());
          order.push_back(v);
        }
        idx.push_back(static_cast<uint32_t>(remap[v]));
      }
    }
    flush();
  }
  if (own_texture) list_->PopTextureID();
}

void Painter::image(ImTextureID texture, Rect r, Vec2 uv0, Vec2 uv1, Color tint) {
  if (!finite(r) || !finite(uv0) || !finite(uv1)) return;
  list_->AddImage(texture, r.min, r.max, uv0, uv1, tint.to_im());
}

// [SECTION] Text

void Painter::text(Vec2 pos, Color c, std::string_view t, float size, ImFont* font) {
  if (!font) font = ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr;
  if (!font || !finite(pos) || !(size < far)) return;
  if (size <= 0) size = font->FontSize;
  want_glyphs(t);
  list_->AddText(font, size, pos, c.to_im(), t.data(), t.data() + t.size());
}

void Painter::text_rotated(Vec2 pos, float angle, Color c, std::string_view t, float size, ImFont* font) {
  if (!std::isfinite(angle)) return;
  int first = list_->VtxBuffer.Size;
  text(pos, c, t, size, font);
  float s = std::sin(angle), co = std::cos(angle);
  for (int i = first; i < list_->VtxBuffer.Size; ++i) {
    ImVec2& p = list_->VtxBuffer[i].pos;
    float dx = p.x - pos.x, dy = p.y - pos.y;
    p = ImVec2(pos.x + dx * co - dy * s, pos.y + dx * s + dy * co);
  }
}

// [SECTION] Shadows

void Painter::shadow(Rect r, float rounding, float blur, Color c, Vec2 offset, float spread) {
  if (!finite(r) || !finite(offset) || !std::isfinite(spread)) return;
  Rect shape = within_reach(Rect{{r.min.x + offset.x - spread, r.min.y + offset.y - spread},
                                 {r.max.x + offset.x + spread, r.max.y + offset.y + spread}});
  if (!(shape.width() > 0) || !(shape.height() > 0) || c.a == 0) return;
  rounding = extent(rounding);
  blur = extent(blur);
  rounding = std::clamp(rounding + (rounding > 0 ? spread : 0), 0.0f, std::min(shape.width(), shape.height()) / 2);
  if (blur < 0.5f) {
    rect_filled(shape, c, rounding);
    return;
  }
  const ShadowTexture* tex = shadow_texture(blur, rounding);
  if (!tex) return;
  float margin = tex->extent - rounding;  // 2 * 3 sigma in total; half lies outside
  Rect outer = shape.expand(margin / 2);
  float L = tex->extent;
  // Corners overlap on small shapes: take less of the corner texture.
  float lx = std::min(L, outer.width() / 2), ly = std::min(L, outer.height() / 2);
  float ux = lx / L, uy = ly / L;
  float xs[4] = {outer.min.x, outer.min.x + lx, outer.max.x - lx, outer.max.x};
  float ys[4] = {outer.min.y, outer.min.y + ly, outer.max.y - ly, outer.max.y};
  float us[4] = {0, ux, ux, 0};
  float vs[4] = {0, uy, uy, 0};
  ImU32 col = c.to_im();
  list_->PushTextureID(tex->texture.id());
  list_->PrimReserve(9 * 6, 9 * 4);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      list_->PrimRectUV({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                        {us[column + 1], vs[row + 1]}, col);
  list_->PopTextureID();
}

}  // namespace plattform::gui
