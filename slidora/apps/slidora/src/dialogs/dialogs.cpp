#include "dialogs/dialogs.h"

#include "i18n/i18n.h"

namespace dialogs {

std::string message_title(const Message& m) { return i18n::fill(i18n::t(m.title), {m.title_value}); }

std::string message_text(const Message& m) { return i18n::fill(i18n::t(m.text), {m.text_value}); }

}  // namespace dialogs
