#include "plattform/gui/items.h"

#include <imgui/imgui_internal.h>

#include <algorithm>
#include <map>
#include <utility>

namespace plattform::gui {

bool is_active(ImGuiID id) { return id != 0 && ImGui::GetActiveID() == id; }

bool none_active() { return ImGui::GetActiveID() == 0; }

void clear_active() { ImGui::ClearActiveID(); }

ImGuiID last_item_id() { return ImGui::GetItemID(); }

bool was_active_last_frame(ImGuiID id) { return id != 0 && GImGui->ActiveIdPreviousFrame == id; }

ImGuiID nav_focus_id() { return ImGui::GetFocusID(); }

namespace {

// What each window (toolkit context) noted: its keyboard focus, a wish for the next frame and
// the kit's own text field holding the keyboard.
struct WindowNotes {
  bool unfocused = false;
  bool keep_drawing = false;
  ImGuiID text_field = 0;
};
std::map<const ImGuiContext*, WindowNotes>& notes() {
  static auto* m = new std::map<const ImGuiContext*, WindowNotes>();
  return *m;
}

}  // namespace

ImGuiID active_text_field() {
  const ImGuiID id = ImGui::GetActiveID();
  if (id == 0) return 0;
  if (ImGui::GetInputTextState(id) != nullptr) return id;
  const auto it = notes().find(GImGui);
  return it != notes().end() && it->second.text_field == id ? id : 0;
}

void take_text_keyboard(ImGuiID id) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  ImGui::SetActiveID(id, window);
  ImGui::SetFocusID(id, window);
  ImGui::FocusWindow(window);
  notes()[GImGui].text_field = id;
}

void hold_text_keyboard(ImGuiID id) {
  ImGuiContext& g = *GImGui;
  if (g.ActiveId != id) return;
  ImGui::KeepAliveID(id);
  notes()[GImGui].text_field = id;
  g.WantTextInputNextFrame = 1;
  // Other items answer the pointer while its button is up, as beside the toolkit's own fields.
  g.ActiveIdAllowOverlap = !g.IO.MouseDown[0];
  g.ActiveIdUsingNavDirMask = ~0u;
  g.ActiveIdUsingNavInputMask |= 1u << ImGuiNavInput_Cancel;
  g.ActiveIdUsingKeyInputMask |= (ImU64{1} << ImGuiKey_Tab) | (ImU64{1} << ImGuiKey_Escape);
}

bool drawing_disabled() { return (GImGui->CurrentItemFlags & ImGuiItemFlags_Disabled) != 0; }

bool press_button(const char* id, ImVec2 size) {
  return ImGui::InvisibleButton(id, size, static_cast<ImGuiButtonFlags>(ImGuiButtonFlags_PressedOnClick));
}

bool press_text_button(const char* label, ImVec2 size) {
  return ImGui::ButtonEx(label, size, static_cast<ImGuiButtonFlags>(ImGuiButtonFlags_PressedOnClick));
}

bool dragged_past_threshold(ImGuiMouseButton button) { return ImGui::IsMouseDragPastThreshold(button); }

std::optional<std::string_view> edited_text(ImGuiID id) {
  if (!is_active(id)) return std::nullopt;
  const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  if (state == nullptr) return std::nullopt;
  return std::string_view(state->TextA.Data != nullptr ? state->TextA.Data : "");
}

bool replace_field_text(ImGuiID id, std::string_view text) {
  ImGuiContext& g = *GImGui;
  ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  if (id == 0 || state == nullptr || g.CurrentWindow == nullptr) return false;
  if (g.ActiveId != id) {
    ImGuiWindow* window = g.CurrentWindow;
    ImGui::SetActiveID(id, window);
    ImGui::SetFocusID(id, window);
    ImGui::FocusWindow(window);
  }
  ImGui::NavMoveRequestCancel();  // a Tab moving on
  const int n = static_cast<int>(text.size());
  state->TextW.resize(n + 1);
  state->CurLenW = ImTextStrFromUtf8(state->TextW.Data, state->TextW.Size, text.data(), text.data() + n);
  state->TextA.resize(n + 1);
  std::copy(text.begin(), text.end(), state->TextA.Data);
  state->TextA[n] = 0;
  state->CurLenA = n;
  state->TextAIsValid = true;
  state->InitialTextA = state->TextA;  // Escape goes back to this text, not to the replaced one
  state->Stb.cursor = state->Stb.select_start = state->Stb.select_end = state->CurLenW;
  state->Stb.has_preferred_x = 0;
  // The undo steps point into the replaced text.
  state->Stb.undostate.undo_point = 0;
  state->Stb.undostate.undo_char_point = 0;
  state->Stb.undostate.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
  state->Stb.undostate.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
  state->ScrollX = 0;
  state->CursorAnimReset();
  return true;
}

ImGuiID plain_id(std::string_view name) { return ImHashStr(name.data(), name.size()); }

bool popup_open(ImGuiID id) { return ImGui::IsPopupOpen(id, ImGuiPopupFlags_None); }

bool begin_popup(ImGuiID id, ImGuiWindowFlags flags) { return ImGui::BeginPopupEx(id, flags); }

void toggle_popup(ImGuiID id) {
  ImGuiContext& g = *GImGui;
  if (popup_open(id)) {
    for (int i = 0; i < g.OpenPopupStack.Size; ++i)
      if (g.OpenPopupStack[i].PopupId == id) {
        ImGui::ClosePopupToLevel(i, true);
        return;
      }
  }
  ImGui::OpenPopupEx(id, ImGuiPopupFlags_None);
}

float hovered_seconds(ImGuiID id) {
  const ImGuiContext& g = *GImGui;
  return id != 0 && g.HoveredId == id ? g.HoveredIdTimer : 0.0f;
}

bool topmost_modal() { return ImGui::GetTopMostPopupModal() == ImGui::GetCurrentWindow(); }

bool any_popup_open() { return GImGui->OpenPopupStack.Size > 0; }

void close_all_popups() {
  if (any_popup_open()) ImGui::ClosePopupToLevel(0, true);
}

bool close_top_menu_on_escape() {
  ImGuiContext& g = *GImGui;
  const int escape = ImGui::GetKeyIndex(ImGuiKey_Escape);
  if (g.OpenPopupStack.Size == 0 || !ImGui::IsKeyPressed(escape, false)) return false;
  const ImGuiWindow* top = g.OpenPopupStack.back().Window;
  if (top != nullptr && (top->Flags & ImGuiWindowFlags_Modal) != 0) return false;
  ImGui::ClosePopupToLevel(g.OpenPopupStack.Size - 1, true);
  g.IO.KeysDown[escape] = false;
  g.IO.KeysDownDuration[escape] = -1;
  return true;
}

bool in_popup_window() {
  const ImGuiWindow* w = GImGui->CurrentWindow;
  return w != nullptr && (w->Flags & ImGuiWindowFlags_Popup) != 0;
}

void bring_window_to_front() { ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow()); }

void set_ime_pos(ImVec2 pos) { GImGui->PlatformImePos = pos; }

bool in_modal_window() {
  const ImGuiWindow* w = GImGui->CurrentWindow;
  return w != nullptr && (w->Flags & ImGuiWindowFlags_Modal) != 0;
}

bool window_focused() {
  const auto it = notes().find(GImGui);
  return it == notes().end() || !it->second.unfocused;
}

void note_window_focus(bool focused) { notes()[GImGui].unfocused = !focused; }

void keep_drawing() { notes()[GImGui].keep_drawing = true; }

bool take_keep_drawing() {
  const auto it = notes().find(GImGui);
  return it != notes().end() && std::exchange(it->second.keep_drawing, false);
}

ContentExtent content_extent() {
  const ImGuiWindow* w = ImGui::GetCurrentWindow();
  return {{w->DC.CursorMaxPos.x - w->DC.CursorStartPos.x, w->DC.CursorMaxPos.y - w->DC.CursorStartPos.y}, w->ContentSize};
}

void reach_content_x(float x) {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  w->DC.CursorMaxPos.x = std::max(w->DC.CursorMaxPos.x, x);
}

void hide_next_frame() {
  ImGuiWindow* w = ImGui::GetCurrentWindow();
  // The next Begin counts the value down before it looks: 2 hides exactly the next frame.
  w->HiddenFramesCannotSkipItems = std::max<ImS8>(w->HiddenFramesCannotSkipItems, 2);
}

void reserve_top_band(const char* id, float height) {
  constexpr ImGuiWindowFlags room = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                    ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ImGui::BeginViewportSideBar(id, ImGui::GetMainViewport(), ImGuiDir_Up, height, room);
  ImGui::End();
}

void begin_replacing_tooltip() { ImGui::BeginTooltipEx(ImGuiTooltipFlags_OverridePreviousTooltip, ImGuiWindowFlags_None); }

}  // namespace plattform::gui
