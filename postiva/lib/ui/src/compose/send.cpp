// The send request: the checks in their order, then the draft leaves the editor for the state,
// which sends it at once or holds it back for the undo period.
#include <algorithm>
#include <cctype>

#include "plattform/chars.h"
#include "plattform/utf8.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::compose {

namespace {

// Word beginnings that mention an attachment in German, English, Turkish and Polish.
constexpr std::string_view attachment_stems[] = {
    "anhang", "anhäng", "anbei", "angehängt", "beigefügt", "beiliegend",  // de
    "attach", "enclos",                                                   // en
    "ekte", "ekli", "eklenti", "ek dosya",                                // tr
    "załącz", "w załączeniu",                                             // pl
};

bool word_start(std::string_view text, std::size_t at) {
  if (at == 0) return true;
  std::size_t back = at - 1;
  while (back > 0 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
  std::size_t i = back;
  const char32_t before = plattform::next_char(text, i);
  return !(before < 0x80 ? std::isalnum(static_cast<int>(before)) != 0 : before > 0x7F);
}

bool mentions_attachment(std::string_view text) {
  const std::string low = plattform::to_lower(text);
  std::size_t line_start = 0;
  while (line_start < low.size()) {
    std::size_t end = low.find('\n', line_start);
    if (end == std::string::npos) end = low.size();
    const std::string_view line(low.data() + line_start, end - line_start);
    // Quoted lines are someone else's words.
    if (!plattform::trim(line).starts_with(">")) {
      for (std::string_view stem : attachment_stems)
        for (std::size_t at = line.find(stem); at != std::string_view::npos; at = line.find(stem, at + 1))
          if (word_start(line, at)) return true;
    }
    line_start = end + 1;
  }
  return false;
}

}  // namespace

bool forgot_attachment(const model::Draft& draft) {
  if (!draft.attachments.empty()) return false;
  if (draft.reference && draft.reference->kind == model::ReferenceKind::Forward && draft.keep_attachments) return false;
  return mentions_attachment(draft.subject) || mentions_attachment(draft.text);
}

std::vector<std::pair<std::string, model::Person>> sender_choices(const MailApp& app) {
  std::vector<std::pair<std::string, model::Person>> out;
  if (!app.start || !app.compose) return out;
  const model::Draft& d = app.compose->draft;
  for (const model::Mailbox& m : app.start->mailboxes) {
    if (m.suspended) continue;
    if (d.reference && m.id != d.mailbox_id) continue;
    for (const model::Person& p : m.senders) out.emplace_back(m.id, p);
  }
  return out;
}

void send_request(MailApp& app, double seconds) {
  if (!app.compose) return;
  Compose& c = *app.compose;
  const plattform::Lang lang = app.prefs.lang;
  // Marked recipients, typed now or earlier, hold the mail back.
  if (!c.commit_typing() || !all_sendable(c.draft)) {
    app.alert(std::string(text::t(lang, "Eine Adresse ist unvollständig. Bitte prüfen Sie die Empfänger.",
                                  "An address is incomplete. Please check the recipients.")));
    return;
  }
  if (c.draft.to.empty() && c.draft.cc.empty() && c.draft.bcc.empty()) {
    app.alert(std::string(text::t(lang, "Bitte mindestens eine Adresse unter „An“ angeben.",
                                  "Please enter at least one address under “To”.")));
    return;
  }
  if (!c.uploading.empty()) {
    app.alert(std::string(text::t(lang, "Ein Anhang wird noch hochgeladen.", "An attachment is still uploading.")));
    return;
  }
  if (plattform::trim(c.draft.subject).empty() && !c.warned_no_subject) {
    c.warned_no_subject = true;
    return;
  }
  if (forgot_attachment(c.draft) && !c.warned_no_attachment) {
    c.warned_no_attachment = true;
    return;
  }
  Compose leaving = std::move(c);
  app.compose.reset();
  // A save still waiting would bring the sent mail back as a draft.
  if (auto it = app.desk.saving.find(leaving.draft.id); it != app.desk.saving.end()) it->second.next.reset();
  app.hold_back(clean(std::move(leaving.draft)), std::move(leaving.client_id), seconds);
}

}  // namespace postiva::ui::compose
