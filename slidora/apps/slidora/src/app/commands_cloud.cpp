// The cloud commands and the per-frame intake of the file worker's answers.
#include <utility>
#include <variant>

#include "app/cloud.h"
#include "i18n/i18n.h"

namespace app {

namespace gui = plattform::gui;

void files_takt(App& a, gui::Context& ctx) {
  if (!a.orbela) return;
  for (orbela::Done& d : a.orbela->take()) {
    if (auto* f = std::get_if<orbela::done::Failed>(&d)) a.notify(f->text, ctx.time());
  }
}

}  // namespace app
