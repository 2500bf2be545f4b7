// The slide show's commands: from the first or the current slide, in the window, and the
// rehearsal.
#include "app/app.h"
#include "app/commands.h"

namespace app {

namespace gui = plattform::gui;

void run_start(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, 0, false); }
void run_current(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, a.current, false); }
void run_reading(App& a, gui::Context& ctx, std::string_view) { a.start_show(ctx, a.current, true); }

void run_rehearse(App& a, gui::Context& ctx, std::string_view) {
  a.start_show(ctx, 0, false);
  if (a.show) a.show->times.emplace();
}

}  // namespace app
