// What the ribbon's own commands do to the window.
#include <algorithm>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "slidora/doc/shape_insert.h"
#include "slidora/i18n/i18n.h"
#include "menu/shapes.h"

namespace app {

void run_table_picker(App& a, plattform::gui::Context&, std::string_view) { a.table_picker = true; }

void run_shape_gallery(App& a, plattform::gui::Context&, std::string_view) { a.shape_gallery = true; }

void run_insert_shape(App& a, plattform::gui::Context&, std::string_view id) {
  // Only the shapes of the table: the id never names a preset of its own making. The shape
  // takes the German word as the model names every shape, whatever the interface language.
  const auto preset = menu::shape_preset(id);
  if (!preset || a.doc.deck.slides.empty()) return;
  std::string_view name = *preset;
  for (const menu::ShapeEntry& e : menu::shape_entries())
    if (e.preset == *preset) name = slidora::i18n::t_in(plattform::Lang::De, e.label);
  a.edit.reset();
  a.selection = slidora::doc::insert_preset(a.doc, std::min(a.current, a.doc.deck.slides.size() - 1), *preset, name);
}

}  // namespace app
