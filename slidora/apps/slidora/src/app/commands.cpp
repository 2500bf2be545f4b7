// The command table: one record per command, in menu order, and the one dispatcher.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "app/app.h"
#include "app/commands.h"
#include "fenster/register.h"
#include "i18n/i18n.h"
#include "model/file.h"
#include "model/layout.h"
#include "plattform/files.h"
#include "plattform/gui/context.h"

namespace app {

namespace gui = plattform::gui;
using appkit::ctrl;
using appkit::ctrl_shift;
using appkit::Key;

namespace {

// A larger file is no presentation this program wrote; refused before it is read.
constexpr std::uint64_t MAX_FILE = 1ull << 30;

// No path, no store identity and nothing changed: a new document may take this window.
bool untouched(const App& a) { return !a.doc.dirty && !a.doc.path && !a.doc.cloud; }

bool is_powerpoint(const std::filesystem::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return ext == ".pptx" || ext == ".potx" || ext == ".ppsx";
}

void run_open(App& a, gui::Context&, std::string_view id) {
  const std::string_view path = commands::arg_of(id, command::OPEN_FILE);
  if (!path.empty()) a.open_file(std::string(path));
}

void run_new_design(App& a, gui::Context&, std::string_view id) {
  a.new_presentation(commands::arg_of(id, command::NEW_PRESENTATION));
}

void run_new(App& a, gui::Context&, std::string_view) { a.start = start::Start::with_design(a.prefs.design); }

void run_undo(App& a, gui::Context&, std::string_view) { (void)a.doc.undo_step(); }
void run_redo(App& a, gui::Context&, std::string_view) { (void)a.doc.redo_step(); }
bool can_undo(const App& a) { return !a.doc.undo.empty(); }
bool can_redo(const App& a) { return !a.doc.redo.empty(); }

void run_quit(App& a, gui::Context& ctx, std::string_view) {
  if (a.doc.dirty) {
    a.notify("Die Präsentation hat ungesicherte Änderungen.", a.clock);
    return;
  }
  a.save_prefs();
  a.close_confirmed = true;
  ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
}

const std::array RECORDS = {
    commands::Command{.id = command::FILE_NEW, .label = "Neu", .keys = ctrl(Key::n), .run = run_new},
    commands::Command{.id = command::OPEN_FILE, .run = run_open},
    commands::Command{.id = command::NEW_PRESENTATION, .run = run_new_design},
    commands::Command{.id = command::EDIT_UNDO,
                      .label = "Widerrufen",
                      .keys = ctrl(Key::z),
                      .run = run_undo,
                      .enabled = can_undo},
    commands::Command{.id = command::EDIT_REDO,
                      .label = "Wiederholen",
                      .keys = {ctrl_shift(Key::z), ctrl(Key::y)},
                      .run = run_redo,
                      .enabled = can_redo},
    commands::Command{.id = command::APP_QUIT, .label = "Fenster schließen", .keys = ctrl(Key::w), .run = run_quit},
};

constexpr std::array<std::string_view, 2> FAMILIES = {command::OPEN_FILE, command::NEW_PRESENTATION};

}  // namespace

}  // namespace app

namespace commands {

const Table& kit() {
  static const Table table(app::RECORDS, app::FAMILIES);
  return table;
}

}  // namespace commands

namespace app {

void App::run(gui::Context& ctx, std::string_view id) {
  const commands::Command* c = commands::kit().dispatch(id);
  if (c == nullptr || c->run == nullptr) return;
  if (c->enabled != nullptr && !c->enabled(*this)) return;
  c->run(*this, ctx, id);
}

void App::open_file(const std::string& path) {
  const std::filesystem::path p(path);
  if (doc.path && *doc.path == p) return;
  // A window holds one document: another goes to a window of its own.
  if (!untouched(*this) && fenster::laeuft()) {
    fenster::neu(path);
    return;
  }
  if (is_powerpoint(p)) {
    notify("PowerPoint-Dateien können noch nicht geöffnet werden.", clock);
    return;
  }
  auto bytes = plattform::read_file(p, MAX_FILE);
  if (!bytes) {
    notify_owned(doc::file_stem(p) + ": " + bytes.error().message, clock);
    return;
  }
  auto deck = model::file::load(*bytes);
  if (!deck) {
    notify_owned(doc::file_stem(p) + ": " + model::file::message(deck.error()), clock);
    return;
  }
  doc = doc::Doc(std::move(*deck));
  doc.path = p;
  current = 0;
  selection.clear();
  start.reset();
  std::erase(prefs.recent, path);
  prefs.recent.insert(prefs.recent.begin(), path);
  if (prefs.recent.size() > prefs::MAX_RECENT) prefs.recent.resize(prefs::MAX_RECENT);
  save_prefs();
}

void App::new_presentation(std::string_view design) {
  start.reset();
  prefs.design = std::string(design);
  save_prefs();
  if (!untouched(*this) && fenster::laeuft()) {
    fenster::neu(std::string(NEW_SWITCH), std::string(design));
    return;
  }
  doc = doc::Doc(model::templates::new_deck(design, prefs.author, now_text()));
  current = 0;
  selection.clear();
}

}  // namespace app
