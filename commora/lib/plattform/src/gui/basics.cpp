// Colours and images.
#include "plattform/gui/basics.h"

#include "plattform/gui/viewport.h"

#include <algorithm>
#include <cmath>

namespace plattform::gui {

namespace {
uint8_t round8(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)); }
}  // namespace

Color Color::unmultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  float f = a / 255.0f;
  return {round8(r * f), round8(g * f), round8(b * f), a};
}

Color Color::multiply(float factor) const {
  factor = std::clamp(factor, 0.0f, 1.0f);
  return {round8(r * factor), round8(g * factor), round8(b * factor), round8(a * factor)};
}

// The one place where premultiplied colour becomes Dear ImGui's straight alpha.
uint32_t Color::to_im() const {
  if (a == 0) return 0;
  auto un = [&](uint8_t c) { return static_cast<uint32_t>(std::min(255l, std::lround(c * 255.0f / a))); };
  return un(r) | (un(g) << 8) | (un(b) << 16) | (static_cast<uint32_t>(a) << 24);
}

Color Color::from_im(uint32_t col) {
  return unmultiplied(col & 0xff, (col >> 8) & 0xff, (col >> 16) & 0xff, (col >> 24) & 0xff);
}

std::string program_app_id(std::string_view program) {
  std::string id = "de.zelmar.";
  for (char c : program)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') id += c;
  return id;
}

std::shared_ptr<const Image> window_icon(const Image& picture) {
  return std::make_shared<const Image>(halved_to(picture, WINDOW_ICON_SIDE));
}

Image halved_to(const Image& img, int max_side) {
  Image out = img;
  while ((out.width > max_side || out.height > max_side) && out.width % 2 == 0 && out.height % 2 == 0 &&
         out.rgba.size() == static_cast<size_t>(out.width) * out.height * 4) {
    Image half;
    half.width = out.width / 2;
    half.height = out.height / 2;
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
      for (int x = 0; x < half.width; ++x) {
        uint32_t sum[4] = {};
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const uint8_t* p = out.pixel(2 * x + dx, 2 * y + dy);
            for (int c = 0; c < 3; ++c) sum[c] += uint32_t{p[c]} * p[3];
            sum[3] += p[3];
          }
        }
        uint8_t* q = &half.rgba[(static_cast<size_t>(y) * half.width + x) * 4];
        // Transparent pixels lend no colour: an edge does not darken towards them.
        for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
        q[3] = static_cast<uint8_t>((sum[3] + 2) / 4);
      }
    }
    out = std::move(half);
  }
  return out;
}

void Image::fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width), y1 = std::min(y1, height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    }
}

Image Image::filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = r;
    img.rgba[i + 1] = g;
    img.rgba[i + 2] = b;
    img.rgba[i + 3] = a;
  }
  return img;
}

}  // namespace plattform::gui
