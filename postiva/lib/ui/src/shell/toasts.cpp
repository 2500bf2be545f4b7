// The toast stack: a window of its own drawn above every other window of the frame, so that
// the clicks on its links are its own, whichever window under it was clicked last.
#include "postiva/ui/shell/toasts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui/imgui.h>

#include "look/items.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/shell/faces.h"
#include "postiva/ui/text.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::shell {

namespace {

using plattform::gui::Color;
using text::t;

constexpr Color LINK = Color::rgb(0xf2, 0xd2, 0x98);
constexpr float WIDTH = 380, INNER = 348;
constexpr float SLIDE = 14;  // the stack rises this far as it appears
constexpr float BESIDE = 16;      // the gap to an editor beside or below the stack
constexpr float ROOM_ABOVE = 160;  // what the list above an editor keeps at least
// From an editor's bottom edge to above its send row (the card's margin, its padding, the row
// and the line over it) with the gap, plus the stack's slide.
constexpr float SEND_ROW = 14 + 16 + 52 + BESIDE + SLIDE;

// One toast: a dark (or red) frame with its label and links right-aligned; the frame is
// drawn behind once the height is known.
template <class Links>
void frame(std::string_view label, bool wrap, bool alert, Links&& links) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  dl->ChannelsSplit(2);
  dl->ChannelsSetCurrent(1);
  const float size = 13.5f;
  ImFont* f = theme::face(theme::Cut::regular, size);
  // Room for the links at the right end.
  float links_width = links(false, ImVec2{0, 0}, 0.0f);
  const float room = INNER - links_width - (links_width > 0 ? 10 : 0);
  const ImVec2 ts = f->CalcTextSizeA(size, 1e9f, wrap ? room : 0, label.data(), label.data() + label.size());
  const float h = std::max(ts.y, 17.0f);
  plattform::gui::want_glyphs(label);
  dl->AddText(f, size, {at.x + 16, at.y + 11}, WHITE.to_im(), label.data(), label.data() + label.size(), wrap ? room : 0);
  links(true, ImVec2{at.x + 16 + INNER, at.y + 11 + h / 2}, 0.0f);
  dl->ChannelsSetCurrent(0);
  plattform::gui::Painter painter(dl);
  const plattform::gui::Rect box{{at.x, at.y}, {at.x + WIDTH, at.y + h + 22}};
  // The shadow reaches past the stack's own window, which fits the toasts alone: it is clipped
  // by the program's window only.
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  dl->PushClipRect(vp->Pos, {vp->Pos.x + vp->Size.x, vp->Pos.y + vp->Size.y}, false);
  painter.shadow(box, 12, 30, theme::POPUP_SHADOW.colour, {0, 10}, 0);
  dl->PopClipRect();
  painter.rect_filled(box, alert ? theme::DANGER : theme::INK, 12);
  dl->ChannelsMerge();
  ImGui::SetCursorScreenPos({at.x, at.y + h + 22});
  ImGui::Dummy({WIDTH, 6});
}

// Measures (`draw` false) or draws a link whose right end is at `right`, vertically centred.
// While the stack slides in, a press up to `reach` points below the link counts too: that is
// where the link was drawn in the frames before, where the pointer went to it.
float link(bool draw, ImVec2 right_centre, std::string_view key, std::string_view text, bool& clicked, float reach) {
  const ImVec2 ts = text_size(theme::Cut::bold, 13, text);
  const float w = ts.x + 8, h = ts.y + 4;
  if (!draw) return w;
  ImGui::SetCursorScreenPos({right_centre.x - w, right_centre.y - h / 2});
  const look::Response r = toast_link(key, text);
  const bool below = reach > 0 && look::area_response({{r.rect.min.x, r.rect.max.y}, {r.rect.max.x, r.rect.max.y + reach}}).pressed;
  clicked = r.clicked || below || clicked;
  return w;
}

}  // namespace

std::uint64_t seconds_left(std::uint32_t undo_send, double queued, double now) {
  const double left = std::ceil(static_cast<double>(undo_send) - (now - queued));
  return left > 0 ? static_cast<std::uint64_t>(left) : 0;
}

look::Response toast_link(std::string_view key, std::string_view text) {
  const ImVec2 ts = text_size(theme::Cut::bold, 13, text);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::PushID(key.data(), key.data() + key.size());
  // The press counts: the stack slides in and shifts as toasts come and go, and a link that
  // moved from under the pointer before the release would lose the click.
  const bool pressed = plattform::gui::press_button("##link", {ts.x + 8, ts.y + 4});
  look::Response r = look::last_response();
  r.clicked = pressed;
  r.rect = {{at.x, at.y}, {at.x + ts.x + 8, at.y + ts.y + 4}};
  ImGui::PopID();
  look::note_item(key, r.rect);
  if (ImGui::IsItemVisible())
    text_at(ImGui::GetWindowDrawList(), theme::Cut::bold, 13, {at.x + 4, at.y + 2}, r.hovered ? WHITE : LINK, text);
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  return r;
}

plattform::gui::Vec2 toast_anchor(plattform::gui::Rect content, std::optional<plattform::gui::Rect> editor) {
  const float bottom = content.max.y - 28;
  if (!editor) return {(content.min.x + content.max.x) / 2, bottom};
  // The list beside an editor on the right.
  if (editor->min.x - content.min.x >= WIDTH + 2 * BESIDE) return {(content.min.x + editor->min.x) / 2, bottom};
  // The list above an editor at the bottom.
  if (editor->min.y - content.min.y >= ROOM_ABOVE) return {(content.min.x + content.max.x) / 2, editor->min.y - BESIDE};
  // An editor filling the page: above its send row, where only the text lies.
  return {(editor->min.x + editor->max.x) / 2, editor->max.y - SEND_ROW};
}

void toasts(MailApp& app, plattform::gui::Context& ctx, plattform::gui::Rect content,
            std::optional<plattform::gui::Rect> editor) {
  if (app.toasts.empty() && app.outgoing.empty()) return;
  const Lang l = app.prefs.lang;
  const float appear = std::clamp(motion::appear(ctx, ImGui::GetID("toasts-in"), 0.22f), 0.0f, 1.0f);
  const plattform::gui::Vec2 anchor = toast_anchor(content, editor);
  ImGui::SetNextWindowPos({anchor.x - WIDTH / 2, anchor.y + (1 - appear) * SLIDE}, ImGuiCond_Always, {0, 1});
  ImGui::SetNextWindowBgAlpha(0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, appear);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  ToastsAsked asked;
  // Not the toolkit's tooltip layer: that draws on top but leaves the pointer to the window
  // under it that was brought forward last (an editor, a reminder card), so a click on
  // "Rückgängig" could land there.
  const bool shown = ImGui::Begin("##toasts", nullptr, flags);
  plattform::gui::bring_window_to_front();
  if (shown) {
    const look::ItemScope scope("toasts");
    plattform::gui::Painter painter(ImGui::GetWindowDrawList());
    painter.push_opacity(appear);
    const double now = ctx.time();
    const std::string_view undo = t(l, "Rückgängig", "Undo");
    const float reach = appear < 1 ? SLIDE * appear : 0;
    for (std::size_t i = 0; i < app.outgoing.size(); ++i) {
      const std::string label = std::string(t(l, "E-Mail wird gesendet", "Sending mail")) + " (" +
                                std::to_string(seconds_left(app.prefs.undo_send, app.outgoing[i].queued, now)) + " s)";
      bool clicked = false;
      const std::string key = "take-back/" + std::to_string(i);
      frame(label, false, false, [&](bool draw, ImVec2 right, float) { return link(draw, right, key, undo, clicked, reach); });
      if (clicked) asked.take_back = i;
    }
    for (std::size_t n = app.toasts.size(); n-- > 0;) {
      const Toast& toast = app.toasts[n];
      bool undone = false, dismissed = false;
      const std::string undo_key = "undo/" + std::to_string(n), ok_key = "ok/" + std::to_string(n);
      frame(app.toast_words(toast), true, toast.alert, [&](bool draw, ImVec2 right, float) {
        float w = 0;
        if (toast.undo) w += link(draw, {right.x - w, right.y}, undo_key, undo, undone, reach);
        if (toast.alert) w += link(draw, {right.x - w, right.y}, ok_key, "OK", dismissed, reach);
        return w;
      });
      if (undone) asked.undo = n;
      if (dismissed) asked.dismiss = n;
    }
    painter.pop_opacity();
  }
  ImGui::End();
  ImGui::PopStyleVar(4);
  if (asked.take_back) app.take_back(*asked.take_back);
  // Undo and dismiss both remove a toast: the later index goes first, so the other stays valid.
  if (asked.undo && asked.dismiss && *asked.dismiss > *asked.undo) {
    app.dismiss(*asked.dismiss);
    app.undo(*asked.undo);
  } else {
    if (asked.undo) app.undo(*asked.undo);
    if (asked.dismiss) app.dismiss(*asked.dismiss);
  }
}

}  // namespace postiva::ui::shell
