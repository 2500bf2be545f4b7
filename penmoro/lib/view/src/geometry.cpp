#include "penmoro/view/geometry.h"
#include "penmoro/editor/ids.h"

#include <algorithm>
#include <cmath>

namespace penmoro::view {

std::pair<float, float> reserved_size(const penmoro::layout::Layout& l, float available_width) {
  const float n = static_cast<float>(std::max<std::uint64_t>(l.page_count, 1));
  return {std::max(available_width, l.page_width + 2 * GAP), (l.page_height + GAP) * n + GAP};
}

Column column(const penmoro::layout::Layout& l, float x0, float y0, float available_width) {
  const auto [w, h] = reserved_size(l, available_width);
  Column c;
  c.r = {x0, y0, x0 + w, y0 + h};
  c.w = l.page_width;
  c.h = l.page_height;
  c.n = std::max<std::uint64_t>(l.page_count, 1);
  c.x = std::max((c.r.x0 + c.r.x1) / 2 - c.w / 2, c.r.x0 + GAP);
  return c;
}

std::uint64_t page_at(const Column& c, float y) {
  const float k = std::floor((y - c.r.y0 - GAP / 2) / (c.h + GAP));
  if (!(k > 0)) return 0;
  return std::min(static_cast<std::uint64_t>(k), c.n - 1);
}

std::uint8_t click_region(const penmoro::doc::Doc& d, float scale, float page_height, float ly) {
  if (ly < d.margins[0] * scale) return 1;
  if (ly > page_height - d.margins[2] * scale) return 2;
  return 0;
}

const char* story_command(std::uint8_t region) {
  switch (region) {
    case 1: return penmoro::command::STORY_HEADER;
    case 2: return penmoro::command::STORY_FOOTER;
    default: return penmoro::command::STORY_BODY;
  }
}

bool page_visible(const Column& c, std::uint64_t k, const Box& clip, float allowance) {
  const float t = c.top(k);
  return c.x - allowance <= clip.x1 && c.x + c.w + allowance >= clip.x0 && t - allowance <= clip.y1 &&
         t + c.h + allowance >= clip.y0;
}

namespace {
std::pair<float, float> corner_point(const Box& b, std::uint64_t corner) {
  return {(corner == 0 || corner == 2) ? b.x0 : b.x1, corner < 2 ? b.y0 : b.y1};
}
}  // namespace

float resize_width(const Resize& r, float px, float py, float max_width, float scale) {
  const auto [ax, ay] = corner_point(r.rect, 3 - std::min<std::uint64_t>(r.corner, 3));
  const float w0 = r.rect.x1 - r.rect.x0, h0 = r.rect.y1 - r.rect.y0;
  float w = std::fabs(px - ax);
  if (h0 > 0) w = std::max(w, w0 / h0 * std::fabs(py - ay));
  const float lo = 8 * scale, hi = std::max(max_width, lo);
  if (!std::isfinite(w)) return lo;
  return std::clamp(w, lo, hi);
}

Box resize_preview(const Resize& r) {
  const std::uint64_t corner = std::min<std::uint64_t>(r.corner, 3);
  const auto [ax, ay] = corner_point(r.rect, 3 - corner);
  const float w0 = r.rect.x1 - r.rect.x0, h0 = r.rect.y1 - r.rect.y0;
  const float w = r.width, h = w0 > 0 ? w * h0 / w0 : 0;
  const float dx = (corner == 0 || corner == 2) ? -w : w;
  const float dy = corner < 2 ? -h : h;
  return {std::min(ax, ax + dx), std::min(ay, ay + dy), std::max(ax, ax + dx), std::max(ay, ay + dy)};
}

std::vector<std::pair<float, float>> zigzag(const Box& span, float scale) {
  const float s = std::max(2 * scale, 2.0f);
  std::vector<std::pair<float, float>> pts;
  bool up = true;
  for (float x = span.x0; x <= span.x1; x += s, up = !up) pts.emplace_back(x, span.y1 - 1 + (up ? -s / 2 : s / 2));
  if (pts.size() < 2) pts.clear();
  return pts;
}

std::pair<float, float> watermark_origin(float cx, float cy, float w, float h) {
  constexpr float k = 0.70710677f;
  return {cx - k * (w / 2 + h / 2), cy - k * (h / 2 - w / 2)};
}

}  // namespace penmoro::view
