// The settings window's working copies: made from the start data when the window opens or
// another mailbox is chosen, with copies the service refused laid over them again.
#include <algorithm>
#include <string>
#include <utility>

#include "postiva/ui/dates.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/settings/settings.h"

namespace postiva::ui::settings {

namespace {

const model::Mailbox* find_mailbox(const MailApp& app, std::string_view id) {
  if (!app.start) return nullptr;
  for (const model::Mailbox& m : app.start->mailboxes)
    if (m.id == id) return &m;
  return nullptr;
}

// Refused copies of this account come back into the window with their flag raised, so that
// closing it tries again.
void lay_over_refused(const MailApp& app, State& s, bool categories) {
  for (const Save& r : app.settings_saving.refused) {
    if (r.account != app.account) continue;
    switch (r.kind) {
      case Save::Kind::Categories:
        if (!categories) break;
        s.categories = r.categories;
        s.categories_changed = true;
        break;
      case Save::Kind::Signature:
        if (r.mailbox != s.mailbox) break;
        s.signature = r.signature;
        s.signature_changed = true;
        break;
      case Save::Kind::Rules:
      case Save::Kind::RunRules:
        if (r.mailbox != s.mailbox) break;
        s.rules = r.rules;
        s.rules_changed = true;
        break;
      case Save::Kind::Absence:
        if (r.mailbox != s.mailbox) break;
        s.absence = r.absence;
        s.absence_from = r.absence_from;
        s.absence_until = r.absence_until;
        s.absence_changed = true;
        break;
    }
  }
}

}  // namespace

std::string period_text(model::Time t) {
  const text::Local l = text::local(t);
  return text::date(plattform::Lang::De, t) + " " + (l.hour < 10 ? "0" : "") + std::to_string(l.hour) + ":" +
         (l.minute < 10 ? "0" : "") + std::to_string(l.minute);
}

State State::make(const MailApp& app) {
  State s;
  std::string id;
  if (app.start && !app.start->mailboxes.empty()) {
    id = find_mailbox(app, app.mailbox) ? app.mailbox : app.start->mailboxes.front().id;
  }
  if (app.start) s.categories = app.start->categories;
  lay_over_refused(app, s, true);
  if (!id.empty()) s.pick_mailbox(app, id);
  return s;
}

void State::pick_mailbox(const MailApp& app, std::string_view id) {
  const model::Mailbox* m = find_mailbox(app, id);
  if (!m) return;
  mailbox = m->id;
  signature = m->signature;
  rules = m->rules;
  editing.reset();
  absence = m->absence;
  absence_from = absence.from ? period_text(*absence.from) : std::string();
  absence_until = absence.until ? period_text(*absence.until) : std::string();
  signature_changed = rules_changed = absence_changed = false;
  std::erase_if(problems, [](const Problem& p) { return p.tab != Tab::Categories; });
  lay_over_refused(app, *this, false);
}

void State::add_rule(model::Rule rule) {
  rules.push_back(std::move(rule));
  editing = rules.size() - 1;
  rules_changed = true;
}

}  // namespace postiva::ui::settings
