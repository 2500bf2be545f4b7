// Putting a dialog up with its texts, and what a decision carries out: the worker jobs with
// their toasts and reloads, the thread action, the link handed to the system.
#include <algorithm>
#include <memory>
#include <utility>

#include "dialogs_internal.h"
#include "plattform/chars.h"
#include "plattform/format.h"
#include "postiva/ui/calendar/calendar.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/dialogs/dialogs.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::dialogs {

namespace {

using plattform::Lang;

// A job whose count or record the dialogs do not need: only success or failure counts.
template <class T>
backend::Result<void> done(backend::Result<T> r) {
  if (!r) return backend::fail(std::move(r.error()));
  return {};
}

std::string words(Lang l, std::string_view de, std::string_view en) { return std::string(text::t(l, de, en)); }

void put(MailApp& app, then::EmptyFolder t, Lang l) {
  app.dialog = Confirm{std::move(t), words(l, "Ordner leeren?", "Empty folder?"),
                       words(l, "Alle E-Mails in diesem Ordner werden endgültig gelöscht.",
                             "All mail in this folder is deleted for good."),
                       words(l, "Leeren", "Empty")};
}

const model::Mailbox* mailbox_of(const MailApp& app, const std::string& id) {
  if (!app.start) return nullptr;
  for (const model::Mailbox& m : app.start->mailboxes)
    if (m.id == id) return &m;
  return nullptr;
}

}  // namespace

// [SECTION] Putting a dialog up

void confirm_purge(MailApp& app, std::vector<std::string> threads) {
  const Lang l = app.prefs.lang;
  app.dialog = Confirm{then::Purge{std::move(threads)}, words(l, "Endgültig löschen?", "Delete for good?"),
                       words(l, "Das lässt sich nicht rückgängig machen.", "This cannot be undone."),
                       words(l, "Endgültig löschen", "Delete for good")};
}

void confirm_empty_folder(MailApp& app, std::string mailbox, std::string folder) {
  put(app, then::EmptyFolder{std::move(mailbox), std::move(folder)}, app.prefs.lang);
}

void confirm_delete_folder(MailApp& app, std::string mailbox, std::string folder) {
  const Lang l = app.prefs.lang;
  std::string name = folder;
  if (const model::Mailbox* m = mailbox_of(app, mailbox))
    if (const model::Folder* f = m->folder(folder)) name = text::folder(l, *f);
  app.dialog = Confirm{then::DeleteFolder{std::move(mailbox), std::move(folder)},
                       plattform::fill(text::t(l, "Ordner löschen „{}“?", "Delete folder „{}“?"), {name}),
                       words(l, "Die E-Mails des Ordners kommen in den Papierkorb.", "The folder's mail goes to the trash."),
                       words(l, "Löschen", "Delete")};
}

void confirm_delete_calendar(MailApp& app, std::string calendar) {
  const Lang l = app.prefs.lang;
  std::string name = calendar;
  if (app.start)
    for (const model::Calendar& c : app.start->calendars)
      if (c.id == calendar) name = c.name;
  app.dialog = Confirm{then::DeleteCalendar{std::move(calendar)},
                       plattform::fill(text::t(l, "Kalender löschen „{}“?", "Delete calendar „{}“?"), {name}),
                       words(l, "Alle Termine dieses Kalenders werden gelöscht.", "All events of this calendar are deleted."),
                       words(l, "Löschen", "Delete")};
}

void confirm_discard_draft(MailApp& app, std::string draft, std::uint64_t editor) {
  const Lang l = app.prefs.lang;
  app.dialog = Confirm{then::DiscardDraft{std::move(draft), editor}, words(l, "Entwurf verwerfen?", "Discard draft?"),
                       words(l, "Der Entwurf wird gelöscht.", "The draft is deleted."), words(l, "Verwerfen", "Discard")};
}

void confirm_disconnect(MailApp& app, std::string mailbox) {
  const Lang l = app.prefs.lang;
  const model::Mailbox* m = mailbox_of(app, mailbox);
  const std::string address = m != nullptr ? m->address : mailbox;
  app.dialog = Confirm{then::Disconnect{std::move(mailbox)}, plattform::fill(text::t(l, "Trennen von {}?", "Disconnect {}?"), {address}),
                       words(l, "Orbela vergisst dieses Postfach. Die E-Mails bleiben bei Ihrem Anbieter.",
                             "Orbela forgets this mailbox. The mail stays with your provider."),
                       words(l, "Trennen", "Disconnect")};
}

void confirm_link(MailApp& app, std::string url, std::string warning) {
  const Lang l = app.prefs.lang;
  app.dialog = Confirm{then::OpenLink{std::move(url)}, words(l, "Link prüfen", "Check this link"), std::move(warning),
                       words(l, "Trotzdem öffnen", "Open anyway")};
}

void ask_folder_name(MailApp& app, std::string mailbox, std::optional<std::string> folder) {
  std::string name;
  if (folder)
    if (const model::Mailbox* m = mailbox_of(app, mailbox))
      if (const model::Folder* f = m->folder(*folder)) name = f->name;
  app.dialog = FolderName{std::move(mailbox), std::move(name), std::move(folder)};
}

void ask_series(MailApp& app, model::Event event, bool remove) {
  app.dialog = Series{std::make_shared<const model::Event>(std::move(event)), remove};
}

// [SECTION] Decisions

void confirmed(MailApp& app, const Confirm& dialog) {
  const Lang l = app.prefs.lang;
  const Refresh everything{.start = true, .list = true, .thread = true};
  std::visit(
      Overload{
          [&](const then::EmptyFolder& t) {
            app.run([mb = t.mailbox, f = t.folder](backend::Backend& b) { return done(b.empty_folder(mb, f)); },
                    words(l, "Ordner geleert", "Folder emptied"), everything);
          },
          [&](const then::DeleteFolder& t) {
            // The list must not stay on a folder that is going.
            if (app.folder == t.folder) app.select_folder(t.mailbox, std::string(inbox));
            std::erase_if(app.prefs.favorites, [&](const Favorite& f) { return f.folder == t.folder; });
            app.run([mb = t.mailbox, f = t.folder](backend::Backend& b) { return b.delete_folder(mb, f); },
                    words(l, "Ordner gelöscht", "Folder deleted"), everything);
          },
          [&](const then::Purge& t) { app.act(t.threads, model::verb::DeleteForever{}); },
          [&](const then::DeleteCalendar& t) {
            app.run([c = t.calendar](backend::Backend& b) { return b.delete_calendar(c); },
                    words(l, "Kalender gelöscht", "Calendar deleted"), Refresh{.start = true, .calendar = true});
          },
          [&](const then::DiscardDraft& t) { app.discard_confirmed = t; },
          [&](const then::Disconnect& t) {
            if (app.mailbox == t.mailbox) {
              app.mailbox.clear();
              app.threads.clear();
              app.opened.reset();
            }
            app.run([mb = t.mailbox](backend::Backend& b) { return b.disconnect(mb); },
                    words(l, "Postfach getrennt", "Mailbox disconnected"), everything);
          },
          [&](const then::OpenLink& t) {
            if (app.services.open_link) app.services.open_link(t.url);
          },
      },
      dialog.then);
}

bool confirmed(MailApp& app, const FolderName& dialog) {
  const std::string name(plattform::trim(dialog.name));
  if (name.empty()) return false;
  if (!dialog.folder) {
    app.run([mb = dialog.mailbox, name](backend::Backend& b) { return done(b.create_folder(mb, name)); },
            words(app.prefs.lang, "Ordner angelegt", "Folder created"), Refresh{.start = true});
  } else {
    app.run([mb = dialog.mailbox, f = *dialog.folder, name](backend::Backend& b) { return b.rename_folder(mb, f, name); },
            std::nullopt, Refresh{.start = true});
  }
  return true;
}

void chosen(MailApp& app, const Series& dialog, model::Scope scope) {
  if (!dialog.event) return;
  calendar::commit(app, *dialog.event, scope, dialog.remove);
}

}  // namespace postiva::ui::dialogs
