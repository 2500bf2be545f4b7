// Where the pages sit in the view: one centred column with 24-pixel gaps, the page under a
// point, the click region of a page, the width a handle drag gives a picture, and the points
// of a spelling zigzag. Pixels throughout.
#pragma once

#include <cstdint>
#include <vector>

#include "penmoro/doc/model.h"
#include "penmoro/layout/page.h"
#include "penmoro/view/state.h"

namespace penmoro::view {

inline constexpr float GAP = 24;

struct Column {
  Box r;  // the reserved view rectangle
  float x = 0;  // left edge of every page
  float w = 0, h = 0;
  std::uint64_t n = 1;
  float top(std::uint64_t k) const { return r.y0 + GAP + static_cast<float>(k) * (h + GAP); }
};

// The reserved size for an available width.
std::pair<float, float> reserved_size(const penmoro::layout::Layout& l, float available_width);
Column column(const penmoro::layout::Layout& l, float x0, float y0, float available_width);
// The page whose half of the gaps holds y.
std::uint64_t page_at(const Column& c, float y);
// 0 body, 1 header, 2 footer, by the y inside the page.
std::uint8_t click_region(const penmoro::doc::Doc& d, float scale, float page_height, float ly);
const char* story_command(std::uint8_t region);
// A page is painted when it comes within 8 pixels of the visible rectangle.
bool page_visible(const Column& c, std::uint64_t k, const Box& clip, float allowance = 8);

// The picture width for a handle drag to `pointer` (the aspect ratio turns vertical movement
// into width), between 8 × scale and the column width.
float resize_width(const Resize& r, float px, float py, float max_width, float scale);
// The preview rectangle of a resize, anchored at the corner opposite the dragged one.
Box resize_preview(const Resize& r);

// Zigzag under a misspelled span; fewer than two points means no mark.
std::vector<std::pair<float, float>> zigzag(const Box& span, float scale);

// Top-left point of the rotated watermark text so that its centre is the page centre.
std::pair<float, float> watermark_origin(float cx, float cy, float w, float h);

}  // namespace penmoro::view
