// The processor's rasteriser for ImDrawData. It follows what the GL renderer asks of the driver:
// scissor rectangles as glScissor takes them, four samples a pixel at the usual positions with
// the colour worked out once at the pixel's centre, the top-left rule on shared edges (so the
// triangles of one shape never blend a pixel twice), straight-alpha textures filtered as
// stored, and premultiplied "one, one minus source alpha" blending.
#include "soft_raster.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include <emmintrin.h>
#include <sys/mman.h>

#include <imgui/imgui.h>

#include "plattform/cores.h"

namespace plattform::gui {

// [SECTION] Textures

namespace {

struct Registry {
  std::vector<std::unique_ptr<SoftTexture>> slots;
  std::vector<unsigned> free;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

unsigned soft_texture_add(SoftTexture texture) {
  Registry& r = registry();
  auto owned = std::make_unique<SoftTexture>(std::move(texture));
  if (!r.free.empty()) {
    const unsigned slot = r.free.back();
    r.free.pop_back();
    r.slots[slot] = std::move(owned);
    return slot + 1;
  }
  r.slots.push_back(std::move(owned));
  return static_cast<unsigned>(r.slots.size());
}

SoftTexture* soft_texture(uintptr_t id) {
  Registry& r = registry();
  if (id == 0 || id > r.slots.size()) return nullptr;
  return r.slots[id - 1].get();
}

void soft_texture_remove(unsigned id) {
  Registry& r = registry();
  if (id == 0 || id > r.slots.size() || !r.slots[id - 1]) return;
  r.slots[id - 1].reset();
  r.free.push_back(id - 1);
}

void soft_textures_clear() {
  Registry& r = registry();
  std::vector<std::unique_ptr<SoftTexture>>().swap(r.slots);
  std::vector<unsigned>().swap(r.free);
}

// [SECTION] Pixels

namespace {

constexpr double UNIT = SUBPIXEL;

// Sample positions inside a pixel, in subpixel steps from its top-left corner: the usual
// four-sample pattern, turned over as GL counts rows from the bottom.
constexpr int SAMPLE_X4[4] = {96, 224, 32, 160};
constexpr int SAMPLE_Y4[4] = {224, 160, 96, 32};
constexpr int SAMPLE_X1[1] = {128};
constexpr int SAMPLE_Y1[1] = {128};

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// `n` copies of `v` from `p` on, by doubling copies that memcpy makes a vector register at a
// time (most of a frame is opaque runs); GCC does not vectorise std::fill's loop at -O2.
void fill_samples(uint32_t* p, size_t n, uint32_t v) {
  const size_t first = std::min<size_t>(n, 16);
  for (size_t i = 0; i < first; ++i) p[i] = v;
  for (size_t done = first; done < n;) {
    const size_t k = std::min(done, n - done);
    std::memcpy(p + done, p, k * sizeof(uint32_t));
    done += k;
  }
}

uint8_t to_byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

// A texture coordinate made safe to turn into a texel index.
float tame(float v) { return std::isfinite(v) ? std::clamp(v, -1.0e6f, 1.0e6f) : 0.0f; }

int wrap(int i, int n, bool repeat) {
  if (repeat) {
    const int m = i % n;
    return m < 0 ? m + n : m;
  }
  return std::clamp(i, 0, n - 1);
}

Rgba texel(const SoftTexture& t, int x, int y) {
  const size_t at = static_cast<size_t>(y) * t.width + x;
  constexpr float k = 1.0f / 255;
  if (t.coverage) return {1, 1, 1, t.pixels[at] * k};
  const uint8_t* p = &t.pixels[at * 4];
  return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
}

// A texel position `t` less half a texel in 256ths of a texel, rounded half to even as
// nearbyint rounds in the default mode, without its call (it saves and restores the
// floating-point state): adding and taking away 1.5 · 2^23 leaves no fraction. Exact below 2^22.
bool steps_of(float t, int& k) {
  constexpr float ROUND = 12582912.0f;
  const float x = (t - 0.5f) * 256.0f;
  if (!(std::fabs(x) < 4194304.0f)) return false;
  k = static_cast<int>((x + ROUND) - ROUND);
  return true;
}

// What the texture holds at (u, v); no texture samples as GL's unbound one, opaque black.
Rgba sample(const SoftTexture* t, float u, float v) {
  if (t == nullptr || t->width <= 0 || t->height <= 0) return {0, 0, 0, 1};
  u = tame(u) * static_cast<float>(t->width);
  v = tame(v) * static_cast<float>(t->height);
  if (!t->linear) {
    const int x = wrap(static_cast<int>(std::floor(u)), t->width, t->repeat);
    const int y = wrap(static_cast<int>(std::floor(v)), t->height, t->repeat);
    return texel(*t, x, y);
  }
  // Texel positions snap to 1/256 of a texel, as a GPU's sampler does: a quad drawn texel for
  // texel samples each texel's centre exactly, wherever the atlas put it.
  float ax = 0, ay = 0;
  int x0 = 0, y0 = 0;
  if (int kx = 0, ky = 0; steps_of(u, kx) && steps_of(v, ky)) {
    // The same as below, in whole steps: a texel and 256ths of one.
    x0 = kx >> 8;
    y0 = ky >> 8;
    ax = static_cast<float>(kx & 255) * (1.0f / 256);
    ay = static_cast<float>(ky & 255) * (1.0f / 256);
  } else {
    const float fx = std::nearbyint((u - 0.5f) * 256.0f) * (1.0f / 256), fy = std::nearbyint((v - 0.5f) * 256.0f) * (1.0f / 256);
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    ax = fx - x0f;
    ay = fy - y0f;
    x0 = static_cast<int>(x0f);
    y0 = static_cast<int>(y0f);
  }
  // On a texel's centre (text drawn texel for texel) the filter gives that texel alone.
  if (ax == 0 && ay == 0) return texel(*t, wrap(x0, t->width, t->repeat), wrap(y0, t->height, t->repeat));
  const int xa = wrap(x0, t->width, t->repeat), xb = wrap(x0 + 1, t->width, t->repeat);
  const int ya = wrap(y0, t->height, t->repeat), yb = wrap(y0 + 1, t->height, t->repeat);
  auto mix = [&](float c00, float c10, float c01, float c11) {
    const float top = c00 + (c10 - c00) * ax;
    const float bottom = c01 + (c11 - c01) * ax;
    return top + (bottom - top) * ay;
  };
  // Coverage is white throughout, and white mixed with white stays exactly white: only its
  // opacity is mixed (the glyphs of text).
  if (t->coverage) {
    constexpr float k = 1.0f / 255;
    const uint8_t* row_a = &t->pixels[static_cast<size_t>(ya) * t->width];
    const uint8_t* row_b = &t->pixels[static_cast<size_t>(yb) * t->width];
    return {1, 1, 1, mix(row_a[xa] * k, row_a[xb] * k, row_b[xa] * k, row_b[xb] * k)};
  }
  const Rgba p00 = texel(*t, xa, ya), p10 = texel(*t, xb, ya), p01 = texel(*t, xa, yb), p11 = texel(*t, xb, yb);
  return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
          mix(p00.a, p10.a, p01.a, p11.a)};
}

// `sample` for the common case, coverage filtered and clamped at the edges (text's glyphs),
// inline and with the same arithmetic; anything else, or coordinates `sample` would tame,
// goes to it.
inline Rgba sample_at(const SoftTexture* t, float u, float v) {
  if (t == nullptr || !t->coverage || !t->linear || t->repeat || t->width <= 0 || t->height <= 0 ||
      !(std::fabs(u) <= 1.0e6f && std::fabs(v) <= 1.0e6f))
    return sample(t, u, v);
  int kx = 0, ky = 0;
  if (!steps_of(u * static_cast<float>(t->width), kx) || !steps_of(v * static_cast<float>(t->height), ky)) return sample(t, u, v);
  const int x0 = kx >> 8, y0 = ky >> 8;
  const float ax = static_cast<float>(kx & 255) * (1.0f / 256), ay = static_cast<float>(ky & 255) * (1.0f / 256);
  constexpr float k = 1.0f / 255;
  const int xa = std::clamp(x0, 0, t->width - 1), ya = std::clamp(y0, 0, t->height - 1);
  const uint8_t* row_a = &t->pixels[static_cast<size_t>(ya) * t->width];
  if (ax == 0 && ay == 0) return {1, 1, 1, row_a[xa] * k};
  const int xb = std::clamp(x0 + 1, 0, t->width - 1), yb = std::clamp(y0 + 1, 0, t->height - 1);
  const uint8_t* row_b = &t->pixels[static_cast<size_t>(yb) * t->width];
  const float c00 = row_a[xa] * k, c10 = row_a[xb] * k, c01 = row_b[xa] * k, c11 = row_b[xb] * k;
  const float top = c00 + (c10 - c00) * ax;
  const float bottom = c01 + (c11 - c01) * ax;
  return {1, 1, 1, top + (bottom - top) * ay};
}

// A source colour ready to blend, premultiplied, in bytes as the framebuffer holds them: GL
// turns the shader's colour into bytes before blending, and so does this.
struct Source {
  unsigned r, g, b, a;
  bool opaque;  // replaces what is below
  bool none;    // changes nothing
};

Source source_of(const Rgba& vertex, const Rgba& tex) {
  const float a = vertex.a * tex.a;
  Source s{to_byte(vertex.r * tex.r * a * 255), to_byte(vertex.g * tex.g * a * 255), to_byte(vertex.b * tex.b * a * 255),
           to_byte(a * 255), false, false};
  s.opaque = s.a == 255;
  s.none = s.a == 0 && s.r == 0 && s.g == 0 && s.b == 0;
  return s;
}

// x · y / 255, rounded, for bytes.
unsigned mul255(unsigned x, unsigned y) {
  const unsigned t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

[[gnu::always_inline]] inline uint32_t blend(uint32_t dst, const Source& s) {
  const unsigned k = 255 - s.a;  // what is left of the colour below
  const unsigned r = std::min(255u, s.r + mul255(dst & 0xFF, k));
  const unsigned g = std::min(255u, s.g + mul255((dst >> 8) & 0xFF, k));
  const unsigned b = std::min(255u, s.b + mul255((dst >> 16) & 0xFF, k));
  const unsigned a = std::min(255u, s.a + mul255(dst >> 24, k));
  return r | g << 8 | b << 16 | a << 24;
}

struct Vertex {
  double x, y;  // subpixel steps
  Rgba color;   // straight, 0 to 1
  float u, v;
};

// Texel indices from `lo` to `hi` along one axis.
struct Reach {
  int lo, hi;
};

// One triangle into the samples, inside `clip` (pixels).
class Raster {
 public:
  Raster(uint32_t* samples, int width, int count)
      : buf_(samples), width_(width), count_(count), full_((1u << count) - 1) {
    sx_ = count == 4 ? SAMPLE_X4 : SAMPLE_X1;
    sy_ = count == 4 ? SAMPLE_Y4 : SAMPLE_Y1;
  }

  void triangle(Vertex v0, Vertex v1, Vertex v2, const SoftTexture* tex, const PixelRect& clip);
  // The two triangles `halves` that split the axis-aligned rectangle [x0, x1) × [y0, y1)
  // (subpixel steps) along a diagonal, each as `triangle` draws it (the same samples, the
  // same arithmetic for texture and colour), with the edge tests of the pixels wholly inside
  // the rectangle left to the diagonal alone: text's glyphs and pictures.
  void quad(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
            const PixelRect& clip);
  // The samples of [x0, x1) × [y0, y1) (subpixel steps) in one colour: what the two triangles
  // splitting it along a diagonal cover, as the top-left rule shares their edges out, without
  // testing every sample near the diagonal.
  void rect(double x0, double y0, double x1, double y1, const Source& s, const PixelRect& clip);

  // A convex polygon of one look, given as the triangles fanned out from its first corner
  // cover it: its sides as a triangle's edges are set up, so that a sample is inside all of
  // them exactly when it is inside one of the triangles (the top-left rule shares the inner
  // edges out as it does the outer ones). Drawn a row at a time from the sides that row
  // crosses, a rounded panel costs what its outline costs, not what its slivers' rows do.
  struct Side {
    double A, B, C, lo_off, hi_off;
    double off[4];
    double y_lo, y_hi;  // the rows it spans, subpixel steps
  };
  struct Polygon {
    std::vector<Side> sides;
    PixelRect box;  // the pixels it may touch
    Source fixed;
    bool none = false;  // draws nothing
  };
  // False when the corners (the first one the fan's, the others in order) are not such a
  // polygon, or not one the edge arithmetic holds exactly: then its triangles are drawn.
  bool fan(const std::vector<Vertex>& corners, const SoftTexture* tex, Polygon& out) const;
  void polygon(const Polygon& p, const PixelRect& clip);

 private:
  // The samples of column (or row) `i`, `offsets` from its corner, at or after `lo` and
  // before `hi` (subpixel steps).
  unsigned span_mask(int i, double lo, double hi, const int* offsets) const {
    unsigned m = 0;
    for (int s = 0; s < count_; ++s) {
      const double at = i * UNIT + offsets[s];
      if (at >= lo && at < hi) m |= 1u << s;
    }
    return m;
  }

  // A triangle ready to draw: its vertices turned counter-clockwise, its edges, and what the
  // samples add when it is one look throughout.
  struct Setup {
    Vertex v0, v1, v2;
    int x0, x1, y0, y1;  // the pixels it may touch inside the clip
    double A[3], B[3], C[3], lo_off[3], hi_off[3];
    double off[3][4];
    bool flat, flat_uv;
    Rgba texel;  // what the texture gives everywhere, with one coordinate or none
    Source fixed;
    double inv_area;
  };
  // False when the triangle draws nothing inside `clip`.
  bool prepare(Vertex v0, Vertex v1, Vertex v2, const SoftTexture* tex, const PixelRect& clip, Setup& t) const;

  // The samples `mask` of a pixel, at whose centre the edges are `e`: the colour and texture
  // interpolated there, as the driver does. One function for the triangle and the quad, so
  // that both round alike.
  void shade(const Setup& t, const SoftTexture* tex, size_t pixel, unsigned mask, const double e[3]) {
    if (t.flat) {
      put(pixel, mask, t.fixed);
      return;
    }
    if (four_at_a_time_) {
      waiting_[waiting_n_++] = {pixel, mask, e[1], e[2]};
      if (waiting_n_ == 4) shade_waiting(t, tex);
      return;
    }
    shade_one(t, tex, pixel, mask, e);
  }

  void shade_one(const Setup& t, const SoftTexture* tex, size_t pixel, unsigned mask, const double e[3]) {
    // Barycentric weights at the pixel's centre, as the driver interpolates.
    const float l1 = static_cast<float>(e[1] * t.inv_area), l2 = static_cast<float>(e[2] * t.inv_area);
    const float l0 = 1 - l1 - l2;
    const Vertex &v0 = t.v0, &v1 = t.v1, &v2 = t.v2;
    const Rgba x = tex == nullptr || t.flat_uv ? t.texel
                                               : sample_at(tex, l0 * v0.u + l1 * v1.u + l2 * v2.u, l0 * v0.v + l1 * v1.v + l2 * v2.v);
    // A clear texel (most of a glyph's box) adds nothing, whatever the colour.
    if (x.a == 0) return;
    Rgba c{l0 * v0.color.r + l1 * v1.color.r + l2 * v2.color.r, l0 * v0.color.g + l1 * v1.color.g + l2 * v2.color.g,
           l0 * v0.color.b + l1 * v1.color.b + l2 * v2.color.b, l0 * v0.color.a + l1 * v1.color.a + l2 * v2.color.a};
    c = {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
    const Source s = source_of(c, x);
    if (!s.none) put(pixel, mask, s);
  }

 public:
  // Whether `shade` works four pixels at a time with vector instructions (the same floats in
  // the same order as one at a time); a triangle's pixels are distinct, so they may wait.
  void shade_four_at_a_time(bool on) { four_at_a_time_ = on; }

 private:
  struct Waiting {
    size_t pixel;
    unsigned mask;
    double e1, e2;
  };
  Waiting waiting_[4];
  int waiting_n_ = 0;
  bool four_at_a_time_ = true;

  // Shades the pixels `shade` held back: before the triangle `t` is done with.
  void shade_waiting(const Setup& t, const SoftTexture* tex);

  // The samples of the pixel at whose centre the edges are `e` that lie inside all three.
  unsigned inside(const Setup& t, const double e[3]) const {
    if (e[0] + t.lo_off[0] >= 0 && e[1] + t.lo_off[1] >= 0 && e[2] + t.lo_off[2] >= 0) return full_;
    if (e[0] + t.hi_off[0] < 0 || e[1] + t.hi_off[1] < 0 || e[2] + t.hi_off[2] < 0) return 0;
    unsigned mask = 0;
    for (int s = 0; s < count_; ++s)
      if (e[0] + t.off[0][s] >= 0 && e[1] + t.off[1][s] >= 0 && e[2] + t.off[2][s] >= 0) mask |= 1u << s;
    return mask;
  }

  // The samples of `mask` of one pixel.
  void put(size_t pixel, unsigned mask, const Source& s) {
    if (mask == full_) {
      run(pixel, 1, s);
      return;
    }
    uint32_t* p = buf_ + pixel * count_;
    for (int i = 0; i < count_; ++i)
      if (mask & (1u << i)) p[i] = blend(p[i], s);
  }

  // `n` pixels from `pixel` on, every sample covered. Samples that hold the same colour (most
  // of a run) blend to the same colour.
  void run(size_t pixel, size_t n, const Source& s) {
    uint32_t* p = buf_ + pixel * count_;
    const size_t m = n * static_cast<size_t>(count_);
    if (s.opaque) {
      fill_samples(p, m, pack(static_cast<uint8_t>(s.r), static_cast<uint8_t>(s.g), static_cast<uint8_t>(s.b), 255));
      return;
    }
    uint32_t last_in = p[0], last_out = blend(p[0], s);
    for (size_t i = 0; i < m; ++i) {
      if (p[i] != last_in) {
        last_in = p[i];
        last_out = blend(p[i], s);
      }
      p[i] = last_out;
    }
  }

  // Which texels the pixels of `box`, columns and rows, can read from `tex` when a quad is
  // drawn; false when that is not known (no texture, repeated or unfiltered, coordinates not
  // along the sides).
  bool reach(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
             const PixelRect& box);
  std::vector<Reach> cols_, rows_;
  // A quad on whole pixels in one colour, its reach known (`box`): each pixel's samples lie in
  // one half or the other, every one in exactly one, and where a pixel reads one texel what it
  // adds is the same in either half (one colour, one table), so such pixels are drawn at once
  // and only the others half by half. False when the quad is not such a one (nothing drawn).
  bool whole_by_texel(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
                      const PixelRect& clip, const PixelRect& box);
  std::vector<std::pair<int, int>> left_;  // the pixels it leaves to the halves

  // What a triangle of one colour adds where a pixel's lookup reads one texel exactly (text
  // drawn texel for texel, a shadow's slices stretched along one side), by that texel: the
  // colour interpolated at a pixel's centre is that colour but for a few units of rounding,
  // which the bytes mostly do not see. A value is kept only when the bytes are the same at
  // both ends of what the rounding can reach (they grow with the colour), for this frame's run
  // of one colour over one texture.
  struct TexelShades {
    Rgba color{-1, -1, -1, -1};
    const SoftTexture* tex = nullptr;
    Rgba lo, hi;              // what the interpolated colour can be
    uint8_t state[256] = {};  // 0 not worked out yet, 1 kept, 2 left to the interpolation
    Source source[256];       // by coverage, or for RGBA by the texel's column (of `at`)
    size_t at[256] = {};      // RGBA: the texel whose value a column holds
  };
  TexelShades shades_;
  // The barycentric weights' magnitudes at a pixel's centre add up to at most this for the
  // shades above to hold (a glyph's halves reach 3).
  static constexpr double MOST_WEIGHTS = 8;
  // Whether `t` (one colour, its weights bounded) can use `shades_`, which it sets up for `tex`.
  bool shades_for(const Setup& t, const SoftTexture* tex);
  // What the texel `at` adds, as interpolating would; null when the rounding could tell.
  const Source* shade_of_texel(const SoftTexture& tex, size_t at) {
    constexpr float k = 1.0f / 255;
    size_t slot = 0;
    Rgba x{};
    if (tex.coverage) {
      slot = tex.pixels[at];
      if (shades_.state[slot] != 0) return shades_.state[slot] == 1 ? &shades_.source[slot] : nullptr;
      x = {1, 1, 1, tex.pixels[at] * k};
    } else {
      slot = at % static_cast<size_t>(tex.width) & 255;
      if (shades_.state[slot] != 0 && shades_.at[slot] == at) return shades_.state[slot] == 1 ? &shades_.source[slot] : nullptr;
      const uint8_t* p = &tex.pixels[at * 4];
      x = {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
      shades_.at[slot] = at;
    }
    const Source a = source_of(shades_.lo, x), b = source_of(shades_.hi, x);
    shades_.source[slot] = a;
    shades_.state[slot] = a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a ? 1 : 2;
    return shades_.state[slot] == 1 ? &shades_.source[slot] : nullptr;
  }

  std::vector<const Side*> crossing_;  // a polygon's sides on the row being drawn
  std::vector<double> edges_;          // and their values at the row's first pixel

  uint32_t* buf_;
  int width_;
  int count_;
  unsigned full_;  // every sample of a pixel
  const int* sx_;
  const int* sy_;
};

bool Raster::fan(const std::vector<Vertex>& corners, const SoftTexture* tex, Polygon& out) const {
  constexpr double EXACT = 1 << 24;
  const size_t n = corners.size();
  if (n < 5) return false;
  const Vertex& apex = corners[0];
  for (const Vertex& c : corners) {
    if (!(std::fabs(c.x) < EXACT && std::fabs(c.y) < EXACT)) return false;
    if (&c != &apex && c.x == apex.x && c.y == apex.y) return false;
  }
  // Every triangle of the fan turned the same way (or flat): the corners go round the apex once.
  double sign = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    const Vertex &v1 = corners[i], &v2 = corners[i + 1];
    const double area = (v1.x - apex.x) * (v2.y - apex.y) - (v1.y - apex.y) * (v2.x - apex.x);
    if (area == 0) continue;
    if (sign != 0 && (area > 0) != (sign > 0)) return false;
    sign = area;
  }
  if (sign == 0) return false;
  out.sides.clear();
  double min_x = apex.x, max_x = apex.x, min_y = apex.y, max_y = apex.y;
  for (size_t e = 0; e < n; ++e) {
    // Counter-clockwise as `prepare` turns a triangle, so that inside is where every side is positive.
    const Vertex& a = sign > 0 ? corners[e] : corners[(e + 1) % n];
    const Vertex& b = sign > 0 ? corners[(e + 1) % n] : corners[e];
    min_x = std::min(min_x, a.x);
    max_x = std::max(max_x, a.x);
    min_y = std::min(min_y, a.y);
    max_y = std::max(max_y, a.y);
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (dx == 0 && dy == 0) continue;
    Side side{};
    side.A = -dy;
    side.B = dx;
    side.C = dy * a.x - dx * a.y;
    // Convex: every corner on the inner side of every side.
    for (const Vertex& c : corners)
      if (side.A * c.x + side.B * c.y + side.C < 0) return false;
    const double bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
    for (int s = 0; s < count_; ++s) {
      side.off[s] = side.A * (sx_[s] - 128) + side.B * (sy_[s] - 128) + bias;
      side.lo_off = s == 0 ? side.off[s] : std::min(side.lo_off, side.off[s]);
      side.hi_off = s == 0 ? side.off[s] : std::max(side.hi_off, side.off[s]);
    }
    side.y_lo = std::min(a.y, b.y);
    side.y_hi = std::max(a.y, b.y);
    out.sides.push_back(side);
  }
  out.box = {static_cast<int>(std::floor(min_x / UNIT)), static_cast<int>(std::floor(min_y / UNIT)),
             static_cast<int>(std::ceil(max_x / UNIT)), static_cast<int>(std::ceil(max_y / UNIT))};
  // One look throughout, as `prepare` finds it for each of the triangles.
  const Rgba texel = sample_at(tex, apex.u, apex.v);
  out.fixed = source_of(apex.color, texel);
  out.none = texel.a == 0 || out.fixed.none;
  return true;
}

void Raster::polygon(const Polygon& p, const PixelRect& clip) {
  if (p.none) return;
  const int x0 = std::max(clip.x0, p.box.x0), x1 = std::min(clip.x1, p.box.x1);
  const int y0 = std::max(clip.y0, p.box.y0), y1 = std::min(clip.y1, p.box.y1);
  if (x0 >= x1 || y0 >= y1) return;
  int sample_y0 = sy_[0], sample_y1 = sy_[0];
  for (int s = 1; s < count_; ++s) {
    sample_y0 = std::min(sample_y0, sy_[s]);
    sample_y1 = std::max(sample_y1, sy_[s]);
  }
  for (int y = y0; y < y1; ++y) {
    // The sides spanning a row of this pixel row's samples: the polygon being convex, a sample
    // inside them is inside all (a side's end on these rows counts, so is a corner at the top).
    const double top = y * UNIT + sample_y0, bottom = y * UNIT + sample_y1;
    crossing_.clear();
    for (const Side& s : p.sides)
      if (s.y_lo <= bottom && s.y_hi >= top) crossing_.push_back(&s);
    if (crossing_.empty()) continue;
    const size_t m = crossing_.size();
    edges_.resize(m);
    const double cy = y * UNIT + 128;
    const double cx0 = x0 * UNIT + 128;
    int lo = x0, hi = x1, in_lo = x0, in_hi = x1;
    for (size_t j = 0; j < m; ++j) {
      const Side& s = *crossing_[j];
      const double e0 = s.A * cx0 + s.B * cy + s.C;
      edges_[j] = e0;
      // As a triangle's row bounds: every pixel that can hold a sample between lo and hi, and
      // only pixels all of whose samples are inside between in_lo and in_hi.
      const double step = s.A * UNIT;
      const double need = -(e0 + s.hi_off), need_in = -(e0 + s.lo_off);
      if (step > 0) {
        lo = std::max(lo, x0 + static_cast<int>(std::clamp(std::floor(need / step) - 1, -1.0, 1.0e9)));
        in_lo = std::max(in_lo, x0 + static_cast<int>(std::clamp(std::ceil(need_in / step) + 1, -1.0, 1.0e9)));
      } else if (step < 0) {
        hi = std::min(hi, x0 + static_cast<int>(std::clamp(std::ceil(need / step) + 2, -1.0, 1.0e9)));
        in_hi = std::min(in_hi, x0 + static_cast<int>(std::clamp(std::floor(need_in / step), -1.0, 1.0e9)));
      } else {
        if (need > 0) hi = lo;
        if (need_in > 0) in_hi = in_lo;
      }
    }
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
    in_lo = std::max(in_lo, lo);
    in_hi = std::min(in_hi, hi);
    const size_t row = static_cast<size_t>(y) * width_;
    for (int x = lo; x < hi; ++x) {
      if (x == in_lo && in_lo < in_hi) {
        run(row + x, static_cast<size_t>(in_hi - x), p.fixed);
        x = in_hi - 1;
        continue;
      }
      const double k = (x - x0) * UNIT;
      bool all = true, none = false;
      for (size_t j = 0; j < m && !none; ++j) {
        const double e = edges_[j] + crossing_[j]->A * k;
        none = e + crossing_[j]->hi_off < 0;
        all = all && e + crossing_[j]->lo_off >= 0;
      }
      if (none) continue;
      unsigned mask = full_;
      if (!all) {
        mask = 0;
        for (int s = 0; s < count_; ++s) {
          bool in = true;
          for (size_t j = 0; j < m && in; ++j) in = edges_[j] + crossing_[j]->A * k + crossing_[j]->off[s] >= 0;
          if (in) mask |= 1u << s;
        }
      }
      if (mask != 0) put(row + x, mask, p.fixed);
    }
  }
}

void Raster::rect(double x0, double y0, double x1, double y1, const Source& s, const PixelRect& clip) {
  if (s.none) return;
  const int px0 = std::max(clip.x0, static_cast<int>(std::floor(x0 / UNIT)));
  const int px1 = std::min(clip.x1, static_cast<int>(std::ceil(x1 / UNIT)));
  const int py0 = std::max(clip.y0, static_cast<int>(std::floor(y0 / UNIT)));
  const int py1 = std::min(clip.y1, static_cast<int>(std::ceil(y1 / UNIT)));
  if (px0 >= px1 || py0 >= py1) return;
  // Only the first and the last column can be cut; those between hold every sample.
  const unsigned first = span_mask(px0, x0, x1, sx_), last = span_mask(px1 - 1, x0, x1, sx_);
  const int in0 = first == full_ ? px0 : px0 + 1;
  const int in1 = std::max(in0, last == full_ ? px1 : px1 - 1);
  for (int y = py0; y < py1; ++y) {
    const unsigned rows = span_mask(y, y0, y1, sy_);
    if (rows == 0) continue;
    const size_t row = static_cast<size_t>(y) * width_;
    // A sample is inside when both its column and its row are: the masks of the pattern's
    // samples, so the bits line up.
    if (in0 > px0 && (first & rows) != 0) put(row + px0, first & rows, s);
    if (rows == full_) {
      if (in1 > in0) run(row + in0, static_cast<size_t>(in1 - in0), s);
    } else {
      for (int x = in0; x < in1; ++x) put(row + x, rows, s);
    }
    if (in1 < px1 && px1 - 1 >= in0 && (last & rows) != 0) put(row + px1 - 1, last & rows, s);
  }
}

namespace {

// std::clamp(v, lo, hi) lane by lane, with its comparisons (a zero's sign kept as it keeps it).
__m128 clamp4(__m128 v, __m128 lo, __m128 hi) {
  const __m128 below = _mm_cmplt_ps(v, lo);
  v = _mm_or_ps(_mm_and_ps(below, lo), _mm_andnot_ps(below, v));
  const __m128 above = _mm_cmplt_ps(hi, v);
  return _mm_or_ps(_mm_and_ps(above, hi), _mm_andnot_ps(above, v));
}

// to_byte lane by lane: clamped, a half added, the fraction cut off as a cast does.
__m128i to_bytes4(__m128 v) {
  return _mm_cvttps_epi32(_mm_add_ps(clamp4(v, _mm_setzero_ps(), _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
}

// a · x + b · y + c · z, in that order, lane by lane.
__m128 weigh4(__m128 a, __m128 b, __m128 c, float x, float y, float z) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(a, _mm_set1_ps(x)), _mm_mul_ps(b, _mm_set1_ps(y))), _mm_mul_ps(c, _mm_set1_ps(z)));
}

}  // namespace

void Raster::shade_waiting(const Setup& t, const SoftTexture* tex) {
  const int n = waiting_n_;
  waiting_n_ = 0;
  if (n == 0) return;
  if (n < 4) {
    for (int i = 0; i < n; ++i) {
      const double e[3] = {0, waiting_[i].e1, waiting_[i].e2};
      shade_one(t, tex, waiting_[i].pixel, waiting_[i].mask, e);
    }
    return;
  }
  // The barycentric weights, rounded from double to float as a cast rounds.
  const __m128d inv = _mm_set1_pd(t.inv_area);
  const __m128 l1 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(_mm_set_pd(waiting_[1].e1, waiting_[0].e1), inv)),
                                  _mm_cvtpd_ps(_mm_mul_pd(_mm_set_pd(waiting_[3].e1, waiting_[2].e1), inv)));
  const __m128 l2 = _mm_movelh_ps(_mm_cvtpd_ps(_mm_mul_pd(_mm_set_pd(waiting_[1].e2, waiting_[0].e2), inv)),
                                  _mm_cvtpd_ps(_mm_mul_pd(_mm_set_pd(waiting_[3].e2, waiting_[2].e2), inv)));
  const __m128 l0 = _mm_sub_ps(_mm_sub_ps(_mm_set1_ps(1.0f), l1), l2);
  const Vertex &v0 = t.v0, &v1 = t.v1, &v2 = t.v2;

  alignas(16) float tr[4], tg[4], tb[4], ta[4];
  if (tex == nullptr || t.flat_uv) {
    for (int i = 0; i < 4; ++i) tr[i] = t.texel.r, tg[i] = t.texel.g, tb[i] = t.texel.b, ta[i] = t.texel.a;
  } else {
    alignas(16) float u[4], v[4];
    const __m128 u4 = weigh4(l0, l1, l2, v0.u, v1.u, v2.u), v4 = weigh4(l0, l1, l2, v0.v, v1.v, v2.v);
    _mm_store_ps(u, u4);
    _mm_store_ps(v, v4);
    if (tex->coverage && tex->linear && !tex->repeat && tex->width > 0 && tex->height > 0) {
      // sample_at's steps: a texel position less half a texel, in 256ths, rounded to even.
      const __m128 abs_mask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
      const __m128 limit = _mm_set1_ps(1.0e6f), steps_limit = _mm_set1_ps(4194304.0f);
      const __m128 round = _mm_set1_ps(12582912.0f), half = _mm_set1_ps(0.5f), k256 = _mm_set1_ps(256.0f);
      const __m128 xs = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(u4, _mm_set1_ps(static_cast<float>(tex->width))), half), k256);
      const __m128 ys = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(v4, _mm_set1_ps(static_cast<float>(tex->height))), half), k256);
      const __m128 ok = _mm_and_ps(_mm_and_ps(_mm_cmple_ps(_mm_and_ps(u4, abs_mask), limit), _mm_cmple_ps(_mm_and_ps(v4, abs_mask), limit)),
                                   _mm_and_ps(_mm_cmplt_ps(_mm_and_ps(xs, abs_mask), steps_limit), _mm_cmplt_ps(_mm_and_ps(ys, abs_mask), steps_limit)));
      const int ok_lanes = _mm_movemask_ps(ok);
      const __m128i kx = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(xs, round), round));
      const __m128i ky = _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(ys, round), round));
      const __m128i b255 = _mm_set1_epi32(255);
      const __m128 step = _mm_set1_ps(1.0f / 256);
      const __m128 ax = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(kx, b255)), step);
      const __m128 ay = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(ky, b255)), step);
      alignas(16) int x0[4], y0[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(x0), _mm_srai_epi32(kx, 8));
      _mm_store_si128(reinterpret_cast<__m128i*>(y0), _mm_srai_epi32(ky, 8));
      alignas(16) float c00[4], c10[4], c01[4], c11[4];
      constexpr float k = 1.0f / 255;
      const int w = tex->width, h = tex->height;
      for (int i = 0; i < 4; ++i) {
        if (!(ok_lanes & (1 << i))) {
          c00[i] = c10[i] = c01[i] = c11[i] = 0;
          continue;
        }
        const int xa = std::clamp(x0[i], 0, w - 1), xb = std::clamp(x0[i] + 1, 0, w - 1);
        const uint8_t* row_a = &tex->pixels[static_cast<size_t>(std::clamp(y0[i], 0, h - 1)) * w];
        const uint8_t* row_b = &tex->pixels[static_cast<size_t>(std::clamp(y0[i] + 1, 0, h - 1)) * w];
        c00[i] = row_a[xa] * k;
        c10[i] = row_a[xb] * k;
        c01[i] = row_b[xa] * k;
        c11[i] = row_b[xb] * k;
      }
      // The filter as sample_at mixes; on a texel's centre (no fraction) it gives c00 exactly.
      const __m128 a00 = _mm_load_ps(c00), a10 = _mm_load_ps(c10), a01 = _mm_load_ps(c01), a11 = _mm_load_ps(c11);
      const __m128 top = _mm_add_ps(a00, _mm_mul_ps(_mm_sub_ps(a10, a00), ax));
      const __m128 bottom = _mm_add_ps(a01, _mm_mul_ps(_mm_sub_ps(a11, a01), ax));
      _mm_store_ps(ta, _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), ay)));
      for (int i = 0; i < 4; ++i) {
        tr[i] = tg[i] = tb[i] = 1;
        if (!(ok_lanes & (1 << i))) ta[i] = sample(tex, u[i], v[i]).a;
      }
    } else {
      for (int i = 0; i < 4; ++i) {
        const Rgba x = sample_at(tex, u[i], v[i]);
        tr[i] = x.r, tg[i] = x.g, tb[i] = x.b, ta[i] = x.a;
      }
    }
  }
  const __m128 x_a = _mm_load_ps(ta);
  // A clear texel adds nothing, whatever the colour.
  const int clear = _mm_movemask_ps(_mm_cmpeq_ps(x_a, _mm_setzero_ps()));
  if (clear == 15) return;
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f), k255 = _mm_set1_ps(255.0f);
  const __m128 cr = clamp4(weigh4(l0, l1, l2, v0.color.r, v1.color.r, v2.color.r), zero, one);
  const __m128 cg = clamp4(weigh4(l0, l1, l2, v0.color.g, v1.color.g, v2.color.g), zero, one);
  const __m128 cb = clamp4(weigh4(l0, l1, l2, v0.color.b, v1.color.b, v2.color.b), zero, one);
  const __m128 ca = clamp4(weigh4(l0, l1, l2, v0.color.a, v1.color.a, v2.color.a), zero, one);
  // source_of, lane by lane.
  const __m128 a = _mm_mul_ps(ca, x_a);
  alignas(16) int sr[4], sg[4], sb[4], sa[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(sr), to_bytes4(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(cr, _mm_load_ps(tr)), a), k255)));
  _mm_store_si128(reinterpret_cast<__m128i*>(sg), to_bytes4(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(cg, _mm_load_ps(tg)), a), k255)));
  _mm_store_si128(reinterpret_cast<__m128i*>(sb), to_bytes4(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(cb, _mm_load_ps(tb)), a), k255)));
  _mm_store_si128(reinterpret_cast<__m128i*>(sa), to_bytes4(_mm_mul_ps(a, k255)));
  for (int i = 0; i < 4; ++i) {
    if (clear & (1 << i)) continue;
    Source s{static_cast<unsigned>(sr[i]), static_cast<unsigned>(sg[i]), static_cast<unsigned>(sb[i]), static_cast<unsigned>(sa[i]),
             false, false};
    s.opaque = s.a == 255;
    if (s.a == 0 && s.r == 0 && s.g == 0 && s.b == 0) continue;
    put(waiting_[i].pixel, waiting_[i].mask, s);
  }
}

bool Raster::prepare(Vertex v0, Vertex v1, Vertex v2, const SoftTexture* tex, const PixelRect& clip, Setup& t) const {
  double area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
  if (!(area != 0) || !std::isfinite(area)) return false;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  const double min_x = std::min({v0.x, v1.x, v2.x}), max_x = std::max({v0.x, v1.x, v2.x});
  const double min_y = std::min({v0.y, v1.y, v2.y}), max_y = std::max({v0.y, v1.y, v2.y});
  t.x0 = std::max(clip.x0, static_cast<int>(std::max(-1.0e9, std::floor(min_x / UNIT))));
  t.x1 = std::min(clip.x1, static_cast<int>(std::min(1.0e9, std::ceil(max_x / UNIT))));
  t.y0 = std::max(clip.y0, static_cast<int>(std::max(-1.0e9, std::floor(min_y / UNIT))));
  t.y1 = std::min(clip.y1, static_cast<int>(std::min(1.0e9, std::ceil(max_y / UNIT))));
  if (t.x0 >= t.x1 || t.y0 >= t.y1) return false;

  // Edge i is the one facing vertex i: E(p) = A x + B y + C, positive inside.
  t.v0 = v0;
  t.v1 = v1;
  t.v2 = v2;
  const Vertex* v[3] = {&v0, &v1, &v2};
  for (int i = 0; i < 3; ++i) {
    const Vertex& a = *v[(i + 1) % 3];
    const Vertex& b = *v[(i + 2) % 3];
    const double dx = b.x - a.x, dy = b.y - a.y;
    t.A[i] = -dy;
    t.B[i] = dx;
    t.C[i] = dy * a.x - dx * a.y;
    // A sample exactly on an edge belongs to the triangle on the edge's top or left side.
    const double bias = (dy < 0 || (dy == 0 && dx > 0)) ? 0 : -1;
    t.lo_off[i] = t.hi_off[i] = 0;
    for (int s = 0; s < count_; ++s) {
      t.off[i][s] = t.A[i] * (sx_[s] - 128) + t.B[i] * (sy_[s] - 128) + bias;
      t.lo_off[i] = s == 0 ? t.off[i][s] : std::min(t.lo_off[i], t.off[i][s]);
      t.hi_off[i] = s == 0 ? t.off[i][s] : std::max(t.hi_off[i], t.off[i][s]);
    }
  }

  const bool flat_color = std::memcmp(&v0.color, &v1.color, sizeof(Rgba)) == 0 &&
                          std::memcmp(&v0.color, &v2.color, sizeof(Rgba)) == 0;
  t.flat_uv = v0.u == v1.u && v0.u == v2.u && v0.v == v1.v && v0.v == v2.v;
  t.flat = flat_color && (t.flat_uv || tex == nullptr);
  // One coordinate (the edges of shapes, fading out): the same texel for every pixel, and
  // nothing to draw when it is clear.
  const bool one_texel = t.flat_uv || tex == nullptr;
  t.texel = one_texel ? sample_at(tex, v0.u, v0.v) : Rgba{};
  if (one_texel && t.texel.a == 0) return false;
  t.fixed = t.flat ? source_of(v0.color, t.texel) : Source{};
  if (t.flat && t.fixed.none) return false;
  t.inv_area = 1.0 / area;
  return true;
}

void Raster::triangle(Vertex v0, Vertex v1, Vertex v2, const SoftTexture* tex, const PixelRect& clip) {
  Setup t;
  if (!prepare(v0, v1, v2, tex, clip, t)) return;
  const double* A = t.A;
  const double* B = t.B;
  const double* C = t.C;
  const int x0 = t.x0, x1 = t.x1, y0 = t.y0, y1 = t.y1;
  const bool flat = t.flat;

  for (int y = y0; y < y1; ++y) {
    const double cy = y * UNIT + 128;
    const double cx0 = x0 * UNIT + 128;
    double e0[3];
    int lo = x0, hi = x1;
    for (int i = 0; i < 3; ++i) {
      e0[i] = A[i] * cx0 + B[i] * cy + C[i];
      // Where on this row the pixel can hold a sample inside edge i: e0 + A·256·k + hi_off ≥ 0.
      const double need = -(e0[i] + t.hi_off[i]);
      const double step = A[i] * UNIT;
      if (step > 0) {
        lo = std::max(lo, x0 + static_cast<int>(std::clamp(std::floor(need / step) - 1, -1.0, 1.0e9)));
      } else if (step < 0) {
        hi = std::min(hi, x0 + static_cast<int>(std::clamp(std::ceil(need / step) + 2, -1.0, 1.0e9)));
      } else if (need > 0) {
        hi = lo;
      }
    }
    lo = std::max(lo, x0);
    hi = std::min(hi, x1);
    // The run of pixels whose every sample is inside all three edges: e0 + A·256·k + lo_off ≥ 0,
    // a pixel narrower on each side than the exact bound.
    int in_lo = lo, in_hi = hi;
    for (int i = 0; i < 3 && flat; ++i) {
      const double need = -(e0[i] + t.lo_off[i]);
      const double step = A[i] * UNIT;
      if (step > 0) {
        in_lo = std::max(in_lo, x0 + static_cast<int>(std::clamp(std::ceil(need / step) + 1, -1.0, 1.0e9)));
      } else if (step < 0) {
        in_hi = std::min(in_hi, x0 + static_cast<int>(std::clamp(std::floor(need / step), -1.0, 1.0e9)));
      } else if (need > 0) {
        in_hi = in_lo;
      }
    }
    const size_t row = static_cast<size_t>(y) * width_;
    for (int x = lo; x < hi; ++x) {
      if (flat && x == in_lo && in_lo < in_hi) {
        run(row + x, static_cast<size_t>(in_hi - x), t.fixed);
        x = in_hi - 1;
        continue;
      }
      const double k = (x - x0) * UNIT;
      const double e[3] = {e0[0] + A[0] * k, e0[1] + A[1] * k, e0[2] + A[2] * k};
      const unsigned mask = inside(t, e);
      if (mask != 0) shade(t, tex, row + x, mask, e);
    }
  }
  shade_waiting(t, tex);
}

namespace {

// The texels along one axis that the lookups of the pixels `first` on can read (indices from
// `lo` to `hi`, as `sample` snaps, filters and clamps them): the coordinate from `c0` at `p0` to
// `c1` at `p1` (subpixel steps) at each pixel's centre as exact arithmetic has it, widened by
// `slack` 256ths of a texel, more than the interpolation in floats can be off.
void reach_of(double c0, double c1, double p0, double p1, int first, std::vector<Reach>& out, int size, double slack) {
  for (size_t i = 0; i < out.size(); ++i) {
    const double at = (first + static_cast<double>(i)) * UNIT + 128;
    const double steps = ((c0 + (c1 - c0) * ((at - p0) / (p1 - p0))) * size - 0.5) * 256;
    const long lo = static_cast<long>(std::ceil(steps - slack - 0.5)), hi = static_cast<long>(std::floor(steps + slack + 0.5));
    // On a texel's centre the filter reads that texel alone (its neighbour weighs nothing).
    const long t0 = lo >> 8, t1 = (hi >> 8) + (lo == hi && (lo & 255) == 0 ? 0 : 1);
    out[i] = {static_cast<int>(std::clamp<long>(t0, 0, size - 1)), static_cast<int>(std::clamp<long>(t1, 0, size - 1))};
  }
}

// Whether every texel of `cols` × `rows` is clear: the filter mixes nothing but clear texels.
bool clear_in(const SoftTexture& t, Reach cols, Reach rows) {
  for (int y = rows.lo; y <= rows.hi; ++y) {
    const size_t row = static_cast<size_t>(y) * t.width;
    for (int x = cols.lo; x <= cols.hi; ++x)
      if ((t.coverage ? t.pixels[row + x] : t.pixels[(row + x) * 4 + 3]) != 0) return false;
  }
  return true;
}

}  // namespace

bool Raster::reach(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
                   const PixelRect& box) {
  if (tex == nullptr || !tex->linear || tex->repeat || tex->width <= 0 || tex->height <= 0) return false;
  if (tex->pixels.size() < static_cast<size_t>(tex->width) * tex->height * (tex->coverage ? 1 : 4)) return false;
  // The coordinates on the rectangle's sides: u along x alone, v along y alone.
  float u[2] = {}, v[2] = {};
  bool seen_u[2] = {}, seen_v[2] = {};
  for (const auto& h : halves)
    for (const Vertex& p : h) {
      const int i = p.x == x1 ? 1 : 0, j = p.y == y1 ? 1 : 0;
      if ((seen_u[i] && u[i] != p.u) || (seen_v[j] && v[j] != p.v)) return false;
      u[i] = p.u;
      v[j] = p.v;
      seen_u[i] = seen_v[j] = true;
    }
  for (float c : {u[0], u[1], v[0], v[1]})
    if (!std::isfinite(c)) return false;
  // The weights at a pixel's centre sum, as magnitudes, to at most this (a centre lies at
  // most half a pixel beyond the rectangle). Interpolated in floats, a coordinate is off by
  // under nine units of rounding of the weights times the largest coordinate; scaled to
  // texels and 256ths, the bound below holds that with room to spare.
  const double weights = 1 + 2 * (UNIT / (x1 - x0) + UNIT / (y1 - y0));
  auto slack = [&](float c0, float c1, int size) {
    const double most = std::max(std::fabs(c0), std::fabs(c1)) * weights * size;
    return most * 256 < 2.0e6 ? 256 * 0x1p-24 * (16 * most + 1) + 1.0e-6 : -1.0;
  };
  const double su = slack(u[0], u[1], tex->width), sv = slack(v[0], v[1], tex->height);
  if (su < 0 || sv < 0) return false;
  cols_.resize(static_cast<size_t>(box.x1 - box.x0));
  rows_.resize(static_cast<size_t>(box.y1 - box.y0));
  reach_of(u[0], u[1], x0, x1, box.x0, cols_, tex->width, su);
  reach_of(v[0], v[1], y0, y1, box.y0, rows_, tex->height, sv);
  return true;
}

bool Raster::shades_for(const Setup& t, const SoftTexture* tex) {
  const Rgba& c = t.v0.color;
  if (std::memcmp(&c, &t.v1.color, sizeof(Rgba)) != 0 || std::memcmp(&c, &t.v2.color, sizeof(Rgba)) != 0) return false;
  // The weights are affine, their magnitudes' sum convex: largest at a corner of the pixels' box.
  double most = 0;
  for (int y : {t.y0, t.y1 - 1})
    for (int x : {t.x0, t.x1 - 1}) {
      const double px = x * UNIT + 128, py = y * UNIT + 128;
      const double l1 = (t.A[1] * px + t.B[1] * py + t.C[1]) * t.inv_area, l2 = (t.A[2] * px + t.B[2] * py + t.C[2]) * t.inv_area;
      most = std::max(most, std::fabs(1 - l1 - l2) + std::fabs(l1) + std::fabs(l2));
    }
  if (!(most <= MOST_WEIGHTS)) return false;
  if (std::memcmp(&c, &shades_.color, sizeof(Rgba)) == 0 && tex == shades_.tex) return true;
  // In floats the weights add up to one but for 2(1 + S) units of rounding, and the three
  // products and two sums add 3 S more (S the magnitudes' sum): far inside this.
  constexpr double ROUNDING = 0x1p-24 * (16 + 16 * MOST_WEIGHTS);
  auto lo = [&](float v) {
    return std::clamp(std::nextafter(static_cast<float>(v * (1 - ROUNDING)), -1.0f), 0.0f, 1.0f);
  };
  auto hi = [&](float v) {
    return std::clamp(std::nextafter(static_cast<float>(v * (1 + ROUNDING)), 2.0f), 0.0f, 1.0f);
  };
  shades_.color = c;
  shades_.tex = tex;
  shades_.lo = {lo(c.r), lo(c.g), lo(c.b), lo(c.a)};
  shades_.hi = {hi(c.r), hi(c.g), hi(c.b), hi(c.a)};
  std::memset(shades_.state, 0, sizeof shades_.state);
  return true;
}

bool Raster::whole_by_texel(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
                            const PixelRect& clip, const PixelRect& box) {
  // Steps far inside the exact range, as `quad_of` finds them.
  auto on_pixel = [](double v) {
    const auto whole = static_cast<long long>(v);
    return static_cast<double>(whole) == v && whole % static_cast<long long>(UNIT) == 0;
  };
  if (!on_pixel(x0) || !on_pixel(y0) || !on_pixel(x1) || !on_pixel(y1)) return false;
  if (std::memcmp(&halves[0][0].color, &halves[1][0].color, sizeof(Rgba)) != 0) return false;
  Setup ts[2];
  for (int i = 0; i < 2; ++i)
    if (!prepare(halves[i][0], halves[i][1], halves[i][2], tex, clip, ts[i]) || ts[i].flat || !shades_for(ts[i], tex)) return false;
  const int px0 = std::max(clip.x0, static_cast<int>(x0 / UNIT)), px1 = std::min(clip.x1, static_cast<int>(x1 / UNIT));
  const int py0 = std::max(clip.y0, static_cast<int>(y0 / UNIT)), py1 = std::min(clip.y1, static_cast<int>(y1 / UNIT));
  left_.clear();
  for (int y = py0; y < py1; ++y) {
    const Reach texel_rows = rows_[static_cast<size_t>(y - box.y0)];
    const size_t row = static_cast<size_t>(y) * width_;
    for (int x = px0; x < px1; ++x) {
      const Reach texel_cols = cols_[static_cast<size_t>(x - box.x0)];
      if (texel_cols.lo == texel_cols.hi && texel_rows.lo == texel_rows.hi) {
        const size_t at = static_cast<size_t>(texel_rows.lo) * tex->width + texel_cols.lo;
        if ((tex->coverage ? tex->pixels[at] : tex->pixels[at * 4 + 3]) == 0) continue;
        if (const Source* s = shade_of_texel(*tex, at)) {
          if (!s->none) put(row + x, full_, *s);
          continue;
        }
      } else if (clear_in(*tex, texel_cols, texel_rows)) {
        continue;
      }
      left_.push_back({x, y});
    }
  }
  // The rest as the halves draw them, each its own samples.
  for (const Setup& t : ts) {
    for (const auto& [x, y] : left_) {
      const double cx0 = t.x0 * UNIT + 128, cy = y * UNIT + 128, k = (x - t.x0) * UNIT;
      double e[3];
      for (int i = 0; i < 3; ++i) e[i] = t.A[i] * cx0 + t.B[i] * cy + t.C[i] + t.A[i] * k;
      if (const unsigned mask = inside(t, e); mask != 0) shade(t, tex, static_cast<size_t>(y) * width_ + x, mask, e);
    }
    shade_waiting(t, tex);
  }
  return true;
}

void Raster::quad(const Vertex (&halves)[2][3], double x0, double y0, double x1, double y1, const SoftTexture* tex,
                  const PixelRect& clip) {
  // The pixels every sample of which lies strictly inside the rectangle, unclipped: there only
  // the diagonal decides.
  const int in_x0 = static_cast<int>(std::floor(x0 / UNIT)) + 1, in_x1 = static_cast<int>(std::ceil(x1 / UNIT)) - 1;
  const int in_y0 = static_cast<int>(std::floor(y0 / UNIT)) + 1, in_y1 = static_cast<int>(std::ceil(y1 / UNIT)) - 1;
  const PixelRect box = intersection(clip, {in_x0 - 1, in_y0 - 1, in_x1 + 1, in_y1 + 1});
  if (box.empty()) return;
  // Pixels whose lookup reads only clear texels (most of a glyph's box) add nothing: they are
  // passed over before any interpolation.
  const bool known_reach = reach(halves, x0, y0, x1, y1, tex, box);
  if (known_reach && whole_by_texel(halves, x0, y0, x1, y1, tex, clip, box)) return;
  for (const auto& h : halves) {
    Setup t;
    if (!prepare(h[0], h[1], h[2], tex, clip, t)) continue;
    const bool skip_clear = known_reach && !t.flat;
    const bool by_texel = skip_clear && shades_for(t, tex);
    // The diagonal: the one edge both across and down.
    int d = 0;
    while (d < 2 && (t.A[d] == 0 || t.B[d] == 0)) ++d;
    const double* A = t.A;
    const double step = A[d] * UNIT;
    for (int y = t.y0; y < t.y1; ++y) {
      const double cy = y * UNIT + 128;
      const double cx0 = t.x0 * UNIT + 128;
      const double e0[3] = {A[0] * cx0 + t.B[0] * cy + t.C[0], A[1] * cx0 + t.B[1] * cy + t.C[1], A[2] * cx0 + t.B[2] * cy + t.C[2]};
      // Where on this row the diagonal lets a pixel hold a sample, a pixel to spare.
      int lo = t.x0, hi = t.x1;
      const double need = -(e0[d] + t.hi_off[d]);
      if (step > 0) {
        lo = std::max(lo, t.x0 + static_cast<int>(std::clamp(std::floor(need / step) - 1, -1.0, 1.0e9)));
      } else {
        hi = std::min(hi, t.x0 + static_cast<int>(std::clamp(std::ceil(need / step) + 2, -1.0, 1.0e9)));
      }
      const bool inner_row = y >= in_y0 && y < in_y1;
      const size_t row = static_cast<size_t>(y) * width_;
      const Reach texel_rows = skip_clear ? rows_[static_cast<size_t>(y - box.y0)] : Reach{};
      for (int x = lo; x < hi; ++x) {
        const double k = (x - t.x0) * UNIT;
        const double e[3] = {e0[0] + A[0] * k, e0[1] + A[1] * k, e0[2] + A[2] * k};
        if (e[d] + t.hi_off[d] < 0) continue;
        const Source* known = nullptr;
        if (skip_clear) {
          const Reach texel_cols = cols_[static_cast<size_t>(x - box.x0)];
          if (by_texel && texel_cols.lo == texel_cols.hi && texel_rows.lo == texel_rows.hi) {
            // The lookup reads this texel alone, whatever the rounding of the interpolation.
            const size_t at = static_cast<size_t>(texel_rows.lo) * tex->width + texel_cols.lo;
            if ((tex->coverage ? tex->pixels[at] : tex->pixels[at * 4 + 3]) == 0) continue;
            known = shade_of_texel(*tex, at);
            if (known != nullptr && known->none) continue;
          } else if (clear_in(*tex, texel_cols, texel_rows)) {
            continue;
          }
        }
        unsigned mask = 0;
        if (inner_row && x >= in_x0 && x < in_x1) {
          if (e[d] + t.lo_off[d] >= 0) {
            mask = full_;
          } else {
            for (int s = 0; s < count_; ++s)
              if (e[d] + t.off[d][s] >= 0) mask |= 1u << s;
          }
        } else {
          mask = inside(t, e);
        }
        if (mask == 0) continue;
        if (known != nullptr) {
          put(row + x, mask, *known);
        } else {
          shade(t, tex, row + x, mask, e);
        }
      }
    }
    shade_waiting(t, tex);
  }
}

Vertex vertex_of(const ImDrawVert& d, ImVec2 off, ImVec2 scale) {
  constexpr float k = 1.0f / 255;
  const ImU32 c = d.col;
  return {snapped(d.pos.x, off.x, scale.x), snapped(d.pos.y, off.y, scale.y),
          {static_cast<float>((c >> IM_COL32_R_SHIFT) & 0xFF) * k, static_cast<float>((c >> IM_COL32_G_SHIFT) & 0xFF) * k,
           static_cast<float>((c >> IM_COL32_B_SHIFT) & 0xFF) * k, static_cast<float>((c >> IM_COL32_A_SHIFT) & 0xFF) * k},
          d.uv.x,
          d.uv.y};
}

// An axis-aligned rectangle of one colour and one texture coordinate, in subpixel steps.
struct FlatQuad {
  double x0, y0, x1, y1;
  size_t corner;  // a vertex of it, for its colour and texture coordinate
};

// Whether the two triangles at `idx` split an axis-aligned rectangle along a diagonal (ImGui's
// rectangles, text's glyphs, pictures): together they cover exactly its samples.
bool quad_of(const ImDrawVert* vs, size_t vcount, unsigned base, const ImDrawIdx* idx, ImVec2 off, ImVec2 scale, FlatQuad& q) {
  size_t at[6];
  for (int k = 0; k < 6; ++k) {
    at[k] = base + idx[k];
    if (at[k] >= vcount) return false;
  }
  // Two columns and two rows, near enough, before anything is snapped: most meshes fail here.
  // (A line's ends may lie a rounding apart and snap to the same step.)
  auto near = [](float a, float b) { return std::fabs(a - b) < 0.25f; };
  const float fx = vs[at[0]].pos.x, fy = vs[at[0]].pos.y;
  float gx = fx, gy = fy;
  for (int k = 1; k < 6; ++k) {
    const ImVec2 p = vs[at[k]].pos;
    if (!near(p.x, fx)) {
      if (!near(gx, fx) && !near(p.x, gx)) return false;
      gx = p.x;
    }
    if (!near(p.y, fy)) {
      if (!near(gy, fy) && !near(p.y, gy)) return false;
      gy = p.y;
    }
  }
  double xs[6], ys[6];
  for (int k = 0; k < 6; ++k) {
    xs[k] = snapped(vs[at[k]].pos.x, off.x, scale.x);
    ys[k] = snapped(vs[at[k]].pos.y, off.y, scale.y);
  }
  const double xa = *std::min_element(xs, xs + 6), xb = *std::max_element(xs, xs + 6);
  const double ya = *std::min_element(ys, ys + 6), yb = *std::max_element(ys, ys + 6);
  // Far inside the range where the edge arithmetic is exact (NaN fails too).
  constexpr double EXACT = 1 << 24;
  if (!(xa < xb && ya < yb && xa > -EXACT && xb < EXACT && ya > -EXACT && yb < EXACT)) return false;
  unsigned missing[2] = {};
  for (int t = 0; t < 2; ++t) {
    unsigned corners = 0;
    for (int k = 3 * t; k < 3 * t + 3; ++k) {
      if ((xs[k] != xa && xs[k] != xb) || (ys[k] != ya && ys[k] != yb)) return false;
      corners |= 1u << ((xs[k] == xb ? 1 : 0) + (ys[k] == yb ? 2 : 0));
    }
    if (std::popcount(corners) != 3) return false;
    missing[t] = 15u & ~corners;
  }
  // Each leaves out one of two opposite corners: the two halves.
  if ((missing[0] | missing[1]) != 9u && (missing[0] | missing[1]) != 6u) return false;
  q = {xa, ya, xb, yb, at[0]};
  return true;
}

// Whether the six vertices at `idx` have one colour and one texture coordinate.
bool one_look(const ImDrawVert* vs, unsigned base, const ImDrawIdx* idx) {
  const ImDrawVert& first = vs[base + idx[0]];
  for (int k = 1; k < 6; ++k) {
    const ImDrawVert& d = vs[base + idx[k]];
    if (d.col != first.col || d.uv.x != first.uv.x || d.uv.y != first.uv.y) return false;
  }
  return true;
}

// A fan's triangles looked at as one polygon at most: its check costs the square of its corners.
constexpr unsigned MOST_FAN_TRIANGLES = 64;

// Of one colour and one texture coordinate.
bool looks_alike(const ImDrawVert& p, const ImDrawVert& q) { return p.col == q.col && p.uv.x == q.uv.x && p.uv.y == q.uv.y; }

PixelRect clamped(PixelRect r, int w, int h) {
  return {std::clamp(r.x0, 0, w), std::clamp(r.y0, 0, h), std::clamp(r.x1, 0, w), std::clamp(r.y1, 0, h)};
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// A rectangle drawn again sets up every triangle it meets, so a line of text cut into bands of
// a few rows is set up once a band; a pixel drawn from scratch shows what it showed before,
// so a box around two bands costs only the pixels it adds. Two rectangles one above the
// other (at most this many rows apart) are drawn as their box when it adds fewer pixels than
// this many rows of the columns they share: about what the glyphs cut by their seam cost to
// set up once more.
constexpr int SEAM_ROWS = 8;

// The rectangles `rects` (apart from each other) joined where that saves work; the result's
// rectangles are apart from each other too, and cover every pixel of `rects`.
std::vector<PixelRect> joined(std::vector<PixelRect> rects) {
  if (rects.size() < 2) return rects;
  std::sort(rects.begin(), rects.end(), [](const PixelRect& p, const PixelRect& q) { return p.y0 != q.y0 ? p.y0 < q.y0 : p.x0 < q.x0; });
  std::vector<PixelRect> out;
  out.reserve(rects.size());
  std::vector<char> in;
  // `box` grown until it takes in whole every one of the first `n` rectangles it reaches into,
  // so that no pixel is drawn twice; `covered` counts their pixels.
  auto take_in = [&](PixelRect box, size_t n, long& covered) {
    for (bool grew = true; grew;) {
      grew = false;
      for (size_t k = 0; k < n; ++k)
        if (!in[k] && !intersection(box, out[k]).empty()) {
          in[k] = 1;
          box = united(box, out[k]);
          covered += out[k].area();
          grew = true;
        }
    }
    return box;
  };
  // The last rectangle and those taken in replaced by `box`.
  auto replace = [&](size_t n, const PixelRect& box) {
    size_t kept = 0;
    for (size_t k = 0; k < n; ++k)
      if (!in[k]) out[kept++] = out[k];
    out.resize(kept);
    out.push_back(box);
  };
  for (const PixelRect& r : rects) {
    out.push_back(r);
    {
      // A box made before may reach over this one.
      const size_t n = out.size() - 1;
      in.assign(n, 0);
      long covered = r.area();
      if (const PixelRect box = take_in(r, n, covered); box != r) replace(n, box);
    }
    for (bool again = true; again;) {
      again = false;
      const PixelRect me = out.back();
      const size_t n = out.size() - 1;
      for (size_t i = 0; i < n && !again; ++i) {
        const PixelRect& o = out[i];
        const long shared = std::min(me.x1, o.x1) - std::max(me.x0, o.x0);
        const int gap = std::max(me.y0 - o.y1, o.y0 - me.y1);
        if (shared <= 0 || gap < 0 || gap > SEAM_ROWS) continue;
        in.assign(n, 0);
        in[i] = 1;
        long covered = me.area() + o.area();
        const PixelRect box = take_in(united(me, o), n, covered);
        if (box.area() - covered > SEAM_ROWS * shared) continue;
        replace(n, box);
        again = true;
      }
    }
  }
  return out;
}

// The pixels every sample of which the frame's first two triangles replace: those of one
// opaque axis-aligned rectangle of one look, inside its clip; nothing when they are not such.
PixelRect covered_first(const ImDrawData& data, ImVec2 off, ImVec2 scale, int fb_h) {
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      FlatQuad q{};
      if (cmd.ElemCount < 6 || static_cast<size_t>(cmd.IdxOffset) + 6 > static_cast<size_t>(list->IdxBuffer.Size)) return {};
      const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
      const ImDrawVert* vs = list->VtxBuffer.Data;
      if (!quad_of(vs, static_cast<size_t>(list->VtxBuffer.Size), cmd.VtxOffset, idx, off, scale, q) || !one_look(vs, cmd.VtxOffset, idx))
        return {};
      const Vertex v = vertex_of(vs[q.corner], off, scale);
      if (!source_of(v.color, sample_at(soft_texture(reinterpret_cast<uintptr_t>(cmd.GetTexID())), v.u, v.v)).opaque) return {};
      const PixelRect scissor = scissor_of((cmd.ClipRect.x - off.x) * scale.x, (cmd.ClipRect.y - off.y) * scale.y,
                                           (cmd.ClipRect.z - off.x) * scale.x, (cmd.ClipRect.w - off.y) * scale.y, fb_h);
      // Pixels wholly inside: their samples lie strictly inside them.
      const PixelRect inside{static_cast<int>(std::ceil(q.x0 / UNIT)), static_cast<int>(std::ceil(q.y0 / UNIT)),
                             static_cast<int>(std::floor(q.x1 / UNIT)), static_cast<int>(std::floor(q.y1 / UNIT))};
      const PixelRect r = intersection(scissor, inside);
      return r.empty() ? PixelRect{} : r;
    }
  }
  return {};
}

}  // namespace

// [SECTION] Renderer

PixelRect SoftRenderer::render(const ImDrawData& data, int fb_w, int fb_h, Color clear, std::optional<PixelRect> only) {
  std::optional<Damage> damage;
  if (only) damage = Damage{{*only}, {}};
  PixelRect r;
  for (const PixelRect& c : render(data, fb_w, fb_h, clear, damage))
    r = r.empty() ? c : PixelRect{std::min(r.x0, c.x0), std::min(r.y0, c.y0), std::max(r.x1, c.x1), std::max(r.y1, c.y1)};
  return r;
}

void SoftRenderer::move_rows(const Shift& shift) {
  if (shift.dy == 0 || shift.to.empty()) return;
  // Rows are read before anything overwrites them: from the far end when moving down.
  std::vector<std::pair<int, PixelRect>> rows;  // destination row, its rectangle
  for (const PixelRect& t : shift.to) {
    // Both the rows and where they come from inside the picture.
    const PixelRect r = intersection(clamped(t, width_, height_), {0, shift.dy, width_, height_ + shift.dy});
    for (int y = r.y0; y < r.y1; ++y) rows.emplace_back(y, r);
  }
  std::sort(rows.begin(), rows.end(), [&](const auto& p, const auto& q) { return shift.dy > 0 ? p.first > q.first : p.first < q.first; });
  for (const auto& [y, r] : rows) {
    uint32_t* to = samples_buf_.get() + (static_cast<size_t>(y) * width_ + r.x0) * samples_;
    const uint32_t* from = samples_buf_.get() + (static_cast<size_t>(y - shift.dy) * width_ + r.x0) * samples_;
    std::memmove(to, from, static_cast<size_t>(r.x1 - r.x0) * samples_ * sizeof(uint32_t));
    work_.moved += r.x1 - r.x0;
  }
}

std::vector<PixelRect> SoftRenderer::render(const ImDrawData& data, int fb_w, int fb_h, Color clear,
                                            const std::optional<Damage>& damage) {
  work_ = {};
  shifted_ = {};
  if (fb_w <= 0 || fb_h <= 0) return {};
  std::optional<Damage> plan = damage;
  if (!keeps_picture(fb_w, fb_h)) {
    plan.reset();
    // Not zeroed: the whole picture is cleared below, and each page is touched once.
    samples_buf_.reset();
    const size_t bytes = static_cast<size_t>(fb_w) * fb_h * samples_ * sizeof(uint32_t);
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    // Drawn whole at once: a window's twenty megabytes fault in as a few large pages instead
    // of thousands of small ones (a hint; without them the small ones serve).
    madvise(mapped, bytes, MADV_HUGEPAGE);
    samples_buf_ = std::unique_ptr<uint32_t[], SamplesUnmap>(static_cast<uint32_t*>(mapped), SamplesUnmap{bytes});
    width_ = fb_w;
    height_ = fb_h;
  }
  std::vector<PixelRect> changed;
  std::vector<PixelRect> limits;
  whole_ = whole_ && plan.has_value();
  if (plan) {
    // Rows the samples do not hold are not moved either: the screen's copy moves them.
    if (whole_) move_rows(plan->shift);
    for (const PixelRect& t : plan->shift.to)
      if (PixelRect r = intersection(clamped(t, fb_w, fb_h), {0, plan->shift.dy, fb_w, fb_h + plan->shift.dy}); !r.empty())
        changed.push_back(r);
    if (plan->shift.dy != 0) shifted_ = {plan->shift.dy, changed};
    for (const PixelRect& d : plan->redraw)
      if (PixelRect r = clamped(d, fb_w, fb_h); !r.empty()) limits.push_back(r);
    if (join_rectangles_) limits = joined(std::move(limits));
  } else {
    limits.push_back({0, 0, fb_w, fb_h});
    whole_ = true;
  }
  changed.insert(changed.end(), limits.begin(), limits.end());
  if (limits.empty()) return changed;

  const uint32_t c = pack(clear.r, clear.g, clear.b, clear.a);
  auto clear_rows = [&](const PixelRect& limit) {
    for (int y = limit.y0; y < limit.y1; ++y) {
      uint32_t* row = samples_buf_.get() + (static_cast<size_t>(y) * width_ + limit.x0) * samples_;
      fill_samples(row, static_cast<size_t>(limit.x1 - limit.x0) * samples_, c);
    }
  };
  // A picture drawn whole is cleared by the bands that draw it, each its own rows: the first
  // touch of a fresh picture's pages is most of the clearing.
  const bool clear_in_bands = !plan;
  const ImVec2 off = data.DisplayPos;
  const ImVec2 scale = data.FramebufferScale;
  // What the frame draws first replaces every sample of the pixels this covers (a window's
  // background): those parts are not cleared first.
  const PixelRect covered = covered_first(data, off, scale, fb_h);
  auto clear_part = [&](const PixelRect& p) {
    if (intersection(p, covered) != p) clear_rows(p);
  };
  long pixels = 0;
  PixelRect extent = limits[0];
  for (const PixelRect& limit : limits) {
    if (!clear_in_bands) clear_part(limit);
    pixels += limit.area();
    extent = {std::min(extent.x0, limit.x0), std::min(extent.y0, limit.y0), std::max(extent.x1, limit.x1),
              std::max(extent.y1, limit.y1)};
  }
  work_.drawn = pixels;

  // Callbacks draw nothing here (they set GL state): run once, before the triangles.
  for (int n = 0; n < data.CmdListsCount; ++n)
    for (const ImDrawCmd& cmd : data.CmdLists[n]->CmdBuffer)
      if (cmd.UserCallback && cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(data.CmdLists[n], &cmd);

  // Every triangle in drawing order into the rows `y0` to `y1` of the rectangles drawn: the
  // rectangles share no pixel, nor do the rows, so they draw side by side and the picture is
  // the same however many there are.
  auto draw_rows = [&](int y0, int y1) {
    std::vector<PixelRect> parts;
    for (const PixelRect& limit : limits)
      if (PixelRect p = intersection(limit, {limit.x0, y0, limit.x1, y1}); !p.empty()) parts.push_back(p);
    if (parts.empty()) return;
    if (clear_in_bands)
      for (const PixelRect& p : parts) clear_part(p);
    // The parts by their first row, to find those a triangle may touch.
    std::sort(parts.begin(), parts.end(), [](const PixelRect& p, const PixelRect& q) { return p.y0 < q.y0; });
    int tallest = 0;
    PixelRect box = parts[0];
    for (const PixelRect& p : parts) {
      tallest = std::max(tallest, p.y1 - p.y0);
      box = {std::min(box.x0, p.x0), std::min(box.y0, p.y0), std::max(box.x1, p.x1), std::max(box.y1, p.y1)};
    }
    Raster raster(samples_buf_.get(), width_, samples_);
    raster.shade_four_at_a_time(four_at_a_time_);
    std::vector<Vertex> corners;
    Raster::Polygon polygon;
    for (int n = 0; n < data.CmdListsCount; ++n) {
      const ImDrawList* list = data.CmdLists[n];
      for (const ImDrawCmd& cmd : list->CmdBuffer) {
        if (cmd.UserCallback) continue;
        // The scissor rectangle exactly as the GL renderer hands it to glScissor.
        const PixelRect scissor = scissor_of((cmd.ClipRect.x - off.x) * scale.x, (cmd.ClipRect.y - off.y) * scale.y,
                                             (cmd.ClipRect.z - off.x) * scale.x, (cmd.ClipRect.w - off.y) * scale.y, fb_h);
        if (intersection(scissor, box).empty()) continue;
        // A clip inside the rectangles' box but beside every one of them (a pane next to a
        // list drawn again) draws nothing here.
        if (std::none_of(parts.begin(), parts.end(), [&](const PixelRect& p) { return !intersection(scissor, p).empty(); })) continue;
        const SoftTexture* tex = soft_texture(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
        const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
        const int vcount = list->VtxBuffer.Size;
        if (static_cast<size_t>(cmd.IdxOffset) + cmd.ElemCount > static_cast<size_t>(list->IdxBuffer.Size)) continue;
        const ImDrawVert* vs = list->VtxBuffer.Data;
        // Whether the pixels from (lx, ty) to (rx, by) lie in none of the parts (known bounds).
        auto beside = [&](float lx, float ty, float rx, float by) {
          if (by < static_cast<float>(box.y0) || ty > static_cast<float>(box.y1) || rx < static_cast<float>(box.x0) ||
              lx > static_cast<float>(box.x1))
            return true;
          auto p = parts.begin();
          if (ty > static_cast<float>(box.y0 + tallest))
            p = std::lower_bound(parts.begin(), parts.end(), static_cast<int>(ty) - tallest, [](const PixelRect& r, int y) { return r.y0 < y; });
          for (; p != parts.end() && static_cast<float>(p->y0) <= by; ++p)
            if (!(static_cast<float>(p->y1) < ty || static_cast<float>(p->x1) < lx || static_cast<float>(p->x0) > rx)) return false;
          return true;
        };
        // Whether the triangles of the indices from `i` to `end` lie beside every part, by the
        // box of the vertices between the least and the largest they name (those of one run of
        // ImGui's primitives, written one after the other): a pane's lines not drawn again are
        // passed over a run at a time.
        auto beside_run = [&](unsigned i, unsigned end) {
          unsigned lo = idx[i], hi = idx[i];
          for (unsigned k = i + 1; k < end; ++k) {
            lo = std::min<unsigned>(lo, idx[k]);
            hi = std::max<unsigned>(hi, idx[k]);
          }
          const size_t first = cmd.VtxOffset + static_cast<size_t>(lo), last = cmd.VtxOffset + static_cast<size_t>(hi);
          if (last >= static_cast<size_t>(vcount) || hi - lo > end - i) return false;
          float left = vs[first].pos.x, right = left, top = vs[first].pos.y, bottom = top;
          bool finite = true;
          for (size_t k = first; k <= last; ++k) {
            const ImVec2 p = vs[k].pos;
            finite = finite && p.x - p.x == 0 && p.y - p.y == 0;
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
          }
          if (!finite) return false;
          const float ty = (top - off.y) * scale.y - 1, by = (bottom - off.y) * scale.y + 1;
          const float lx = (left - off.x) * scale.x - 1, rx = (right - off.x) * scale.x + 1;
          return std::isfinite(ty) && std::isfinite(by) && std::isfinite(lx) && std::isfinite(rx) && beside(lx, ty, rx, by);
        };
        constexpr unsigned RUN_TRIANGLES = 32;
        unsigned fans_seen = 0;  // triangles up to here were looked at as a fan already
        unsigned runs_seen = 0;  // and as part of a run
        for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
          if (i >= runs_seen) {
            const unsigned end = i + 3 * std::min(RUN_TRIANGLES, (cmd.ElemCount - i) / 3);
            runs_seen = end;
            if (end - i >= 6 && beside_run(i, end)) {
              i = end - 3;
              continue;
            }
          }
          if (i + 5 < cmd.ElemCount && idx[i + 3] == idx[i] && idx[i + 4] == idx[i + 2]) {
            // Two triangles on four corners (a glyph, a rectangle) beside every part are passed
            // over together: either one lies inside their box.
            const size_t q[4] = {cmd.VtxOffset + idx[i], cmd.VtxOffset + idx[i + 1], cmd.VtxOffset + idx[i + 2],
                                 cmd.VtxOffset + idx[i + 5]};
            if (q[0] < static_cast<size_t>(vcount) && q[1] < static_cast<size_t>(vcount) && q[2] < static_cast<size_t>(vcount) &&
                q[3] < static_cast<size_t>(vcount)) {
              const ImVec2 p0 = vs[q[0]].pos, p1 = vs[q[1]].pos, p2 = vs[q[2]].pos, p3 = vs[q[3]].pos;
              const float ty = (std::min({p0.y, p1.y, p2.y, p3.y}) - off.y) * scale.y - 1;
              const float by = (std::max({p0.y, p1.y, p2.y, p3.y}) - off.y) * scale.y + 1;
              const float lx = (std::min({p0.x, p1.x, p2.x, p3.x}) - off.x) * scale.x - 1;
              const float rx = (std::max({p0.x, p1.x, p2.x, p3.x}) - off.x) * scale.x + 1;
              if (std::isfinite(ty) && std::isfinite(by) && std::isfinite(lx) && std::isfinite(rx) && beside(lx, ty, rx, by)) {
                i += 3;
                continue;
              }
            }
          }
          const size_t a = cmd.VtxOffset + idx[i], b = cmd.VtxOffset + idx[i + 1], d = cmd.VtxOffset + idx[i + 2];
          if (a >= static_cast<size_t>(vcount) || b >= static_cast<size_t>(vcount) || d >= static_cast<size_t>(vcount))
            continue;
          // The rows and columns it may touch, a pixel to spare; with NaN all of them, and the
          // rasteriser decides.
          const float fy0 = (std::min({vs[a].pos.y, vs[b].pos.y, vs[d].pos.y}) - off.y) * scale.y - 1;
          const float fy1 = (std::max({vs[a].pos.y, vs[b].pos.y, vs[d].pos.y}) - off.y) * scale.y + 1;
          const float fx0 = (std::min({vs[a].pos.x, vs[b].pos.x, vs[d].pos.x}) - off.x) * scale.x - 1;
          const float fx1 = (std::max({vs[a].pos.x, vs[b].pos.x, vs[d].pos.x}) - off.x) * scale.x + 1;
          const bool known = std::isfinite(fy0) && std::isfinite(fy1) && std::isfinite(fx0) && std::isfinite(fx1);
          if (known && (fy1 < static_cast<float>(box.y0) || fy0 > static_cast<float>(box.y1) ||
                        fx1 < static_cast<float>(box.x0) || fx0 > static_cast<float>(box.x1)))
            continue;
          auto first = parts.begin();
          if (known && fy0 > static_cast<float>(box.y0 + tallest))
            first = std::lower_bound(parts.begin(), parts.end(), static_cast<int>(fy0) - tallest,
                                     [](const PixelRect& r, int y) { return r.y0 < y; });
          if (known) {
            // Inside the rectangles' box but in none of them (a list's rows between the few
            // drawn again): passed over before it is looked at as a quad or a fan. A quad's
            // other half has the same box and is passed over too.
            bool touches = false;
            for (auto p = first; p != parts.end() && static_cast<float>(p->y0) <= fy1 && !touches; ++p)
              touches = !(static_cast<float>(p->y1) < fy0 || static_cast<float>(p->x1) < fx0 || static_cast<float>(p->x0) > fx1);
            if (!touches) continue;
          }
          if (fans_as_polygons_ && i >= fans_seen) {
            // Three or more triangles from one corner, each starting where the last ended, of
            // one look: a convex one (a rounded panel) is drawn as one polygon.
            // (An anti-aliased shape's fringe goes on from the same corner: its other look ends the run.)
            auto alike = [&](unsigned k) {
              const size_t at = cmd.VtxOffset + idx[k];
              return at < static_cast<size_t>(vcount) && looks_alike(vs[at], vs[a]);
            };
            unsigned end = i + 3;
            while (end + 2 < cmd.ElemCount && idx[end] == idx[i] && idx[end + 1] == idx[end - 1] && alike(end + 2) &&
                   end - i < 3 * MOST_FAN_TRIANGLES)
              end += 3;
            fans_seen = end;
            if (end - i >= 9 && looks_alike(vs[b], vs[a]) && looks_alike(vs[d], vs[a])) {
              corners.clear();
              corners.push_back(vertex_of(vs[a], off, scale));
              corners.push_back(vertex_of(vs[b], off, scale));
              for (unsigned k = i + 2; k < end; k += 3) corners.push_back(vertex_of(vs[cmd.VtxOffset + idx[k]], off, scale));
              if (raster.fan(corners, tex, polygon)) {
                for (const PixelRect& part : parts) {
                  const PixelRect clip = intersection(scissor, part);
                  if (!intersection(clip, polygon.box).empty()) raster.polygon(polygon, clip);
                }
                i = end - 3;
                continue;
              }
            }
          }
          FlatQuad quad{};
          if (i + 5 < cmd.ElemCount && quad_of(vs, static_cast<size_t>(vcount), cmd.VtxOffset, idx + i, off, scale, quad)) {
            i += 3;  // both halves at once
            const PixelRect at{static_cast<int>(std::floor(quad.x0 / UNIT)), static_cast<int>(std::floor(quad.y0 / UNIT)),
                               static_cast<int>(std::ceil(quad.x1 / UNIT)), static_cast<int>(std::ceil(quad.y1 / UNIT))};
            if (intersection(at, box).empty()) continue;
            if (!one_look(vs, cmd.VtxOffset, idx + i - 3)) {
              bool converted_quad = false;
              Vertex halves[2][3];
              for (auto part = first; part != parts.end(); ++part) {
                if (part->y0 >= at.y1) break;
                const PixelRect clip = intersection(scissor, *part);
                if (intersection(clip, at).empty()) continue;
                if (!converted_quad) {
                  for (int k = 0; k < 6; ++k) halves[k / 3][k % 3] = vertex_of(vs[cmd.VtxOffset + idx[i - 3 + k]], off, scale);
                  converted_quad = true;
                }
                raster.quad(halves, quad.x0, quad.y0, quad.x1, quad.y1, tex, clip);
              }
              continue;
            }
            bool known_source = false;
            Source source{};
            for (auto part = first; part != parts.end(); ++part) {
              if (part->y0 >= at.y1) break;
              const PixelRect clip = intersection(intersection(scissor, *part), at);
              if (clip.empty()) continue;
              if (!known_source) {
                const Vertex v = vertex_of(vs[quad.corner], off, scale);
                source = source_of(v.color, sample_at(tex, v.u, v.v));
                known_source = true;
                if (source.none) break;
              }
              raster.rect(quad.x0, quad.y0, quad.x1, quad.y1, source, clip);
            }
            continue;
          }
          bool converted = false;
          Vertex va{}, vb{}, vd{};
          for (auto p = first; p != parts.end(); ++p) {
            if (known && static_cast<float>(p->y0) > fy1) break;
            if (known && (static_cast<float>(p->y1) < fy0 || static_cast<float>(p->x1) < fx0 || static_cast<float>(p->x0) > fx1))
              continue;
            const PixelRect clip = intersection(scissor, *p);
            if (clip.empty()) continue;
            if (!converted) {
              va = vertex_of(vs[a], off, scale);
              vb = vertex_of(vs[b], off, scale);
              vd = vertex_of(vs[d], off, scale);
              converted = true;
            }
            raster.triangle(va, vb, vd, tex, clip);
          }
        }
      }
    }
  };
  // Large redraws (a scrolled or resized window) on several threads; a caret's few pixels on this one.
  constexpr long PIXELS_A_BAND = 128 * 1024;
  const int rows = extent.y1 - extent.y0;
  const int bands = static_cast<int>(std::clamp<long>(
      std::min<long>(pixels / PIXELS_A_BAND, static_cast<long>(plattform::usable_cores())), 1, std::min(8, rows)));
  if (bands == 1) {
    draw_rows(extent.y0, extent.y1);
    return changed;
  }
  // Bands of about equal pixels drawn: the rows of each rectangle counted.
  std::vector<int> cuts{extent.y0};
  {
    std::vector<long> per_row(static_cast<size_t>(rows), 0);
    for (const PixelRect& l : limits)
      for (int y = l.y0; y < l.y1; ++y) per_row[static_cast<size_t>(y - extent.y0)] += l.x1 - l.x0;
    long sum = 0;
    for (int y = 0; y < rows && static_cast<int>(cuts.size()) < bands; ++y) {
      sum += per_row[static_cast<size_t>(y)];
      if (sum * bands >= pixels * static_cast<long>(cuts.size())) cuts.push_back(extent.y0 + y + 1);
    }
    cuts.push_back(extent.y1);
  }
  std::vector<std::thread> workers;
  workers.reserve(cuts.size());
  for (size_t b = 2; b < cuts.size(); ++b)
    if (cuts[b - 1] < cuts[b]) workers.emplace_back(draw_rows, cuts[b - 1], cuts[b]);
  draw_rows(cuts[0], cuts[1]);
  for (auto& w : workers) w.join();
  return changed;
}

void SoftRenderer::rest() {
  samples_buf_.reset();
  width_ = height_ = 0;
  whole_ = false;
}

void SoftRenderer::let_go_of_samples() {
  if (!samples_buf_) return;
  // Read again, the pages are zero; nothing reads them before a frame draws there.
  madvise(samples_buf_.get(), samples_buf_.get_deleter().bytes, MADV_DONTNEED);
  // What frames draw from now on are rectangles: a large page for each would hold far more
  // than they touch, and the kernel's background merging would fill the rest.
  madvise(samples_buf_.get(), samples_buf_.get_deleter().bytes, MADV_NOHUGEPAGE);
  whole_ = false;
}

void SamplesUnmap::operator()(uint32_t* p) const { munmap(p, bytes); }

namespace {

// The mean of a pixel's samples, premultiplied, rounded: two channels at a time in 16-bit lanes.
uint32_t mean_of(const uint32_t* p, int count) {
  if (count == 1) return p[0];
  uint32_t even = 0, odd = 0;  // channels 0 and 2, 1 and 3
  for (int s = 0; s < count; ++s) {
    even += p[s] & 0x00FF00FFu;
    odd += (p[s] >> 8) & 0x00FF00FFu;
  }
  even = ((even + 0x00020002u) >> 2) & 0x00FF00FFu;
  odd = ((odd + 0x00020002u) >> 2) & 0x00FF00FFu;
  return even | odd << 8;
}

void mean(const uint32_t* p, int count, uint8_t out[4]) {
  const uint32_t m = mean_of(p, count);
  for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(m >> (8 * c));
}

}  // namespace

namespace {

// A row of pixels resolved over black: plain arithmetic the compiler turns into vector code.
template <int COUNT, bool BGR>
void resolve_row(const uint32_t* p, int n, uint8_t* o) {
  for (int x = 0; x < n; ++x, p += COUNT) {
    uint32_t m = p[0];
    if constexpr (COUNT == 4) {
      const uint32_t even = p[0] & 0x00FF00FFu, odd = (p[0] >> 8) & 0x00FF00FFu;
      uint32_t e = even + (p[1] & 0x00FF00FFu) + (p[2] & 0x00FF00FFu) + (p[3] & 0x00FF00FFu);
      uint32_t d = odd + ((p[1] >> 8) & 0x00FF00FFu) + ((p[2] >> 8) & 0x00FF00FFu) + ((p[3] >> 8) & 0x00FF00FFu);
      e = ((e + 0x00020002u) >> 2) & 0x00FF00FFu;
      d = ((d + 0x00020002u) >> 2) & 0x00FF00FFu;
      m = e | d << 8;
    }
    if constexpr (BGR) m = (m & 0x0000FF00u) | (m & 0xFFu) << 16 | ((m >> 16) & 0xFFu);
    m |= 0xFF000000u;
    o[4 * x] = static_cast<uint8_t>(m);
    o[4 * x + 1] = static_cast<uint8_t>(m >> 8);
    o[4 * x + 2] = static_cast<uint8_t>(m >> 16);
    o[4 * x + 3] = static_cast<uint8_t>(m >> 24);
  }
}

// Four samples' mean a channel, as resolve_row rounds it, for the pixel whose samples `v`
// holds: in the low four 16-bit lanes.
inline __m128i mean4(__m128i v) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i pairs = _mm_add_epi16(_mm_unpacklo_epi8(v, zero), _mm_unpackhi_epi8(v, zero));
  const __m128i sums = _mm_add_epi16(pairs, _mm_srli_si128(pairs, 8));
  return _mm_srli_epi16(_mm_add_epi16(sums, _mm_set1_epi16(2)), 2);
}

// resolve_row four pixels at a time with vector instructions, the rest as it does: the same
// bytes.
template <int COUNT, bool BGR>
void resolve_row_vectors(const uint32_t* p, int n, uint8_t* o) {
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 4 <= n; x += 4, p += 4 * COUNT, o += 16) {
    __m128i m;
    if constexpr (COUNT == 4) {
      const __m128i* q = reinterpret_cast<const __m128i*>(p);
      __m128i ab = _mm_unpacklo_epi64(mean4(_mm_loadu_si128(q)), mean4(_mm_loadu_si128(q + 1)));
      __m128i cd = _mm_unpacklo_epi64(mean4(_mm_loadu_si128(q + 2)), mean4(_mm_loadu_si128(q + 3)));
      if constexpr (BGR) {
        // Red and blue change places: lanes 0 and 2 of each pixel.
        ab = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ab, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
        cd = _mm_shufflehi_epi16(_mm_shufflelo_epi16(cd, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
      }
      m = _mm_packus_epi16(ab, cd);
    } else {
      m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      if constexpr (BGR) {
        const __m128i g = _mm_and_si128(m, _mm_set1_epi32(0x0000FF00));
        const __m128i r = _mm_slli_epi32(_mm_and_si128(m, _mm_set1_epi32(0xFF)), 16);
        const __m128i b = _mm_and_si128(_mm_srli_epi32(m, 16), _mm_set1_epi32(0xFF));
        m = _mm_or_si128(_mm_or_si128(g, r), b);
      }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_or_si128(m, alpha));
  }
  resolve_row<COUNT, BGR>(p, n - x, o);
}

}  // namespace

void SoftRenderer::resolve_opaque(PixelRect r, uint8_t* out, int stride, bool bgr) const {
  r = clamped(r, width_, height_);
  const int n = r.x1 - r.x0;
  for (int y = r.y0; y < r.y1; ++y) {
    uint8_t* o = out + static_cast<size_t>(y - r.y0) * stride;
    const uint32_t* p = samples_buf_.get() + (static_cast<size_t>(y) * width_ + r.x0) * samples_;
    if (!resolve_in_vectors_) {
      if (samples_ == 4) {
        bgr ? resolve_row<4, true>(p, n, o) : resolve_row<4, false>(p, n, o);
      } else {
        bgr ? resolve_row<1, true>(p, n, o) : resolve_row<1, false>(p, n, o);
      }
    } else if (samples_ == 4) {
      bgr ? resolve_row_vectors<4, true>(p, n, o) : resolve_row_vectors<4, false>(p, n, o);
    } else {
      bgr ? resolve_row_vectors<1, true>(p, n, o) : resolve_row_vectors<1, false>(p, n, o);
    }
  }
}

Image SoftRenderer::read_pixels() const {
  Image img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  const uint32_t* p = samples_buf_.get();
  for (size_t i = 0; i < img.rgba.size(); i += 4, p += samples_) {
    uint8_t* o = &img.rgba[i];
    mean(p, samples_, o);
    // The picture holds premultiplied colour; pictures on disk carry straight alpha.
    const uint8_t a = o[3];
    if (a != 0 && a != 255)
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(std::min(255, o[c] * 255 / a));
  }
  return img;
}

}  // namespace plattform::gui
