// The shape commands of the Arrange menu and the Edit menu's delete and duplicate: the edit is
// the document library's; here the selection follows what it returned.
#include <algorithm>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/doc/cmd_layout.h"
#include "slidora/doc/cmd_shapes.h"
#include "slidora/doc/cmd_slides.h"
#include "slidora/doc/cmd_table.h"
#include "slidora/doc/cmd_text.h"
#include "slidora/doc/edit.h"
#include "slidora/i18n/i18n.h"

namespace app {

namespace gui = plattform::gui;

void run_restack(App& a, gui::Context&, std::string_view id) {
  const slidora::doc::Restack how = id == command::ARR_FRONT      ? slidora::doc::Restack::Front
                           : id == command::ARR_FORWARD  ? slidora::doc::Restack::Forward
                           : id == command::ARR_BACKWARD ? slidora::doc::Restack::Backward
                                                         : slidora::doc::Restack::Back;
  slidora::doc::reorder_shapes(a.doc, a.current, how, a.selection);
}

std::size_t selected_groups(const App& a) {
  if (a.current >= a.doc.deck.slides.size()) return 0;
  std::size_t n = 0;
  for (const slidora::model::Shape& s : a.doc.deck.slides[a.current].shapes)
    if (s.group() != nullptr && std::find(a.selection.begin(), a.selection.end(), s.id) != a.selection.end()) ++n;
  return n;
}

std::optional<appkit::Chord> menu_chord(std::string_view id) {
  using appkit::Key;
  if (id == command::EDIT_CUT) return appkit::ctrl(Key::x);
  if (id == command::EDIT_COPY) return appkit::ctrl(Key::c);
  if (id == command::EDIT_PASTE) return appkit::ctrl(Key::v);
  if (id == command::EDIT_DELETE) return appkit::plain(Key::delete_);
  const command::Command* c = command::kit().dispatch(id);
  if (c == nullptr || c->keys.empty()) return std::nullopt;
  return c->keys.front();
}

void run_group(App& a, gui::Context&, std::string_view) {
  if (a.selection.size() < 2) return;
  if (const auto id = slidora::doc::group_shapes(a.doc, a.current, a.selection)) {
    a.edit.reset();
    a.selection = {*id};
  }
}

void run_ungroup(App& a, gui::Context&, std::string_view) {
  std::vector<std::uint64_t> freed = slidora::doc::ungroup_shapes(a.doc, a.current, a.selection);
  if (freed.empty()) return;
  a.edit.reset();
  a.selection = std::move(freed);
}

void run_delete(App& a, gui::Context&, std::string_view) {
  if (a.selection.empty()) return;
  slidora::doc::delete_shapes(a.doc, a.current, a.selection);
  a.selection.clear();
  a.edit.reset();
}

void run_duplicate(App& a, gui::Context& ctx, std::string_view id) {
  // With nothing selected the command means the slide.
  if (a.selection.empty()) return run_duplicate_slide(a, ctx, id);
  std::vector<std::uint64_t> made = slidora::doc::duplicate_shapes(a.doc, a.current, a.selection);
  if (made.empty()) return;
  a.edit.reset();
  a.selection = std::move(made);
}

bool table_selected(const App& a) {
  if (a.selection.empty() || a.current >= a.doc.deck.slides.size()) return false;
  const slidora::model::Shape* found = nullptr;
  for (const auto& s : a.doc.deck.slides[a.current].shapes) slidora::model::find_shape(s, a.selection.front(), found);
  return found != nullptr && std::holds_alternative<slidora::model::Table>(found->kind.v);
}

// On the first selected shape, a table: the cell being edited, else the first cell.
void run_table(App& a, gui::Context&, std::string_view id) {
  if (!table_selected(a)) return;
  const slidora::doc::TableAct act = id == command::TABLE_MERGE           ? slidora::doc::TableAct::Merge
                            : id == command::TABLE_SPLIT         ? slidora::doc::TableAct::Split
                            : id == command::TABLE_DISTRIBUTE_ROWS ? slidora::doc::TableAct::DistributeRows
                                                                 : slidora::doc::TableAct::DistributeColumns;
  const slidora::doc::CellRange range = table_range(a);
  a.edit.reset();
  a.cells.reset();
  slidora::doc::table_edit(a.doc, a.current, a.selection.front(), {.act = act}, range);
}

void run_reset_slide(App& a, gui::Context&, std::string_view) {
  a.edit.reset();
  slidora::doc::reset_slide(a.doc, a.current);
  a.tidy();
}

void run_change_case(App& a, gui::Context&, std::string_view) { slidora::doc::change_case(a.doc, a.current, a.edit); }

bool editing_text(const App& a) { return a.edit.has_value(); }

void run_add_section(App& a, gui::Context&, std::string_view) {
  const std::string name(slidora::i18n::t("New Section"));
  if (const auto at = slidora::doc::add_section(a.doc, a.current, name)) a.dialog = dialogs::RenameSection{.name = name, .section = *at};
}

}  // namespace app
