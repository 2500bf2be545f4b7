// The command dispatcher and the cell-input operations.
#include <cstdio>

#include "app/app.h"
#include "doc/changes.h"

namespace app {

void App::run(plattform::gui::Context&, std::string_view id) {
  std::fprintf(stderr, "Cellaro: unbekannter Befehl %.*s\n", static_cast<int>(id.size()), id.data());
}

bool known_command(std::string_view) { return false; }

void App::keys(plattform::gui::Context&) {}

void App::fit_rows(plattform::gui::Context&) {}

void App::style(const kern::Workbook::Change& change) {
  kern::Area area = sel_used();
  doc.change(doc::act::style({area}, change));
}

void App::start_edit(std::optional<std::string>, bool) {}

void App::commit(std::int64_t, std::int64_t) { edit.reset(); }

kern::Area App::sel_used() const { return doc::act::limited(doc.current(), doc.sel.area()); }

}  // namespace app
