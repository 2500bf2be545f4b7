// Copy, cut, paste, duplicate and delete of the selected shapes. While a text is edited the
// canvas copies, cuts and pastes its characters; these leave the shapes alone then.
#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/commands.h"
#include "doc/clip.h"
#include "i18n/i18n.h"
#include "menue/leiste.h"
#include "model/exchange.h"
#include "model/exchange_clipboard.h"

namespace app {

namespace gui = plattform::gui;

namespace {

std::size_t slide_of(const App& a) { return std::min(a.current, a.doc.deck.slides.size() - 1); }

bool copy_shapes(App& a, gui::Context& ctx) {
  const model::Slide& slide = a.doc.deck.slides[slide_of(a)];
  const auto copy = model::exchange::copy(a.doc.deck, slide, a.selection,
                                          [](const std::string& name) { return i18n::shape_name(name); });
  if (!copy) return false;
  model::exchange::store_clipboard_shapes(copy->text, copy->payload);
  ctx.copy_text(copy->text);
  return true;
}

}  // namespace

void run_copy(App& a, gui::Context& ctx, std::string_view) {
  if (!a.edit) (void)copy_shapes(a, ctx);
}

void run_cut(App& a, gui::Context& ctx, std::string_view) {
  if (a.edit || !copy_shapes(a, ctx)) return;
  doc::delete_shapes(a.doc, slide_of(a), a.selection);
}

void run_paste(App& a, gui::Context&, std::string_view) {
  if (a.edit) return;
  const auto text = menue::clipboard_text();
  if (!text) return;
  if (const auto pasted = doc::pasted_for(*text)) a.selection = doc::paste_shapes(a.doc, slide_of(a), *pasted);
}

void run_duplicate(App& a, gui::Context&, std::string_view) {
  if (a.edit) return;
  a.selection = doc::duplicate_shapes(a.doc, slide_of(a), a.selection);
}

void run_delete(App& a, gui::Context&, std::string_view) {
  if (a.selection.empty()) return;
  a.edit.reset();
  doc::delete_shapes(a.doc, slide_of(a), a.selection);
}

}  // namespace app
