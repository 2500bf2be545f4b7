// Start-up and the windows' share of each frame.
#include "app/window.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "about/about.h"
#include "app/dialogs.h"
#include "app/icon.h"
#include "app/sheets.h"
#include "canvas/canvas.h"
#include "canvas/layout.h"
#include "chrome/chrome.h"
#include "dialogs/dialogs.h"
#include "cellaro/doc/job.h"
#include "editor/editor.h"
#include "files/files.h"
#include "grid/grid.h"
#include "guide/guide.h"
#include "inspector/inspector.h"
#include "ki/netz.h"
#include "konto_ui/update_band.h"
#include "look/items.h"
#include "look/panel.h"
#include "look/progress.h"
#include "menu/menu.h"
#include "orbela/list.h"
#include "paint/text.h"
#include "ribbon/ribbon.h"
#include "settings/panel.h"
#include "fenster/einzeln.h"
#include "fenster/host.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "menue/leiste.h"
#include "plattform/dirs.h"
#include "plattform/gui/items.h"
#include "plattform/memory.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/loop.h"
#include "settings/settings.h"
#include "theme/fonts.h"
#include "theme/theme.h"

namespace app {

namespace gui = plattform::gui;

namespace {

using Host = fenster::host::App<Window>;

// Seconds of long work before its bar shows.
constexpr double PROGRESS_DELAY = 0.5;

struct SharedFonts {
  plattform::text::FontLibrary library;  // outlives the atlas's use of it
  theme::Fonts fonts;
  ImFontAtlas* atlas = nullptr;  // where `fonts` live
  ImFont* first = nullptr;       // and the atlas's first font then
  bool installed = false;
};

SharedFonts& shared_fonts() {
  static SharedFonts* f = new SharedFonts();  // the atlas may use it until the process ends
  return *f;
}

// Each window has its own toolkit state: its style and default font go on in its first frame.
void dress(const look::Palette& palette) {
  ImGuiStyle fresh;
  theme::apply(fresh, palette.dark ? theme::DARK_STYLE : theme::LIGHT_STYLE);
  ImGui::GetStyle() = fresh;
  if (shared_fonts().installed)
    if (ImFont* f = shared_fonts().fonts.get(theme::Family::Regular, theme::METRICS.body))
      ImGui::GetIO().FontDefault = f;
}

// A cell gone to is shown. The canvas shows only the sheet's tables: a cell outside them is
// shown in the grid.
void show_cursor(App& app) {
  app.grid.reveal = true;
  if (app.view != View::Canvas || app.doc.sheet >= app.doc.book.sheets.size()) return;
  const cellaro::kern::Pos at = app.doc.sel.cursor;
  for (const cellaro::kern::Table& t : canvas::tables(app.doc.current()))
    if (at.row >= t.area.r0 && at.row <= t.area.r1 && at.col >= t.area.c0 && at.col <= t.area.c1) {
      app.canvas.reveal_cell = true;
      return;
    }
  app.view = View::Grid;
}

// Long work that ends asks the running host for a frame, which every window takes; the
// host's wake-up stays safe to call after the host is gone.
void wake_windows() {
  if (std::shared_ptr<fenster::Wecker> w = fenster::stand([](fenster::Stand& st) { return st.context; })) w->wecken();
}

}  // namespace

namespace {

KontoStart& konto_start() {
  static KontoStart start;
  return start;
}

// One account for the whole process: without a keyring a sign-in lives only in the handle's
// memory, and every window opened later must still find it there. Never destroyed, as the
// account's watcher may run until the process ends.
std::optional<konto::Konto>& process_konto() {
  static auto* kept = new std::optional<konto::Konto>();
  return *kept;
}

std::optional<konto::Konto> account() {
  std::optional<konto::Konto>& kept = process_konto();
  if (!kept) {
    if (konto_start())
      kept = konto_start()();
    else
      kept = konto::Konto::start({std::string(orbela::APP_ID), std::string(orbela::APP_NAME),
                                  std::string(orbela::APP_VERSION)});
  }
  return kept;
}

}  // namespace

void set_konto_start(KontoStart start) {
  konto_start() = std::move(start);
  process_konto().reset();
}

std::unique_ptr<Window> Window::start(gui::Context& ctx, cellaro::doc::Doc doc, const std::vector<std::string>& args) {
  work::WAKE = &wake_windows;
  auto w = std::make_unique<Window>(Window{App::with_ctx(ctx, std::move(doc))});
  std::optional<konto::Konto> konto = account();
  if (!konto) return w;
  Orbela o = Orbela::with(*konto, &ctx);
  (void)o.check_update(std::string(about::BUILD_DATE), settings::update_feed());
  konto->auto_sign_in();
  if (auto cloud = cloud_args(utf8_only(args))) {
    o.pending = orbela::Choice{*cloud};
  }
  w->app.orbela = std::move(o);
  // The assistant reaches the service through the same account.
  w->app.chat.netz = std::make_shared<konto_ui::client::KiNetz>(ki::netz(*konto));
  w->app.chat.runner = w->app.orbela->worker.runner();
  return w;
}

std::unique_ptr<Window> Window::requested(gui::Context& ctx, const std::vector<std::string>& args) {
  if (!hands_over(args)) return start(ctx, start_doc(args), args);
  auto w = start(ctx, cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()), args);
  w->app.open_for_window(args.front());
  return w;
}

void Window::input(gui::Context& ctx, gui::ViewportId id, gui::RawInput& raw) {
  // Escape stops long work before anything else sees it.
  if (app.working() && look::take_escape(raw.events)) app.cancel_work();
  if (!app.queued_events.empty()) {
    raw.events.insert(raw.events.begin(), app.queued_events.begin(), app.queued_events.end());
    app.queued_events.clear();
  }
  // Lost releases and typing versus moving keys are sorted out before the toolkit sees them.
  app.filter(raw);
  // Characters typed or pasted, and those shown last frame that the interface fonts lacked,
  // are baked before this frame draws (the font atlas may change only between frames).
  for (const gui::Event& e : raw.events)
    if (e.kind == gui::Event::Kind::text || e.kind == gui::Event::Kind::ime_commit || e.kind == gui::Event::Kind::paste)
      gui::want_glyphs(e.text);
  // So are the interface fonts of sizes drawn for the first time; every window draws again
  // with them, as some may have drawn with a stand-in.
  if (ImGui::GetCurrentContext() != nullptr) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    bool rebuild = false;
    if (gui::take_wanted_glyphs()) {
      if (gui::glyph_ranges_hold_cjk() && shared_fonts().installed) theme::merge_cjk(*atlas, shared_fonts().library);
      rebuild = true;
    }
    if (shared_fonts().installed && theme::bake_wanted(*atlas, shared_fonts().library)) {
      for (gui::ViewportId v : ctx.viewports()) ctx.request_repaint(v);
      rebuild = true;
    }
    if (rebuild) {
      atlas->SetTexID(nullptr);
      atlas->ClearTexData();
    }
  }
  for (std::string& c : app.menu_bar.input(ctx, id, raw)) commands.push_back(std::move(c));
}

// [SECTION] Closing

CloseStep close_step(bool cloud, bool own, bool saving, bool cloud_dirty, bool changed) {
  if ((own && (saving || cloud_dirty)) || (cloud && !own && saving && !cloud_dirty)) return CloseStep::CloudSave;
  if (!own && changed) return CloseStep::Ask;
  return CloseStep::Proceed;
}

bool Window::handle_close(gui::Context& ctx) {
  auto stay = [&] {
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::cancel_close));
    return false;
  };
  if (app.orbela && std::exchange(app.orbela->ask_after_failure, false)) after_failed_save();
  if (!ctx.info().close_requested || app.closing) return true;
  const cellaro::doc::Doc& d = app.doc;
  bool cloud = d.remote.has_value();
  bool own = cloud && d.remote->own();
  bool saving = app.orbela && app.orbela->saving;
  CloseStep step = close_step(cloud, own, saving, d.edited, d.dirty);
  // Without an account nothing uploads: a cloud document with changes is asked about like a
  // file on the disk.
  if (step == CloseStep::CloudSave && !app.orbela) step = d.dirty ? CloseStep::Ask : CloseStep::Proceed;
  if (step == CloseStep::CloudSave) {
    if (d.edited) app.save_to_orbela();
    if (app.orbela) app.orbela->close_after_save = true;
    return stay();
  }
  if (step == CloseStep::Ask) {
    switch (files::ask_save(d.title())) {
      case files::Answer::Save:
        if (!app.save(false)) return stay();
        if (app.orbela && app.orbela->saving) {
          // Closed once the upload has succeeded.
          app.orbela->close_after_save = true;
          return stay();
        }
        break;
      case files::Answer::DontSave:
        break;
      case files::Answer::Cancel:
        return stay();
    }
  }
  app.closing = true;
  return true;
}

void Window::after_failed_save() {
  switch (files::ask_failed_upload(app.doc.title(), app.orbela->last_error ? i18n::words(*app.orbela->last_error) : std::string())) {
    case files::Answer::Save:
      // A copy on the disk; the window closes once it is written.
      if (!app.save(true)) return;
      break;
    case files::Answer::DontSave:
      break;
    case files::Answer::Cancel:
      return;
  }
  app.closing = true;
  app.to_window.push_back(gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

std::string window_title(const cellaro::doc::Doc& doc) {
  std::string title = doc.title();
  if (doc.dirty) return i18n::tf("{} (edited)", title);
  return title;
}


// [SECTION] One frame

void Window::frame(gui::Context& ctx) {
  draw(ctx);
  if (!start_alerts.empty() && --frames_before_alerts <= 0)
    for (const auto& [title, text] : std::exchange(start_alerts, {})) alert(title, text);
  // Text drawn with characters the fonts lack: the next frame bakes and shows them.
  if (gui::glyphs_wanted() || theme::fonts_wanted()) ctx.request_repaint(ctx.current_viewport());
  // Glyphs missing from this frame's document text are there in the next one.
  if (paint::end_document_frame()) ctx.request_repaint(ctx.current_viewport());
  note_shown_file(ctx.current_viewport(), app.closing ? std::nullopt : app.doc.path);
  // The window requests of this frame's commands go to this window.
  for (gui::ViewportCommand& c : std::exchange(app.to_window, {})) ctx.send(ctx.current_viewport(), std::move(c));
}

void Window::draw(gui::Context& ctx) {
  const look::Palette& p = theme::palette(app.look, std::nullopt);
  if (ImGui::GetCurrentContext() != dressed || p.dark != dressed_dark) {
    dress(p);
    dressed = ImGui::GetCurrentContext();
    dressed_dark = p.dark;
  }
  app.finish_work();
  std::vector<std::string> chosen = std::move(commands);
  commands.clear();
  for (const std::string& id : chosen) app.run(ctx, id);
  app.orbela_frame(ctx);

  std::string title = window_title(app.doc);
  if (title != shown_title) {
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::set_title(title));
    shown_title = std::move(title);
  }
  handle_close(ctx);
  // Escape closes the open menus (the strip's, the context menu, the ribbon's popups) and
  // does nothing else while one is open.
  if (plattform::gui::any_popup_open() && ctx.input().consume_key({}, gui::Key::escape))
    plattform::gui::close_all_popups();
  // The menu strip stands in the window on Linux: the full-screen presentation hides it.
  if (!app.presenting) app.menu_bar.show(ctx, menu_model(app));

  if (app.presenting) {
    if (!canvas::present(ctx, app.doc, app.canvas.page, app.look)) app.presenting = false;
    return;
  }
  app.keys(ctx);
  app.fit_rows(ctx);

  // The menu strip stands for the system's menu bar: the bands start below it.
  ImVec2 size = ImGui::GetIO().DisplaySize;
  float top = menue::strip_height(), bottom = size.y, right = size.x;
  auto take_top = [&](float h) {
    gui::Rect r{{0, top}, {size.x, top + h}};
    top += h;
    return r;
  };
  {
    gui::Rect r = take_top(chrome::title_band().first + 2.0f);
    look::panel("title", r.min, r.size(), p.band, [&] {
      const command::Statuses states = statuses(app);
      const bool focus = app.focus_request == "command-search";
      chrome::TitleAsked asked =
          chrome::toolbar(ctx, {app.doc, states, app.zoom, app.look, &app, app.orbela.has_value(), app.ki_button_width()},
                          app.search, focus, r);
      if (asked.account) app.account_button(ctx, *asked.account);
      if (asked.assistant) app.ki_button(*asked.assistant);
      if (asked.focus_taken) app.focus_request.reset();
      if (asked.zoom) app.zoom = *asked.zoom;
      if (asked.hit) app.run_hit(ctx, *asked.hit);
      if (asked.command) app.run(ctx, *asked.command);
    });
  }
  if (app.update && !app.update_dismissed) {
    gui::Rect r = take_top(40);
    look::panel("update", r.min, r.size(), p.panel, [&] {
      const look::ItemScope scope("update");  // its buttons, by their label: "update/Später"
      const auto answer = konto_ui::update_band(p, plattform::interface_lang(), app.update->own,
                                                app.update->offered);
      update_answer(app, answer);
    }, {16, 6});
  }
  if (app.ribbon) {
    gui::Rect r = take_top(104);
    look::panel("ribbon", r.min, r.size(), p.band, [&] {
      if (auto asked = ribbon::show(ctx, app.ribbon_tab, app.look, statuses(app), r)) app.ask(ctx, *asked);
    });
  }
  {
    gui::Rect r = take_top(32);
    look::panel("tabs", r.min, r.size(), p.band, [&] { tabs_asked(app, chrome::tabs({app.doc, app.look, &app}, app.rename, r)); });
  }
  if (app.formula_bar) {
    gui::Rect r = take_top(34);
    look::panel("formula", r.min, r.size(), p.panel, [&] {
      chrome::FormulaBar bar = chrome::formula_bar(app.doc.sel, app.look, &app, app.take_focus_request("name-box"), r);
      if (bar.go_to && chrome::go_to(app.doc, *bar.go_to)) show_cursor(app);
      app.bar_editor(ctx, bar.field);
    });
  }
  if (auto shown = choose_notice(app)) {
    gui::Rect r = take_top(chrome::notice_height(shown->text));
    look::panel("notice", r.min, r.size(), p.panel, [&] {
      if (chrome::notice(*shown, app.look, r)) close_notice(app);
    });
  }
  {
    gui::Rect r{{0, bottom - 24}, {size.x, bottom}};
    bottom -= 24;
    look::panel("status", r.min, r.size(), p.panel, [&] { chrome::status(app.doc, status_left(app), app.look, r); });
  }
  if (app.inspector) {
    gui::Rect r{{right - 276, top}, {right, bottom}};
    right -= 276;
    gui::Rect inner{{r.min.x + 16, r.min.y + 4}, {r.max.x - 14, r.max.y - 8}};
    look::panel("inspector", r.min, r.size(), p.panel, [&] { inspector_frame(app, ctx, inner); }, {16, 4});
  }
  app.ki_panel(ctx, {{0, top}, {right, bottom}}, right);
  gui::Rect central{{0, top}, {right, bottom}};
  look::note_item("central", central);  // the grid or the canvas
  look::panel("central", central.min, central.size(), p.canvas, [&] {
    if (app.view == View::Canvas)
      canvas_frame(app, ctx, central);
    else
      grid_frame(app, ctx, central);
  });
  if (auto work = app.working()) {
    const look::ProgressBand bar{.what = work->what,
                                 .cancel = i18n::t("Cancel"),
                                 .seconds = work->seconds,
                                 .delay = PROGRESS_DELAY,
                                 .font = theme::font(theme::Family::Regular, 13),
                                 .cancel_hovered = p.header_selected};
    if (look::progress_band(ctx, p, bar, central)) app.cancel_work();
  }

  // The about box belongs to this window: it goes when the window closes.
  if (app.about_open && !ctx.info().closes()) about::show(ctx, app.about_open, app.app_icon(), app.look);
  settings::show(ctx, app.settings_open, app.look, apply_lang);
  guide::show(ctx, app.guide, app.look);
  dialog_frame(app, ctx);
  paint_step();
}

void Window::paint_step() {
  if (!app.painter || app.painter->second == app.doc.sel) return;
  for (int b = 0; b < ImGuiMouseButton_COUNT; ++b)
    if (ImGui::IsMouseDown(b)) return;  // the new selection is still being dragged
  cellaro::kern::Style copied = std::exchange(app.painter, std::nullopt)->first;
  app.style([copied](cellaro::kern::Style& s) { s = copied; });
}

void Window::oeffnen(gui::Context&, const std::string& path) { app.open_here_or_new(path); }

gui::WindowOptions window_options(const cellaro::doc::Doc& first) {
  gui::WindowOptions o;
  o.title = first.title();
  o.inner_size = {1240, 780};
  o.min_size = gui::Vec2{680, 440};
  o.app_id = gui::program_app_id("Cellaro");
  if (auto icon = decode_png(icon_png()))
    o.icon = gui::window_icon(*icon);
  o.decorations = true;  // the system's title bar and window buttons
  return o;
}

void install_fonts(gui::Loop& loop) {
  SharedFonts& shared = shared_fonts();
  // A later loop's atlas may lie where an ended loop's did: ours only while it holds our fonts.
  ImFontAtlas& atlas = loop.fonts();
  if (shared.installed && shared.atlas == &atlas && !atlas.Fonts.empty() && atlas.Fonts[0] == shared.first) return;
  shared.installed = false;
  auto fonts = theme::install_fonts(loop.fonts(), shared.library, 1.0f);
  if (!fonts) {
    std::fprintf(stderr, "Cellaro: %s\n", fonts.error().message.c_str());
    return;
  }
  shared.fonts = std::move(*fonts);
  shared.atlas = &atlas;
  shared.first = atlas.Fonts.empty() ? nullptr : atlas.Fonts[0];
  shared.installed = true;
  loop.rebuild_fonts();
  paint::use_document_text(&shared.library, theme::interface_family(shared.library));
}

void spawn(const std::optional<std::string>& path) {
  fenster::neu(path ? std::vector<std::string>{*path} : std::vector<std::string>{});
}

int run(int argc, char** argv) {
  // Before any thread of the program runs (the single instance's listener, workers, fonts).
  gui::prepare_environment(gui::program_app_id("Cellaro"));
  plattform::keep_freed_memory();
  settings::LIVE = true;
  // Work longer than this runs while the window draws and shows its progress.
  work::WAIT = std::chrono::milliseconds(100);
  files::install_system_dialogs();
  apply_lang(start_lang(settings::lang()));

  std::vector<std::string> args = arguments(argc, argv);

  // A file for a running Cellaro goes there; this start then ends. Starts without a file
  // become the running instance when there is none yet.
  std::shared_ptr<gui::Context> woken;
  auto wake = [&woken] {
    if (auto c = std::atomic_load(&woken)) c->request_repaint();
  };
  std::unique_ptr<fenster::einzeln::Instanz> instance;
  {
    std::vector<std::string> files;
    if (hands_over(args)) files.push_back(args.front());
    auto started = fenster::einzeln::starte("cellaro", files, wake);
    if (!started) {
      std::fprintf(stderr, "Cellaro: %s\n", started.error().message.c_str());
    } else if (started->uebergeben && !files.empty()) {
      return 0;
    } else {
      instance = std::move(started->instanz);  // none when another instance runs already
    }
  }

  // A file that does not open is told in front of the window, which starts blank.
  std::vector<std::pair<std::string, std::string>> told;
  set_alert([&told](std::string_view title, std::string_view text) { told.emplace_back(title, text); });
  cellaro::doc::Doc first = start_doc(args);
  set_alert(nullptr);
  gui::WindowOptions options = window_options(first);
  menue::OWN_ABOUT = true;

  auto made = gui::Loop::create(options, [&](gui::Context& ctx) {
    auto main = Window::start(ctx, std::move(first), args);
    main->start_alerts = std::move(told);
    auto host = std::make_unique<Host>(ctx, options, std::move(main),
                                       [](gui::Context& c, std::vector<std::string> a) {
                                         return Window::requested(c, a);
                                       });
    if (instance) host->host().set_quelle([&instance] { return instance->ereignisse(); });
    return host;
  });
  if (!made) {
    std::fprintf(stderr, "Cellaro: %s\n", made.error().message.c_str());
    return 1;
  }
  std::unique_ptr<gui::Loop> loop = std::move(*made);
  std::atomic_store(&woken, loop->shared_context());
  set_shared_context(loop->shared_context());
  install_fonts(*loop);
  loop->run();
  std::atomic_store(&woken, std::shared_ptr<gui::Context>());
  instance.reset();
  return 0;
}

}  // namespace app
