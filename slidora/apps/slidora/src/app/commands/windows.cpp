// The about and settings windows beside a document window, the notices bar under its tool
// band and its new-presentation screen: the commands that open them and what their answers do.
#include <imgui/imgui.h>

#include <cmath>
#include <string>
#include <utility>

#include "about/about.h"
#include "app/app.h"
#include "app/cloud.h"
#include "app/commands.h"
#include "app/window.h"
#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "look/dialog.h"
#include "look/panel.h"
#include "look/window.h"
#include "slidora/model/design.h"
#include "newdeck/newdeck.h"
#include "notices/notices.h"
#include "plattform/gui/painter.h"
#include "plattform/gui/texture.h"
#include "settings/settings_window.h"

namespace app {

namespace gui = plattform::gui;

namespace {

look::Color opaque(gui::Color c) { return look::Color::rgb(c.r, c.g, c.b); }

bool dark_look(const App& a) { return a.prefs.appearance == prefs::Appearance::Dark; }

// A further window of fixed size, centred over the document window and a little below its top.
gui::WindowOptions beside(gui::Context& ctx, std::string title, gui::Vec2 size, bool decorations) {
  gui::WindowOptions o;
  o.title = std::move(title);
  o.inner_size = size;
  o.resizable = false;
  o.decorations = decorations;
  if (const auto info = ctx.viewport_info(ctx.current_viewport()); info && info->outer_rect) {
    const gui::Rect& r = *info->outer_rect;
    o.position = gui::Vec2{std::round((r.min.x + r.max.x - size.x) / 2), r.min.y + 80};
  }
  return o;
}

// Resizes the window whose frame runs to `size` when it has another: a resize at every frame
// would make the window system report a change, and the window draw without rest.
void keep_size(gui::Context& c, gui::Vec2 size) {
  const auto& inner = c.info().inner_rect;
  if (inner && std::abs(inner->max.x - inner->min.x - size.x) < 0.5f && std::abs(inner->max.y - inner->min.y - size.y) < 0.5f)
    return;
  c.send(c.current_viewport(), gui::ViewportCommand::set_inner_size(size));
}

// The close button of a window without a title bar, where the system would put it.
bool close_button(gui::Painter& p, gui::Vec2 at) {
  const gui::Rect r{at, {at.x + 14, at.y + 14}};
  ImGui::SetCursorScreenPos(r.min);
  const bool clicked = ImGui::InvisibleButton("##close", {14, 14});
  const look::Response hit = look::last_response();
  const gui::Vec2 c{at.x + 7, at.y + 7};
  p.circle_filled(c, 6, gui::Color::rgb(255, 95, 87));
  if (hit.hovered) {
    p.line({c.x - 2.5f, c.y - 2.5f}, {c.x + 2.5f, c.y + 2.5f}, gui::Color::rgb(77, 0, 0), 1.2f);
    p.line({c.x - 2.5f, c.y + 2.5f}, {c.x + 2.5f, c.y - 2.5f}, gui::Color::rgb(77, 0, 0), 1.2f);
  }
  return clicked;
}

// One frame of the about window, in that window's own frame.
void about_frame(App& a, gui::Context& c, gui::ViewportId owner) {
  if (!a.about || a.about->closed) return;
  about::About& ab = *a.about;
  const gui::ViewportId here = c.current_viewport();
  if (look::close_asked(c)) {
    ab.closed = true;
    c.request_repaint(owner);
  }
  keep_size(c, about::window_size(ab));
  if (!ab.opened_at) ab.opened_at = ImGui::GetTime();
  ab.elapsed = ImGui::GetTime() - *ab.opened_at;
  const double elapsed = ab.elapsed;
  if (elapsed < about::ANIMATION_SECONDS) c.request_animation_frame(here);
  look::apply_style(ImGui::GetStyle(), look::Style::of(dark_look(a)));
  const about::Colours colours = about::colours(dark_look(a));
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  about::Asked asked;
  look::panel("about", {0, 0}, size, opaque(colours.window), [&] {
    asked = about::paint(ab, colours, {{0, 0}, {size.x, size.y}}, elapsed);
    gui::Painter p(ImGui::GetWindowDrawList());
    if (close_button(p, {10, 10})) {
      ab.closed = true;
      c.request_repaint(owner);
    }
    // The top is the window's title bar: dragging there moves it.
    c.set_hit_regions(here, {{{{0, 0}, {size.x, 28}}, gui::HitKind::drag}, {{{8, 8}, {26, 26}}, gui::HitKind::normal}});
  });
  if (asked.site) {
    if (!a.launcher) a.launcher = gui::make_xdg_launcher();
    if (a.launcher) (void)a.launcher->open_url(std::string(about::SITE));
  }
}

// One frame of the settings window, in that window's own frame.
void settings_frame(App& a, gui::Context& c, gui::ViewportId owner) {
  if (!a.settings_open) return;
  const bool closing = look::close_asked(c);
  keep_size(c, settings::window_size(a.settings_page));
  look::apply_style(ImGui::GetStyle(), look::Style::of(dark_look(a)));
  const look::Palette l = look::Palette::of(dark_look(a), false);
  const about::Colours colours = about::colours(dark_look(a));
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  settings::Asked asked;
  look::panel("settings", {0, 0}, size, opaque(colours.window), [&] {
    // Escape would also end the name field and give back its text as it was: what was typed
    // is saved already, and the closing frame changes nothing.
    if (closing) return;
    ImGui::SetCursorScreenPos({20, 20});
    ImGui::BeginGroup();
    asked = settings::body(l, a.settings_page, a.prefs, a.lang, [&] { account_page(a, c, l); });
    ImGui::EndGroup();
  });
  if (asked.lang) a.set_lang(*asked.lang);
  if (asked.changed) a.save_prefs();
  if (asked.lang || asked.changed) c.request_repaint(owner);
  if (closing) {
    a.settings_open = false;
    c.request_repaint(owner);
  }
}

}  // namespace

void run_about(App& a, gui::Context&, std::string_view) {
  // A new state: an open window starts its animation again and the old picture goes.
  about::About ab;
  if (gui::graphics_available())
    if (auto tex = gui::Texture::create(icon_image()); tex) ab.icon = std::move(*tex);
  a.about = std::move(ab);
}

void run_settings(App& a, gui::Context&, std::string_view) {
  a.settings_open = true;
  a.settings_page = settings::Page::General;
}

void run_account(App& a, gui::Context&, std::string_view) {
  a.settings_open = true;
  a.settings_page = settings::Page::Account;
}

void about_window(App& a, gui::Context& ctx) {
  if (a.about && a.about->closed) a.about.reset();
  if (!a.about) return;
  const gui::ViewportId owner = ctx.current_viewport();
  const std::string title = slidora::i18n::fill(slidora::i18n::t("About {}"), {about::PROGRAM});
  App* app = &a;
  ctx.show_viewport_deferred(gui::ViewportId::derive("about", owner.value),
                             beside(ctx, title, about::window_size(*a.about), false),
                             [app, owner](gui::Context& c) { about_frame(*app, c, owner); });
}

void settings_window(App& a, gui::Context& ctx) {
  if (!a.settings_open) return;
  const gui::ViewportId owner = ctx.current_viewport();
  App* app = &a;
  ctx.show_viewport_deferred(gui::ViewportId::derive("settings", owner.value),
                             beside(ctx, std::string(slidora::i18n::t("Settings")), settings::window_size(a.settings_page), true),
                             [app, owner](gui::Context& c) { settings_frame(*app, c, owner); });
}

float notices_bar(const App& a, const look::Palette& l, gui::Vec2 at, float width) {
  const notices::Notices n = notices::notices(notices::standing_of(a.doc), static_cast<std::uint8_t>(a.lang));
  return notices::bar(n, l, at, width);
}

void new_presentation_screen(App& a, const look::Palette& l, const std::function<void()>& over) {
  // A screen ended by a command (a file opened, a new presentation) still has its frame open.
  // While a file is read the band over the window names it and offers to stop: the screen
  // gives way to it, and comes back when the reading is stopped.
  if (!a.start || a.opening) {
    if (ImGui::IsPopupOpen("start")) look::end_dialog(look::begin_dialog("start", {}), true);
    over();
    return;
  }
  newdeck::Asked asked;
  look::DialogFrame frame;
  frame.width = newdeck::WIDTH;
  frame.colours = &l;
  frame.measures.dialog_padding = {24, 24};
  frame.measures.dialog_rounding = 14;
  const bool shown = look::begin_dialog("start", frame);
  if (shown) {
    asked = newdeck::body(l, *a.start, a.prefs, a.slides, {newdeck::WIDTH, 0}, !a.dialog);
    over();
  }
  if (asked.prefs_changed) a.save_prefs();
  if (asked.create) {
    const auto designs = slidora::model::templates::designs();
    a.commands.push_back(command::with_arg(command::NEW_PRESENTATION, designs[std::min(a.start->selected, designs.size() - 1)].name));
  } else if (asked.cancel) {
    a.start.reset();
  }
  for (std::string& c : asked.commands) a.commands.push_back(std::move(c));
  // The frame goes with the screen; a file being opened or a new presentation made ends it
  // in the next frame, when no frame is drawn for it.
  look::end_dialog(shown, !a.start);
}

}  // namespace app
