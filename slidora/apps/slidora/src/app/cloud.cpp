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
    a.commands.emplace_back(command::APP_SETTINGS);
  } else {
    a.orbela->konto.clear_problem();
    a.orbela->act(std::move(answer));
  }
}

}  // namespace

void connect_orbela(App& a, gui::Context& ctx) { a.orbela = orbela::Orbela::start(&ctx, a.lang); }

void orbela_frame(App& a, gui::Context& ctx) {
  if (!a.orbela) return;
  a.orbela->waker->aim(ctx.current_viewport());
  if (a.orbela->lang != a.lang) a.orbela->set_lang(a.lang);
  files_takt(a, ctx);
}

void title_row(App& a, gui::Context& ctx, const look::Look& l, float width, float top) {
  if (!a.orbela) return;
  const konto_ui::PageInfo info = konto_ui::page_info(a.orbela->konto, std::string(orbela::APP_NAME),
                                                      std::string(orbela::APP_VERSION), true,
                                                      appearance_code(a.prefs.appearance), a.lang);
  const ImVec2 at{width - 12 - (ACCOUNT_SIZE + 4), top + (chrome::TITLE_HEIGHT - ACCOUNT_SIZE) / 2};
  ImGui::SetCursorScreenPos(at);
  if (auto answer = konto_ui::title_bar_button(info, konto_ui::draw::palette_of(l), ACCOUNT_SIZE, &ctx))
    account_answer(a, std::move(*answer));
  look::note_item("title/account", {at, {at.x + ACCOUNT_SIZE + 4, at.y + ACCOUNT_SIZE}});
  assistant_button(a, l, {at.x - 6, at.y}, ACCOUNT_SIZE);
}

}  // namespace app
