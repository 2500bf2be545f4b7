// What the tab row and the ribbon strips of the frame hold.
#include <imgui/imgui.h>

#include "app/draw.h"
#include "app/window.h"
#include "look/look.h"
#include "ribbon/ribbon.h"

namespace app {

namespace {

bool editor_in_table(const penmoro::doc::Editor& e) {
  const std::size_t para = e.sel.caret.para;
  return para < e.doc.body.size() && e.doc.body[para].cell.has_value();
}

}  // namespace

void tab_row(App& a, plattform::gui::Context& ctx, const look::Palette& l) {
  const ribbon::Tab before = a.ribbon_tab;
  const bool header_footer = a.editor.story != penmoro::doc::Story::Body;
  ribbon::tabs(ctx, l, a.ribbon_tab, editor_in_table(a.editor), header_footer);
  // A tab the user picks while a header or footer is edited stays until the editing ends.
  if (!header_footer)
    a.tab_switched = false;
  else if (a.ribbon_tab != before)
    a.tab_switched = true;
}

void ribbon_row(App& a, plattform::gui::Context& ctx, const look::Palette& l) {
  const ribbon::View view{a.editor, text_kit().set, a.format_painter.has_value(), a.settings.appearance,
                          [&a](std::string_view id) { return status(a, id).enabled; }};
  ribbon::Asked asked = ribbon::ribbon(ctx, l, a.ribbon_tab, view, a.ribbon_state);
  for (std::string& id : asked.commands) a.pending_commands.push_back(std::move(id));
  for (const ribbon::Edit& e : asked.edits) ribbon::apply(a.editor, e);
  if (!asked.commands.empty() || !asked.edits.empty()) ctx.request_repaint(ctx.current_viewport());
}

}  // namespace app
