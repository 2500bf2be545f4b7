// The account cluster at the title band's right end (share button, assistant button, account
// button) and the sharing dialog drawn over the window.
#include <imgui.h>

#include <utility>

#include "app/app.h"

#include "konto/update.h"
#include "i18n/i18n.h"
#include "look/widgets.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/konto_knopf.h"
#include "konto_ui/teilen_text.h"

namespace app {

namespace gui = plattform::gui;

namespace {

gui::Color colour(look::Rgb c) { return gui::Color::rgb(c.r, c.g, c.b); }

// The share glyph: three joined dots, drawn in the button's middle.
void share_glyph(ImDrawList* dl, ImVec2 centre, std::uint32_t col) {
  const ImVec2 a{centre.x - 5, centre.y}, b{centre.x + 4, centre.y - 5}, c{centre.x + 4, centre.y + 5};
  dl->AddLine(a, b, col, 1.5f);
  dl->AddLine(a, c, col, 1.5f);
  for (ImVec2 p : {a, b, c}) dl->AddCircleFilled(p, 2.6f, col);
}

}  // namespace

konto_ui::draw::Palette panel_colours(const look::Look& l) {
  return {colour(l.accent), gui::Color::rgb(255, 255, 255), colour(l.accent), colour(l.text), colour(l.muted),
          colour(l.line),   colour(l.hover),                colour(l.surface), gui::Color::rgb(192, 58, 43)};
}

void App::account_cluster(gui::Context& ctx, const look::Look& look, float right, float top, float height) {
  if (!orbela) return;
  const float size = 26;
  const float y = top + (height - size) / 2;
  ImDrawList* dl = ImGui::GetWindowDrawList();

  // The account button at the right end.
  const float account_w = size + 4;
  float x = right - 10 - account_w;
  using settings::Appearance;
  // The account page knows the system's look, light and dark.
  const std::uint8_t appearance = settings.appearance == Appearance::Dark                                          ? 2
                                  : settings.appearance == Appearance::Light || settings.appearance == Appearance::White ? 1
                                                                                                                      : 0;
  konto_ui::PageInfo info = konto_ui::page_info(orbela->konto, "Penmoro", "1.0.0", true, appearance, i18n::lang());
  info.sign_in_hint = orbela->company();
  ImGui::SetCursorScreenPos({x, y});
  const auto palette = panel_colours(look);
  if (auto answer = konto_ui::title_bar_button(info, palette, size, &ctx)) account_answer(std::move(*answer));

  // The assistant button.
  x -= 6 + size;
  ImGui::SetCursorScreenPos({x, y});
  chat.sprache = i18n::lang();
  chat.offen = assistant_open;
  chat.knopf(palette, size);
  assistant_open = chat.offen;

  // The share button.
  x -= 2 + 28;
  ImGui::SetCursorScreenPos({x, y});
  const bool clicked = ImGui::InvisibleButton("share", {28, size});
  const bool hovered = ImGui::IsItemHovered(), pressed = ImGui::IsItemActive();
  const ImVec2 p0{x, y}, p1{x + 28, y + size};
  if (share_dialog)
    dl->AddRectFilled(p0, p1, look.accent_tint.im(), 5);
  else if (pressed)
    dl->AddRectFilled(p0, p1, look.line.im(), 5);
  else if (hovered)
    dl->AddRectFilled(p0, p1, look.hover.im(), 5);
  share_glyph(dl, {x + 14, y + size / 2}, share_dialog ? look.accent.im() : look.text.im());
  if (hovered) {
    const std::string_view key = shared ? "Only the person who owns this file can share it."
                                        : "Share with people or chats in your organisation";
    look::tooltip(konto_ui::teilen_text::t(i18n::lang(), key));
  }
  if (clicked) share(ctx);
}

void App::account_answer(konto_ui::AccountAction answer) {
  namespace act = konto_ui::action;
  konto::Konto& k = orbela->konto;
  if (std::holds_alternative<act::UseEmail>(answer)) {
    orbela->use_email(std::get<act::UseEmail>(answer).email);
  } else if (const auto* s = std::get_if<act::SetAppearance>(&answer)) {
    static constexpr settings::Appearance LOOKS[] = {settings::Appearance::System, settings::Appearance::Light,
                                                     settings::Appearance::Dark};
    settings.appearance = LOOKS[std::min<std::size_t>(s->appearance, 2)];
    save_settings();
  } else if (std::holds_alternative<act::ShowAbout>(answer)) {
    about_open = true;
  } else if (std::holds_alternative<act::OpenAccountSettings>(answer)) {
    if (services.launcher) (void)services.launcher->open_url(k.server());
  } else {
    // Sign-in, company choice, cancel and sign-out block on the network: the window's worker.
    orbela->account(std::move(answer));
  }
}

void App::update_band(konto_ui::UpdateAnswer answer) {
  if (answer == konto_ui::UpdateAnswer::Later) {
    update_dismissed = true;
  } else if (answer == konto_ui::UpdateAnswer::Download && services.launcher) {
    (void)services.launcher->open_url(std::string(konto::update::DOWNLOAD_PAGE));
  }
}

void App::share_window() {
  if (!share_dialog) return;
  share_dialog->lang = i18n::lang();
  if (share_dialog->fenster(shared_context(), panel_colours(look::Look::of(theme == Theme::Dark, white_look))))
    share_dialog.reset();
}

}  // namespace app
