// Small value types shared by the GUI layer: errors, rectangles, premultiplied colours, images.
// Everything here is plain data usable without a window system.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/result.h"

namespace plattform::gui {

// The suite's one failure type; the GUI adds the kinds WindowSystem and Graphics.
using Error = plattform::Error;

using Vec2 = ImVec2;

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static Rect from_size(Vec2 pos, Vec2 size) { return {pos, {pos.x + size.x, pos.y + size.y}}; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 size() const { return {width(), height()}; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  Rect expand(float d) const { return {{min.x - d, min.y - d}, {max.x + d, max.y + d}}; }
  // Spelled out: ImVec2 has no operator== of its own.
  bool operator==(const Rect& o) const {
    return min.x == o.min.x && min.y == o.min.y && max.x == o.max.x && max.y == o.max.y;
  }
};

// Colour with premultiplied alpha, 8 bits per channel (as the compositor sees it).
// The conversion to Dear ImGui's straight-alpha vertex colour happens only in to_im().
struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static constexpr Color premultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return {r, g, b, a}; }
  static Color unmultiplied(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  static constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b, 255}; }
  static constexpr Color transparent() { return {0, 0, 0, 0}; }

  Color multiply(float factor) const;  // scales all four channels (opacity)
  uint32_t to_im() const;              // straight-alpha ImU32 for ImDrawList
  static Color from_im(uint32_t col);
  bool operator==(const Color&) const = default;
};

// 8-bit RGBA pixels with straight alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  static Image filled(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  // Paints the pixels from (x0, y0) up to but not including (x1, y1) opaque in one colour;
  // what lies outside the image is left out (a program's icon drawn from rectangles).
  void fill(int x0, int y0, int x1, int y1, uint8_t r, uint8_t g, uint8_t b);
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// `img` halved in both directions (each pixel the mean of four, weighted by their opacity)
// until neither side exceeds `max_side` or a side is odd: window icons, whose full size the
// window system and the toolkit would each keep a copy of.
Image halved_to(const Image& img, int max_side);

}  // namespace plattform::gui
