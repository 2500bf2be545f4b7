// Picture corrections: brightness, contrast, saturation and grey scale on RGBA pixels.
#include <algorithm>
#include <cmath>

#include "slidora/model/shape.h"

namespace slidora::model {

void Adjust::apply(std::span<std::uint8_t> pixels) const {
  // A NaN is not neutral: the comparisons below fail for it.
  if (neutral()) return;
  const float s = grayscale ? 0.0f : std::clamp(saturation, -1.0f, 1.0f) + 1.0f;
  const float b = std::clamp(brightness, -1.0f, 1.0f) * 255.0f;
  const float k = std::clamp(contrast, -1.0f, 1.0f) + 1.0f;
  auto out = [](float v) -> std::uint8_t {
    if (std::isnan(v)) return 0;
    return static_cast<std::uint8_t>(std::clamp(std::round(v), 0.0f, 255.0f));
  };
  const std::size_t whole = pixels.size() / 4 * 4;
  for (std::size_t i = 0; i < whole; i += 4) {
    const float r = pixels[i], g = pixels[i + 1], bl = pixels[i + 2];
    const float l = 0.299f * r + 0.587f * g + 0.114f * bl;
    pixels[i] = out(((r - l) * s + l - 128.0f) * k + 128.0f + b);
    pixels[i + 1] = out(((g - l) * s + l - 128.0f) * k + 128.0f + b);
    pixels[i + 2] = out(((bl - l) * s + l - 128.0f) * k + 128.0f + b);
  }
}

}  // namespace slidora::model
