// Draws Dear ImGui's draw data with OpenGL 3.3 into a multisampled framebuffer that is then
// resolved into the window. One renderer per window: vertex arrays are not shared between
// GL contexts.
#pragma once

#include <tl/expected.hpp>

#include "plattform/gui/basics.h"

struct ImDrawData;

namespace plattform::gui {

class Renderer {
 public:
  tl::expected<void, Error> init(int samples);
  void shutdown();
  // Renders into the window's default framebuffer (fb_w x fb_h pixels).
  void render(const ImDrawData& data, int fb_w, int fb_h, Color clear);
  // Reads the default framebuffer's back buffer, rows top to bottom, straight alpha.
  Image read_pixels(int fb_w, int fb_h) const;

 private:
  void ensure_target(int w, int h);

  unsigned program_ = 0, vbo_ = 0, ebo_ = 0, vao_ = 0;
  int loc_proj_ = -1, loc_tex_ = -1;
  int samples_ = 0;
  unsigned fbo_ = 0, color_rb_ = 0;
  int target_w_ = 0, target_h_ = 0;
};

}  // namespace plattform::gui
