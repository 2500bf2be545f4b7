// The sign-in and first-load cards in their frame, and the product mark.
#include "postiva/ui/shell/cards.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "konto_ui/text.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/paint.h"
#include "plattform/chars.h"
#include "plattform/gui/painter.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/motion.h"
#include "postiva/ui/shell/faces.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::shell {

namespace {

using plattform::gui::Color;
using text::t;

constexpr float MARGIN_X = 34, MARGIN_Y = 32;  // the card's inner margins

// A turning arc beside a muted line; the window asks for the frames while it shows.
void waiting_row(const look::Palette& p, std::string_view line) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const float h = std::max(ImGui::GetTextLineHeight(), 16.0f);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float turn = static_cast<float>(std::fmod(ImGui::GetTime() * 1.2, 1.0)) * 2 * std::numbers::pi_v<float>;
  const ImVec2 c{at.x + 8, at.y + h / 2};
  dl->PathArcTo(c, 6.5f, turn, turn + 4.4f, 24);
  dl->PathStroke(theme::SECONDARY.to_im(), 0, 2.0f);
  ImGui::Dummy({16, h});
  ImGui::SameLine(0, 10);
  look::secondary(p, line);
}

void problem_box(const look::Palette& p, std::string_view sentence) {
  ImGui::Dummy({0, 12});
  const look::ItemScope scope("problem");
  look::notice(p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), sentence);
}

look::Response card_button(const look::Palette& p, look::ButtonKind kind, std::string_view label, std::string_view key,
                           std::optional<Icon> icon = std::nullopt) {
  const std::string shown = std::string(label) + "##" + std::string(key);
  return look::button(p, kind, shown, icon ? painter(*icon) : nullptr, 32);
}

}  // namespace

void mark(plattform::gui::Rect r, bool light) {
  const float w = r.width(), h = r.height();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float rounding = std::clamp(std::round(0.22f * w), 0.0f, 255.0f);
  dl->AddRectFilled({r.min.x, r.min.y}, {r.max.x, r.max.y}, (light ? theme::PAPER : theme::INK).to_im(), rounding);
  const float size = 0.62f * h;
  const ImVec2 ts = text_size(theme::Cut::extrabold, size, "P");
  const ImVec2 centre{r.min.x + w / 2, r.min.y + h / 2 + 0.02f * h};
  text_at(dl, theme::Cut::extrabold, size, {centre.x - ts.x / 2, centre.y - ts.y / 2},
          light ? theme::INK : Color::rgb(0xff, 0xff, 0xff), "P");
  const ImVec2 bar{r.max.x - 0.3f * w, r.max.y - 0.22f * h};
  dl->AddRectFilled(bar, {bar.x + 0.16f * w, bar.y + 0.08f * h}, theme::AMBER.to_im(), 1);
}

void brand_head() {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  mark({{at.x, at.y}, {at.x + 40, at.y + 40}}, false);
  const ImVec2 ts = text_size(theme::Cut::extrabold, 22, "Postiva");
  text_at(ImGui::GetWindowDrawList(), theme::Cut::extrabold, 22, {at.x + 54, at.y + 20 - ts.y / 2}, theme::INK, "Postiva");
  look::note_item("brand", {{at.x, at.y}, {at.x + 54 + ts.x, at.y + 40}});
  ImGui::Dummy({54 + ts.x, 40});
}

plattform::gui::Rect card_place(plattform::gui::Rect area, float width) {
  const float cx = (area.min.x + area.max.x) / 2, cy = (area.min.y + area.max.y) / 2;
  return {{cx - width / 2, std::max(cy - 190, area.min.y + 40)}, {cx + width / 2, area.max.y}};
}

void centered_card(plattform::gui::Context& ctx, plattform::gui::Rect area, float width, const std::function<void()>& content) {
  const float progress = std::clamp(motion::appear(ctx, ImGui::GetID("first-card"), 0.35f), 0.0f, 1.0f);
  plattform::gui::Rect place = card_place(area, width);
  place.min.y += std::round((1 - progress) * 10 * 32) / 32;
  // The card is a window of its own, so that its texts wrap at its inner edge; its height
  // follows the content.
  ImGui::SetNextWindowPos({place.min.x, place.min.y});
  ImGui::SetNextWindowSizeConstraints({width, 0}, {width, std::max(place.max.y - place.min.y, 1.0f)});
  ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * progress);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {MARGIN_X, MARGIN_Y});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 16);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 0});
  ImGui::PushStyleColor(ImGuiCol_WindowBg, theme::PAPER.to_im());
  ImGui::PushStyleColor(ImGuiCol_Border, theme::CARD_LINE.to_im());
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  plattform::gui::Rect frame = place;
  if (ImGui::Begin("##first-card", nullptr, flags)) {
    ImGui::PushItemWidth(width - 2 * MARGIN_X);
    content();
    ImGui::PopItemWidth();
    frame = {{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y},
             {ImGui::GetWindowPos().x + ImGui::GetWindowSize().x, ImGui::GetWindowPos().y + ImGui::GetWindowSize().y}};
  }
  ImGui::End();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(5);
  // The shadow lies on the page below the card's window.
  plattform::gui::Painter painter(ImGui::GetWindowDrawList());
  painter.push_opacity(progress);
  painter.shadow(frame, 16, 30, theme::POPUP_SHADOW.colour, {0, 10}, 0);
  painter.pop_opacity();
  look::note_item("card", frame);
}

std::optional<AccountCommand> use_email(std::string_view address) {
  if (address.find('@') == std::string_view::npos) return std::nullopt;
  return command::UseEmail{std::string(plattform::trim(address))};
}

std::optional<AccountCommand> sign_in(const SignIn& in) {
  const Lang l = in.lang;
  const look::Palette p = theme::baked_palette();
  std::optional<AccountCommand> asked;
  brand_head();
  ImGui::Dummy({0, 4});
  if (std::holds_alternative<account::SignedOut>(in.account)) {
    look::secondary(p, t(l, "Melden Sie sich mit Ihrem Orbela-Konto an. Ihre Postfächer und Kalender sind dann sofort da.",
                         "Sign in with your Orbela account. Your mailboxes and calendars are there right away."));
    ImGui::Dummy({0, 14});
    look::caption(p, t(l, "E-Mail-Adresse", "E-mail address"));
    ImGui::Dummy({0, 4});
    look::TextField f;
    f.width = ImGui::CalcItemWidth();
    f.hint = "anna.berger@firma.example";
    f.submit_on_enter = true;
    f.take_keyboard_on_open = true;
    f.look = &p;
    const look::Response field = look::text_field("##email", in.email, f);
    ImGui::Dummy({0, 12});
    const bool go = card_button(p, look::ButtonKind::primary, t(l, "Weiter", "Continue"), "continue").clicked;
    if (go || field.clicked) asked = use_email(in.email);
  } else if (std::holds_alternative<account::LookingUp>(in.account)) {
    ImGui::Dummy({0, 8});
    waiting_row(p, t(l, "Ihr Orbela wird gesucht …", "Looking for your Orbela …"));
  } else if (const auto* choose = std::get_if<account::Choose>(&in.account)) {
    look::secondary(p, t(l, "Zu welcher Firma möchten Sie?", "Which company?"));
    ImGui::Dummy({0, 8});
    for (std::size_t i = 0; i < choose->companies.size(); ++i) {
      const look::ItemScope scope("company-" + std::to_string(i));
      ImGui::PushID(static_cast<int>(i));
      if (look::menu_row(p, look::MenuRow{nullptr, choose->companies[i], false, theme::INK}).clicked)
        asked = command::ChooseCompany{i};
      ImGui::PopID();
    }
    ImGui::Dummy({0, 8});
    if (card_button(p, look::ButtonKind::secondary, t(l, "Abbrechen", "Cancel"), "cancel").clicked)
      asked = command::CancelSignIn{};
  } else if (const auto* signing = std::get_if<account::SigningIn>(&in.account)) {
    ImGui::Dummy({0, 8});
    waiting_row(p, signing->in_app ? t(l, "Die Anmeldung ist in der Zelmar-Orbela-App geöffnet.",
                                       "The sign-in is open in the Zelmar Orbela app.")
                                   : t(l, "Die Anmeldung ist im Browser geöffnet.", "The sign-in is open in your browser."));
    ImGui::Dummy({0, 14});
    if (signing->in_app) {
      if (card_button(p, look::ButtonKind::secondary, t(l, "Im Browser anmelden", "Use the browser"), "browser").clicked)
        asked = command::SignInWithBrowser{};
      ImGui::SameLine();
    }
    if (card_button(p, look::ButtonKind::secondary, t(l, "Abbrechen", "Cancel"), "cancel").clicked)
      asked = command::CancelSignIn{};
  }
  if (in.problem) problem_box(p, konto_ui::text::account_texts().words(*in.problem, l));
  return asked;
}

FirstLoadAsked first_load(const FirstLoad& in) {
  const Lang l = in.lang;
  const look::Palette p = theme::baked_palette();
  FirstLoadAsked asked;
  brand_head();
  ImGui::Dummy({0, 8});
  if (!in.error) {
    waiting_row(p, t(l, "Ihre Postfächer werden geladen …", "Loading your mailboxes …"));
    return asked;
  }
  const bool none = in.error->kind == plattform::ErrorKind::NoMailbox;
  if (none) {
    look::secondary(p, t(l, "In Ihrem Orbela ist E-Mail noch nicht eingerichtet. Ihre Administratorin oder Ihr Administrator "
                            "richtet sie in Orbela unter E-Mail ein.",
                         "Mail is not set up in your Orbela yet. Your administrator sets it up in Orbela under E-Mail."));
  } else {
    const look::ItemScope scope("problem");
    look::notice(p, {theme::DANGER, theme::DANGER_FILL}, painter(Icon::Warning), in.words ? in.words(*in.error) : in.error->message);
  }
  ImGui::Dummy({0, 14});
  asked.again = card_button(p, look::ButtonKind::primary,
                            none ? t(l, "Erneut prüfen", "Check again") : t(l, "Erneut versuchen", "Try again"), "again",
                            Icon::Refresh)
                    .clicked;
  if (in.account_host) {
    ImGui::SameLine();
    asked.sign_out = card_button(p, look::ButtonKind::secondary, t(l, "Abmelden", "Sign out"), "sign-out").clicked;
  }
  return asked;
}

}  // namespace postiva::ui::shell
