// RGBA textures for drawing, owned by one object and released with it: on the GPU, or in the
// software rasteriser's memory. They can be drawn by any window of the process, since all
// windows share their GL objects.
#pragma once

#include <cstdint>

#include <tl/expected.hpp>

#include "plattform/gui/basics.h"

namespace plattform::gui {

struct TextureOptions {
  bool linear = true;   // false: nearest neighbour
  bool repeat = false;  // false: clamp to the edge
};

class Texture {
 public:
  Texture() = default;
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Needs the frame loop to be running, on its thread (a GL context current there, or the
  // software rasteriser drawing).
  static tl::expected<Texture, Error> create(const Image& image, TextureOptions options = {});
  static tl::expected<Texture, Error> create(int width, int height, const uint8_t* rgba, TextureOptions options = {});
  // One byte of coverage per pixel, drawn as white of that opacity: a font atlas in a
  // quarter of the memory of its RGBA form, looking the same.
  static tl::expected<Texture, Error> create_coverage(int width, int height, const uint8_t* alpha,
                                                      TextureOptions options = {});
  // `pixels` as at creation: RGBA, or one byte of coverage for a coverage texture.
  tl::expected<void, Error> update(int x, int y, int width, int height, const uint8_t* pixels);
  tl::expected<void, Error> update(const Image& image);  // same size as at creation; RGBA only

  ImTextureID id() const { return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(name_)); }
  // False as well for a texture of a loop that has ended: its name may stand for another
  // texture of a later loop's context.
  bool valid() const;
  int width() const { return width_; }
  int height() const { return height_; }
  void release();

 private:
  static tl::expected<Texture, Error> upload(int width, int height, const uint8_t* pixels, bool coverage,
                                             TextureOptions options);
  unsigned name_ = 0;
  std::uint64_t generation_ = 0;  // the graphics generation it was made in
  int width_ = 0;
  int height_ = 0;
  bool coverage_ = false;
};

// True while the frame loop draws on this thread (a GL context current, or the software path).
bool graphics_available();

// Counts the uploads, updates and releases of texture pixels in this process: a frame with
// the draw lists of the frame before and the same count shows the same picture.
uint64_t texture_changes();

}  // namespace plattform::gui
