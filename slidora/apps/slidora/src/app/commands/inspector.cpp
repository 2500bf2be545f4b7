// What the inspector's pages asked for: commands queued, edits made through the document.
#include <type_traits>
#include <utility>

#include "app/commands.h"
#include "slidora/doc/edit.h"
#include "slidora/doc/inspect.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/doc/transition_edit.h"

namespace app {

namespace {

// The chosen picture replaces the selected pictures, fills the selected shapes or the slide.
void take_picture(App& a, const inspector::ask::Picture& q) {
  const auto picked = pick_picture(a);
  if (!picked) return;
  const slidora::model::Fill fill{slidora::model::Fill::Picture{picked->media, q.tile}};
  switch (q.use) {
    case inspector::ask::PictureUse::Replace:
      slidora::doc::edit_selected(a.doc, a.current, a.selection, slidora::doc::replace_picture(picked->media));
      break;
    case inspector::ask::PictureUse::ShapeFill: slidora::doc::edit_selected(a.doc, a.current, a.selection, slidora::doc::set_fill(fill)); break;
    case inspector::ask::PictureUse::Background:
      slidora::doc::set_slide_background(a.doc, a.current, fill);
      break;
  }
}

}  // namespace

void take_inspector(App& a, inspector::Requests asked) {
  if (asked.empty()) return;
  a.tidy();  // the current slide lies within the deck
  for (inspector::Request& r : asked) {
    std::visit(
        [&](auto& q) {
          using Q = std::decay_t<decltype(q)>;
          if constexpr (std::is_same_v<Q, inspector::ask::Run>) {
            a.commands.push_back(std::move(q.id));
          } else if constexpr (std::is_same_v<Q, inspector::ask::Shapes>) {
            if (q.key == 0) slidora::doc::edit_selected(a.doc, a.current, a.selection, q.change);
            else slidora::doc::edit_selected_live(a.doc, a.current, a.selection, q.key, q.gesture_goes_on, q.change);
          } else if constexpr (std::is_same_v<Q, inspector::ask::Runs>) {
            slidora::doc::live_step(a.doc, q.key, q.gesture_goes_on,
                           [&] { slidora::doc::edit_runs(a.doc, a.doc.deck.slides[a.current], a.edit, a.selection, q.change); });
          } else if constexpr (std::is_same_v<Q, inspector::ask::Paras>) {
            slidora::doc::live_step(a.doc, q.key, q.gesture_goes_on,
                           [&] { slidora::doc::edit_paras(a.doc, a.doc.deck.slides[a.current], a.edit, a.selection, q.change); });
          } else if constexpr (std::is_same_v<Q, inspector::ask::Deck>) {
            if (q.key == 0) {
              a.doc.typing.reset();
              a.doc.snapshot();
            } else {
              slidora::doc::live_snapshot(a.doc, q.key, q.gesture_goes_on);
            }
            q.change(a.doc.deck, a.current);
          } else if constexpr (std::is_same_v<Q, inspector::ask::Edit>) {
            q.run(a.doc, a.current, a.selection);
          } else if constexpr (std::is_same_v<Q, inspector::ask::Picture>) {
            take_picture(a, q);
          } else if constexpr (std::is_same_v<Q, inspector::ask::Select>) {
            a.selection = std::move(q.ids);
            a.edit.reset();
          }
        },
        r);
  }
  a.tidy();  // a selection whose shapes are gone is pruned
}

}  // namespace app
