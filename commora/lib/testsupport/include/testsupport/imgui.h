// A toolkit context without a window, for tests that draw widgets or feed input by hand:
// no settings file, a display size, and optionally the default font with its atlas built.
#pragma once

#include <imgui/imgui.h>

namespace testsupport {

struct HeadlessSetup {
  ImVec2 display{800, 600};
  bool default_font = false;  // adds the toolkit's default font before the atlas is built
  bool build_atlas = true;    // builds the font atlas, which NewFrame needs
  bool large_meshes = false;  // draw lists past 65,536 vertices, as a renderer with offsets takes
};

// Current for its life; the context that was current before is current again afterwards.
class HeadlessImGui {
 public:
  explicit HeadlessImGui(HeadlessSetup setup = {});
  ~HeadlessImGui();
  HeadlessImGui(const HeadlessImGui&) = delete;
  HeadlessImGui& operator=(const HeadlessImGui&) = delete;

  ImGuiContext* context() const { return context_; }

 private:
  ImGuiContext* previous_;
  ImGuiContext* context_;
};

}  // namespace testsupport
