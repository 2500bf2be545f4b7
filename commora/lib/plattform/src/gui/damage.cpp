// Frame-to-frame damage: triangle fingerprints in drawing order, compared from both ends, a
// band of rows at a time, and moved by whole rows where a region scrolled.
#include "damage.h"

#include <algorithm>
#include <bit>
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

bool meets(const PixelRect& a, const PixelRect& b) { return !intersection(a, b).empty(); }

PixelRect moved(const PixelRect& r, int dy) { return {r.x0, r.y0 + dy, r.x1, r.y1 + dy}; }

// Beyond this, in subpixel steps, the rasteriser's edge arithmetic may round: such a
// triangle is not moved, only drawn.
constexpr double EXACT = 1 << 24;

}  // namespace

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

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
  s.triangles.reserve(static_cast<size_t>(data.TotalIdxCount / 3));
  const ImVec2 off = data.DisplayPos, scale = data.FramebufferScale;
  const PixelRect frame{0, 0, fb_w, fb_h};
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList* list = data.CmdLists[l];
    const int vcount = list->VtxBuffer.Size;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback != nullptr) {
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) continue;
        s.opaque = true;
        return s;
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
      // The triangle before, for a rectangle made of two.
      double prev_x[3] = {}, prev_y[3] = {};
      const ImDrawVert* prev_v[3] = {};
      bool prev_kept = false;
      for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
        const ImDrawVert* v[3];
        bool inside = true;
        for (unsigned k = 0; k < 3; ++k) {
          const size_t at = cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i + k)];
          inside = inside && at < static_cast<size_t>(vcount);
          v[k] = inside ? &list->VtxBuffer[static_cast<int>(at)] : nullptr;
        }
        bool kept = false;
        if (inside) {
          double x[3], y[3];
          for (int k = 0; k < 3; ++k) {
            x[k] = snapped(v[k]->pos.x, off.x, scale.x);
            y[k] = snapped(v[k]->pos.y, off.y, scale.y);
          }
          const double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
          if (area != 0 && std::isfinite(area)) {
            const double min_x = std::min({x[0], x[1], x[2]}), max_x = std::max({x[0], x[1], x[2]});
            const double min_y = std::min({y[0], y[1], y[2]}), max_y = std::max({y[0], y[1], y[2]});
            // The rows and columns the rasteriser visits.
            const PixelRect bounds{static_cast<int>(std::max(-1.0e9, std::floor(min_x / SUBPIXEL))),
                                   static_cast<int>(std::max(-1.0e9, std::floor(min_y / SUBPIXEL))),
                                   static_cast<int>(std::min(1.0e9, std::ceil(max_x / SUBPIXEL))),
                                   static_cast<int>(std::min(1.0e9, std::ceil(max_y / SUBPIXEL)))};
            const PixelRect rect = intersection(intersection(bounds, clip), frame);
            if (!rect.empty()) {
              SceneTriangle t;
              t.top = static_cast<int64_t>(min_y);
              t.rect = rect;
              t.clip = clip;
              uint64_t key = base;
              for (int k = 0; k < 3; ++k) {
                key = mix(key, bits(x[k]));
                key = mix(key, bits(y[k] - min_y));
                key = mix(key, bits(v[k]->uv.x) << 32 | bits(v[k]->uv.y));
                key = mix(key, v[k]->col);
              }
              uint64_t mark = mix(mix(key, static_cast<uint64_t>(t.top)), exact_clip);
              for (int k = 0; k < 3; ++k) mark = mix(mark, bits(v[k]->pos.x) << 32 | bits(v[k]->pos.y));
              const bool exact = std::max({std::fabs(min_x), std::fabs(max_x), std::fabs(min_y), std::fabs(max_y)}) < EXACT;
              t.key = exact ? (key | 1) : 0;
              t.mark = mark;
              s.triangles.push_back(t);
              kept = true;
              // Two triangles splitting an axis-aligned rectangle of one colour along its diagonal.
              if (prev_kept) {
                const double* xs[2] = {prev_x, x};
                const double* ys[2] = {prev_y, y};
                const ImDrawVert* const* vs[2] = {prev_v, v};
                const double xa = std::min(std::min({x[0], x[1], x[2]}), std::min({prev_x[0], prev_x[1], prev_x[2]}));
                const double xb = std::max(std::max({x[0], x[1], x[2]}), std::max({prev_x[0], prev_x[1], prev_x[2]}));
                const double ya = std::min(min_y, std::min({prev_y[0], prev_y[1], prev_y[2]}));
                const double yb = std::max(max_y, std::max({prev_y[0], prev_y[1], prev_y[2]}));
                bool rectangle = xa < xb && ya < yb;
                unsigned missing[2] = {};
                for (int p = 0; p < 2 && rectangle; ++p) {
                  unsigned corners = 0;
                  for (int k = 0; k < 3 && rectangle; ++k) {
                    const ImDrawVert& d = *vs[p][k];
                    rectangle = (xs[p][k] == xa || xs[p][k] == xb) && (ys[p][k] == ya || ys[p][k] == yb) &&
                                d.col == v[0]->col && d.uv.x == v[0]->uv.x && d.uv.y == v[0]->uv.y;
                    corners |= 1u << ((xs[p][k] == xb ? 1 : 0) + (ys[p][k] == yb ? 2 : 0));
                  }
                  if (std::popcount(corners) != 3) rectangle = false;
                  missing[p] = 15u & ~corners;
                }
                // Corners 0 and 3, or 1 and 2, left out: the two halves of the rectangle.
                const bool opposite = (missing[0] | missing[1]) == 9u || (missing[0] | missing[1]) == 6u;
                if (rectangle && opposite && missing[0] != missing[1]) {
                  const int r0 = static_cast<int>(std::ceil(ya / SUBPIXEL)), r1 = static_cast<int>(std::floor(yb / SUBPIXEL));
                  if (r0 < r1) {
                    SceneTriangle& a = s.triangles[s.triangles.size() - 2];
                    SceneTriangle& b = s.triangles.back();
                    a.solid_y0 = b.solid_y0 = r0;
                    a.solid_y1 = b.solid_y1 = r1;
                  }
                }
              }
              std::copy(x, x + 3, prev_x);
              std::copy(y, y + 3, prev_y);
              std::copy(v, v + 3, prev_v);
            }
          }
        }
        prev_kept = kept;
      }
    }
  }
  return s;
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

// The triangles touching each band of rows, in drawing order.
struct Bands {
  std::vector<uint32_t> start;  // band b: items[start[b] .. start[b + 1])
  std::vector<uint32_t> items;

  Bands(const Scene& s, int fb_h) {
    const int n = (fb_h + BAND - 1) / BAND;
    start.assign(static_cast<size_t>(n) + 1, 0);
    for (const SceneTriangle& t : s.triangles)
      for (int b = t.rect.y0 / BAND; b <= (t.rect.y1 - 1) / BAND; ++b) ++start[static_cast<size_t>(b) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    items.resize(start.back());
    std::vector<uint32_t> fill(start.begin(), start.end() - 1);
    for (uint32_t i = 0; i < s.triangles.size(); ++i) {
      const PixelRect& r = s.triangles[i].rect;
      for (int b = r.y0 / BAND; b <= (r.y1 - 1) / BAND; ++b) items[fill[static_cast<size_t>(b)]++] = i;
    }
  }
  const uint32_t* begin(int b) const { return items.data() + start[static_cast<size_t>(b)]; }
  const uint32_t* end(int b) const { return items.data() + start[static_cast<size_t>(b) + 1]; }
};

// The triangles of `s` touching `r`, in drawing order.
void touching(const Scene& s, const Bands& bands, const PixelRect& r, std::vector<uint32_t>& out) {
  out.clear();
  const int last = static_cast<int>(bands.start.size()) - 2;
  for (int b = std::max(0, r.y0 / BAND); b <= std::min(last, (r.y1 - 1) / BAND); ++b)
    for (const uint32_t* i = bands.begin(b); i != bands.end(b); ++i)
      if (meets(s.triangles[*i].rect, r)) out.push_back(*i);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

// Whether every pixel of `r` in `after` shows what the pixel `dy` rows above it shows in
// `before`: the same triangles touch both in the same order, each moved by exactly those rows
// (the rasteriser's arithmetic is exact in whole subpixel steps, so a moved triangle covers
// the same samples of the moved pixel), or a flat rectangle left in place that covers both
// rows wholly from top to bottom. `a` and `b` are the triangles touching `r` and `r - dy`.
bool shows_moved(const Scene& before, const Scene& after, const std::vector<uint32_t>& b, const std::vector<uint32_t>& a,
                 const PixelRect& r, int dy) {
  if (a.size() != b.size()) return false;
  const PixelRect from = moved(r, -dy);
  const int64_t step = static_cast<int64_t>(dy) * static_cast<int64_t>(SUBPIXEL);
  for (size_t i = 0; i < a.size(); ++i) {
    const SceneTriangle& ta = after.triangles[a[i]];
    const SceneTriangle& tb = before.triangles[b[i]];
    // Its clip must cut both rectangles alike.
    if (moved(intersection(tb.clip, from), dy) != intersection(ta.clip, r)) return false;
    if (ta.key != 0 && ta.key == tb.key && ta.top == tb.top + step) continue;
    const bool solid = ta.mark == tb.mark && ta.solid_y0 < ta.solid_y1 && ta.solid_y0 <= std::min(r.y0, from.y0) &&
                       ta.solid_y1 >= std::max(r.y1, from.y1);
    if (!solid) return false;
  }
  return true;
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

std::optional<Damage> damage_of(const Scene& before, const Scene& after, int fb_w, int fb_h) {
  if (before.opaque || after.opaque || fb_w <= 0 || fb_h <= 0) return std::nullopt;
  const Bands bb(before, fb_h), ba(after, fb_h);
  const int nbands = static_cast<int>(bb.start.size()) - 1;

  // Each band: the triangles between the run both frames share at its start and at its end.
  std::vector<PixelRect> changed;
  long changed_area = 0;
  for (int band = 0; band < nbands; ++band) {
    const uint32_t *b0 = bb.begin(band), *b1 = bb.end(band), *a0 = ba.begin(band), *a1 = ba.end(band);
    while (b0 != b1 && a0 != a1 && before.triangles[*b0].mark == after.triangles[*a0].mark) ++b0, ++a0;
    while (b0 != b1 && a0 != a1 && before.triangles[*(b1 - 1)].mark == after.triangles[*(a1 - 1)].mark) --b1, --a1;
    const PixelRect rows{0, band * BAND, fb_w, std::min(fb_h, (band + 1) * BAND)};
    PixelRect r;
    for (const uint32_t* i = b0; i != b1; ++i) r = united(r, intersection(before.triangles[*i].rect, rows));
    for (const uint32_t* i = a0; i != a1; ++i) r = united(r, intersection(after.triangles[*i].rect, rows));
    if (r.empty()) continue;
    r.y0 = rows.y0;
    r.y1 = rows.y1;
    changed.push_back(r);
    changed_area += r.area();
  }
  Damage d;
  if (changed.empty()) return d;

  // A region whose triangles moved by whole rows: the clip and the distance most of the
  // changed triangles share with a triangle of the frame before.
  if (changed_area >= 4L * BAND * fb_w) {
    std::vector<std::pair<uint64_t, int64_t>> tops;  // key, top; a key found twice says nothing
    tops.reserve(before.triangles.size());
    for (const SceneTriangle& t : before.triangles)
      if (t.key != 0) tops.emplace_back(t.key, t.top);
    std::sort(tops.begin(), tops.end());
    struct Vote {
      int64_t step;
      PixelRect clip;
      long count;
    };
    std::vector<Vote> votes;
    std::vector<PixelRect> areas = merged(changed);
    for (const SceneTriangle& t : after.triangles) {
      if (t.key == 0 || t.clip.area() < 4L * BAND * BAND) continue;
      if (std::none_of(areas.begin(), areas.end(), [&](const PixelRect& r) { return meets(r, t.rect); })) continue;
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
    std::vector<uint32_t> in_a, in_b;
    std::vector<PixelRect> to, best_to;
    long best_area = 0;
    int best_dy = 0;
    for (size_t c = 0; c < votes.size() && c < 3 && votes[c].count >= 8; ++c) {
      const int dy = static_cast<int>(votes[c].step / static_cast<int64_t>(SUBPIXEL));
      const PixelRect region = intersection(votes[c].clip, {0, 0, fb_w, fb_h});
      const PixelRect target = intersection(region, moved(region, dy));
      to.clear();
      long area = 0;
      for (int band = std::max(0, target.y0 / BAND); !target.empty() && band * BAND < target.y1; ++band) {
        const PixelRect r = intersection(target, {target.x0, band * BAND, target.x1, (band + 1) * BAND});
        if (r.empty()) continue;
        touching(after, ba, r, in_a);
        touching(before, bb, moved(r, -dy), in_b);
        if (shows_moved(before, after, in_b, in_a, r, dy)) {
          to.push_back(r);
          area += r.area();
        }
      }
      if (area > best_area) {
        best_area = area;
        best_dy = dy;
        best_to.swap(to);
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

}  // namespace plattform::gui
