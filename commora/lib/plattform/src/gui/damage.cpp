// Frame-to-frame damage: triangle fingerprints in drawing order, compared from both ends, a
// band of rows at a time, and moved by whole rows where a region scrolled.
#include "damage.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>
#include <xxhash.h>
#if defined(__x86_64__) || defined(__i386__)
// The library's vector code picked for the processor it runs on (the plain entry point is
// built for the oldest): the same hashes, several times as fast.
#include <xxh_x86dispatch.h>
#endif

namespace plattform::gui {

// Scenes are megabytes of these, copied and compared every frame: a cache line each.
static_assert(sizeof(SceneTriangle) == 64);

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

uint64_t bits(double d) {
  uint64_t u = 0;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool meets(const PixelRect& a, const PixelRect& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

PixelRect moved(const PixelRect& r, int dy) { return {r.x0, r.y0 + dy, r.x1, r.y1 + dy}; }

// Beyond this, in subpixel steps, the rasteriser's edge arithmetic may round: such a
// triangle is not moved, only drawn.
constexpr double EXACT = 1 << 24;

}  // namespace

namespace {

// Two triangles, the last two of `s`, splitting an axis-aligned rectangle of one colour along
// its diagonal: the rows every sample of which lies inside it are noted on both.
template <class Corner>
void mark_solid(Scene& s, const ImDrawList* list, const size_t (&p)[3], const size_t (&q)[3], const Corner* corners) {
  const ImDrawVert* vs = list->VtxBuffer.Data;
  const ImDrawVert& first = vs[p[0]];
  for (const size_t* t : {p, q})
    for (int k = 0; k < 3; ++k) {
      const ImDrawVert& d = vs[t[k]];
      if (d.col != first.col || d.uv.x != first.uv.x || d.uv.y != first.uv.y) return;
    }
  double xa = corners[p[0]].x, xb = xa, ya = corners[p[0]].y, yb = ya;
  for (const size_t* t : {p, q})
    for (int k = 0; k < 3; ++k) {
      xa = std::min(xa, corners[t[k]].x);
      xb = std::max(xb, corners[t[k]].x);
      ya = std::min(ya, corners[t[k]].y);
      yb = std::max(yb, corners[t[k]].y);
    }
  if (!(xa < xb && ya < yb)) return;
  unsigned missing[2] = {};
  int n = 0;
  for (const size_t* t : {p, q}) {
    unsigned at = 0;
    for (int k = 0; k < 3; ++k) {
      const double x = corners[t[k]].x, y = corners[t[k]].y;
      if ((x != xa && x != xb) || (y != ya && y != yb)) return;
      at |= 1u << ((x == xb ? 1 : 0) + (y == yb ? 2 : 0));
    }
    if (std::popcount(at) != 3) return;
    missing[n++] = 15u & ~at;
  }
  // Corners 0 and 3, or 1 and 2, left out: the two halves of the rectangle.
  if ((missing[0] | missing[1]) != 9u && (missing[0] | missing[1]) != 6u) return;
  const int r0 = static_cast<int>(std::ceil(ya / SUBPIXEL)), r1 = static_cast<int>(std::floor(yb / SUBPIXEL));
  if (r0 >= r1) return;
  SceneTriangle& a = s.triangles[s.triangles.size() - 2];
  SceneTriangle& b = s.triangles.back();
  a.solid_y0 = b.solid_y0 = r0;
  a.solid_y1 = b.solid_y1 = r1;
}

// Runs of a command's triangles fanned from one corner over a convex polygon of one colour;
// the command's triangles in `s` from `first` on carry their place in the command plus one.
template <class Corner>
void note_fans(Scene& s, const ImDrawList* list, const ImDrawCmd& cmd, size_t first, const Corner* corners) {
  const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
  const ImDrawVert* vs = list->VtxBuffer.Data;
  const size_t vcount = static_cast<size_t>(list->VtxBuffer.Size);
  const unsigned count = cmd.ElemCount / 3;
  auto at = [&](unsigned t, int k) { return cmd.VtxOffset + idx[3 * t + static_cast<unsigned>(k)]; };
  auto same_look = [&](size_t a, size_t b) { return vs[a].col == vs[b].col && vs[a].uv.x == vs[b].uv.x && vs[a].uv.y == vs[b].uv.y; };
  struct Run {
    unsigned begin, end;
    uint32_t fan;
  };
  std::vector<Run> runs;
  for (unsigned t = 0; t < count;) {
    unsigned end = t + 1;
    // (An anti-aliased polygon's fringe follows its fan from the same corner: it ends the run.)
    while (end < count && at(end, 0) == at(t, 0) && at(end, 1) == at(end - 1, 2) && at(end, 2) < vcount && at(t, 0) < vcount &&
           same_look(at(end, 2), at(t, 0)))
      ++end;
    // Two triangles are a quad (a glyph, or a rectangle the rows above know): fans of more.
    if (end - t >= 3) {
      // The polygon: the corner, then the far corners in order.
      std::vector<size_t> poly{at(t, 0), at(t, 1)};
      for (unsigned u = t; u < end; ++u) poly.push_back(at(u, 2));
      bool ok = std::all_of(poly.begin(), poly.end(), [&](size_t v) { return v < vcount && same_look(v, poly[0]); });
      double sign = 0;
      SceneFan fan;
      fan.first = static_cast<uint32_t>(s.edges.size());
      for (size_t e = 0; ok && e < poly.size(); ++e) {
        const Corner& p = corners[poly[e]];
        const Corner& q = corners[poly[(e + 1) % poly.size()]];
        const double a = -(q.y - p.y), b = q.x - p.x, c = (q.y - p.y) * p.x - (q.x - p.x) * p.y;
        if (a == 0 && b == 0) continue;  // a corner given twice
        if (!(std::fabs(p.x) < EXACT && std::fabs(p.y) < EXACT)) ok = false;
        double lo = 0, hi = 0;
        for (size_t v : poly) {
          const double d = a * corners[v].x + b * corners[v].y + c;
          lo = std::min(lo, d);
          hi = std::max(hi, d);
        }
        // Convex: every corner on one side of every side, the same side throughout.
        const double here = hi > 0 ? 1 : lo < 0 ? -1 : 0;
        if ((lo < 0 && hi > 0) || here == 0 || (sign != 0 && here != sign)) ok = false;
        sign = here;
        s.edges.insert(s.edges.end(), {a * here, b * here, c * here});
      }
      if (ok && sign != 0) {
        fan.count = static_cast<uint32_t>(s.edges.size() - fan.first);
        uint64_t m = mix(0, poly.size());
        for (size_t v : poly) m = mix(m, corners[v].look ^ bits(corners[v].y) * 0x9e3779b97f4a7c15ull);
        fan.mark = mix(m, reinterpret_cast<uintptr_t>(cmd.GetTexID()));
        s.fans.push_back(fan);
        runs.push_back({t, end, static_cast<uint32_t>(s.fans.size())});
      } else {
        s.edges.resize(fan.first);
      }
    }
    t = end;
  }
  size_t run = 0;
  for (size_t i = first; i < s.triangles.size(); ++i) {
    const unsigned t = s.triangles[i].fan - 1;
    while (run < runs.size() && runs[run].end <= t) ++run;
    s.triangles[i].fan = run < runs.size() && runs[run].begin <= t ? runs[run].fan : 0;
  }
}

// Whether every sample of `r` lies inside the fan's polygon.
bool inside(const Scene& s, const SceneFan& fan, const PixelRect& r) {
  const double xs[2] = {r.x0 * SUBPIXEL, r.x1 * SUBPIXEL}, ys[2] = {r.y0 * SUBPIXEL, r.y1 * SUBPIXEL};
  const double* edges = s.edges.data() + fan.first;
  for (size_t e = 0; e + 2 < fan.count; e += 3)
    for (double x : xs)
      for (double y : ys)
        if (edges[e] * x + edges[e + 1] * y + edges[e + 2] < 0) return false;
  return true;
}

}  // namespace

PixelRect scissor_of(float min_x, float min_y, float max_x, float max_y, int fb_h) {
  if (!(max_x > min_x && max_y > min_y)) return {};
  const float big = 1.0e8f;
  const int sx = static_cast<int>(std::clamp(min_x, -big, big));
  const int sw = static_cast<int>(std::clamp(max_x - min_x, 0.0f, big));
  const int sb = static_cast<int>(std::clamp(static_cast<float>(fb_h) - max_y, -big, big));
  const int sh = static_cast<int>(std::clamp(max_y - min_y, 0.0f, big));
  return {sx, fb_h - sb - sh, sx + sw, fb_h - sb};
}

Scene scene_of(const ImDrawData& data, int fb_w, int fb_h) {
  Scene s;
  scene_of(data, fb_w, fb_h, s);
  return s;
}

namespace {

uint64_t hashed(const void* p, size_t n) { return XXH3_64bits(p, n); }

ListBytes bytes_of(const ImDrawList& list) {
  return {hashed(list.VtxBuffer.Data, static_cast<size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert)),
          hashed(list.IdxBuffer.Data, static_cast<size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx))};
}

// Everything of a draw list its triangles are worked out from.
uint64_t fingerprint(const ImDrawList& list, const ListBytes& bytes, uint64_t seed) {
  uint64_t h = mix(seed, bytes.vertices);
  h = mix(h, bytes.indices);
  for (const ImDrawCmd& cmd : list.CmdBuffer) {
    h = mix(h, bits(cmd.ClipRect.x) << 32 | bits(cmd.ClipRect.y));
    h = mix(h, bits(cmd.ClipRect.z) << 32 | bits(cmd.ClipRect.w));
    h = mix(h, reinterpret_cast<uintptr_t>(cmd.GetTexID()));
    h = mix(h, static_cast<uint64_t>(cmd.VtxOffset) << 32 | cmd.IdxOffset);
    h = mix(h, static_cast<uint64_t>(cmd.ElemCount) << 1 | (cmd.UserCallback != nullptr ? 1 : 0));
  }
  return h;
}

}  // namespace

void list_bytes_of(const ImDrawData& data, std::vector<ListBytes>& out) {
  out.resize(static_cast<size_t>(std::max(0, data.CmdListsCount)));
  for (int l = 0; l < data.CmdListsCount; ++l) out[static_cast<size_t>(l)] = bytes_of(*data.CmdLists[l]);
}

void scene_of(const ImDrawData& data, int fb_w, int fb_h, Scene& s, const Scene* last, const std::vector<ListBytes>* bytes) {
  if (bytes != nullptr && bytes->size() != static_cast<size_t>(std::max(0, data.CmdListsCount))) bytes = nullptr;
  // The lists at the start of what `s` held (a frame before the last one) that it holds again
  // (panes that did not change) are left in place; the rest is worked out over it.
  std::vector<SceneList> held;
  held.swap(s.lists);
  bool in_place = true;
  const auto end_in_place = [&s] {
    const uint32_t n = s.lists.empty() ? 0 : s.lists.back().first + s.lists.back().count;
    const uint32_t nf = s.lists.empty() ? 0 : s.lists.back().first_fan + s.lists.back().fan_count;
    s.triangles.resize(n);
    s.fans.resize(nf);
    s.edges.resize(nf == 0 ? 0 : s.fans[nf - 1].first + s.fans[nf - 1].count);
  };
  s.opaque = false;
  s.bands.fb_h = -1;
  if (last == &s) last = nullptr;
  s.triangles.reserve(static_cast<size_t>(data.TotalIdxCount / 3));
  const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
  const PixelRect frame{0, 0, fb_w, fb_h};
  // Each vertex once: where the rasteriser puts it, and what it carries.
  struct Corner {
    double x, y;
    uint64_t look;  // its column, texture coordinates and colour
    uint64_t raw;   // its position as given
  };
  std::vector<Corner> corners;
  constexpr uint64_t SPREAD = 0x9e3779b97f4a7c15ull;
  // Where the lists land: the same list elsewhere or at another scale makes other triangles.
  const uint64_t seed = mix(mix(mix(0, static_cast<uint64_t>(static_cast<uint32_t>(fb_w)) << 32 | static_cast<uint32_t>(fb_h)),
                                bits(off.x) << 32 | bits(off.y)),
                            bits(scale.x) << 32 | bits(scale.y));
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    const uint64_t hash = fingerprint(*list, bytes != nullptr ? (*bytes)[static_cast<size_t>(l)] : bytes_of(*list), seed);
    if (in_place) {
      const uint32_t end = s.lists.empty() ? 0 : s.lists.back().first + s.lists.back().count;
      if (static_cast<size_t>(l) < held.size() && held[static_cast<size_t>(l)].hash == hash && held[static_cast<size_t>(l)].first == end) {
        s.lists.push_back(held[static_cast<size_t>(l)]);
        continue;
      }
      in_place = false;
      end_in_place();
    }
    const SceneList here{hash, static_cast<uint32_t>(s.triangles.size()), 0, static_cast<uint32_t>(s.fans.size()), 0};
    const SceneList* same = nullptr;
    if (last != nullptr) {
      const auto& was = last->lists;
      if (static_cast<size_t>(l) < was.size() && was[static_cast<size_t>(l)].hash == hash) {
        same = &was[static_cast<size_t>(l)];
      } else {
        auto it = std::find_if(was.begin(), was.end(), [&](const SceneList& w) { return w.hash == hash; });
        if (it != was.end()) same = &*it;
      }
    }
    if (same != nullptr) {
      s.triangles.insert(s.triangles.end(), last->triangles.begin() + same->first,
                         last->triangles.begin() + same->first + same->count);
      s.fans.insert(s.fans.end(), last->fans.begin() + same->first_fan, last->fans.begin() + same->first_fan + same->fan_count);
      if (same->fan_count != 0) {
        // Their sides, one run for the list's fans, at their place in this scene.
        const SceneFan& f0 = last->fans[same->first_fan];
        const SceneFan& f1 = last->fans[same->first_fan + same->fan_count - 1];
        const uint32_t at = static_cast<uint32_t>(s.edges.size());
        s.edges.insert(s.edges.end(), last->edges.begin() + f0.first, last->edges.begin() + f1.first + f1.count);
        for (size_t f = here.first_fan; f < s.fans.size(); ++f) s.fans[f].first = s.fans[f].first - f0.first + at;
      }
      // Their fans by their places in this scene.
      for (size_t i = here.first; i < s.triangles.size(); ++i)
        if (s.triangles[i].fan != 0) s.triangles[i].fan = s.triangles[i].fan - same->first_fan + here.first_fan;
      s.lists.push_back({hash, here.first, same->count, here.first_fan, same->fan_count});
      continue;
    }
    const int vcount = list->VtxBuffer.Size;
    corners.resize(static_cast<size_t>(vcount));
    for (int k = 0; k < vcount; ++k) {
      const ImDrawVert& d = list->VtxBuffer.Data[k];
      Corner& c = corners[static_cast<size_t>(k)];
      c.x = snapped(d.pos.x, off.x, scale.x);
      c.y = snapped(d.pos.y, off.y, scale.y);
      c.look = mix(mix(bits(c.x), bits(d.uv.x) << 32 | bits(d.uv.y)), d.col);
      c.raw = bits(d.pos.x) << 32 | bits(d.pos.y);
    }
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr) {
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) continue;
        s.opaque = true;
        return;
      }
      const ImVec4 c = cmd.ClipRect;
      const PixelRect clip = scissor_of((c.x - off.x) * scale.x, (c.y - off.y) * scale.y, (c.z - off.x) * scale.x,
                                        (c.w - off.y) * scale.y, fb_h);
      if (clip.empty()) continue;
      if (static_cast<size_t>(cmd.IdxOffset) + cmd.ElemCount > static_cast<size_t>(list->IdxBuffer.Size)) continue;
      uint64_t base = mix(mix(0, static_cast<uint32_t>(clip.x0) | static_cast<uint64_t>(static_cast<uint32_t>(clip.y0)) << 32),
                          static_cast<uint32_t>(clip.x1) | static_cast<uint64_t>(static_cast<uint32_t>(clip.y1)) << 32);
      base = mix(base, reinterpret_cast<uintptr_t>(cmd.GetTexID()));
      const uint64_t exact_clip = mix(bits(c.x) << 32 | bits(c.y), bits(c.z) << 32 | bits(c.w));
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      const size_t first_of_cmd = s.triangles.size();
      // The triangle before, for a rectangle made of two.
      size_t prev[3] = {};
      bool prev_kept = false;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const size_t at[3] = {cmd.VtxOffset + idx[i], cmd.VtxOffset + idx[i + 1], cmd.VtxOffset + idx[i + 2]};
        bool kept = false;
        if (at[0] < static_cast<size_t>(vcount) && at[1] < static_cast<size_t>(vcount) && at[2] < static_cast<size_t>(vcount)) {
          const Corner* v[3] = {&corners[at[0]], &corners[at[1]], &corners[at[2]]};
          const double area = (v[1]->x - v[0]->x) * (v[2]->y - v[0]->y) - (v[1]->y - v[0]->y) * (v[2]->x - v[0]->x);
          if (area != 0 && std::isfinite(area)) {
            const double min_x = std::min({v[0]->x, v[1]->x, v[2]->x}), max_x = std::max({v[0]->x, v[1]->x, v[2]->x});
            const double min_y = std::min({v[0]->y, v[1]->y, v[2]->y}), max_y = std::max({v[0]->y, v[1]->y, v[2]->y});
            // The rows and columns the rasteriser visits.
            const PixelRect bounds{static_cast<int>(std::max(-1.0e9, std::floor(min_x * (1 / SUBPIXEL)))),
                                   static_cast<int>(std::max(-1.0e9, std::floor(min_y * (1 / SUBPIXEL)))),
                                   static_cast<int>(std::min(1.0e9, std::ceil(max_x * (1 / SUBPIXEL)))),
                                   static_cast<int>(std::min(1.0e9, std::ceil(max_y * (1 / SUBPIXEL))))};
            const PixelRect rect = intersection(intersection(bounds, clip), frame);
            if (!rect.empty()) {
              uint64_t key = base;
              for (int k = 0; k < 3; ++k) key = mix(key, v[k]->look ^ bits(v[k]->y - min_y) * SPREAD);
              const uint64_t raw = v[0]->raw ^ std::rotl(v[1]->raw, 21) ^ std::rotl(v[2]->raw, 42);
              const bool exact = std::max({std::fabs(min_x), std::fabs(max_x), std::fabs(min_y), std::fabs(max_y)}) < EXACT;
              // Written in place: a copy through the stack stalls on every triangle.
              SceneTriangle& t = s.triangles.emplace_back();
              t.mark = mix(mix(mix(key, bits(min_y)), exact_clip), raw);
              t.key = exact ? (key | 1) : 0;
              t.top = exact ? static_cast<int32_t>(min_y) : 0;
              t.rect = rect;
              t.clip = clip;
              t.fan = i / 3 + 1;  // for now its place in the command; note_fans turns it into its fan
              kept = true;
              if (prev_kept) mark_solid(s, list, prev, at, &corners[0]);
              std::copy(at, at + 3, prev);
            }
          }
        }
        prev_kept = kept;
      }
      note_fans(s, list, cmd, first_of_cmd, &corners[0]);
    }
    s.lists.push_back({hash, here.first, static_cast<uint32_t>(s.triangles.size() - here.first), here.first_fan,
                       static_cast<uint32_t>(s.fans.size() - here.first_fan)});
  }
  if (in_place) end_in_place();
}

std::optional<PixelRect> damage(const Scene& before, const Scene& after, int fb_w, int fb_h) {
  if (before.opaque || after.opaque) return std::nullopt;
  const auto& b = before.triangles;
  const auto& a = after.triangles;
  const size_t nb = b.size(), na = a.size();
  const size_t shorter = std::min(nb, na);
  size_t head = 0;
  while (head < shorter && b[head].mark == a[head].mark) ++head;
  size_t tail = 0;
  while (tail < shorter - head && b[nb - 1 - tail].mark == a[na - 1 - tail].mark) ++tail;
  PixelRect r;
  for (size_t i = head; i < nb - tail; ++i) r = united(r, b[i].rect);
  for (size_t i = head; i < na - tail; ++i) r = united(r, a[i].rect);
  if (r.empty()) return PixelRect{};
  // A pixel more on each side: a GPU's anti-aliasing and rounding reach that far.
  r = intersection({r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1}, {0, 0, fb_w, fb_h});
  // Most of the window changed: drawing it whole costs no more.
  if (static_cast<double>(r.area()) > 0.5 * static_cast<double>(fb_w) * fb_h) return std::nullopt;
  return r;
}

namespace {

constexpr int BAND = 8;  // rows compared at a time

// The list of `from` that holds what list `l` of `s` holds (the same fingerprint: the same
// triangles), its bands worked out for `fb_h`; -1 when there is none.
std::ptrdiff_t same_list(const Scene& s, size_t l, const Scene* from, int fb_h) {
  if (from == nullptr || from == &s || from->bands.fb_h != fb_h || !from->bands.by_list) return -1;
  const SceneList& here = s.lists[l];
  const auto& was = from->lists;
  const auto fits = [&](const SceneList& w) { return w.hash == here.hash && w.count == here.count; };
  if (l < was.size() && fits(was[l])) return static_cast<std::ptrdiff_t>(l);
  const auto it = std::find_if(was.begin(), was.end(), fits);
  return it == was.end() ? -1 : it - was.begin();
}

// The scene's bands of rows, worked out once. A list that `from` holds too (a pane that did
// not change) takes its runs from there as they are.
const SceneBands& bands_of(const Scene& s, int fb_h, const Scene* from = nullptr) {
  SceneBands& bands = s.bands;
  if (bands.fb_h == fb_h) return bands;
  const int n = (fb_h + BAND - 1) / BAND;
  // Each list's triangles, in order; a scene whose lists do not cover them is one run.
  uint32_t covered = 0;
  for (const SceneList& l : s.lists) covered = l.first == covered ? l.first + l.count : UINT32_MAX;
  const bool by_list = !s.lists.empty() && covered == s.triangles.size();
  const size_t lists = by_list ? s.lists.size() : 1;
  bands.by_list = by_list;
  bands.lists.resize(lists);
  bands.first.resize(lists);
  for (size_t l = 0; l < lists; ++l) {
    const uint32_t first = by_list ? s.lists[l].first : 0;
    const uint32_t count = by_list ? s.lists[l].count : static_cast<uint32_t>(s.triangles.size());
    bands.first[l] = first;
    if (by_list) {
      if (const std::ptrdiff_t j = same_list(s, l, from, fb_h); j >= 0) {
        bands.lists[l] = from->bands.lists[static_cast<size_t>(j)];
        continue;
      }
    }
    // Runs this scene held alone are written over; shared ones stay as the other scene has them.
    std::shared_ptr<ListBands>& mine = bands.lists[l];
    if (mine == nullptr || mine.use_count() != 1) mine = std::make_shared<ListBands>();
    ListBands& lb = *mine;
    auto& start = lb.start;
    start.assign(static_cast<size_t>(n) + 1, 0);
    PixelRect box;
    for (uint32_t i = first; i < first + count; ++i) {
      const PixelRect& r = s.triangles[i].rect;
      box = united(box, r);
      for (int b = r.y0 / BAND; b <= (r.y1 - 1) / BAND; ++b) ++start[static_cast<size_t>(b) + 1];
    }
    lb.box = box;
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    lb.items.resize(start.back());
    lb.rects.resize(start.back());
    lb.marks.resize(start.back());
    // Filled at each band's start, which ends at the next band's; moved back a band after.
    for (uint32_t i = first; i < first + count; ++i) {
      const SceneTriangle& t = s.triangles[i];
      for (int b = t.rect.y0 / BAND; b <= (t.rect.y1 - 1) / BAND; ++b) {
        const uint32_t at = start[static_cast<size_t>(b)]++;
        lb.items[at] = i - first;
        lb.rects[at] = t.rect;
        lb.marks[at] = t.mark;
      }
    }
    for (size_t b = start.size() - 1; b > 0; --b) start[b] = start[b - 1];
    start[0] = 0;
  }
  bands.fb_h = fb_h;
  return bands;
}

struct Bands {
  const SceneBands& of;
  Bands(const Scene& s, int fb_h, const Scene* from = nullptr) : of(bands_of(s, fb_h, from)) {}
  int count() const { return of.lists.empty() ? 0 : static_cast<int>(of.lists[0]->start.size()) - 1; }
};

// The triangles touching `r`, in drawing order: each band's are in that order already.
// `merged` is room for the work.
void touching(const Bands& bands, const PixelRect& r, std::vector<uint32_t>& out, std::vector<uint32_t>& merged) {
  out.clear();
  const SceneBands& of = bands.of;
  const int last = bands.count() - 1;
  const int b0 = std::max(0, r.y0 / BAND), b1 = std::min(last, (r.y1 - 1) / BAND);
  for (int b = b0; b <= b1; ++b) {
    const size_t mid = out.size();
    for (size_t l = 0; l < of.lists.size(); ++l) {
      const ListBands& lb = *of.lists[l];
      const uint32_t k0 = lb.start[static_cast<size_t>(b)], k1 = lb.start[static_cast<size_t>(b) + 1];
      // A list whose triangles all lie beside `r` (another pane) is passed by.
      if (k0 == k1 || !meets(lb.box, r)) continue;
      const uint32_t first = of.first[l];
      for (uint32_t k = k0; k != k1; ++k) {
        // One that reaches into the band before was taken there.
        const PixelRect& t = lb.rects[k];
        if ((b == b0 || t.y0 >= b * BAND) && meets(t, r)) out.push_back(first + lb.items[k]);
      }
    }
    if (mid == 0 || mid == out.size()) continue;
    merged.resize(out.size());
    std::merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(mid), out.begin() + static_cast<std::ptrdiff_t>(mid), out.end(),
               merged.begin());
    out.swap(merged);
  }
}

// Whether every pixel of `r` in `after` shows what the pixel `dy` rows above it shows in
// `before`: the same triangles touch both in the same order, each moved by exactly those rows
// (the rasteriser's arithmetic is exact in whole subpixel steps, so a moved triangle covers
// the same samples of the moved pixel), or a flat rectangle left in place that covers both
// rows wholly from top to bottom. `a` and `b` are the triangles touching `r` and `r - dy`.
// When it fails on a triangle left in place within a few columns of its left or right edge (a
// pane's border beside a list), `edge` is that triangle's box: the region without those
// columns may move.
constexpr int EDGE = 16;

bool shows_moved(const Scene& before, const Scene& after, const std::vector<uint32_t>& b, const std::vector<uint32_t>& a,
                 const PixelRect& r, int dy, PixelRect& edge) {
  const PixelRect from = moved(r, -dy);
  const int64_t step = static_cast<int64_t>(dy) * static_cast<int64_t>(SUBPIXEL);
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const SceneTriangle& ta = after.triangles[a[i]];
    const SceneTriangle& tb = before.triangles[b[j]];
    // Its clip must cut both rectangles alike.
    if (moved(intersection(tb.clip, from), dy) != intersection(ta.clip, r)) return false;
    // A polygon of one colour left in place around both: the same whichever of its triangles touch them.
    if (ta.fan != 0 && tb.fan != 0) {
      const SceneFan& fa = after.fans[ta.fan - 1];
      const SceneFan& fb = before.fans[tb.fan - 1];
      if (fa.mark == fb.mark && inside(after, fa, r) && inside(before, fb, from)) {
        while (i < a.size() && after.triangles[a[i]].fan == ta.fan) ++i;
        while (j < b.size() && before.triangles[b[j]].fan == tb.fan) ++j;
        continue;
      }
      // Its side a column or two inside the region (a panel's border): without those columns.
      for (int k = 1; fa.mark == fb.mark && k <= EDGE && edge.empty(); ++k) {
        const PixelRect left{r.x0 + k, r.y0, r.x1, r.y1}, right{r.x0, r.y0, r.x1 - k, r.y1};
        if (inside(after, fa, left) && inside(before, fb, moved(left, -dy))) edge = {r.x0, r.y0, r.x0 + k, r.y1};
        else if (inside(after, fa, right) && inside(before, fb, moved(right, -dy))) edge = {r.x1 - k, r.y0, r.x1, r.y1};
      }
      if (!edge.empty()) return false;
    }
    ++i;
    ++j;
    if (ta.key != 0 && ta.key == tb.key && ta.top == tb.top + step) continue;
    const bool solid = ta.mark == tb.mark && ta.solid_y0 < ta.solid_y1 && ta.solid_y0 <= std::min(r.y0, from.y0) &&
                       ta.solid_y1 >= std::max(r.y1, from.y1);
    if (!solid) {
      // A thin thing at the side, left in place or moved otherwise (a pane's border, a scroll
      // bar's thumb): the columns it touches are left out.
      for (const SceneTriangle* t : {&ta, &tb})
        if (edge.empty() && t->rect.x1 - t->rect.x0 <= EDGE && (t->rect.x1 <= r.x0 + EDGE || t->rect.x0 >= r.x1 - EDGE))
          edge = t->rect;
      return false;
    }
  }
  return i == a.size() && j == b.size();
}

// `r` without `cut`: up to four rectangles.
void subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
  const PixelRect c = intersection(r, cut);
  if (c.empty()) {
    out.push_back(r);
    return;
  }
  const PixelRect parts[4] = {{r.x0, r.y0, r.x1, c.y0}, {r.x0, c.y1, r.x1, r.y1}, {r.x0, c.y0, c.x0, c.y1}, {c.x1, c.y0, r.x1, c.y1}};
  for (const PixelRect& p : parts)
    if (!p.empty()) out.push_back(p);
}

// Rectangles of consecutive rows that overlap side to side become one.
std::vector<PixelRect> merged(std::vector<PixelRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const PixelRect& p, const PixelRect& q) {
    return p.y0 != q.y0 ? p.y0 < q.y0 : p.x0 < q.x0;
  });
  std::vector<PixelRect> out;
  for (const PixelRect& r : rects) {
    bool joined = false;
    for (auto it = out.rbegin(); it != out.rend() && it->y1 >= r.y0; ++it) {
      if (it->y1 == r.y0 && it->x0 == r.x0 && it->x1 == r.x1) {
        it->y1 = r.y1;
        joined = true;
        break;
      }
    }
    if (!joined) out.push_back(r);
  }
  return out;
}

}  // namespace

std::optional<Damage> damage_of(const Scene& before, const Scene& after, int fb_w, int fb_h,
                                const std::vector<ShiftHint>& hints) {
  if (before.opaque || after.opaque || fb_w <= 0 || fb_h <= 0) return std::nullopt;
  const int nbands = (fb_h + BAND - 1) / BAND;
  std::optional<Bands> bb, ba;

  // The triangles between the run both frames share at their start and at their end; when
  // they are few (a caret, a button lit), the bands their boxes touch.
  const auto& tb = before.triangles;
  const auto& ta = after.triangles;
  const size_t shorter = std::min(tb.size(), ta.size());
  size_t head = 0, tail = 0;
  // Lists both frames hold at their start and at their end (panes that did not change) are
  // passed by whole.
  const auto& lb = before.lists;
  const auto& la = after.lists;
  const auto same_at = [&](size_t l, size_t b_first, size_t a_first) {
    return lb[l].hash == la[l].hash && lb[l].count == la[l].count && lb[l].first == b_first && la[l].first == a_first;
  };
  size_t l0 = 0;
  if (lb.size() == la.size()) {
    for (; l0 < la.size() && same_at(l0, head, head); ++l0) head += la[l0].count;
  }
  while (head < shorter && tb[head].mark == ta[head].mark) ++head;
  if (lb.size() == la.size()) {
    for (size_t l = la.size(); l-- > l0;) {
      const size_t n = la[l].count;
      if (n > shorter - head - tail || !same_at(l, tb.size() - tail - n, ta.size() - tail - n)) break;
      tail += n;
    }
  }
  while (tail < shorter - head && tb[tb.size() - 1 - tail].mark == ta[ta.size() - 1 - tail].mark) ++tail;
  std::vector<PixelRect> per_band(static_cast<size_t>(nbands));
  if (tb.size() + ta.size() - 2 * (head + tail) <= 512) {
    auto add = [&](const SceneTriangle& t) {
      for (int band = t.rect.y0 / BAND; band <= (t.rect.y1 - 1) / BAND; ++band) {
        const PixelRect rows{0, band * BAND, fb_w, std::min(fb_h, (band + 1) * BAND)};
        per_band[static_cast<size_t>(band)] = united(per_band[static_cast<size_t>(band)], intersection(t.rect, rows));
      }
    };
    for (size_t i = head; i < tb.size() - tail; ++i) add(tb[i]);
    for (size_t i = head; i < ta.size() - tail; ++i) add(ta[i]);
  } else {
    // Each band on its own: the triangles between the run both frames share at its start and at its end.
    bb.emplace(before, fb_h);
    ba.emplace(after, fb_h, &before);
    const SceneBands &sb = bb->of, &sa = ba->of;
    // The triangles of band `band` between the run both frames share at its start and at its
    // end, their boxes in the band's rows united into `per_band`: marks and boxes of `nb` of the
    // frame before's, of `na` of this one's.
    const auto compare = [&](int band, const uint64_t* mb, const PixelRect* rb, size_t nb, const uint64_t* ma, const PixelRect* ra,
                             size_t na) {
      size_t b0 = 0, b1 = nb, a0 = 0, a1 = na;
      while (b0 != b1 && a0 != a1 && mb[b0] == ma[a0]) ++b0, ++a0;
      while (b0 != b1 && a0 != a1 && mb[b1 - 1] == ma[a1 - 1]) --b1, --a1;
      if (b0 == b1 && a0 == a1) return;
      const PixelRect rows{0, band * BAND, fb_w, std::min(fb_h, (band + 1) * BAND)};
      PixelRect& r = per_band[static_cast<size_t>(band)];
      for (size_t k = b0; k < b1; ++k) r = united(r, intersection(rb[k], rows));
      for (size_t k = a0; k < a1; ++k) r = united(r, intersection(ra[k], rows));
    };
    if (sb.by_list && sa.by_list && sb.lists.size() == sa.lists.size()) {
      // List by list: each draws over what the lists before it drew, so a list that changed only
      // in some pixels changes the frame only there. A list both frames hold at the same place
      // (a pane that did not change) is passed by.
      for (size_t l = 0; l < sa.lists.size(); ++l) {
        if (sb.lists[l] == sa.lists[l] || (lb[l].hash == la[l].hash && lb[l].count == la[l].count)) continue;
        const ListBands &x = *sb.lists[l], &y = *sa.lists[l];
        for (int band = 0; band < nbands; ++band) {
          const uint32_t bx = x.start[static_cast<size_t>(band)], by = y.start[static_cast<size_t>(band)];
          compare(band, x.marks.data() + bx, x.rects.data() + bx, x.start[static_cast<size_t>(band) + 1] - bx, y.marks.data() + by,
                  y.rects.data() + by, y.start[static_cast<size_t>(band) + 1] - by);
        }
      }
    } else {
      // The lists differ in number: each band's runs of all of them as one.
      std::vector<uint64_t> mb, ma;
      std::vector<PixelRect> rb, ra;
      const auto gather = [](int band, const SceneBands& of, std::vector<uint64_t>& marks, std::vector<PixelRect>& rects) {
        marks.clear();
        rects.clear();
        for (const auto& list : of.lists) {
          const auto k0 = static_cast<std::ptrdiff_t>(list->start[static_cast<size_t>(band)]);
          const auto k1 = static_cast<std::ptrdiff_t>(list->start[static_cast<size_t>(band) + 1]);
          marks.insert(marks.end(), list->marks.begin() + k0, list->marks.begin() + k1);
          rects.insert(rects.end(), list->rects.begin() + k0, list->rects.begin() + k1);
        }
      };
      for (int band = 0; band < nbands; ++band) {
        gather(band, sb, mb, rb);
        gather(band, sa, ma, ra);
        compare(band, mb.data(), rb.data(), mb.size(), ma.data(), ra.data(), ma.size());
      }
    }
  }
  std::vector<PixelRect> changed;
  long changed_area = 0;
  for (int band = 0; band < nbands; ++band) {
    PixelRect r = per_band[static_cast<size_t>(band)];
    if (r.empty()) continue;
    r.y0 = band * BAND;
    r.y1 = std::min(fb_h, (band + 1) * BAND);
    changed.push_back(r);
    changed_area += r.area();
  }
  Damage d;
  if (changed.empty()) return d;

  // A region whose triangles moved by whole rows: where a hint says, or the clip and the
  // distance most of the changed triangles share with a triangle of the frame before.
  if (changed_area >= 4L * BAND * fb_w) {
    if (!bb) {
      bb.emplace(before, fb_h);
      ba.emplace(after, fb_h, &before);
    }
    std::vector<uint32_t> in_a, in_b, scratch;
    std::vector<PixelRect> to, tried, best_to;
    std::vector<char> held;  // by band of the region tried: it moved in an earlier try
    long best_area = 0;
    int best_dy = 0;
    // The rows of `region` that show what lay `dy` rows above them, as rectangles into `to`; a
    // thin thing left in place at a side (a border, a scroll bar) narrows the region and it is
    // tried again. Returns how many pixels move.
    const auto try_region = [&](PixelRect region, int dy) {
      PixelRect target = intersection(region, moved(region, dy));
      long area = 0;
      to.clear();
      // Bands that moved in a wider try move in a narrower one too (the triangles touching a
      // narrower rectangle are a part of those touching the wider, paired alike): only the
      // bands that failed are looked at again.
      const int first_band = std::max(0, target.y0 / BAND);
      held.assign(static_cast<size_t>(std::max(0, (target.y1 + BAND - 1) / BAND - first_band)), 0);
      for (int attempt = 0; attempt < 5 && !target.empty(); ++attempt) {
        tried.clear();
        long tried_area = 0;
        // The columns to leave out at each side, from every band that failed at one.
        int left = target.x0, right = target.x1;
        PixelRect edge;
        for (int band = first_band; band * BAND < target.y1; ++band) {
          const PixelRect r = intersection(target, {target.x0, band * BAND, target.x1, (band + 1) * BAND});
          if (r.empty()) continue;
          char& ok = held[static_cast<size_t>(band - first_band)];
          if (ok) {
            tried.push_back(r);
            tried_area += r.area();
            continue;
          }
          touching(*ba, r, in_a, scratch);
          touching(*bb, moved(r, -dy), in_b, scratch);
          edge = {};
          if (shows_moved(before, after, in_b, in_a, r, dy, edge)) {
            ok = 1;
            tried.push_back(r);
            tried_area += r.area();
          } else if (!edge.empty()) {
            if (edge.x1 <= target.x0 + EDGE) {
              left = std::max(left, edge.x1);
            } else {
              right = std::min(right, edge.x0);
            }
          }
        }
        // A narrower try may move less than a wider one did: the one that moved most counts.
        if (tried_area > area) {
          area = tried_area;
          to.swap(tried);
        }
        if (left == target.x0 && right == target.x1) break;
        target.x0 = left;
        target.x1 = right;
      }
      return area;
    };
    const PixelRect frame{0, 0, fb_w, fb_h};
    for (const ShiftHint& h : hints) {
      const PixelRect region = intersection(h.region, frame);
      if (h.dy == 0 || region.empty()) continue;
      // Moving half of what it can: the hint holds.
      const long area = try_region(region, h.dy);
      if (area > best_area && 2 * area >= intersection(region, moved(region, h.dy)).area()) {
        best_area = area;
        best_dy = h.dy;
        best_to.swap(to);
        break;
      }
    }
    if (best_area == 0) {
      std::vector<std::pair<uint64_t, int64_t>> tops;  // key, top; a key found twice says nothing
      tops.reserve(before.triangles.size());
      const auto in_changed = [&](const SceneTriangle& t) {
        if (t.key == 0 || t.clip.area() < 4L * BAND * BAND) return false;
        for (int band = t.rect.y0 / BAND; band <= (t.rect.y1 - 1) / BAND; ++band) {
          const PixelRect& c = per_band[static_cast<size_t>(band)];
          if (!c.empty() && c.x0 < t.rect.x1 && t.rect.x0 < c.x1) return true;
        }
        return false;
      };
      for (const SceneTriangle& t : before.triangles)
        if (in_changed(t)) tops.emplace_back(t.key, t.top);
      std::sort(tops.begin(), tops.end());
      struct Vote {
        int64_t step;
        PixelRect clip;
        long count;
      };
      std::vector<Vote> votes;
      for (const SceneTriangle& t : after.triangles) {
        if (!in_changed(t)) continue;
        auto it = std::lower_bound(tops.begin(), tops.end(), std::pair<uint64_t, int64_t>(t.key, INT64_MIN));
        if (it == tops.end() || it->first != t.key || (it + 1 != tops.end() && (it + 1)->first == t.key)) continue;
        const int64_t step = t.top - it->second;
        if (step == 0 || step % static_cast<int64_t>(SUBPIXEL) != 0) continue;
        auto v = std::find_if(votes.begin(), votes.end(), [&](const Vote& w) { return w.step == step && w.clip == t.clip; });
        if (v != votes.end()) {
          ++v->count;
        } else if (votes.size() < 16) {
          votes.push_back({step, t.clip, 1});
        }
      }
      // Rows of a list look alike, and a triangle may match one of another row: the few
      // strongest candidates are tried, and the one that moves most wins.
      std::sort(votes.begin(), votes.end(), [](const Vote& p, const Vote& q) { return p.count > q.count; });
      long wanted = 0;  // the most rows a candidate can move, halved: one that moves this many wins
      for (const Vote& v : votes) {
        const PixelRect region = intersection(v.clip, frame);
        const int dy = static_cast<int>(v.step / static_cast<int64_t>(SUBPIXEL));
        wanted = std::max(wanted, intersection(region, moved(region, dy)).area() / 2);
      }
      for (size_t c = 0; c < votes.size() && c < 3 && votes[c].count >= 8 && best_area < wanted; ++c) {
        const int dy = static_cast<int>(votes[c].step / static_cast<int64_t>(SUBPIXEL));
        const long area = try_region(intersection(votes[c].clip, frame), dy);
        if (area > best_area) {
          best_area = area;
          best_dy = dy;
          best_to.swap(to);
        }
      }
    }
    if (best_area > 0) {
      std::vector<PixelRect> rest;
      for (const PixelRect& c : changed) {
        std::vector<PixelRect> pieces{c}, next;
        for (const PixelRect& m : best_to) {
          if (!meets(m, c)) continue;
          next.clear();
          for (const PixelRect& p : pieces) subtract(p, m, next);
          pieces.swap(next);
        }
        rest.insert(rest.end(), pieces.begin(), pieces.end());
      }
      changed.swap(rest);
      d.shift.dy = best_dy;
      d.shift.to = merged(std::move(best_to));
    }
  }

  d.redraw = merged(std::move(changed));
  long area = 0;
  for (const PixelRect& r : d.redraw) area += r.area();
  // Most of the window drawn again: drawing it whole costs no more.
  if (static_cast<double>(area) > 0.5 * static_cast<double>(fb_w) * fb_h) return std::nullopt;
  return d;
}

std::vector<ShiftHint> scroll_hints(const ImGuiContext& g, const ImDrawData& data, int fb_h, const std::vector<SeenScroll>& seen,
                                    const PixelRect& last_moved, std::vector<SeenScroll>& now) {
  std::vector<ShiftHint> hints;
  now.clear();
  const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
  for (const ImGuiWindow* w : g.Windows) {
    if (!w->Active || w->Hidden) continue;
    const ImRect& c = w->InnerClipRect;
    const SeenScroll here{w->ID, w->Scroll.x, w->Scroll.y, c.Min.x, c.Min.y, c.Max.x, c.Max.y};
    now.push_back(here);
    auto was = std::find_if(seen.begin(), seen.end(), [&](const SeenScroll& s) { return s.id == here.id; });
    // Only up or down, inside the same rectangle.
    if (was == seen.end() || was->x != here.x || was->y == here.y || was->clip_x0 != here.clip_x0 ||
        was->clip_y0 != here.clip_y0 || was->clip_x1 != here.clip_x1 || was->clip_y1 != here.clip_y1)
      continue;
    const float rows = (was->y - here.y) * scale.y;
    const float whole = std::rint(rows);
    if (!(std::fabs(rows - whole) < 1e-3f) || whole == 0 || std::fabs(whole) > static_cast<float>(fb_h)) continue;
    PixelRect region = scissor_of((c.Min.x - off.x) * scale.x, (c.Min.y - off.y) * scale.y, (c.Max.x - off.x) * scale.x,
                                  (c.Max.y - off.y) * scale.y, fb_h);
    if (region.empty()) continue;
    if (const PixelRect m = intersection(last_moved, region); !m.empty()) {
      region.x0 = m.x0;
      region.x1 = m.x1;
    }
    hints.push_back({static_cast<int>(whole), region});
  }
  // The largest first: a list inside a scrolled pane moves with the pane.
  std::stable_sort(hints.begin(), hints.end(), [](const ShiftHint& a, const ShiftHint& b) { return a.region.area() > b.region.area(); });
  return hints;
}

}  // namespace plattform::gui
