#include "postiva/ui/reading/kept.h"

#include "postiva/ui/dates.h"
#include "postiva/ui/reading/rules.h"

namespace postiva::ui::reading {

KeptTexts& texts_of(KeptTexts& kept, const model::Message& m, plattform::Lang lang, model::Time now, model::Time day) {
  if (kept.made && kept.lang == lang && kept.day == day && kept.date == m.date && kept.from == m.from && kept.to == m.to &&
      kept.cc == m.cc && kept.bcc == m.bcc)
    return kept;
  kept = KeptTexts{};
  kept.made = true;
  kept.from = m.from;
  kept.to = m.to;
  kept.cc = m.cc;
  kept.bcc = m.bcc;
  kept.date = m.date;
  kept.lang = lang;
  kept.day = day;
  kept.initials = m.from ? text::initials(m.from->name, m.from->address) : text::initials("", "");
  kept.sender = sender_text(m.from);
  kept.time = text::list_time(lang, m.date, now);
  kept.date_time = text::date_time(lang, m.date);
  kept.recipients = recipients_line(lang, m);
  return kept;
}

}  // namespace postiva::ui::reading
