// Find and replace in the window: the dialog's state, going to a match by editing its text, and
// replacing (slidora/lib/doc search/find_replace.h does the searching).
#include "app/app.h"
#include "app/commands.h"
#include "slidora/doc/find.h"
#include "slidora/i18n/i18n.h"

namespace app {

namespace gui = plattform::gui;

void run_find(App& a, gui::Context&, std::string_view id) {
  find::State state;
  if (a.find) state = *a.find;
  state.replace = id == command::EDIT_REPLACE;
  state.message.clear();
  // The selected text is what the user most likely looks for.
  if (a.edit && a.edit->caret != a.edit->anchor)
    if (const slidora::model::TextBody* body = slidora::doc::edit_body(a.current_slide(), *a.edit))
      state.needle = body->slice(a.edit->lo(), a.edit->hi());
  a.find = std::move(state);
}

bool find_next(App& a, std::string_view needle) {
  const slidora::doc::FindFrom from{a.current, a.edit};
  const std::optional<slidora::doc::Match> m = slidora::doc::find_next(a.doc.deck, needle, from);
  if (!m) return false;
  a.current = m->at.slide;
  a.edit.reset();
  a.selection.clear();
  slidora::doc::TextEdit e = slidora::doc::start_edit(a.doc.deck.slides[a.current], a.selection, m->at.shape, m->at.target, true, a.clock);
  e.anchor = m->span.first;
  e.caret = m->span.second;
  a.edit = e;
  return true;
}

std::size_t replace_all(App& a, std::string_view needle, std::string_view replacement) {
  if (needle.empty()) return 0;
  a.edit.reset();
  return slidora::doc::replace_all(a.doc, needle, replacement);
}

namespace {

// The selection is the search text, in any letter case.
bool selection_matches(const App& a, std::string_view needle) {
  if (!a.edit || a.edit->caret == a.edit->anchor) return false;
  const slidora::model::TextBody* body = slidora::doc::edit_body(a.current_slide(), *a.edit);
  if (body == nullptr) return false;
  const auto span = body->find(needle, a.edit->lo());
  return span && span->first == a.edit->lo() && span->second == a.edit->hi();
}

}  // namespace

void take_find(App& a, const find::Asked& asked) {
  if (!a.find) return;
  find::State& s = *a.find;
  if (asked.close) {
    a.find.reset();
    return;
  }
  if (asked.next && !find_next(a, s.needle)) s.message = slidora::i18n::fill(slidora::i18n::t("“{}” was not found."), {s.needle});
  else if (asked.next) s.message.clear();
  if (asked.replace_one) {
    if (selection_matches(a, s.needle)) slidora::doc::type_text(a.doc, a.doc.deck.slides[a.current], *a.edit, s.replacement, a.clock);
    s.message = find_next(a, s.needle) ? std::string() : std::string(slidora::i18n::t("No more matches."));
  }
  if (asked.replace_all) {
    const std::size_t n = replace_all(a, s.needle, s.replacement);
    s.message = slidora::i18n::fill(slidora::i18n::t("{} replaced."), {slidora::i18n::number_in(a.lang, static_cast<std::int64_t>(n))});
  }
}

}  // namespace app
