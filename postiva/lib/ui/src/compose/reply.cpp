// Replies and forwards: the mailbox and sender address, the recipients, the subject and the
// reference to the answered message. The body starts empty; the service adds the earlier
// messages below it when it sends the mail.
#include <algorithm>

#include "internal.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::compose {

namespace {

bool among(const std::vector<std::string>& addresses, const std::string& address) {
  return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

}  // namespace

void reply(MailApp& app, const model::Message& message, model::ReferenceKind kind) {
  if (app.compose && app.compose->changed_at) save_now(app);
  if (!app.start) return;
  const auto& boxes = app.start->mailboxes;
  const auto box =
      std::find_if(boxes.begin(), boxes.end(), [&message](const model::Mailbox& m) { return m.id == message.mailbox_id; });
  if (box == boxes.end()) return;
  std::vector<std::string> own;
  for (const model::Person& p : box->senders) own.push_back(p.address);

  model::Draft d = draft_in(*box);
  bool found = false;
  for (const auto* list : {&message.to, &message.cc}) {
    for (const model::Person& p : *list) {
      if (!found && among(own, p.address)) {
        d.from = p.address;
        found = true;
      }
    }
  }
  d.subject = subject_for(kind, message.subject);
  d.reference = model::Reference{message.id, kind};
  if (kind != model::ReferenceKind::Forward) {
    if (message.own) d.to = message.to;
    else if (!message.reply_to.empty()) d.to = message.reply_to;
    else if (message.from) d.to = {*message.from};
    if (kind == model::ReferenceKind::ReplyAll) {
      if (message.own) {
        d.cc = message.cc;
      } else {
        std::vector<std::string> taken;
        for (const model::Person& p : d.to) taken.push_back(p.address);
        for (const auto* list : {&message.to, &message.cc})
          for (const model::Person& p : *list)
            if (!among(own, p.address) && !among(taken, p.address)) d.cc.push_back(p);
      }
    }
  }
  ++app.editor_serial;
  Compose c = Compose::from_draft(clean(std::move(d)), app.editor_serial);
  c.stored = false;
  c.source_subject = message.subject;
  c.focus_pending = true;
  replace_open(app, std::move(c));
}

void reply_to_open(MailApp& app, model::ReferenceKind kind) {
  if (!app.opened || app.opened->shown.empty()) return;
  const model::Message last = app.opened->shown.back().message;
  reply(app, last, kind);
}

}  // namespace postiva::ui::compose
