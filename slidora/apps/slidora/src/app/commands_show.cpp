// The slide show's commands: from the first or the current slide, in the window, the
// rehearsal, and the presenter window's switch.
#include <array>

#include "app/app.h"
#include "app/commands.h"

namespace app {

namespace {

namespace gui = plattform::gui;
using appkit::Key;

void run_start(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, 0, false); }
void run_current(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, a.current, false); }
void run_reading(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, a.current, true); }

void run_rehearse(App& a, gui::Context& ctx, std::string_view) {
  a.start_show(ctx, 0, false);
  if (a.show) a.show->times.emplace();
}

void run_presenter(App& a, gui::Context&, std::string_view) {
  a.prefs.presenter_view = !a.prefs.presenter_view;
  a.save_prefs();
}
bool presenter_on(const App& a) { return a.prefs.presenter_view; }

const std::array SHOW_RECORDS = {
    commands::Command{.id = command::PLAY_START, .label = "Ab erster Folie abspielen", .keys = appkit::plain(Key::f5), .run = run_start},
    commands::Command{.id = command::PLAY_CURRENT,
                      .label = "Ab aktueller Folie",
                      .keys = appkit::shift(Key::f5),
                      .run = run_current},
    commands::Command{.id = command::VIEW_READING, .label = "Leseansicht", .run = run_reading},
    commands::Command{.id = command::PLAY_REHEARSE, .label = "Probelauf mit Zeiten", .run = run_rehearse},
    commands::Command{.id = command::PLAY_PRESENTER, .label = "Moderatoransicht", .run = run_presenter, .checked = presenter_on},
};

}  // namespace

}  // namespace app

namespace commands {

std::span<const Command> show_records() { return app::SHOW_RECORDS; }

}  // namespace commands
