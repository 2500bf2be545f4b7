// The commands of the galleries: opening the layout gallery and a new slide of a layout.
#include <charconv>
#include <cstdint>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "doc/slides.h"

namespace app {

namespace {

namespace gui = plattform::gui;

void run_open_layouts(App& a, gui::Context&, std::string_view) { a.layout_gallery = true; }

// "insert.slide.layout:7"; the deck refuses a layout id it does not have.
void run_slide_of_layout(App& a, gui::Context&, std::string_view id) {
  const std::string_view arg = commands::arg_of(id, command::INSERT_SLIDE_LAYOUT);
  std::uint64_t layout = 0;
  const auto [end, err] = std::from_chars(arg.data(), arg.data() + arg.size(), layout);
  if (err != std::errc{} || end != arg.data() + arg.size()) return;
  if (const auto at = doc::insert_slide(a.doc, a.current, layout)) {
    a.current = *at;
    a.selection.clear();
    a.edit.reset();
  }
}

const commands::Command RECORDS[] = {
    commands::Command{.id = command::SLIDE_LAYOUTS, .run = run_open_layouts},
    commands::Command{.id = command::INSERT_SLIDE_LAYOUT, .run = run_slide_of_layout},
};

}  // namespace

}  // namespace app

namespace commands {

std::span<const Command> menus_records() { return app::RECORDS; }

}  // namespace commands
