// The notices of one message: unverified sender, delivery state, follow-up and invitation.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "look/marks.h"
#include "plattform/gui/painter.h"
#include "reading/sections.h"
#include "postiva/ui/reading/rules.h"
#include "postiva/ui/text.h"

namespace postiva::ui::reading {

namespace gui = plattform::gui;
using draw::Pen;
using text::t;

namespace {

constexpr Color STATE_FILL = Color::rgb(0xf8, 0xef, 0xde);
constexpr Color TILE = Color::rgb(0xe5, 0xea, 0xee);

void invitation(Pen& pen, const model::Invite& invite) {
  const look::ItemScope scope("invite");
  draw::Box box;
  draw::begin_box(box, "invite", {{14, 12}, 8, Color::rgb(0xff, 0xff, 0xff), theme::CONTROL_LINE, std::nullopt});
  const ImVec2 at = ImGui::GetCursorScreenPos();
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled({{at.x, at.y}, {at.x + 34, at.y + 34}}, TILE, 8);
  ui::paint(Icon::Calendar, p, {{at.x + 8, at.y + 8}, {at.x + 26, at.y + 26}}, theme::BLUE);
  ImGui::Dummy({34, 34});
  ImGui::SameLine(0, 10);
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 2});
  draw::wrapped(pen.ui, Cut::bold, 14, theme::INK, invite_heading(pen.lang, invite));
  draw::wrapped(pen.ui, Cut::regular, 13, theme::SECONDARY, invite_line(pen.lang, invite));
  ImGui::PopStyleVar();
  ImGui::EndGroup();
  const std::vector<AnswerButton> answers = answer_buttons(pen.lang, invite);
  if (!answers.empty()) {
    ImGui::Dummy({0, 8 - ImGui::GetStyle().ItemSpacing.y});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 8});
    for (const AnswerButton& b : answers) {
      const bool clicked =
          draw::button(pen, b.current ? look::ButtonKind::active : look::ButtonKind::secondary, b.label, b.icon, 30);
      if (clicked && !b.current) pen.todo.push_back(ask::AnswerInvite{*invite.event_id, b.answer});
      ImGui::SameLine();
    }
    if (draw::button(pen, look::ButtonKind::quiet, t(pen.lang, "Im Kalender zeigen", "Show in calendar"),
                     Icon::Calendar, 30))
      pen.todo.push_back(ask::ShowInCalendar{invite.start});
    ImGui::PopStyleVar();
  }
  draw::end_box(box);
  ImGui::Dummy({0, 4 - ImGui::GetStyle().ItemSpacing.y});
}

}  // namespace

void notices(Pen& pen, const Shown& shown) {
  const model::Message& m = shown.message;
  if (m.unverified) {
    const look::ItemScope scope("unverified");
    draw::notice(pen, Icon::Warning, theme::DANGER, theme::DANGER_FILL,
                 t(pen.lang, "Der Absender ließ sich nicht bestätigen. Seien Sie vorsichtig mit Links und Anhängen.",
                   "The sender could not be verified. Be careful with links and attachments."));
  }
  switch (delivery_notice(m)) {
    case DeliveryNotice::Scheduled: {
      const look::ItemScope scope("scheduled");
      const std::array<look::NoticeAction, 1> take{{{look::ButtonKind::secondary,
                                                     std::string(t(pen.lang, "Zurücknehmen", "Take back"))}}};
      if (draw::notice(pen, Icon::Snooze, theme::INK, STATE_FILL,
                       t(pen.lang, "Diese E-Mail ist geplant und noch nicht gesendet.",
                         "This mail is scheduled and has not been sent yet."),
                       take))
        pen.todo.push_back(ask::TakeBack{m.id});
      break;
    }
    case DeliveryNotice::Undelivered: {
      const look::ItemScope scope("undelivered");
      draw::notice(pen, Icon::Warning, theme::DANGER, theme::DANGER_FILL, undelivered_text(pen.lang, *m.delivery));
      break;
    }
    case DeliveryNotice::None: break;
  }
  if (const std::optional<std::string> follow = follow_up_text(pen.lang, m)) {
    const look::ItemScope scope("follow-up");
    draw::notice(pen, Icon::Flag, theme::INK, STATE_FILL, *follow);
  }
  if (m.invite) invitation(pen, *m.invite);
}

}  // namespace postiva::ui::reading
