#include "spelling/pass.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "penmoro/view/input.h"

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
  return s;
}

}  // namespace spelling
