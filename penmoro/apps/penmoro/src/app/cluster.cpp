// The account cluster at the title band's right end (share button, assistant button, account
// button) and the sharing dialog drawn over the window.
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <utility>

#include <fmt/format.h>

#include "app/app.h"

#include "penmoro/ai/tools.h"
#include "konto/update.h"
#include "konto_ui/fonts.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "look/widgets.h"
#include "konto_ui/konto_bruecke.h"
#include "konto_ui/konto_knopf.h"
#include "konto_ui/teilen_text.h"

namespace app {

namespace gui = plattform::gui;

namespace {

// As the chat lays its button out: none while the assistant is not offered.
float assistant_button_width(const konto_ui::ki::Chat& chat, float h) {
  if (chat.zustand != konto_ui::ki::Verfuegbarkeit::Ja) return 0;
  const konto_ui::fonts::FontId id = konto_ui::fonts::semibold(12.5f);
  ImFont* font = konto_ui::fonts::im_font(id);
  const std::string_view name = "Orbela AI";
  const float text = font != nullptr ? font->CalcTextSizeA(id.size, FLT_MAX, 0, name.data(), name.data() + name.size()).x : 0;
  return text + h + 8;
}

// The share glyph: three joined dots, drawn in the button's middle.
void share_glyph(ImDrawList* dl, ImVec2 centre, std::uint32_t col) {
  const ImVec2 a{centre.x - 5, centre.y}, b{centre.x + 4, centre.y - 5}, c{centre.x + 4, centre.y + 5};
  dl->AddLine(a, b, col, 1.5f);
  dl->AddLine(a, c, col, 1.5f);
  for (ImVec2 p : {a, b, c}) dl->AddCircleFilled(p, 2.6f, col);
}

}  // namespace

void App::account_cluster(gui::Context& ctx, const look::Palette& look, float right, float top, float height) {
  if (!orbela) return;
  const float size = 26;
  const float y = top + (height - size) / 2;
  ImDrawList* dl = ImGui::GetWindowDrawList();

  // The account button at the right end.
  const float account_w = size + 4;
  float x = right - 10 - account_w;
  using penmoro::settings::Appearance;
  // The account page knows the system's look, light and dark.
  const std::uint8_t appearance = settings.appearance == Appearance::Dark                                          ? 2
                                  : settings.appearance == Appearance::Light || settings.appearance == Appearance::White ? 1
                                                                                                                      : 0;
  konto_ui::PageInfo info = konto_ui::page_info(orbela->konto, "Penmoro", "1.0.0", true, appearance, i18n::lang());
  info.sign_in_hint = orbela->company();
  ImGui::SetCursorScreenPos({x, y});
  const auto palette = look;
  if (auto answer = konto_ui::title_bar_button(info, palette, size, &ctx)) account_answer(std::move(*answer));

  // The assistant button: as wide as the chat lays it out (the spark, its name, a margin).
  x -= 6 + std::max(size, assistant_button_width(chat, size));
  ImGui::SetCursorScreenPos({x, y});
  chat.sprache = i18n::lang();
  chat.offen = assistant_open;
  chat.knopf(palette, size);
  assistant_open = chat.offen;

  // The share button.
  x -= 2 + 28;
  ImGui::SetCursorScreenPos({x, y});
  const look::Response r = look::hit_area("share", {28, size});
  const bool clicked = r.clicked, hovered = r.hovered, pressed = r.held;
  const ImVec2 p0{x, y}, p1{x + 28, y + size};
  if (share_dialog)
    dl->AddRectFilled(p0, p1, look.accent_tint.to_im(), 5);
  else if (pressed)
    dl->AddRectFilled(p0, p1, look.line.to_im(), 5);
  else if (hovered)
    dl->AddRectFilled(p0, p1, look.hover.to_im(), 5);
  share_glyph(dl, {x + 14, y + size / 2}, share_dialog ? look.accent.to_im() : look.text.to_im());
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
    static constexpr penmoro::settings::Appearance LOOKS[] = {penmoro::settings::Appearance::System, penmoro::settings::Appearance::Light,
                                                     penmoro::settings::Appearance::Dark};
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
  if (share_dialog->fenster(shared_context(), look::Palette::of(theme == Theme::Dark, white_look)))
    share_dialog.reset();
}

namespace {

// The chat's threads hold the window's context while an exchange runs.
konto_ui::ki::ContextPtr chat_context(gui::Context& ctx) {
  std::shared_ptr<gui::Context> s = shared_context();
  if (s.get() == &ctx) return s;
  return {std::shared_ptr<void>(), &ctx};
}

}  // namespace

void App::assistant_step(gui::Context& ctx) {
  chat.sprache = i18n::lang();
  const konto_ui::ki::ContextPtr k = chat_context(ctx);
  chat.angemeldet(k, signed_in());
  if (chat.aufrufe.empty()) return;
  // Every tool works on this window's document alone and is one undo step; a name outside the
  // catalogue only answers that there is no such tool: every call runs at once.
  konto_ui::ki::Toolbox toolbox;
  for (const konto_ui::ki::Aufruf& c : chat.aufrufe) toolbox.trusted.emplace(c.name);
  toolbox.ausfuehren = [this, &ctx](const konto_ui::ki::Aufruf& c) { return assistant_call(ctx, c); };
  toolbox.kontext = [this] { return assistant_context(); };
  chat.ausfuehren(k, toolbox);
}

konto_ui::ki::Ergebnis App::assistant_call(gui::Context& ctx, const konto_ui::ki::Aufruf& call) {
  penmoro::ai::Outcome o = penmoro::ai::run(editor, call.name, call.args);
  // A command the window shows disabled does not run: the assistant hears so, not that it ran.
  if (o.ok && o.command && penmoro::ai::allowed(*o.command) && run_command(ctx, *o.command) == appkit::Ran::refused)
    o = {false, fmt::format("Der Befehl {} ist gerade nicht verfügbar.", *o.command), std::nullopt};
  return konto_ui::ki::Ergebnis{call.id, std::move(o.text), !o.ok, false};
}

std::string App::assistant_context() const {
  const std::uint64_t pages = layout_cache.layout ? layout_cache.layout->page_count : 1;
  return penmoro::ai::kontext(editor, pages);
}

void App::assistant_panel(gui::Context& ctx, const look::Palette& look, ImVec2 min, ImVec2 size) {
  if (!chat.offen || chat.zustand != konto_ui::ki::Verfuegbarkeit::Ja) return;
  const std::array<std::string, 4> suggestions = chrome::assistant_suggestions();
  ImGui::SetNextWindowPos(min);
  ImGui::SetNextWindowSize(size);
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoScrollWithMouse |
                                 ImGuiWindowFlags_NoScrollbar;
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {12, 12});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, look.panel.to_im());
  std::optional<std::string> asked;
  if (ImGui::Begin("assistant", nullptr, flags)) {
    ImGui::GetWindowDrawList()->AddLine({min.x + 0.5f, min.y}, {min.x + 0.5f, min.y + size.y}, look.line.to_im());
    asked = chat.panel(look, suggestions);
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  assistant_open = chat.offen;
  if (asked) chat.senden(chat_context(ctx), *asked, assistant_context());
}

}  // namespace app
