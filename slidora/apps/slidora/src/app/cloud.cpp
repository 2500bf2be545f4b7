// The window's connection: made with the window, stepped every frame, shown in the title band.
#include "app/cloud.h"

#include <imgui/imgui.h>

#include <utility>

#include "app/commands.h"
#include "chrome/chrome.h"
#include "command/ids.h"
#include "konto_ui/draw.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/konto_knopf.h"
#include "konto_ui/konto_seite.h"
#include "konto_ui/update_band.h"
#include "look/panel.h"
#include "look/items.h"

namespace app {

namespace gui = plattform::gui;

namespace {

constexpr float ACCOUNT_SIZE = 22;

std::uint8_t appearance_code(prefs::Appearance a) {
  switch (a) {
    case prefs::Appearance::System: return 0;
    case prefs::Appearance::Light: return 1;
    case prefs::Appearance::Dark: return 2;
  }
  return 0;
}

// What the window itself does of the account button's answers; the rest go to the sign-in
// thread after the problem text was cleared.
void account_answer(App& a, konto_ui::AccountAction answer) {
  namespace act = konto_ui::action;
  if (const auto* s = std::get_if<act::SetAppearance>(&answer)) {
    static constexpr prefs::Appearance LOOKS[] = {prefs::Appearance::System, prefs::Appearance::Light,
                                                  prefs::Appearance::Dark};
    a.prefs.appearance = LOOKS[std::min<std::size_t>(s->appearance, 2)];
    a.save_prefs();
  } else if (std::holds_alternative<act::ShowAbout>(answer)) {
    a.commands.emplace_back(command::APP_ABOUT);
  } else if (std::holds_alternative<act::OpenAccountSettings>(answer)) {
    a.commands.emplace_back(command::APP_ACCOUNT);
  } else {
    a.orbela->konto.clear_problem();
    a.orbela->act(std::move(answer));
  }
}

}  // namespace

void connect_orbela(App& a, gui::Context& ctx) {
  a.orbela = orbela::Orbela::start(&ctx, a.lang);
  a.update = orbela::update_check(a.orbela->waker, std::string(konto::update::DEFAULT_FEED));
}

float update_band(App& a, const look::Palette& l, float top, float width) {
  if (a.update_dismissed || !a.update) return 0;
  const auto newer = a.update->newer();
  if (!newer) return 0;
  constexpr float HEIGHT = 42;
  const look::Color fill = l.dark ? look::Color::rgb(30, 42, 60) : look::Color::rgb(232, 240, 251);
  konto_ui::UpdateAnswer answer = konto_ui::UpdateAnswer::Nothing;
  look::panel("update", {0, top}, {width, HEIGHT}, fill, [&] {
    const look::ItemScope scope("update");
    ImGui::SetCursorScreenPos({16, top + 6});
    // 16 points of margin on either side: the band's row runs to the right edge of its area.
    if (ImGui::BeginChild("##update_row", {width - 32, HEIGHT - 12}, false, ImGuiWindowFlags_NoBackground))
      answer = konto_ui::update_band(l, a.lang, newer->first, newer->second);
    ImGui::EndChild();
    look::note_item("band", {{0, top}, {width, top + HEIGHT}});
  });
  if (answer == konto_ui::UpdateAnswer::Download) {
    if (!a.launcher) a.launcher = gui::make_xdg_launcher();
    if (a.launcher) (void)a.launcher->open_url(std::string(konto::update::DOWNLOAD_PAGE));
  } else if (answer == konto_ui::UpdateAnswer::Later) {
    a.update_dismissed = true;
  }
  return HEIGHT;
}

void orbela_frame(App& a, gui::Context& ctx) {
  if (!a.orbela) return;
  a.orbela->waker->aim(ctx.current_viewport());
  if (a.orbela->lang != a.lang) a.orbela->set_lang(a.lang);
  files_takt(a, ctx);
}

void account_page(App& a, gui::Context& ctx, const look::Palette& l) {
  if (!a.orbela) return;
  const konto_ui::PageInfo info = konto_ui::page_info(a.orbela->konto, std::string(orbela::APP_NAME),
                                                      std::string(orbela::APP_VERSION), true,
                                                      appearance_code(a.prefs.appearance), a.lang);
  if (auto answer = konto_ui::page(info, l, &ctx)) account_answer(a, std::move(*answer));
}

void title_row(App& a, gui::Context& ctx, const look::Palette& l, float width, float top) {
  if (!a.orbela) return;
  const konto_ui::PageInfo info = konto_ui::page_info(a.orbela->konto, std::string(orbela::APP_NAME),
                                                      std::string(orbela::APP_VERSION), true,
                                                      appearance_code(a.prefs.appearance), a.lang);
  const ImVec2 at{width - 12 - (ACCOUNT_SIZE + 4), top + (chrome::TITLE_HEIGHT - ACCOUNT_SIZE) / 2};
  ImGui::SetCursorScreenPos(at);
  if (auto answer = konto_ui::title_bar_button(info, l, ACCOUNT_SIZE, &ctx))
    account_answer(a, std::move(*answer));
  look::note_item("title/account", {at, {at.x + ACCOUNT_SIZE + 4, at.y + ACCOUNT_SIZE}});
  assistant_button(a, l, {at.x - 6, at.y}, ACCOUNT_SIZE);
}

}  // namespace app
