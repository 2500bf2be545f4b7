// The settings window: the kit's modal frame with the tab column and the page area, the
// mailbox choice above the per-mailbox pages, and every way of closing, which saves first.
#include <imgui/imgui.h>

#include <algorithm>
#include <utility>

#include "draw_internal.h"
#include "look/dialog.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/notice.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

using look::ButtonKind;

struct TabRow {
  Tab tab;
  Icon icon;
  std::string_view de, en;
};
constexpr TabRow TABS[] = {
    {Tab::General, Icon::Gear, "Allgemein", "General"},
    {Tab::Signature, Icon::Pencil, "Signatur", "Signature"},
    {Tab::Rules, Icon::Filter, "Regeln", "Rules"},
    {Tab::Categories, Icon::Tag, "Kategorien", "Categories"},
    {Tab::Absence, Icon::MinusCircle, "Abwesenheit", "Out of office"},
    {Tab::Account, Icon::Person, "Konto", "Account"},
};

// The copies the service refused, if any: they are back in the page and go out again.
void refused_notice(MailApp& app, State& s, const look::Palette& p) {
  const auto& refused = app.settings_saving.refused;
  if (std::none_of(refused.begin(), refused.end(), [&](const Save& r) { return r.account == app.account; })) return;
  const plattform::Lang l = app.prefs.lang;
  const look::NoticeAction again{ButtonKind::secondary, std::string(text::t(l, "Erneut versuchen", "Try again"))};
  const look::Notice n = look::notice(
      p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning),
      text::t(l, "Orbela hat Änderungen nicht gespeichert. Sie sind hier noch da.",
              "Orbela did not save some changes. They are still here."),
      std::span(&again, 1));
  if (n.clicked) save_all(app, s);
  ImGui::Dummy({0, 6});
}

}  // namespace

bool tab_row(const look::Palette&, Icon icon, std::string_view label, bool selected) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const look::Response r = look::hit_area(label, {170, 34});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (selected) {
    dl->AddRectFilled(at, {at.x + 170, at.y + 34}, draw::im(theme::PRESSED), 8);
  } else if (r.hovered) {
    dl->AddRectFilled(at, {at.x + 170, at.y + 34}, draw::im(theme::FAINT_FILL), 8);
  }
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const float cy = at.y + 17;
  plattform::gui::Painter pen(dl);
  paint(icon, pen, {{at.x + 18 - 7.5f, cy - 7.5f}, {at.x + 18 + 7.5f, cy + 7.5f}}, selected ? theme::BLUE : theme::SECONDARY);
  ImFont* f = theme::face(selected ? theme::Cut::bold : theme::Cut::semibold, 13.5f);
  const std::string text(label);
  const ImVec2 size = f->CalcTextSizeA(13.5f, FLT_MAX, 0, text.c_str());
  dl->AddText(f, 13.5f, {at.x + 36, cy - size.y / 2}, draw::im(theme::INK), text.c_str());
  return r.clicked;
}

void mailbox_choice(MailApp& app, State& s, const look::Palette& p) {
  if (!app.start || app.start->mailboxes.size() <= 1) return;
  const look::ItemScope scope("mailboxes");
  const float left = ImGui::GetCursorScreenPos().x, right = left + 506;
  std::optional<std::string> picked;
  bool first = true;
  for (const model::Mailbox& m : app.start->mailboxes) {
    const bool loaded = m.id == s.mailbox;
    const ButtonKind kind = loaded ? ButtonKind::active : ButtonKind::secondary;
    const float w = look::button_width(p, kind, m.address, false);
    if (!first) {
      ImGui::SameLine(0, 4);
      if (ImGui::GetCursorScreenPos().x + w > right) ImGui::NewLine();
    }
    first = false;
    ImGui::PushID(m.id.c_str());
    if (look::button(p, kind, m.address, nullptr, 28).clicked && !loaded) picked = m.id;
    ImGui::PopID();
  }
  ImGui::Dummy({0, 10});
  // The edits go out under the mailbox they were made for, then the other one's copies load.
  if (picked && save_all(app, s)) s.pick_mailbox(app, *picked);
}

void show(MailApp& app, const Hooks& hooks) {
  if (!app.settings) return;
  State s = std::move(*app.settings);
  app.settings.reset();
  if (!s.problems.empty()) s.problems = check(s);
  const plattform::Lang l = app.prefs.lang;
  const look::Palette p = theme::baked_palette();
  const look::Style style = theme::style();
  const look::DialogFrame frame{.width = 720, .colours = &p, .measures = style.measures, .box = p.paper, .appear = 0.22f};

  const look::ItemScope scope("settings");
  const bool shown = look::begin_dialog("settings", frame);
  bool close = false;
  AccountAsk asked;
  if (shown) {
    const bool close_asked = look::dialog_close_asked();
    look::modal_title(p, text::t(l, "Einstellungen", "Settings"), frame.measures);
    look::dialog_gap(10);

    ImGui::BeginGroup();
    {
      const look::ItemScope tabs("tab");
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 2});
      for (const TabRow& t : TABS)
        if (tab_row(p, t.icon, text::t(l, t.de, t.en), s.tab == t.tab)) s.tab = t.tab;
      ImGui::PopStyleVar();
    }
    ImGui::EndGroup();
    ImGui::SameLine(0, 10);

    const float display = ImGui::GetIO().DisplaySize.y;
    const float height = std::max(300.0f, display - 240);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {7, 2});
    {
      const theme::ScrollArea handle({520, std::max(height, 420.0f)});
      ImGui::BeginChild("page", {520, std::max(height, 420.0f)}, false, ImGuiWindowFlags_AlwaysUseWindowPadding);
    }
    ImGui::PopStyleVar();
    ImGui::PushItemWidth(506);
    {
      const look::ItemScope page("page");
      refused_notice(app, s, p);
      if (s.tab == Tab::Signature || s.tab == Tab::Rules || s.tab == Tab::Absence) mailbox_choice(app, s, p);
      switch (s.tab) {
        case Tab::General: general(app, p); break;
        case Tab::Signature: signature(app, s, p); break;
        case Tab::Rules: rules(app, s, p); break;
        case Tab::Categories: categories(app, s, p); break;
        case Tab::Absence: absence(app, s, p); break;
        case Tab::Account: asked = account(app, s, p, hooks); break;
      }
    }
    ImGui::PopItemWidth();
    ImGui::EndChild();

    ImGui::Dummy({0, 14});
    const bool done = look::button(p, ButtonKind::primary, text::t(l, "Fertig", "Done"), nullptr, 32).clicked;
    // A copy that cannot be saved keeps the window open on its field.
    if (close_asked || done || asked.close) close = save_all(app, s);
  }
  look::end_dialog(shown, close);
  if (!close) {
    app.settings = std::move(s);
    return;
  }
  wipe(s.connect_password);
  if (asked.disconnect && hooks.confirm_disconnect) hooks.confirm_disconnect(app, *asked.disconnect);
  if (asked.sign_out && app.services.account_host) app.services.account_host->send(command::SignOut{});
}

}  // namespace postiva::ui::settings
