// Draws Dear ImGui's draw data with OpenGL 3.3 into a framebuffer of its own (multisampled
// where the driver can) that keeps the last picture and is then copied into the window, so a
// frame that changes a few pixels redraws only their rectangle. One renderer per window:
// vertex arrays are not shared between GL contexts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "damage.h"
#include "plattform/gui/basics.h"

struct ImDrawData;

namespace plattform::gui {

// The linked shader program as the driver gave it, kept in a file so that later starts
// skip compiling (a driver builds its whole shading-language library for a first compile,
// megabytes it keeps until the process ends). `key` names the sources and the driver.
struct ProgramBinary {
  uint32_t format = 0;
  std::string bytes;
};
std::string pack_program_binary(std::string_view key, const ProgramBinary& binary);
// None unless `file` holds a binary packed under the same key, whole.
std::optional<ProgramBinary> unpack_program_binary(std::string_view file, std::string_view key);

class Renderer {
 public:
  // With `program_file`, the linked program is read from there when the file holds one for
  // these sources and this driver, and written there otherwise.
  tl::expected<void, Error> init(int samples, const std::filesystem::path& program_file = {});
  void shutdown();
  // Renders into the window's default framebuffer (fb_w x fb_h pixels); with `only`, just that
  // rectangle is drawn again over the kept picture (when one is kept at this size).
  void render(const ImDrawData& data, int fb_w, int fb_h, Color clear, std::optional<PixelRect> only = std::nullopt);
  // Whether the last picture is kept, so that render can redraw a part of it.
  bool keeps_picture(int fb_w, int fb_h) const { return picture() != 0 && target_w_ == fb_w && target_h_ == fb_h; }
  // Lets go of the framebuffers of our own while nothing draws (the window shows the last
  // picture): the next frame makes them again and is drawn whole.
  void rest();
  // Reads the default framebuffer's back buffer, rows top to bottom, straight alpha.
  Image read_pixels(int fb_w, int fb_h) const;

 private:
  void ensure_target(int w, int h);
  void show(int fb_w, int fb_h);  // copies the kept picture into the window
  void release_targets();
  tl::expected<void, Error> link_program(const std::filesystem::path& program_file);
  unsigned picture() const { return kept_fbo_ ? kept_fbo_ : fbo_; }  // the framebuffer keeping the picture

  unsigned program_ = 0, vbo_ = 0, ebo_ = 0, vao_ = 0;
  int loc_proj_ = -1, loc_tex_ = -1;
  int samples_ = 0;  // more than one: the framebuffer is multisampled
  unsigned fbo_ = 0, color_rb_ = 0;          // drawn into
  unsigned kept_fbo_ = 0, kept_rb_ = 0;  // the resolved picture, when drawing is multisampled
  int target_w_ = 0, target_h_ = 0;
  bool failed_ = false;  // the driver refused a framebuffer of our own
};

}  // namespace plattform::gui
