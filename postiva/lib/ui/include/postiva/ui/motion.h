// Entrances that fade or slide an element in when it first shows: a factor from 0 to 1 rising
// with a cubic ease-out, remembered per element identity, asking for frames only while it runs.
#pragma once

#include <cstdint>
#include <optional>

#include <imgui/imgui.h>

#include "plattform/gui/context.h"

namespace postiva::ui::motion {

// 1 − (1 − p)³ of p clamped to [0, 1]; also the ease of row highlights.
float ease_out(float p) noexcept;

// When an element's entrance began and the last frame it was drawn in.
struct Entrance {
  double start = 0;         // seconds, the toolkit's clock (ImGui::GetTime)
  std::uint64_t frame = 0;  // the viewport's frame count
};

// One frame of an entrance: what to keep, the eased factor, and whether it still runs.
struct Step {
  Entrance kept;
  float factor = 0;
  bool running = false;
};

// The entrance restarts when the element was not drawn in this frame or the one before; a
// duration of 0 or below counts as 0.01 s. A (re)started entrance counts from `since` when that
// lies before `now` (what it shows was asked for earlier), else from `now`.
Step step(std::optional<Entrance> stored, double now, std::uint64_t frame, float duration,
          std::optional<double> since = std::nullopt) noexcept;

// The factor of element `id` in this frame, kept in the toolkit's store of the current window
// under the id salted with "appear"; asks for the next frame while the entrance runs.
float appear(plattform::gui::Context& ctx, ImGuiID id, float duration, std::optional<double> since = std::nullopt);

// The same without a frame loop: the clock and frame given, `repaint` set when a frame is due.
float appear_at(ImGuiID id, float duration, double now, std::uint64_t frame, bool& repaint,
                std::optional<double> since = std::nullopt);

}  // namespace postiva::ui::motion
