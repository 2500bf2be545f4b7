// Reads the toolkit's own records of the last frame; the only window-test view of them.
#include "plattform/gui/inspect.h"

#include <imgui/imgui_internal.h>

namespace plattform::gui {

namespace {
Rect box(const ImGuiWindow& w) { return {{w.Pos.x, w.Pos.y}, {w.Pos.x + w.Size.x, w.Pos.y + w.Size.y}}; }
}  // namespace

std::optional<Rect> drawn_window(const char* name) {
  if (ImGui::GetCurrentContext() == nullptr) return std::nullopt;
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (w == nullptr || !w->WasActive) return std::nullopt;
  return box(*w);
}

std::optional<WindowNow> window_in_frame(const char* name) {
  if (ImGui::GetCurrentContext() == nullptr) return std::nullopt;
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (w == nullptr || !w->Active) return std::nullopt;
  return WindowNow{box(*w), !w->Hidden, {w->WindowPadding.x, w->WindowPadding.y}};
}

std::optional<Rect> top_popup() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr || g->OpenPopupStack.empty() || g->OpenPopupStack.back().Window == nullptr) return std::nullopt;
  return box(*g->OpenPopupStack.back().Window);
}

unsigned hovered_item() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  return g == nullptr ? 0u : g->HoveredId;
}

}  // namespace plattform::gui
