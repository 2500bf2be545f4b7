// The reading pane: the editor, the empty face, or the open thread with its header, notice,
// message column and reply row; the requests are applied once the drawing is done.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "look/marks.h"
#include "plattform/gui/painter.h"
#include "reading/sections.h"
#include "postiva/engine/recur.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/reading/reading.h"
#include "postiva/ui/reading/rules.h"
#include "postiva/ui/text.h"

namespace postiva::ui::reading {

namespace gui = plattform::gui;
using draw::Pen;
using text::t;

namespace {

constexpr Color EMPTY_ICON = Color::rgb(0xd5, 0xcd, 0xbb);

float snap(float v) { return std::round(v * 32) / 32; }

look::Palette palette_of(const Ui& ui) {
  look::Palette p = theme::palette();
  p.faces = {ui.fonts.get(Cut::regular, 14), ui.fonts.get(Cut::semibold, 13.5f), ui.fonts.get(Cut::bold, 12.5f),
             ui.fonts.get(Cut::extrabold, 17)};
  return p;
}

void empty_face(MailApp& app, const Ui& ui) {
  const ImVec2 at = ImGui::GetCursorScreenPos(), room = ImGui::GetContentRegionAvail();
  const gui::Rect r{{snap(at.x), snap(at.y)}, {snap(at.x + room.x), snap(at.y + room.y)}};
  const float cx = (r.min.x + r.max.x) / 2, cy = (r.min.y + r.max.y) / 2;
  gui::Painter p(ImGui::GetWindowDrawList());
  ui::paint(Icon::Mail, p, {{cx - 21, cy - 26 - 21}, {cx + 21, cy - 26 + 21}}, EMPTY_ICON);
  const plattform::Lang l = app.prefs.lang;
  const std::string prompt =
      app.selected.size() >= 2
          ? text::count(l, app.selected.size(), "Unterhaltungen ausgewählt", "conversations selected")
          : std::string(t(l, "Wählen Sie eine Unterhaltung aus, um sie zu lesen.", "Select a conversation to read it."));
  ImFont* f = draw::font(ui, Cut::regular, 14.5f);
  const ImVec2 size = f->CalcTextSizeA(14.5f, 1e9f, 0, prompt.c_str());
  ImGui::GetWindowDrawList()->AddText(f, 14.5f, {cx - size.x / 2, cy + 18 - size.y / 2}, draw::im(theme::SECONDARY),
                                      prompt.c_str());
  look::note_item("empty", r);
}

void reply_row(Pen& pen, const Shown& last) {
  const std::string& id = last.message.id;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 8});
  if (draw::button(pen, look::ButtonKind::secondary, t(pen.lang, "Antworten", "Reply"), Icon::Reply, 32))
    pen.todo.push_back(ask::Reply{id, model::ReferenceKind::Reply});
  if (offers_reply_all(last.message)) {
    ImGui::SameLine();
    if (draw::button(pen, look::ButtonKind::secondary, t(pen.lang, "Allen antworten", "Reply all"), Icon::ReplyAll, 32))
      pen.todo.push_back(ask::Reply{id, model::ReferenceKind::ReplyAll});
  }
  ImGui::SameLine();
  if (draw::button(pen, look::ButtonKind::secondary, t(pen.lang, "Weiterleiten", "Forward"), Icon::Forward, 32))
    pen.todo.push_back(ask::Reply{id, model::ReferenceKind::Forward});
  ImGui::PopStyleVar();
}

void column(Pen& pen, OpenThread& thread, bool scroll_now) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 12});
  ImGui::Dummy({0, 2});
  for (std::size_t i = 0; i < thread.shown.size(); ++i) {
    Shown& s = thread.shown[i];
    const bool last = i + 1 == thread.shown.size();
    if (last && scroll_now && thread.shown.size() >= 2) ImGui::SetScrollHereY(0.0f);
    ImGui::PushID(s.message.id.c_str());
    const look::ItemScope scope(s.message.id);
    if (s.expanded) card(pen, s);
    else folded(pen, s);
    ImGui::PopID();
  }
  ImGui::Dummy({0, 4});
  if (!thread.shown.empty()) {
    const look::ItemScope scope("reply");
    reply_row(pen, thread.shown.back());
  }
  ImGui::Dummy({0, 24});
  ImGui::PopStyleVar();
}

void thread_face(Pen& pen, OpenThread& thread) {
  // A thread asked for when its row was pressed fades in from the press on.
  const float p = motion::appear(pen.ui.ctx, ImGui::GetID(("thread-in" + thread.thread).c_str()), 0.22f, thread.asked_at);
  const bool fade = std::isfinite(p);
  if (fade) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * std::clamp(p, 0.0f, 1.0f));
  if (fade) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + snap((1 - p) * 8));
  head(pen, thread);
  ImGui::Dummy({0, 10 - ImGui::GetStyle().ItemSpacing.y});
  if (thread.error) {
    const look::ItemScope scope("error");
    draw::notice(pen, Icon::Warning, theme::DANGER, theme::DANGER_FILL, text::error_text(pen.lang, *thread.error));
  }
  if (thread.loading && thread.shown.empty()) {
    ImGui::Dummy({0, 30});
    const ImVec2 at = ImGui::GetCursorScreenPos();
    draw::spinner(pen.ui, {at.x + ImGui::GetContentRegionAvail().x / 2, at.y + 10}, 9);
    ImGui::Dummy({0, 20});
  } else {
    const bool any = std::any_of(thread.shown.begin(), thread.shown.end(),
                                 [](const Shown& s) { return s.body.has_value() || s.body_error.has_value(); });
    const bool scroll_now = thread.scroll_pending && any;
    thread.scroll_pending = !any;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
    // One scroll area for every thread: the toolkit keeps each area it ever made, with its
    // buffers, so an area per thread would hold on to every thread opened.
    const bool open = ImGui::BeginChild("thread", {0, 0}, false, ImGuiWindowFlags_NoBackground);
    ImGui::PopStyleVar();
    if (open && std::exchange(thread.scroll_reset, false)) ImGui::SetScrollY(0.0f);
    if (open) column(pen, thread, scroll_now);
    ImGui::EndChild();
  }
  if (fade) ImGui::PopStyleVar();
}

}  // namespace

void show(MailApp& app, const Ui& ui) {
  const look::ItemScope scope("reading");
  if (ui.hands.editor && ui.hands.editor(app)) return;
  std::optional<OpenThread> thread = std::move(app.opened);
  app.opened.reset();
  if (!thread) {
    empty_face(app, ui);
    return;
  }
  std::vector<Do> todo;
  Pen pen{app, ui, palette_of(ui), app.prefs.lang, todo, recur::day_start(app.now)};
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {26, 18});
  const bool open = ImGui::BeginChild("reading-pane", {0, 0}, false,
                                      ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_AlwaysUseWindowPadding | ImGuiWindowFlags_NoScrollbar |
                                          ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();
  if (open) thread_face(pen, *thread);
  ImGui::EndChild();
  if (!app.opened) app.opened = std::move(thread);
  apply(app, todo, ui.hands);
}

}  // namespace postiva::ui::reading
