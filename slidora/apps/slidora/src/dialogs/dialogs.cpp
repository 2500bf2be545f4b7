#include "dialogs/dialogs.h"

#include "slidora/i18n/i18n.h"

namespace dialogs {

std::string message_title(const Message& m) { return slidora::i18n::fill(slidora::i18n::t(m.title), {m.title_value}); }

std::string message_text(const Message& m) {
  if (m.error) return slidora::i18n::words(*m.error);
  return slidora::i18n::fill(slidora::i18n::t(m.text), {m.text_value});
}

void move_selection(CommandQuery& q, bool changed, bool down, bool up, std::size_t shown) {
  if (changed) q.selected = 0;
  if (down && q.selected + 1 < shown) ++q.selected;
  if (up && q.selected > 0) --q.selected;
}

}  // namespace dialogs
