// What part of the screen a new frame changes: the frame's triangles in drawing order, each
// by a fingerprint and the box it can touch. Two frames that agree on a run of triangles at
// the start and at the end differ only inside the boxes of the triangles in between, so only
// that rectangle needs drawing again (a blinking caret: its own few pixels).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

struct ImDrawData;

namespace plattform::gui {

// A rectangle of framebuffer pixels, rows counted from the top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct Scene {
  std::vector<uint64_t> marks;   // one fingerprint per triangle: its corners, texture and clip
  std::vector<PixelRect> boxes;  // the pixels each triangle may touch
  bool opaque = false;           // drawn by code of its own (callbacks): compare nothing
};

Scene scene_of(const ImDrawData& data, int fb_w, int fb_h);

// The pixels that differ between a frame showing `before` and one showing `after`, both at the
// same size: an empty rectangle when they show the same, none when the whole frame must be drawn.
std::optional<PixelRect> damage(const Scene& before, const Scene& after, int fb_w, int fb_h);

}  // namespace plattform::gui
