// A fixed part of a window: a borderless toolkit window at a given place and size, filled with
// one colour, that the chrome's bands, side panels and the central area are drawn in.
#pragma once

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"

namespace look {

// Draws `draw` inside a panel at `min` of `size` in `fill`; the content starts at the top left.
template <class Draw>
void panel(const char* id, ImVec2 min, ImVec2 size, Color fill, Draw&& draw) {
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(size);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                 ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, fill.to_im());
  if (ImGui::Begin(id, nullptr, flags)) draw();
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

// A grip on a side panel's edge at `x`, from `top` to `bottom`: the pointer's horizontal travel
// while it drags the grip, else 0.
float edge_grip(const char* id, float x, float top, float bottom);

// A side panel's width after dragging its edge by `dx` (a panel at the right edge grows when
// dragged left), held between `min` and `max`.
float dragged_width(float width, float dx, bool right_edge, float min, float max);

}  // namespace look
