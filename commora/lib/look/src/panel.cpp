#include "look/panel.h"

#include <algorithm>

#include "look/widgets.h"

namespace look {

bool begin_panel(const char* id, ImVec2 min, ImVec2 size, Color fill, ImVec2 padding) {
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(size);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                                 ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, padding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, fill.to_im());
  return ImGui::Begin(id, nullptr, flags);
}

void end_panel() {
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
}

namespace {
constexpr float SIDEWAYS_STEP = 60;  // points a strip moves for a step of the plain wheel
}  // namespace

bool begin_sideways(const char* id, ImVec2 size) {
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 6);
  const bool open =
      ImGui::BeginChild(id, size, false, ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBackground);
  if (open) {
    const ImGuiIO& io = ImGui::GetIO();
    if (io.MouseWheel != 0 && !io.KeyShift && !io.KeyCtrl && ImGui::GetScrollMaxX() > 0 &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem | ImGuiHoveredFlags_ChildWindows))
      ImGui::SetScrollX(std::clamp(ImGui::GetScrollX() - io.MouseWheel * SIDEWAYS_STEP, 0.0f, ImGui::GetScrollMaxX()));
  }
  return open;
}

void end_sideways() {
  ImGui::EndChild();
  ImGui::PopStyleVar();
}

float edge_grip(const char* id, float x, float top, float bottom) {
  // The grip lies across the edge, outside the clip of either side's content.
  ImGui::PushClipRect({x - 3, top}, {x + 3, bottom}, false);
  ImGui::SetCursorScreenPos({x - 3, top});
  ImGui::InvisibleButton(id, {6, std::max(1.0f, bottom - top)});
  ImGui::PopClipRect();
  const Response r = last_response();
  if (r.hovered || r.active) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeEW);
  return r.drag_delta.x;
}

float edge_grip_across(const char* id, float y, float left, float right) {
  ImGui::PushClipRect({left, y - 3}, {right, y + 3}, false);
  ImGui::SetCursorScreenPos({left, y - 3});
  ImGui::InvisibleButton(id, {std::max(1.0f, right - left), 6});
  ImGui::PopClipRect();
  const Response r = last_response();
  if (r.hovered || r.active) ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNS);
  return r.drag_delta.y;
}

float dragged_width(float width, float dx, bool right_edge, float min, float max) {
  const float w = right_edge ? width - dx : width + dx;
  return std::clamp(w, min, std::max(min, max));
}

float dragged_height(float height, float dy, bool bottom_edge, float min, float max) {
  return dragged_width(height, dy, bottom_edge, min, max);
}

}  // namespace look
