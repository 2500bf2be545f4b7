// The window's frame: one card while the account or its start data are missing, else the
// mail window with its mailboxes, the list of the current folder and the reading area.
#include "app/draw.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "look/controls.h"
#include "look/framed.h"
#include "plattform/chars.h"
#include "ui/dates.h"
#include "ui/text.h"
#include "ui/theme.h"

namespace app {

namespace ui = postiva::ui;
namespace theme = postiva::ui::theme;
using ui::text::t;

namespace {

ImU32 im(plattform::gui::Color c) { return c.to_im(); }

// The first characters of a text, never cut inside a character, with "…" when cut.
std::string cut(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "\u2026";
}

void text_in(plattform::gui::Color c, std::string_view s) {
  ImGui::PushStyleColor(ImGuiCol_Text, im(c));
  ImGui::TextWrapped("%.*s", static_cast<int>(s.size()), s.data());
  ImGui::PopStyleColor();
}

// The card in the middle of the page, 40 points from the top at least; its frame is drawn
// behind the content once the content's height is known.
struct Card {
  ImVec2 min{};
  float width = 0;
};

constexpr float CARD_MARGIN_X = 34, CARD_MARGIN_Y = 32;

Card begin_card(float width) {
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  Card c{{pos.x + size.x / 2 - width / 2, std::max(pos.y + size.y / 2 - 190, pos.y + 40)}, width};
  ImGui::GetWindowDrawList()->ChannelsSplit(2);
  ImGui::GetWindowDrawList()->ChannelsSetCurrent(1);
  ImGui::SetCursorScreenPos({c.min.x + CARD_MARGIN_X, c.min.y + CARD_MARGIN_Y});
  ImGui::BeginGroup();
  ImGui::PushTextWrapPos(c.min.x + width - CARD_MARGIN_X - pos.x);
  ImGui::PushItemWidth(width - 2 * CARD_MARGIN_X);
  return c;
}

void end_card(const Card& c) {
  ImGui::PopItemWidth();
  ImGui::PopTextWrapPos();
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y + CARD_MARGIN_Y;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->ChannelsSetCurrent(0);
  const ImVec2 max{c.min.x + c.width, bottom};
  // A soft shadow 10 points below: rings that grow and fade.
  for (int i = 6; i >= 1; --i) {
    const float g = static_cast<float>(i) * 4;
    dl->AddRectFilled({c.min.x - g, c.min.y + 10 - g}, {max.x + g, max.y + 10 + g}, IM_COL32(0x15, 0x26, 0x41, 5), 16 + g);
  }
  dl->AddRectFilled(c.min, max, im(theme::PAPER), 16);
  dl->AddRect(c.min, max, im(theme::CARD_LINE), 16);
  dl->ChannelsMerge();
}

void brand() {
  ImGui::PushStyleColor(ImGuiCol_Text, im(theme::INK));
  ImGui::SetWindowFontScale(1.6f);
  ImGui::TextUnformatted("Postiva");
  ImGui::SetWindowFontScale(1.0f);
  ImGui::PopStyleColor();
}

void problem_notice(const std::string& sentence) {
  ImGui::Dummy({0, 12});
  const float wrap = ImGui::CalcItemWidth() - 24;
  const ImVec2 text = ImGui::CalcTextSize(sentence.c_str(), nullptr, false, wrap);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(at, {at.x + wrap + 24, at.y + text.y + 14}, im(theme::DANGER_FILL), 8);
  dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {at.x + 12, at.y + 7}, im(theme::DANGER), sentence.c_str(), nullptr,
              wrap);
  ImGui::Dummy({wrap + 24, text.y + 14});
}

void sign_in(ui::MailApp& app, ui::AccountHost& host) {
  const plattform::Lang l = app.prefs.lang;
  const ui::Account state = host.status();
  std::optional<ui::AccountCommand> asked;
  const Card card = begin_card(420);
  {
    brand();
    ImGui::Dummy({0, 4});
    if (std::holds_alternative<ui::account::SignedOut>(state)) {
      text_in(theme::SECONDARY, t(l, "Melden Sie sich mit Ihrem Orbela-Konto an. Ihre Postfächer und Kalender sind dann sofort da.",
                                  "Sign in with your Orbela account. Your mailboxes and calendars are there right away."));
      ImGui::Dummy({0, 14});
      text_in(theme::INK, t(l, "E-Mail-Adresse", "E-mail address"));
      look::TextField f;
      f.width = ImGui::CalcItemWidth();
      f.hint = "anna.berger@firma.example";
      f.submit_on_enter = true;
      f.take_keyboard_on_open = true;
      const look::Response field = look::text_field("##email", app.email, f);
      ImGui::Dummy({0, 12});
      const bool go = look::framed_button(std::string(t(l, "Weiter", "Continue")) + "##continue", {0, 32},
                                          look::filled_button(im(theme::INK)))
                          .clicked;
      if ((go || field.clicked) && app.email.find('@') != std::string::npos)
        asked = ui::command::UseEmail{std::string(plattform::trim(app.email))};
    } else if (std::holds_alternative<ui::account::LookingUp>(state)) {
      ImGui::Dummy({0, 8});
      text_in(theme::SECONDARY, t(l, "Ihr Orbela wird gesucht …", "Looking for your Orbela …"));
    } else if (const auto* choose = std::get_if<ui::account::Choose>(&state)) {
      text_in(theme::SECONDARY, t(l, "Zu welcher Firma möchten Sie?", "Which company?"));
      ImGui::Dummy({0, 8});
      for (std::size_t i = 0; i < choose->companies.size(); ++i)
        if (look::menu_item(choose->companies[i] + "##company-" + std::to_string(i)).clicked)
          asked = ui::command::ChooseCompany{i};
      ImGui::Dummy({0, 8});
      if (look::framed_button(std::string(t(l, "Abbrechen", "Cancel")) + "##cancel", {0, 32}).clicked)
        asked = ui::command::CancelSignIn{};
    } else if (const auto* signing = std::get_if<ui::account::SigningIn>(&state)) {
      ImGui::Dummy({0, 8});
      text_in(theme::SECONDARY, signing->in_app ? t(l, "Die Anmeldung ist in der Zelmar-Orbela-App geöffnet.",
                                                     "The sign-in is open in the Zelmar Orbela app.")
                                                : t(l, "Die Anmeldung ist im Browser geöffnet.",
                                                    "The sign-in is open in your browser."));
      ImGui::Dummy({0, 14});
      if (signing->in_app) {
        if (look::framed_button(std::string(t(l, "Im Browser anmelden", "Use the browser")) + "##browser", {0, 32}).clicked)
          asked = ui::command::SignInWithBrowser{};
        ImGui::SameLine();
      }
      if (look::framed_button(std::string(t(l, "Abbrechen", "Cancel")) + "##cancel", {0, 32}).clicked)
        asked = ui::command::CancelSignIn{};
    }
    if (auto problem = host.problem()) problem_notice(*problem);
  }
  end_card(card);
  if (asked) host.send(std::move(*asked));
}

void first_load(ui::MailApp& app) {
  const plattform::Lang l = app.prefs.lang;
  bool again = false, sign_out = false;
  const Card card = begin_card(440);
  {
    brand();
    ImGui::Dummy({0, 8});
    if (!app.start_error) {
      text_in(theme::SECONDARY, t(l, "Ihre Postfächer werden geladen …", "Loading your mailboxes …"));
    } else {
      if (app.start_error->kind == plattform::ErrorKind::NoMailbox)
        text_in(theme::SECONDARY,
                t(l, "In Ihrem Orbela ist E-Mail noch nicht eingerichtet. Ihre Administratorin oder Ihr Administrator richtet sie in Orbela unter E-Mail ein.",
                  "Mail is not set up in your Orbela yet. Your administrator sets it up in Orbela under E-Mail."));
      else
        problem_notice(app.error_text(*app.start_error));
      ImGui::Dummy({0, 14});
      const bool none = app.start_error->kind == plattform::ErrorKind::NoMailbox;
      again = look::framed_button(std::string(none ? t(l, "Erneut prüfen", "Check again") : t(l, "Erneut versuchen", "Try again")) +
                                      "##again",
                                  {0, 32}, look::filled_button(im(theme::INK)))
                  .clicked;
      if (app.services.account_host) {
        ImGui::SameLine();
        sign_out = look::framed_button(std::string(t(l, "Abmelden", "Sign out")) + "##sign-out", {0, 32}).clicked;
      }
    }
  }
  end_card(card);
  if (again) {
    app.start_error.reset();
    app.load_start();
  }
  if (sign_out) app.services.account_host->send(ui::command::SignOut{});
}

// The mailboxes and their folders, as the start data name them.
void sidebar(ui::MailApp& app, float width) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, im(theme::INK));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {16, std::max(app.services.top_inset, 14.0f)});
  if (ImGui::BeginChild("##sidebar", {width, 0}, false, ImGuiWindowFlags_AlwaysUseWindowPadding)) {
    ImGui::PushStyleColor(ImGuiCol_Text, im(theme::PAPER));
    ImGui::SetWindowFontScale(1.3f);
    ImGui::TextUnformatted("Postiva");
    ImGui::SetWindowFontScale(1.0f);
    ImGui::Dummy({0, 10});
    for (const auto& box : app.start->mailboxes) {
      ImGui::PushStyleColor(ImGuiCol_Text, im(theme::FAINT));
      ImGui::TextUnformatted(box.name.c_str());
      ImGui::PopStyleColor();
      for (const auto& f : box.folders) {
        const bool here = box.id == app.mailbox && f.key == app.folder;
        ImGui::PushStyleColor(ImGuiCol_Text, im(here ? theme::AMBER : theme::PAPER));
        ImGui::Text("  %s", ui::text::folder(app.prefs.lang, f).c_str());
        if (f.unread > 0) {
          ImGui::SameLine(width - 56);
          ImGui::Text("%llu", static_cast<unsigned long long>(f.unread));
        }
        ImGui::PopStyleColor();
      }
      ImGui::Dummy({0, 8});
    }
    ImGui::PopStyleColor();
  }
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
}

void list(ui::MailApp& app, float width) {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, im(theme::PAPER));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  if (ImGui::BeginChild("##list", {width, 0}, false)) {
    if (app.list_error) {
      ImGui::Dummy({0, 12});
      ImGui::Indent(16);
      text_in(theme::DANGER, *app.list_error);
      ImGui::Unindent(16);
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    for (const auto& th : app.threads) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::Dummy({0, 8});
      ImGui::Indent(16);
      const std::string who = th.from ? (th.from->name.empty() ? th.from->address : th.from->name) : std::string();
      ImGui::PushStyleColor(ImGuiCol_Text, im(theme::INK));
      ImGui::TextUnformatted(who.c_str());
      ImGui::TextUnformatted(th.subject.c_str());
      ImGui::PopStyleColor();
      ImGui::PushStyleColor(ImGuiCol_Text, im(theme::SECONDARY));
      ImGui::PushTextWrapPos(at.x + width - 16 - ImGui::GetWindowPos().x);
      ImGui::TextUnformatted(cut(th.preview, 90).c_str());
      ImGui::PopTextWrapPos();
      ImGui::PopStyleColor();
      ImGui::Unindent(16);
      ImGui::Dummy({0, 6});
      const float y = ImGui::GetCursorScreenPos().y;
      if (th.unread > 0) dl->AddRectFilled({at.x, at.y + 8}, {at.x + 3, y - 6}, im(theme::BLUE));
      dl->AddLine({at.x, y}, {at.x + width, y}, im(theme::CARD_LINE));
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
}

void reading(ui::MailApp& app) {
  const plattform::Lang l = app.prefs.lang;
  if (ImGui::BeginChild("##reading", {0, 0})) {
    const ImVec2 size = ImGui::GetWindowSize();
    const std::string_view hint = t(l, "Wählen Sie eine Unterhaltung aus, um sie zu lesen.", "Select a conversation to read it.");
    const ImVec2 text = ImGui::CalcTextSize(hint.data(), hint.data() + hint.size());
    ImGui::SetCursorPos({(size.x - text.x) / 2, size.y / 2 - text.y});
    ImGui::PushStyleColor(ImGuiCol_Text, im(theme::FAINT));
    ImGui::TextUnformatted(hint.data(), hint.data() + hint.size());
    ImGui::PopStyleColor();
  }
  ImGui::EndChild();
}

// Plain toasts of the finished work, newest at the bottom.
void toasts(ui::MailApp& app) {
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  float y = pos.y + size.y - 24;
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  for (auto it = app.toasts.rbegin(); it != app.toasts.rend(); ++it) {
    const ImVec2 text = ImGui::CalcTextSize(it->text.c_str());
    const ImVec2 lo{pos.x + size.x / 2 - text.x / 2 - 18, y - text.y - 20};
    const ImVec2 hi{pos.x + size.x / 2 + text.x / 2 + 18, y};
    dl->AddRectFilled(lo, hi, im(it->alert ? theme::DANGER : theme::INK), 10);
    dl->AddText({lo.x + 18, lo.y + 10}, im(theme::PAPER), it->text.c_str());
    y = lo.y - 8;
  }
}

}  // namespace

void draw(ui::MailApp& app) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->WorkPos);
  ImGui::SetNextWindowSize(vp->WorkSize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, im(theme::BACKGROUND));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("##postiva", nullptr, flags)) {
    ImGui::PopStyleVar(3);
    ui::AccountHost* host = app.services.account_host.get();
    if (host && !ui::account_key(host->status())) {
      sign_in(app, *host);
    } else if (!app.start) {
      first_load(app);
    } else {
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 4});
      sidebar(app, app.prefs.sidebar_width);
      ImGui::SameLine(0, 0);
      list(app, app.prefs.list_width);
      ImGui::SameLine(0, 0);
      reading(app);
      ImGui::PopStyleVar();
    }
    toasts(app);
  } else {
    ImGui::PopStyleVar(3);
  }
  ImGui::End();
  ImGui::PopStyleColor();
}

}  // namespace app
