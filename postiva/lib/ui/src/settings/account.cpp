// The Account page: who is signed in, a card per mailbox with its badges, sync error, other
// addresses and quota, the connect card, the program's version and signing out.
#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/widgets.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "plattform/gui/keyboard.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

// Tab pressed in this frame, without Ctrl (which the toolkit keeps for switching windows).
bool left_by_tab() { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab), false) && !ImGui::GetIO().KeyCtrl; }

using look::ButtonKind;

struct Who {
  std::string name, address, organisation;
};

Who who(MailApp& app) {
  if (app.services.account_host) {
    const Account status = app.services.account_host->status();
    if (const auto* in = std::get_if<account::SignedIn>(&status); in && !in->email.empty())
      return {in->name, in->email, in->company};
  }
  if (app.start) return {app.start->me.name, app.start->me.email, {}};
  return {};
}

void header(MailApp& app, const look::Palette& p) {
  const Who w = who(app);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({44, 44});
  look::avatar(ImGui::GetWindowDrawList(), p, text::initials(w.name, w.address), w.address, {at.x + 22, at.y + 22}, 42);
  ImGui::SameLine(0, 12);
  ImGui::BeginGroup();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 1});
  ImGui::Dummy({0, 3});
  draw::line(w.name.empty() ? w.address : w.name, theme::Cut::bold, 15, theme::INK);
  const std::string second = w.organisation.empty() ? w.address : plattform::fill("{} · {}", {w.address, w.organisation});
  draw::line(second, theme::Cut::regular, 13.5f, theme::SECONDARY);
  ImGui::PopStyleVar();
  ImGui::EndGroup();
}

// The used share of the quota as a bar, with the two sizes below it.
void quota(MailApp& app, const model::Mailbox& m) {
  const plattform::Lang l = app.prefs.lang;
  const double total = static_cast<double>(*m.quota_mb) * 1'048'576.0;
  const double share = std::min(1.0, static_cast<double>(m.used_bytes) / total);
  ImGui::Dummy({0, 4});
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({468, 6});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, {at.x + 468, at.y + 6}, draw::im(theme::OUTLINE), 3);
  if (share > 0)
    dl->AddRectFilled(at, {at.x + static_cast<float>(468 * share), at.y + 6},
                      draw::im(share > 0.9 ? theme::DANGER : theme::BLUE), 3);
  look::note_item("quota", {{at.x, at.y}, {at.x + static_cast<float>(468 * share), at.y + 6}});
  const std::string used = text::size(m.used_bytes, l);
  const std::string all = text::size(static_cast<std::uint64_t>(*m.quota_mb) * 1'048'576u, l);
  draw::line(used + " " + std::string(text::t(l, "von", "of")) + " " + all, theme::Cut::regular, 13.5f, theme::SECONDARY);
}

void mailbox_card(MailApp& app, const model::Mailbox& m, const look::Palette& p, const Hooks& hooks, AccountAsk& ask) {
  const plattform::Lang l = app.prefs.lang;
  const look::ItemScope scope(m.address);
  const draw::Card card(468, {});
  draw::line(m.address, theme::Cut::semibold, 14, theme::INK);
  if (m.connected) {
    ImGui::SameLine(0, 8);
    look::badge(p, m.provider.empty() ? std::string(text::t(l, "Verbunden", "Connected")) : m.provider, theme::BLUE,
                theme::PRESSED);
    if (hooks.confirm_disconnect) {
      ImGui::SameLine(0, 8);
      if (look::button(p, ButtonKind::quiet, text::t(l, "Trennen", "Disconnect"), nullptr, 26).clicked) {
        ask.disconnect = m.id;
        ask.close = true;
      }
    }
  }
  if (m.shared) {
    ImGui::SameLine(0, 8);
    look::badge(p, text::t(l, "Gemeinsam", "Shared"), theme::SECONDARY);
  }
  if (m.suspended) {
    ImGui::SameLine(0, 8);
    look::badge(p, text::t(l, "Gesperrt", "Suspended"), theme::DANGER, theme::DANGER_FILL);
  }
  if (m.sync_error) {
    const std::string why =
        std::string(text::t(l, "Der Abgleich mit dem Anbieter klappt nicht:", "The sync with the provider fails:")) + " " +
        *m.sync_error;
    look::notice(p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), why);
  }
  if (m.senders.size() > 1) {
    std::string others;
    for (std::size_t i = 1; i < m.senders.size(); ++i) others += (i > 1 ? ", " : "") + m.senders[i].address;
    draw::line(std::string(text::t(l, "Weitere Adressen:", "Other addresses:")) + " " + others, theme::Cut::regular, 13.5f,
               theme::SECONDARY, 468);
  }
  if (m.quota_mb && *m.quota_mb != 0) quota(app, m);
}

}  // namespace

void connect_card(MailApp& app, State& s, const look::Palette& p) {
  const plattform::Lang l = app.prefs.lang;
  const look::ItemScope scope("connect");
  look::heading(p, text::t(l, "Postfach verbinden", "Connect a mailbox"));
  ImGui::Dummy({0, 6});
  look::caption(p, text::t(l, "E-Mail-Adresse", "E-mail address"));
  // Not a stop of the toolkit's Tab order: as the card's only one, Tab would take it back at once.
  ImGui::PushAllowKeyboardFocus(false);
  const look::Response email =
      look::text_field("##email", s.connect_email, {.width = 468, .hint = "name@firma.de", .look = &p});
  ImGui::PopAllowKeyboardFocus();
  bool focused = ImGui::IsItemActive();
  if (focused && left_by_tab()) {
    plattform::gui::release_keyboard();
    focused = false;
  }
  detection_step(app, s, focused, email.changed);

  if (s.detected) {
    const model::Detected& d = *s.detected;
    ImGui::Dummy({0, 4});
    if (d.provider && d.allowed)
      draw::line(std::string(text::t(l, "Anbieter:", "Provider:")) + " " + *d.provider, theme::Cut::regular, 13.5f,
                 theme::SECONDARY);
    if (d.note) look::notice(p, {theme::INK, draw::Color::rgb(0xF8, 0xEF, 0xDE)}, painter(Icon::Warning), *d.note);
    if (d.allowed && d.microsoft) {
      const std::string_view sentence =
          d.microsoft_connected
              ? text::t(l, "Microsoft 365 wird über Ihre Microsoft-Verbindung in Orbela verbunden, ohne Passwort.",
                        "Microsoft 365 is connected through your Microsoft sign-in in Orbela, without a password.")
              : text::t(l,
                        "Verbinden Sie zuerst in Orbela unter Konto, Verbindungen Ihr Microsoft-Konto. Danach ist das "
                        "Postfach von selbst da.",
                        "First connect your Microsoft account in Orbela under Konto, Verbindungen. The mailbox then "
                        "appears by itself.");
      draw::line(sentence, theme::Cut::regular, 13.5f, theme::SECONDARY, 468);
    }
    if (d.allowed && !d.microsoft) {
      ImGui::Dummy({0, 8});
      look::caption(p, text::t(l, "Passwort des Postfachs", "Mailbox password"));
      look::text_field("##password", s.connect_password, {.width = 468, .password = true, .look = &p});
    }
  } else if (model::Person::parse(plattform::trim(s.connect_email)) && !s.connect_error) {
    ImGui::Dummy({0, 4});
    draw::spinner(18);
  }
  if (s.connect_error) {
    ImGui::Dummy({0, 6});
    const look::ItemScope error("error");
    look::notice(p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), text::error_text(l, *s.connect_error));
  }
  ImGui::Dummy({0, 10});
  const bool able = can_connect(s);
  if (!able) ImGui::BeginDisabled();
  const bool go = look::button(p, ButtonKind::primary, text::t(l, "Verbinden", "Connect"), nullptr, 32).clicked;
  if (!able) ImGui::EndDisabled();
  if (s.connect_busy) {
    ImGui::SameLine(0, 8);
    ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7);
    draw::spinner(18);
  }
  ImGui::SameLine(0, 8);
  const bool cancel = look::button(p, ButtonKind::secondary, text::t(l, "Abbrechen", "Cancel"), nullptr, 32).clicked;
  if (go && able) connect(app, s);
  if (cancel) cancel_connect(s);
}

AccountAsk account(MailApp& app, State& s, const look::Palette& p, const Hooks& hooks) {
  const plattform::Lang l = app.prefs.lang;
  AccountAsk ask;
  header(app, p);
  ImGui::Dummy({0, 12});
  if (app.start)
    for (const model::Mailbox& m : app.start->mailboxes) {
      mailbox_card(app, m, p, hooks, ask);
      ImGui::Dummy({0, 6});
    }
  if (s.connect_open) {
    const draw::Card card(468, {});
    connect_card(app, s, p);
  } else if (look::button(p, ButtonKind::secondary, text::t(l, "Postfach verbinden", "Connect a mailbox"),
                          painter(Icon::Plus), 32)
                 .clicked) {
    s.connect_open = true;
  }
  ImGui::Dummy({0, 8});
  look::secondary(p, "Postiva " TARVOLO_VERSION);
  if (app.services.account_host) {
    ImGui::Dummy({0, 8});
    if (look::button(p, ButtonKind::danger, text::t(l, "Abmelden", "Sign out"), nullptr, 32).clicked) {
      ask.sign_out = true;
      ask.close = true;
    }
  }
  return ask;
}

}  // namespace postiva::ui::settings
