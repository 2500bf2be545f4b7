// Reads the toolkit's own records of the last frame; the only window-test view of them.
#include "plattform/gui/inspect.h"

#include <imgui/imgui_internal.h>

namespace plattform::gui {

namespace {
Rect box(const ImGuiWindow& w) { return {{w.Pos.x, w.Pos.y}, {w.Pos.x + w.Size.x, w.Pos.y + w.Size.y}}; }
WindowNow now(const ImGuiWindow& w) {
  return WindowNow{box(w), !w.Hidden, {w.WindowPadding.x, w.WindowPadding.y}, w.WindowBorderSize, w.WindowRounding};
}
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
  return now(*w);
}

std::optional<WindowNow> current_window() {
  if (ImGui::GetCurrentContext() == nullptr || ImGui::GetCurrentWindowRead() == nullptr) return std::nullopt;
  return now(*ImGui::GetCurrentWindowRead());
}

int open_popups() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  return g == nullptr ? 0 : g->OpenPopupStack.Size;
}

std::optional<WindowNow> open_popup(int level) {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr || level < 0 || level >= g->OpenPopupStack.Size || g->OpenPopupStack[level].Window == nullptr)
    return std::nullopt;
  return now(*g->OpenPopupStack[level].Window);
}

std::optional<Rect> top_popup() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr || g->OpenPopupStack.empty() || g->OpenPopupStack.back().Window == nullptr) return std::nullopt;
  return box(*g->OpenPopupStack.back().Window);
}

void start_text_log() { ImGui::LogToBuffer(); }

std::string end_text_log() {
  std::string text = GImGui != nullptr ? std::string(GImGui->LogBuffer.c_str()) : std::string();
  ImGui::LogFinish();
  return text;
}

void drop_active_item() { ImGui::ClearActiveID(); }

std::optional<DrawBuffers> draw_buffers(std::string_view part) {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr) return std::nullopt;
  for (const ImGuiWindow* w : g->Windows)
    if (std::string_view(w->Name).find(part) != std::string_view::npos)
      return DrawBuffers{w->DrawList->VtxBuffer.Capacity, w->DrawList->IdxBuffer.Capacity};
  return std::nullopt;
}

}  // namespace plattform::gui
