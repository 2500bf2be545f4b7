// Letting go of the keyboard inside the toolkit's own state.
#include "plattform/gui/keyboard.h"

#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include "plattform/gui/items.h"

namespace plattform::gui {

void release_keyboard() {
  ImGuiContext* g = ImGui::GetCurrentContext();
  if (g == nullptr) return;
  if (g->ActiveId != 0 && (g->InputTextState.ID == g->ActiveId || active_text_field() == g->ActiveId)) ImGui::ClearActiveID();
  // A field active in this frame (one that Return just let go of, too) asked to keep text
  // input for the next frame; while no other item holds the keyboard, nothing does.
  if (g->ActiveId == 0) g->WantTextInputNextFrame = -1;
}

bool typing_a_number() {
  const ImGuiContext* g = ImGui::GetCurrentContext();
  return g && g->TempInputId != 0 && g->ActiveId == g->TempInputId;
}

}  // namespace plattform::gui
