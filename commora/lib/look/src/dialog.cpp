#include "look/dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "look/items.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"

namespace look {

namespace {

constexpr int FRAME_COLOURS = 4;

ImVec4 colour4(Color c) { return ImGui::ColorConvertU32ToFloat4(c.to_im()); }

// The number of style values pushed.
int push_measures(const Measures& m) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, m.dialog_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_PopupRounding, m.dialog_rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, m.dialog_padding);
  if (!m.dialog_border) return 3;
  ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, *m.dialog_border);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, *m.dialog_border);
  return 5;
}

// What each open frame pushed onto the toolkit's style: its colours, and its measures while
// they hold inside it.
struct Pushed {
  int colours = 0, vars = 0;
  bool alpha = false;  // the content's opacity while it fades in
};
std::vector<Pushed>& frames() {
  static std::vector<Pushed> open;
  return open;
}

}  // namespace

namespace {

// How far the dialog `id` has faded in, 0 to 1, eased; it starts again when the dialog opens.
float appeared(const char* id, bool opening, float seconds) {
  if (seconds <= 0) return 1;
  ImGuiStorage* s = ImGui::GetStateStorage();
  const ImGuiID key = ImGui::GetID(id) + 1;
  const float t = opening ? 0.0f : std::min(1.0f, s->GetFloat(key, 1) + ImGui::GetIO().DeltaTime / seconds);
  s->SetFloat(key, t);
  if (t < 1) plattform::gui::keep_drawing();
  return ease_out(t);
}

}  // namespace

bool begin_dialog(const char* id, const DialogFrame& f) {
  const bool opening = !ImGui::IsPopupOpen(id);
  if (opening) ImGui::OpenPopup(id);
  const float a = appeared(id, opening, f.appear);
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({d.x / 2, d.y / 2}, ImGuiCond_Always, {0.5f, 0.5f});
  if (f.width > 0) ImGui::SetNextWindowContentSize({f.width, 0});
  const std::optional<Color> box = f.box ? f.box : (f.colours != nullptr ? std::optional(f.colours->panel) : std::nullopt);
  int colours = 0;
  if (f.colours != nullptr) {
    // The border fades twice, so that it comes up after the fill.
    ImGui::PushStyleColor(ImGuiCol_PopupBg, fade(*box, a).to_im());
    ImGui::PushStyleColor(ImGuiCol_Border, fade(fade(f.colours->line, a), a).to_im());
    ImGui::PushStyleColor(ImGuiCol_Text, colour4(f.colours->text));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, colour4(f.colours->surface));
    colours = FRAME_COLOURS;
  } else if (f.box) {
    ImGui::PushStyleColor(ImGuiCol_PopupBg, fade(*box, a).to_im());
    colours = 1;
  }
  const int vars = push_measures(f.measures);
  const bool shown = ImGui::BeginPopupModal(
      id, nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove);
  if (shown && f.measures.dialog_shadow) {
    // Under the box: the shadow, then the box's fill and border once more over it.
    const Measures::Shadow& sh = *f.measures.dialog_shadow;
    const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    const plattform::gui::Rect r{at, {at.x + size.x, at.y + size.y}};
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->PushClipRectFullScreen();
    plattform::gui::Painter(dl).shadow(r, f.measures.dialog_rounding, sh.blur, fade(fade(sh.colour, a), a), sh.offset);
    // The window's own clip leaves out its margins: the box is painted again whole.
    dl->AddRectFilled(r.min, r.max, ImGui::GetColorU32(ImGuiCol_PopupBg), f.measures.dialog_rounding);
    if (f.measures.dialog_border && *f.measures.dialog_border > 0)
      dl->AddRect(r.min, r.max, ImGui::GetColorU32(ImGuiCol_Border), f.measures.dialog_rounding, 0, *f.measures.dialog_border);
    dl->PopClipRect();
  }
  const bool fading = shown && a < 1;
  if (fading) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * a);
  if (!f.measures_inside) ImGui::PopStyleVar(vars);
  frames().push_back({colours, f.measures_inside ? vars : 0, fading});
  return shown;
}

void end_dialog(bool shown, bool close) {
  const Pushed p = frames().back();
  frames().pop_back();
  // The fade was pushed inside the dialog's window and goes before it ends.
  if (p.alpha) ImGui::PopStyleVar();
  if (shown) {
    if (close) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  ImGui::PopStyleVar(p.vars);
  ImGui::PopStyleColor(p.colours);
}

void dialog_title(const Palette& l, std::string_view text, float width) {
  // Bold by drawing the text twice half a point apart: the window has one interface face.
  const std::string s(text);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::PushStyleColor(ImGuiCol_Text, colour4(l.text));
  ImGui::TextUnformatted(s.c_str());
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
  ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 0.6f, at.y}, l.text.to_im(), s.c_str(),
                                      nullptr, width);
}

void dialog_note(const Palette& l, std::string_view text, float width) {
  const std::string s(text);
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  ImGui::PushStyleColor(ImGuiCol_Text, colour4(l.muted));
  ImGui::TextUnformatted(s.c_str());
  ImGui::PopStyleColor();
  ImGui::PopTextWrapPos();
}

void modal_title(const Palette& l, std::string_view text, const Measures& m) {
  const Face f = face(l.faces, &TypeFaces::extrabold, m.title_size > 0 ? m.title_size : ImGui::GetFontSize());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 e = text_size(f, text);
  text_at(ImGui::GetWindowDrawList(), f, at, ImGui::GetColorU32(l.text.to_im()), text);
  ImGui::Dummy(e);
  note_item("title", {at, {at.x + e.x, at.y + e.y}});
}

void dialog_gap(float points) { ImGui::Dummy({0, std::max(0.0f, points - ImGui::GetStyle().ItemSpacing.y)}); }

bool dialog_backdrop_clicked() {
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left)) return false;
  // The click that opened the dialog, in the frame it opened, is not one on its backdrop; nor is
  // the second click of a double click whose first one opened it.
  if (ImGui::IsWindowAppearing() || ImGui::GetIO().MouseClickedCount[ImGuiMouseButton_Left] >= 2) return false;
  // A popup open at this level lies over the dialog; the click is its own.
  if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return false;
  const ImVec2 at = ImGui::GetWindowPos();
  const ImVec2 size = ImGui::GetWindowSize();
  return !ImGui::IsMouseHoveringRect(at, {at.x + size.x, at.y + size.y}, false);
}

bool dialog_close_asked() {
  if (dialog_backdrop_clicked()) return true;
  const int escape = ImGui::GetKeyIndex(ImGuiKey_Escape);
  if (!ImGui::IsKeyPressed(escape, false) || !plattform::gui::topmost_modal()) return false;
  // A list or menu open inside the dialog takes its own Escape.
  if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId)) return false;
  ImGuiIO& io = ImGui::GetIO();
  io.KeysDown[escape] = false;
  io.KeysDownDuration[escape] = -1;
  return true;
}

DialogKeys dialog_keys() {
  DialogKeys k;
  if (plattform::gui::in_modal_window() && !plattform::gui::topmost_modal()) return k;
  k.enter = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
            ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
  k.escape = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
  return k;
}

Response dialog_button(const Palette& l, std::string_view label, bool primary, bool enabled) {
  ImGui::BeginDisabled(!enabled);
  Response r = button(l, label, primary);
  ImGui::EndDisabled();
  // The button paints in full colour; a disabled one is veiled.
  if (!enabled) {
    ImGui::GetWindowDrawList()->AddRectFilled(r.rect.min, r.rect.max, to_im(l.panel, 140), 6);
    r.clicked = false;
  }
  return r;
}

std::optional<std::size_t> chosen_button(const std::vector<DialogButton>& buttons, const std::vector<bool>& clicked,
                                         DialogKeys keys) {
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].primary && buttons[i].enabled && (keys.enter || (i < clicked.size() && clicked[i]))) chosen = i;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (!buttons[i].primary && i < clicked.size() && clicked[i] && buttons[i].enabled) chosen = i;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].cancel && (keys.escape || (i < clicked.size() && clicked[i]))) chosen = i;
  return chosen;
}

ButtonRow button_row(const Palette& l, float width, const std::vector<DialogButton>& buttons, bool keys, const Measures& m) {
  ButtonRow row;
  const float y = ImGui::GetCursorPosY();
  float x = ImGui::GetCursorPosX() + width;
  std::vector<bool> clicked;
  for (const DialogButton& b : buttons) {
    x -= button_size(text_width(b.label, 13, false)).x;
    ImGui::SetCursorPos({x, y});
    row.buttons.push_back(dialog_button(l, b.label, b.primary, b.enabled));
    clicked.push_back(row.buttons.back().clicked);
    x -= m.button_gap;
  }
  row.chosen = chosen_button(buttons, clicked, keys ? dialog_keys() : DialogKeys{});
  return row;
}

}  // namespace look
