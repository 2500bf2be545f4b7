// Draws Dear ImGui's draw data on the processor, for machines whose only OpenGL would be a
// software driver: the same picture as the GL renderer (straight-alpha vertex colours and
// textures, premultiplied blending, four samples a pixel), without loading a driver and its
// shader compiler into every window's process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "damage.h"
#include "plattform/gui/basics.h"

struct ImDrawData;

namespace plattform::gui {

// A texture as the rasteriser samples it: RGBA with straight alpha, or one byte of coverage a
// pixel sampled as white of that opacity.
struct SoftTexture {
  int width = 0, height = 0;
  bool coverage = false;
  bool linear = true;
  bool repeat = false;
  std::vector<uint8_t> pixels;
};

// The process's textures while the software path draws, by the number a draw command names.
// Main thread only, as GL objects are; ids are never 0.
unsigned soft_texture_add(SoftTexture texture);
SoftTexture* soft_texture(uintptr_t id);
void soft_texture_remove(unsigned id);
void soft_textures_clear();

// Unmaps a picture's samples.
struct SamplesUnmap {
  size_t bytes = 0;
  void operator()(uint32_t* p) const;
};

class SoftRenderer {
 public:
  // `samples` per pixel: 4 (the GL renderer's multisampling) or 1.
  void init(int samples) { samples_ = samples >= 4 ? 4 : 1; }
  // Draws the frame into the kept picture; with `only`, just that rectangle is drawn again
  // (when a picture of this size is kept). Returns the rectangle whose pixels changed.
  PixelRect render(const ImDrawData& data, int fb_w, int fb_h, Color clear, std::optional<PixelRect> only = std::nullopt);
  // Draws the frame over the kept picture as `damage` says (the whole frame without it or
  // without a picture of this size). Returns the rectangles whose pixels changed.
  std::vector<PixelRect> render(const ImDrawData& data, int fb_w, int fb_h, Color clear, const std::optional<Damage>& damage);
  // What the last frame cost: pixels drawn (cleared and rasterised) and pixels moved.
  struct Work {
    long drawn = 0;
    long moved = 0;
  };
  Work last_work() const { return work_; }
  // The rows the last frame moved, as `render` reported them among its rectangles.
  const Shift& last_shift() const { return shifted_; }
  bool keeps_picture(int fb_w, int fb_h) const { return samples_buf_ && width_ == fb_w && height_ == fb_h; }
  // Whether the samples hold the whole picture, not only what the frames since
  // `let_go_of_samples` drew (a screenshot needs it whole).
  bool holds_whole() const { return samples_buf_ && whole_; }
  // Hands the samples' pages back while the screen keeps the picture: frames go on drawing
  // only what changed (nothing outside of it is read), and the moved rows are left to the
  // screen's copy. Until a frame is drawn whole, only the rectangles drawn hold samples.
  void let_go_of_samples();
  // Lets go of the samples while nothing draws: the window keeps showing its picture, and the
  // next frame is drawn whole.
  void rest();
  // The rectangle's pixels as the screen shows them: premultiplied colour over black, alpha
  // 255, RGBA bytes (with `bgr`, blue, green, red and 255), `stride` bytes a row.
  void resolve_opaque(PixelRect r, uint8_t* out, int stride, bool bgr = false) const;
  // The whole picture, straight alpha, as the GL renderer reads its framebuffer.
  Image read_pixels() const;
  // Test hook: pixels shaded one at a time instead of four with vector instructions (the
  // pictures are the same).
  void shade_four_at_a_time(bool on) { four_at_a_time_ = on; }
  // Test hook: a convex fan of one look drawn triangle by triangle instead of as one polygon
  // (the pictures are the same).
  void fans_as_polygons(bool on) { fans_as_polygons_ = on; }
  // Test hook: pixels resolved one at a time instead of four with vector instructions (the
  // bytes are the same).
  void resolve_in_vectors(bool on) { resolve_in_vectors_ = on; }
  // Test hook: the rectangles drawn again as the damage gives them instead of joined where
  // that saves work (the pictures are the same).
  void join_rectangles(bool on) { join_rectangles_ = on; }
  int samples() const { return samples_; }
  int width() const { return width_; }   // of the kept picture
  int height() const { return height_; }

 private:
  int samples_ = 4;
  int width_ = 0, height_ = 0;
  void move_rows(const Shift& shift);
  Work work_;
  Shift shifted_;
  bool whole_ = false;
  bool four_at_a_time_ = true;
  bool fans_as_polygons_ = true;
  bool resolve_in_vectors_ = true;
  bool join_rectangles_ = true;
  // Mapped apart from the heap, so that its pages can be handed back.
  std::unique_ptr<uint32_t[], SamplesUnmap> samples_buf_;  // premultiplied RGBA, `samples_` a pixel, rows top down
};

}  // namespace plattform::gui
