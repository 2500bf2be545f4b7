// What the inspector panel asked: commands, style changes, record edits and the undo step
// of a finished typing, done in the order asked.
#include "app/app.h"
#include "inspector/inspector.h"

namespace app {

namespace {

void do_asked(App& app, plattform::gui::Context& ctx, inspector::Ask& ask) {
  namespace ask_ = inspector::ask;
  if (auto* run = std::get_if<ask_::Run>(&ask)) app.run(ctx, run->id);
  else if (auto* style = std::get_if<ask_::Style>(&ask)) app.style(style->change);
  else if (auto* change = std::get_if<ask_::Change>(&ask)) app.doc.change(change->action);
  else if (auto* write = std::get_if<ask_::Write>(&ask)) write->action(app.doc);
  else if (auto* done = std::get_if<ask_::Checkpoint>(&ask)) app.doc.checkpoint(std::move(done->before));
}

}  // namespace

void inspector_frame(App& app, plattform::gui::Context& ctx, plattform::gui::Rect area) {
  inspector::Asked asked = inspector::show(ctx, {app.doc, app.look, app.view == View::Canvas}, app.inspector_state, area);
  for (inspector::Ask& ask : asked) do_asked(app, ctx, ask);
}

}  // namespace app
