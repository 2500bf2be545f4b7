// Bullets and numbering of the edited text or the selected shapes' paragraphs, switched on or
// off in one undo step.
#include <array>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/doc/cmd_lists.h"
#include "slidora/doc/list_now.h"

namespace app {

namespace {

namespace gui = plattform::gui;

bool has_list_text(const App& a) { return a.edit.has_value() || !a.selection.empty(); }
slidora::doc::ListKind list_kind(const App& a) {
  if (a.current >= a.doc.deck.slides.size()) return slidora::doc::ListKind::None;
  return slidora::doc::list_now(a.doc.deck.slides[a.current], a.edit, a.selection);
}
bool has_bullets(const App& a) { return list_kind(a) == slidora::doc::ListKind::Bullets; }
bool has_numbers(const App& a) { return list_kind(a) == slidora::doc::ListKind::Numbers; }

template <bool Numbers>
void run_list(App& a, gui::Context&, std::string_view) {
  if (a.current >= a.doc.deck.slides.size()) return;
  const slidora::doc::ParaChange change = Numbers ? slidora::doc::toggle_numbering(has_numbers(a)) : slidora::doc::toggle_bullets(has_bullets(a));
  slidora::doc::edit_paras(a.doc, a.doc.deck.slides[a.current], a.edit, a.selection, change);
}

const std::array LIST_RECORDS = {
    command::Command{.id = command::FMT_BULLETS, .label = "Bullets", .words = {.de = "aufzählung aufzählungszeichen liste bullets", .en = "bullets bulleted list", .tr = "madde işaretleri liste", .pl = "punktory lista wypunktowana"}, .run = run_list<false>, .enabled = has_list_text, .checked = has_bullets},
    command::Command{.id = command::FMT_NUMBERING, .label = "Numbering", .words = {.de = "nummerierung nummerierte liste numbering", .en = "numbering numbered list", .tr = "numaralandırma numaralı liste", .pl = "numerowanie lista numerowana"}, .run = run_list<true>, .enabled = has_list_text, .checked = has_numbers},
};

}  // namespace

}  // namespace app

namespace command {

std::span<const Command> list_records() { return app::LIST_RECORDS; }

}  // namespace command
