// The thread's header row and the message cards: folded lines and unfolded cards with their
// header, menu, notices, body and attachments.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "look/marks.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "reading/sections.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/reading/rules.h"
#include "postiva/ui/text.h"

namespace postiva::ui::reading {

namespace gui = plattform::gui;
using draw::Pen;
using text::t;

namespace {

constexpr Color HOVER_LINE = Color::rgb(0x9e, 0xb6, 0xd3);
constexpr Color WHITE = Color::rgb(0xff, 0xff, 0xff);
constexpr theme::Shadow CARD_SHADOW{0, 1, 10, 0, Color::premultiplied(1, 3, 5, 18)};

void tooltip_if_hovered(std::string_view text) {
  if (ImGui::IsItemHovered() && !text.empty()) look::tooltip(text);
}

// The card keeps its circle: the pane does not move while the list beside it scrolls.
void avatar(const Pen& pen, Shown& shown, const KeptTexts& kept, ImVec2 centre, float size) {
  const std::optional<model::Person>& from = shown.message.from;
  look::avatar(ImGui::GetWindowDrawList(), pen.palette, kept.initials, from ? std::string_view(from->address) : std::string_view(),
               centre, size, shown.avatar);
}

// A small icon with a tooltip, taking a square of the layout.
void mark(Icon icon, std::string_view tip) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({16, 16});
  gui::Painter p(ImGui::GetWindowDrawList());
  ui::paint(icon, p, {{at.x, at.y}, {at.x + 16, at.y + 16}}, theme::BLUE);
  tooltip_if_hovered(tip);
}

// One line of text that the pointer selects and Ctrl+C copies: a read-only text field of the
// toolkit without a frame. While it is not being selected, a text too long for `room` shows
// cut with "…" over the field's own text.
ImVec2 selectable_line(const Pen& pen, KeptLine& kept, std::string_view id, Cut cut, float size, Color colour,
                       std::string_view text, float room) {
  ImFont* f = draw::font(pen.ui, cut, size);
  std::string whole = look::one_line(text);
  const KeptLine& line = draw::cut(kept, f, size, text, room);
  const std::string& shown = line.shown;
  const ImVec2 extent{line.width, line.height};
  const float width = std::max(shown == whole ? extent.x + 2 : room, 8.0f);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const std::string name = "##" + std::string(id);
  const bool cut_short = shown != whole && !gui::is_active(ImGui::GetID(name.c_str()));
  ImGui::PushFont(f);
  ImGui::SetWindowFontScale(size / std::max(1.0f, f->FontSize));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_Text, cut_short ? IM_COL32(0, 0, 0, 0) : draw::im(colour));
  ImGui::SetNextItemWidth(width);
  ImGui::InputText(name.c_str(), &whole, ImGuiInputTextFlags_ReadOnly);
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(2);
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  if (cut_short) ImGui::GetWindowDrawList()->AddText(f, size, at, draw::im(colour), shown.data(), shown.data() + shown.size());
  return {width, std::max(extent.y, size)};
}

void message_menu(Pen& pen, const model::Message& m) {
  ImGui::SetNextWindowSizeConstraints({230, 0}, {1e6f, 1e6f});
  // The card's spacing would hold the rows apart: they follow one another 30 points apart.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
  const bool open = ImGui::BeginPopup("message-menu");
  ImGui::PopStyleVar();
  if (!open) return;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, 0});
  const look::ItemScope scope("menu");
  const auto row = [&pen](Icon icon, std::string_view label, Color colour) {
    return look::menu_row(pen.palette, look::MenuRow{ui::painter(icon), label, false, colour}).clicked;
  };
  const std::vector<std::string> one{m.id};
  if (row(Icon::Eye, t(pen.lang, "Als ungelesen markieren", "Mark as unread"), theme::INK))
    pen.todo.push_back(ask::ActOnMessages{model::verb::MarkUnread{}, one});
  if (m.flagged) {
    if (row(Icon::Flag, t(pen.lang, "Markierung entfernen", "Remove flag"), theme::INK))
      pen.todo.push_back(ask::ActOnMessages{model::verb::Unflag{}, one});
  } else if (row(Icon::Flag, t(pen.lang, "Markieren", "Flag"), theme::INK)) {
    pen.todo.push_back(ask::ActOnMessages{model::verb::Flag{}, one});
  }
  if (row(Icon::Save, t(pen.lang, "Als Datei speichern (.eml)", "Save as file (.eml)"), theme::INK))
    pen.todo.push_back(ask::SaveOriginal{m.id});
  look::rule(pen.palette);
  if (row(Icon::Trash, t(pen.lang, "Diese Nachricht löschen", "Delete this message"), theme::DANGER))
    pen.todo.push_back(ask::ActOnMessages{model::verb::Delete{}, one});
  ImGui::PopStyleVar();
  ImGui::EndPopup();
}

void header(Pen& pen, Shown& shown) {
  const model::Message& m = shown.message;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const Marks mk = marks(m);
  KeptTexts& kept = texts_of(shown.texts, m, pen.lang, pen.app.now, pen.day);

  // The right group, measured first so that the left column knows its room.
  const std::string& date = kept.date_time;
  const std::string_view important = t(pen.lang, "Wichtig", "Important");
  const float date_w = draw::width_of(pen.ui, Cut::regular, 12.5f, date);
  const float badge_w = mk.important ? draw::width_of(pen.ui, Cut::semibold, 12, important) + 18 : 0;
  const float gap = 2;
  float right = 4 * 28 + 3 * gap + 8 + date_w;
  if (mk.important) right += gap + badge_w;
  if (mk.answered) right += gap + 16;
  if (mk.forwarded) right += gap + 16;

  avatar(pen, shown, kept, {start.x + 19, start.y + 19}, 36);
  ImGui::SetCursorScreenPos({start.x + 42, start.y});
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6, 1});
  const float left_room = std::max(40.0f, width - 42 - right - 12);
  const std::string name = m.from ? m.from->name : std::string();
  const std::string address = m.from ? m.from->address : std::string();
  if (!name.empty()) {
    // A name holding another address leaves room for the real one, drawn in the warning colour.
    const bool hides = m.from && name_hides_sender(*m.from);
    const float name_room = hides ? std::max(40.0f, left_room / 2) : left_room;
    const ImVec2 used = selectable_line(pen, kept.name, "sender", Cut::bold, 14.5f, theme::INK, name, name_room);
    ImGui::SameLine();
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 2);
    selectable_line(pen, kept.address, "address", hides ? Cut::bold : Cut::regular, 12.5f, hides ? theme::DANGER : theme::FAINT,
                    "<" + address + ">", std::max(8.0f, left_room - used.x - 6));
  } else {
    selectable_line(pen, kept.name, "sender", Cut::bold, 14.5f, theme::INK, address, left_room);
  }
  draw::line(pen.ui, kept.recipients_line, Cut::regular, 12.5f, theme::SECONDARY, kept.recipients, left_room);
  if (ImGui::IsItemHovered()) tooltip_if_hovered(recipients_tooltip(m));
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  const float left_bottom = ImGui::GetItemRectMax().y;

  ImGui::SetCursorScreenPos({start.x + width - right, start.y});
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {gap, 0});
  const float text_top = start.y + 6;
  if (mk.forwarded) {
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, text_top});
    mark(Icon::Forward, t(pen.lang, "Weitergeleitet", "Forwarded"));
    ImGui::SameLine();
  }
  if (mk.answered) {
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, text_top});
    mark(Icon::Reply, t(pen.lang, "Beantwortet", "Answered"));
    ImGui::SameLine();
  }
  if (mk.important) {
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, start.y + 4});
    look::badge(pen.palette, important, theme::DANGER, theme::DANGER_FILL);
    ImGui::SameLine();
  }
  ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, text_top});
  draw::line(pen.ui, kept.date_line, Cut::regular, 12.5f, theme::FAINT, date, date_w + 1);
  ImGui::SameLine(0, 8);
  ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, start.y});
  if (draw::icon_button(pen, Icon::Reply, t(pen.lang, "Antworten", "Reply"), theme::SECONDARY))
    pen.todo.push_back(ask::Reply{m.id, model::ReferenceKind::Reply});
  ImGui::SameLine();
  if (draw::icon_button(pen, Icon::ReplyAll, t(pen.lang, "Allen antworten", "Reply all"), theme::SECONDARY))
    pen.todo.push_back(ask::Reply{m.id, model::ReferenceKind::ReplyAll});
  ImGui::SameLine();
  if (draw::icon_button(pen, Icon::Forward, t(pen.lang, "Weiterleiten", "Forward"), theme::SECONDARY))
    pen.todo.push_back(ask::Reply{m.id, model::ReferenceKind::Forward});
  ImGui::SameLine();
  if (draw::icon_button(pen, Icon::More, t(pen.lang, "Mehr", "More"), theme::SECONDARY)) {
    const ImVec2 below{ImGui::GetItemRectMin().x, ImGui::GetItemRectMax().y + 2};
    ImGui::SetNextWindowPos(below);
    ImGui::OpenPopup("message-menu");
  }
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  message_menu(pen, m);

  const float bottom = std::max({left_bottom, ImGui::GetItemRectMax().y, start.y + 38});
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy({width, bottom - start.y});
}

void history_button(Pen& pen, const Shown& shown) {
  if (!shown.body || !has_history(*shown.body)) return;
  const std::string_view label = shown.history_shown
                                     ? t(pen.lang, "Frühere Nachrichten ausblenden", "Hide earlier messages")
                                     : t(pen.lang, "Frühere Nachrichten anzeigen", "Show earlier messages");
  if (draw::button(pen, look::ButtonKind::quiet, label, Icon::More, 26))
    pen.todo.push_back(ask::History{shown.message.id});
}

}  // namespace

void head(Pen& pen, OpenThread& thread) {
  const look::ItemScope scope("head");
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const float tools = 4 * 28 + 3 * 2;
  float x = start.x;
  if (pen.app.prefs.reading_pane == ReadingPane::Off) {
    if (draw::icon_button(pen, Icon::Back, t(pen.lang, "Zurück zur Liste", "Back to the list"), theme::SECONDARY))
      pen.todo.push_back(ask::Back{});
    x = ImGui::GetItemRectMax().x + 8;
  }
  const std::string subject = subject_text(pen.lang, thread.subject);
  ImGui::SetCursorScreenPos({x, start.y});
  selectable_line(pen, thread.subject_line, "subject", Cut::extrabold, 21, theme::INK, subject, std::max(20.0f, start.x + width - tools - 12 - x));
  tooltip_if_hovered(subject);
  const float subject_bottom = ImGui::GetItemRectMax().y;

  const std::array<Tool, 4> list = thread_tools(pen.lang, thread.shown);
  ImGui::SetCursorScreenPos({start.x + width - tools, start.y});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {2, 0});
  for (std::size_t i = list.size(); i-- > 0;) {
    if (draw::icon_button(pen, list[i].icon, list[i].label, list[i].colour)) pen.todo.push_back(ask::Act{list[i].verb});
    if (i > 0) ImGui::SameLine();
  }
  ImGui::PopStyleVar();
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy({width, std::max(subject_bottom, start.y + 28) - start.y});

  const std::vector<std::string> names = category_union(thread.shown);
  if (names.empty()) return;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6, 6});
  for (std::size_t i = 0; i < names.size(); ++i) {
    const theme::CategoryColour c = theme::category(static_cast<std::int64_t>(category_slot(pen.app.start, names[i])));
    look::badge(pen.palette, names[i], c.strong, c.soft);
    if (i + 1 < names.size()) ImGui::SameLine();
  }
  ImGui::PopStyleVar();
}

void folded(Pen& pen, Shown& shown) {
  const model::Message& m = shown.message;
  KeptTexts& kept = texts_of(shown.texts, m, pen.lang, pen.app.now, pen.day);
  const std::string& who = kept.sender;
  const float width = ImGui::GetContentRegionAvail().x;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton("folded", {width, 50});
  const bool hovered = ImGui::IsItemHovered();
  look::note_item(std::string(t(pen.lang, "Nachricht öffnen:", "Open message:")) + " " + who,
                  {{at.x, at.y}, {at.x + width, at.y + 50}});
  const float e = motion::ease_out(draw::hover(pen.ui, ImGui::GetID("folded-h"), hovered));
  const gui::Rect r{{at.x + 2, at.y}, {at.x + width - 2, at.y + 50}};
  gui::Painter p(ImGui::GetWindowDrawList());
  p.shadow(r, 12, CARD_SHADOW.blur, CARD_SHADOW.colour, {0, 1});
  p.rect_filled(r, blend(theme::PAPER, WHITE, e), 12);
  p.rect_stroke(r, blend(theme::CARD_LINE, HOVER_LINE, e), 12, 1);
  const float mid = (r.min.y + r.max.y) / 2;
  avatar(pen, shown, kept, {r.min.x + 28, mid}, 28);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImFont* tf = draw::font(pen.ui, Cut::regular, 12);
  const KeptLine& time = draw::cut(kept.folded_time, tf, 12, kept.time);
  const float time_x = r.max.x - 14 - time.width;
  dl->AddText(tf, 12, {time_x, mid - time.height / 2}, draw::im(theme::FAINT), time.shown.c_str());
  ImFont* sf = draw::font(pen.ui, Cut::semibold, 13.5f);
  const KeptLine& sender = draw::cut(kept.folded_sender, sf, 13.5f, who, 180);
  dl->AddText(sf, 13.5f, {r.min.x + 52, mid - sender.height / 2}, draw::im(theme::INK), sender.shown.c_str());
  const float preview_x = r.min.x + 64 + sender.width;
  const float room = time_x - 12 - preview_x;
  if (room > 8) {
    ImFont* pf = draw::font(pen.ui, Cut::regular, 13);
    const KeptLine& preview = draw::cut(kept.folded_preview, pf, 13, m.preview, room);
    dl->AddText(pf, 13, {preview_x, mid - preview.height / 2}, draw::im(theme::SECONDARY), preview.shown.c_str());
  }
  if (hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if (clicked) pen.todo.push_back(ask::Toggle{m.id});
}

void card(Pen& pen, Shown& shown) {
  const float width = ImGui::GetContentRegionAvail().x;
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 2);
  draw::Box box;
  draw::begin_box(box, "card", {{22, 18}, 12, theme::PAPER, theme::CARD_LINE, CARD_SHADOW}, width - 4);
  header(pen, shown);
  ImGui::Dummy({0, 12 - ImGui::GetStyle().ItemSpacing.y});
  notices(pen, shown);
  body(pen, shown);
  history_button(pen, shown);
  attachments(pen, shown.message.id, chips(shown));
  draw::end_box(box);
}

}  // namespace postiva::ui::reading
