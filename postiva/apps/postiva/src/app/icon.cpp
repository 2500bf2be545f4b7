// The icon, drawn pixel by pixel with a little supersampling at the edges: sixteen samples where
// a pixel may hold an edge, one colour where it lies wholly inside one part.
#include "app/icon.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int SIDE = 256;

struct Rgb {
  float r, g, b;
};
constexpr Rgb INK{0x15, 0x26, 0x41}, PAPER{0xff, 0xfd, 0xf9}, AMBER{0xc8, 0x86, 0x1a};

// Inside the square with rounded corners (radius 56, 8 points of margin).
bool in_square(float x, float y) {
  const float lo = 8, hi = SIDE - 8, r = 56;
  if (x < lo || x > hi || y < lo || y > hi) return false;
  const float cx = std::clamp(x, lo + r, hi - r), cy = std::clamp(y, lo + r, hi - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The envelope: its body, and the flap that folds down to the middle.
bool in_envelope(float x, float y) { return x >= 52 && x <= 204 && y >= 76 && y <= 180; }
bool in_flap(float x, float y) {
  if (!in_envelope(x, y)) return false;
  const float dx = std::fabs(x - 128), top = 76;
  return y - top <= 64 - dx * 64 / 76 && y - top >= 64 - dx * 64 / 76 - 14;
}

constexpr int N = 4;  // samples per axis

// The sixteen samples of pixel (x, y), summed.
void sample(int x, int y, float& r, float& g, float& b, float& a) {
  for (int sy = 0; sy < N; ++sy)
    for (int sx = 0; sx < N; ++sx) {
      const float px = x + (sx + 0.5f) / N, py = y + (sy + 0.5f) / N;
      if (!in_square(px, py)) continue;
      const Rgb c = in_flap(px, py) ? AMBER : in_envelope(px, py) ? PAPER : INK;
      r += c.r, g += c.g, b += c.b, a += 1;
    }
}

void put(plattform::gui::Image& img, int x, int y, float r, float g, float b, float a) {
  if (a == 0) return;
  std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * SIDE + x) * 4];
  p[0] = static_cast<std::uint8_t>(r / a + 0.5f);
  p[1] = static_cast<std::uint8_t>(g / a + 0.5f);
  p[2] = static_cast<std::uint8_t>(b / a + 0.5f);
  p[3] = static_cast<std::uint8_t>(a * 255 / (N * N) + 0.5f);
}

// Where all sixteen samples of a pixel lie, when that is sure without looking at each: +1 all
// inside, -1 all outside, 0 some of each (or too close to tell). The samples lie within
// 0.375 of the pixel's centre on each axis; the margins below are wider than that reach.
int square_whole(int x, int y) {
  if (x < 8 || x >= SIDE - 8 || y < 8 || y >= SIDE - 8) return -1;  // all samples past a straight edge
  const bool mid_x = x >= 64 && x < SIDE - 64, mid_y = y >= 64 && y < SIDE - 64;
  if (mid_x || mid_y) return 1;
  // Near a rounded corner: by the centre's distance from the corner's circle.
  const float cx = x < 64 ? 64.0f : SIDE - 64.0f, cy = y < 64 ? 64.0f : SIDE - 64.0f;
  const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
  if (d < 56 - 1) return 1;
  if (d > 56 + 1) return -1;
  return 0;
}
bool envelope_whole(int x, int y) { return x >= 52 && x < 204 && y >= 76 && y < 180; }  // else none inside
int flap_whole(int x, int y) {
  // y - top + dx * 64 / 76 moves by at most 0.375 * (1 + 64 / 76) < 0.7 over the samples.
  const float f = y + 0.5f - 76 + std::fabs(x + 0.5f - 128) * 64 / 76;
  if (f > 50 + 1 && f < 64 - 1) return 1;
  if (f < 50 - 1 || f > 64 + 1) return -1;
  return 0;
}

}  // namespace

plattform::gui::Image icon() {
  plattform::gui::Image img = plattform::gui::Image::filled(SIDE, SIDE, 0, 0, 0, 0);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      const int square = square_whole(x, y);
      if (square < 0) continue;
      const int flap = square > 0 && envelope_whole(x, y) ? flap_whole(x, y) : -1;
      if (square > 0 && flap != 0) {
        // Sixteen samples of one colour: the sums below come out exact.
        const Rgb c = flap > 0 ? AMBER : envelope_whole(x, y) ? PAPER : INK;
        r = c.r * N * N, g = c.g * N * N, b = c.b * N * N, a = N * N;
      } else {
        sample(x, y, r, g, b, a);
      }
      put(img, x, y, r, g, b, a);
    }
  return img;
}

plattform::gui::Image icon_sampled_everywhere() {  // test hook
  plattform::gui::Image img = plattform::gui::Image::filled(SIDE, SIDE, 0, 0, 0, 0);
  for (int y = 0; y < SIDE; ++y)
    for (int x = 0; x < SIDE; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      sample(x, y, r, g, b, a);
      put(img, x, y, r, g, b, a);
    }
  return img;
}

}  // namespace app
