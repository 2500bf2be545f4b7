#include "spelling/pass.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "i18n/i18n.h"
#include "penmoro/view/input.h"
#include "plattform/format.h"
#include "status/status.h"

namespace spelling {

bool on_main_thread() noexcept { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

State next(penmoro::doc::Editor& e, penmoro::spell::Speller& speller, bool after, bool main_thread) {
  penmoro::spell::finish_loading();
  State s;
  if (!main_thread) {
    s.finished = s.unavailable = true;
    return s;
  }
  if (e.story != penmoro::doc::Story::Body) e.enter_story(penmoro::doc::Story::Body, 0);
  const penmoro::doc::Pos start = after ? e.sel.end() : e.sel.start();
  const std::size_t n = e.doc.body.size();
  // The start paragraph is visited twice: from the start point first, as a whole at the end.
  for (std::size_t i = 0; i <= n && n > 0; ++i) {
    const std::size_t para = (start.para + i) % n;
    const std::string text = e.doc.body[para].text();
    const auto stretches = penmoro::view::language_stretches(e.doc.body[para]);
    for (const penmoro::spell::Range& r : speller.errors(text, stretches)) {
      if (i == 0 && r.first < start.offset) continue;
      const std::size_t from = penmoro::spell::byte_offset(text, r.first), to = penmoro::spell::byte_offset(text, r.second);
      s.word = text.substr(from, to - from);
      s.from = {para, r.first};
      s.to = {para, r.second};
      s.suggestions = penmoro::spell::guesses(s.word, speller.lang_at(stretches, r.first).value_or(speller.lang));
      e.sel = {s.from, s.to};
      e.goal_x.reset();
      e.scroll_to_caret = true;
      return s;
    }
  }
  s.finished = true;
  // Nothing found must not read as nothing wrong when the words could not be looked up.
  if (!speller.active) {
    s.no_dictionary = e.doc.language;
  } else if (!penmoro::spell::installed(speller.lang)) {
    const auto own = penmoro::spell::lang_of(e.doc.language);
    s.no_dictionary = own == speller.lang ? e.doc.language : std::string(plattform::code(speller.lang));
  }
  return s;
}

std::string finished_text(const State& s) {
  if (s.unavailable)
    return std::string(i18n::t("The spelling check is not available on this device yet. It works in Penmoro for the Mac."));
  if (!s.no_dictionary.empty())
    return plattform::fill(i18n::t("No dictionary is installed for {}: the text was not checked."),
                           {status::language_label(s.no_dictionary)});
  return std::string(i18n::t("The spelling check is complete."));
}

}  // namespace spelling
