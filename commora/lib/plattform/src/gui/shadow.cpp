// Soft shadows: a blurred corner texture per blur and rounding, drawn as nine slices.
#include <cmath>
#include <map>

#include <imgui/imgui.h>

#include "plattform/gui/painter.h"
#include "plattform/gui/texture.h"
#include "shadow_cache.h"

namespace plattform::gui {

ShadowCorner shadow_corner(float blur, float rounding) {
  ShadowCorner out;
  float sigma = std::max(0.5f, blur / 2);
  float margin = 3 * sigma;
  out.extent = rounding + 2 * margin;
  out.size = std::clamp(static_cast<int>(std::ceil(out.extent)), 4, 64);
  const int n = out.size;
  const float texel = out.extent / n;
  // The mask continues `margin` further inside so the blur sees the filled interior.
  const int pad = static_cast<int>(std::ceil(margin / texel));
  const int m = n + pad;
  std::vector<float> mask(static_cast<size_t>(m) * m);
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      float hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          // Position relative to the rectangle's edge, positive inside.
          float px = (x + (sx + 0.5f) / 4) * texel - margin;
          float py = (y + (sy + 0.5f) / 4) * texel - margin;
          bool in = px >= 0 && py >= 0;
          if (in && px < rounding && py < rounding) {
            float dx = rounding - px, dy = rounding - py;
            in = dx * dx + dy * dy <= rounding * rounding;
          }
          hits += in ? 1.0f : 0.0f;
        }
      mask[static_cast<size_t>(y) * m + x] = hits / 16;
    }
  // Separable Gaussian; outside the mask is empty, past its inner end the shape goes on.
  float s = sigma / texel;
  int radius = static_cast<int>(std::ceil(3 * s));
  std::vector<float> kernel(2 * radius + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-0.5f * i * i / (s * s));
  for (float& k : kernel) k /= sum;
  auto sample = [&](const std::vector<float>& img, int x, int y) {
    if (x < 0 || y < 0) return 0.0f;
    return img[static_cast<size_t>(std::min(y, m - 1)) * m + std::min(x, m - 1)];
  };
  std::vector<float> tmp(mask.size());
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * sample(mask, x + i, y);
      tmp[static_cast<size_t>(y) * m + x] = v;
    }
  out.alpha.resize(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float v = 0;
      for (int i = -radius; i <= radius; ++i) v += kernel[i + radius] * sample(tmp, x, y + i);
      out.alpha[static_cast<size_t>(y) * n + x] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
  return out;
}

const ShadowTexture* shadow_texture(float blur, float rounding) {
  static std::map<std::pair<int, int>, ShadowTexture> cache;
  std::pair<int, int> key{static_cast<int>(std::lround(blur * 2)), static_cast<int>(std::lround(rounding * 2))};
  auto& entry = cache[key];
  if (entry.texture.valid()) return &entry;  // false too once its loop has ended
  ShadowCorner c = shadow_corner(key.first / 2.0f, key.second / 2.0f);
  std::vector<uint8_t> rgba(c.alpha.size() * 4, 255);
  for (size_t i = 0; i < c.alpha.size(); ++i) rgba[i * 4 + 3] = c.alpha[i];
  auto t = Texture::create(c.size, c.size, rgba.data(), {true, false});
  if (!t) return nullptr;
  entry.texture = std::move(*t);
  entry.extent = c.extent;
  return &entry;
}

}  // namespace plattform::gui
