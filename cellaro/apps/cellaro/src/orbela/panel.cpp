// The account button (initials or a person glyph, a ring while the cloud works) and the
// account panel with the sign-in pages and the cloud actions.
#include "orbela/panel.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "i18n/i18n.h"
#include "cellaro/kern/text.h"
#include "konto_ui/teilen_text.h"
#include "konto_ui/text.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/widgets.h"
#include "plattform/catalogue.h"
#include "plattform/gui/painter.h"
#include "orbela/look.h"
#include "theme/fonts.h"
#include "plattform/chars.h"

namespace orbela {

namespace {

namespace gui = plattform::gui;
using look::ERROR_COLOUR;
using look::font_of;
using look::WHITE;

constexpr float CONTENT = 272;

bool blank(std::string_view s) { return plattform::trim(s).empty(); }

void text_line(std::string_view text, gui::Color colour, float size = 12.5f,
               theme::Family family = theme::Family::Regular) {
  ImFont* f = font_of(family, size);
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImVec2 s = f->CalcTextSizeA(size, FLT_MAX, CONTENT, text.data(), text.data() + text.size());
  ImGui::Dummy({std::max(s.x, 1.0f), s.y});
  ImGui::GetWindowDrawList()->AddText(f, size, at, colour.to_im(), text.data(), text.data() + text.size(), CONTENT);
}

// A full-width button, noted as "account:<key>"; filled with the accent and white text when `accent`.
bool wide_button(std::string_view key, std::string_view label, float height, const ::look::Palette& p, bool accent,
                 bool enabled = true) {
  std::string id = std::string(label) + "##account:" + std::string(key);
  std::optional<::look::ButtonColours> colours;
  if (accent) colours = ::look::filled_button(p.accent.to_im());
  return ::look::framed_button(id, {CONTENT, height}, colours, enabled).clicked;
}

std::string first_char(std::string_view word) {
  std::size_t n = 1;
  auto c = static_cast<unsigned char>(word[0]);
  if (c >= 0xF0) n = 4;
  else if (c >= 0xE0) n = 3;
  else if (c >= 0xC0) n = 2;
  return std::string(word.substr(0, std::min(n, word.size())));
}

}  // namespace

std::string initials(std::string_view name, std::string_view email) {
  std::string source;
  if (!blank(name)) {
    source = std::string(name);
  } else {
    source = std::string(email.substr(0, email.find('@')));
    for (char& c : source)
      if (c == '.' || c == '-' || c == '_') c = ' ';
  }
  std::string picked;
  int words = 0;
  std::size_t i = 0;
  auto space = [](char c) { return plattform::ascii_space(c); };
  while (i < source.size() && words < 2) {
    while (i < source.size() && space(source[i])) ++i;
    if (i >= source.size()) break;
    picked += first_char(std::string_view(source).substr(i));
    ++words;
    while (i < source.size() && !space(source[i])) ++i;
  }
  return plattform::to_upper(picked);
}

std::string button_tip(const konto::Status& status) {
  if (!status.signed_in()) return std::string(i18n::t("Sign in to Orbela"));
  return "Orbela: " + status.account.email;
}

PanelAsked account_panel(const PanelView& v, std::string& email, gui::Rect button) {
  PanelAsked asked;
  const ::look::Palette& p = theme::palette(v.look, std::nullopt);
  const plattform::Lang lang = plattform::interface_lang();
  ImGui::SetNextWindowPos({button.max.x - 300, button.max.y + 6});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {14, 14});
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                           ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoScrollbar;
  gui::Rect panel{};
  if (ImGui::Begin("orbela-account", nullptr, flags)) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + CONTENT);
    text_line("Orbela", p.text, 14, theme::Family::Semibold);
    ImGui::Dummy({CONTENT, 4});
    using Kind = konto::Status::Kind;
    if (v.status.kind == Kind::SignedOut) {
      if (!v.companies.empty()) {
        text_line(i18n::t("Which company?"), p.text);
        for (std::size_t i = 0; i < v.companies.size(); ++i) {
          ImGui::PushID(static_cast<int>(i));
          if (wide_button("company:" + std::to_string(i), v.companies[i], 24, p, false)) asked.job = job::ChooseCompany{i};
          ImGui::PopID();
        }
      } else if (v.configured) {
        // The service is set on this computer: no company to look up, sign in there.
        if (wide_button("sign-in", i18n::t("Sign In"), 26, p, true)) asked.job = job::SignIn{};
      } else {
        const bool enter =
            ::look::text_field("##email", email, {.width = CONTENT, .hint = std::string(i18n::t("Email address")), .submit_on_enter = true})
                .clicked;
        std::string typed(plattform::trim(email));
        if (wide_button("sign-in", i18n::t("Sign In"), 26, p, true, !v.looking_up)) {
          if (typed.empty()) asked.need_address = true;
          else asked.job = job::UseEmail{typed};
        } else if (enter && !typed.empty()) {
          asked.job = job::UseEmail{typed};
        }
      }
      text_line(i18n::t("When you're signed in, Cellaro saves your work to Orbela and Orbela AI helps you in the spreadsheet."),
                p.muted);
    } else if (v.status.kind == Kind::SigningIn) {
      text_line(v.status.in_app ? i18n::t("Signing in continues in the Zelmar Orbela app.")
                                : i18n::t("Signing in continues in the browser."),
                p.text);
      if (v.status.in_app) {
        if (::look::framed_button(std::string(i18n::t("Sign In with Browser")) + "##account:browser").clicked)
          asked.job = job::BrowserSignIn{};
        ImGui::SameLine();
      }
      if (::look::framed_button(std::string(i18n::t("Cancel")) + "##account:cancel").clicked) asked.job = job::CancelSignIn{};
    } else {
      if (!blank(v.status.account.name)) text_line(v.status.account.name, p.text, 13, theme::Family::Semibold);
      text_line(v.status.account.email, p.muted);
      ImGui::Dummy({CONTENT, 8});
      if (wide_button("open", i18n::t("Open from Orbela…"), 26, p, false)) asked.open = true;
      if (wide_button("save", i18n::t("Save to Orbela"), 26, p, false)) asked.save = true;
      if (wide_button("share", konto_ui::teilen_text::t(lang, "Share…"), 26, p, false, !v.fremd)) asked.share = true;
      if (::look::last_response(ImGuiHoveredFlags_AllowWhenDisabled).hovered) {
        std::string_view tip = konto_ui::teilen_text::t(
            lang, v.fremd ? "Only the person who owns this file can share it."
                          : "Share with people or chats in your organisation");
        ::look::tooltip(tip);
      }
      if (v.last_saved) text_line(i18n::tf("Saved: {}", *v.last_saved), p.muted);
      ImGui::Dummy({CONTENT, 6});
      if (wide_button("sign-out", i18n::t("Sign Out"), 26, p, false)) asked.job = job::SignOut{};
    }
    // The account client's problems are English texts of the shared account catalogue.
    std::optional<std::string> error = v.last_error;
    if (!error && v.problem) error = std::string(konto_ui::text::account_text(*v.problem, lang));
    if (error) {
      ImGui::Dummy({CONTENT, 4});
      text_line(*error, ERROR_COLOUR);
    }
    ImGui::PopTextWrapPos();
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    panel = {{pos.x, pos.y}, {pos.x + size.x, pos.y + size.y}};
  }
  ImGui::End();
  ImGui::PopStyleVar();
  if (::look::pressed_outside({panel, button}, true)) asked.close = true;
  return asked;
}

PanelAsked account_button(const PanelView& v, std::string& email, gui::Rect button) {
  const ::look::Palette& p = theme::palette(v.look, std::nullopt);
  ImGui::SetCursorScreenPos({button.min.x, button.min.y});
  const ::look::Response hit = ::look::hit_area("orbela-account-button", {26, 26});
  const bool clicked = hit.clicked;
  if (hit.hovered) {
    ::look::tooltip(button_tip(v.status));
  }
  gui::Painter pt(ImGui::GetWindowDrawList());
  gui::Vec2 c{(button.min.x + button.max.x) / 2, (button.min.y + button.max.y) / 2};
  std::string letters = v.status.signed_in() ? initials(v.status.account.name, v.status.account.email) : "";
  if (!letters.empty()) {
    pt.circle_filled(c, 11, p.accent);
    ImFont* f = font_of(theme::Family::Semibold, 10.5f);
    ImVec2 s = f->CalcTextSizeA(10.5f, FLT_MAX, 0, letters.data(), letters.data() + letters.size());
    pt.text({c.x - s.x / 2, c.y - s.y / 2}, WHITE, letters, 10.5f, f);
  } else {
    pt.circle_stroke(c, 10.5f, p.muted, 1.2f);
    pt.circle_filled({c.x, c.y - 3}, 3.2f, p.muted);
    pt.line({c.x - 5, c.y + 6}, {c.x + 5, c.y + 6}, p.muted, 1.6f);
  }
  if (v.busy) {
    gui::Color a = p.accent;
    auto dim = [](std::uint8_t x) { return static_cast<std::uint8_t>(std::lround(x * 0.6)); };
    pt.circle_stroke(c, 13, gui::Color::premultiplied(dim(a.r), dim(a.g), dim(a.b), dim(a.a)), 1.0f);
  }
  PanelAsked asked;
  if (v.panel_open) asked = account_panel(v, email, button);
  asked.toggle = clicked;
  return asked;
}

}  // namespace orbela
