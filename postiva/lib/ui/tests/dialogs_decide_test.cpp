// The pending dialog's decisions without a window: what each confirmation carries out on the
// demonstration mailbox, the folder-name checks, and what Enter may do.
#include "postiva/ui/dialogs/dialogs.h"
#include "dialogs/dialogs_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/demo.h"
#include "testsupport/eventually.h"
#include "harness.h"
#include "postiva/ui/mail_app.h"

namespace postiva::ui::dialogs_decide_test {
namespace {

using dialogs::Confirm;
using dialogs::FolderName;

using harness::epoch;

class Decide : public testing::Test {
 protected:
  void SetUp() override {
    Services s;
    s.open_link = [this](const std::string& link) { opened.push_back(link); };
    app = MailApp::make(demo::Demo::sample(), std::move(s), Prefs{}, [] {}, epoch, harness::quick());
    ASSERT_TRUE(until([&] { return app->start && !app->threads.empty() && !app->list_loading; }));
  }
  void TearDown() override { app.reset(); }
  bool until(const std::function<bool()>& done) { return harness::steps_until(*app, done, Frame{epoch, 0}); }
  bool settled() {
    return testsupport::eventually(
        [&] { return harness::quiet_step(*app, Frame{epoch, 0}) && !app->starting && !app->list_loading; });
  }
  const model::Mailbox& box() { return app->start->mailboxes.front(); }
  std::vector<std::string> toast_texts() {
    std::vector<std::string> out;
    for (const Toast& t : app->toasts) out.push_back(t.text);
    return out;
  }
  const Confirm& pending() { return std::get<Confirm>(*app->dialog); }

  std::unique_ptr<MailApp> app;
  std::vector<std::string> opened;
};

TEST_F(Decide, AFolderNameOfOnlySpacesIsRefusedAndOneWithSpacesIsCreatedTrimmed) {
  // The start's other loads (the calendar, a first body) may still be on the worker.
  ASSERT_TRUE(settled());
  ASSERT_EQ(app->worker.busy(), 0u);
  EXPECT_FALSE(dialogs::confirmed(*app, FolderName{box().id, "  \t ", std::nullopt}));
  EXPECT_EQ(app->worker.busy(), 0u);
  ASSERT_TRUE(dialogs::confirmed(*app, FolderName{box().id, "  Projekte 2027 ", std::nullopt}));
  ASSERT_TRUE(settled());
  const auto& folders = box().folders;
  EXPECT_TRUE(std::any_of(folders.begin(), folders.end(), [](const model::Folder& f) { return f.name == "Projekte 2027"; }));
  EXPECT_EQ(toast_texts(), std::vector<std::string>{"Ordner angelegt"});
}

TEST_F(Decide, RenamingShowsNoToastAndTheQuestionStartsFromTheFoldersName) {
  ASSERT_TRUE(dialogs::confirmed(*app, FolderName{box().id, "Alt", std::nullopt}));
  ASSERT_TRUE(settled());
  std::string key;
  for (const model::Folder& f : box().folders)
    if (f.name == "Alt") key = f.key;
  ASSERT_FALSE(key.empty());
  app->toasts.clear();
  dialogs::ask_folder_name(*app, box().id, key);
  ASSERT_TRUE(app->dialog);
  EXPECT_EQ(std::get<FolderName>(*app->dialog).name, "Alt");
  ASSERT_TRUE(dialogs::confirmed(*app, FolderName{box().id, " Neu ", key}));
  ASSERT_TRUE(settled());
  EXPECT_EQ(box().folder(key)->name, "Neu");
  EXPECT_TRUE(app->toasts.empty());
}

TEST_F(Decide, DeletingTheShownFolderSwitchesToTheInboxAndDropsEveryFavouriteWithItsKey) {
  ASSERT_TRUE(dialogs::confirmed(*app, FolderName{box().id, "Weg", std::nullopt}));
  ASSERT_TRUE(settled());
  std::string key;
  for (const model::Folder& f : box().folders)
    if (f.name == "Weg") key = f.key;
  app->prefs.favorites = {{box().id, key}, {"other-mailbox", key}, {box().id, "eingang"}};
  app->select_folder(box().id, key);
  dialogs::confirm_delete_folder(*app, box().id, key);
  EXPECT_EQ(pending().title, "Ordner löschen „Weg“?");
  dialogs::confirmed(*app, pending());
  EXPECT_EQ(app->folder, "eingang") << "at once, before the service answers";
  EXPECT_EQ(app->prefs.favorites, (std::vector<Favorite>{{box().id, "eingang"}}));
  ASSERT_TRUE(settled());
  EXPECT_EQ(box().folder(key), nullptr);
  EXPECT_EQ(toast_texts().back(), "Ordner gelöscht");
}

TEST_F(Decide, PurgeDeletesForGoodOnlyOnConfirmation) {
  const std::string t = app->threads.front().id;
  dialogs::confirm_purge(*app, {t});
  EXPECT_EQ(pending().title, "Endgültig löschen?");
  EXPECT_EQ(pending().button, "Endgültig löschen");
  EXPECT_EQ(app->threads.front().id, t);
  dialogs::confirmed(*app, pending());
  EXPECT_TRUE(std::none_of(app->threads.begin(), app->threads.end(), [&](const model::Thread& r) { return r.id == t; }));
  ASSERT_TRUE(settled());
  EXPECT_EQ(toast_texts().back(), "Unterhaltung endgültig gelöscht");
}

TEST_F(Decide, DisconnectingTheShownMailboxEmptiesTheListAndClosesTheThreadAtOnce) {
  // A connected outside mailbox, shown with a thread open.
  app->run([](backend::Backend& b) { return b.connect("anna.berger@gmx.de", std::string("geheim")); }, std::nullopt,
           Refresh{.start = true});
  const std::size_t before = app->start->mailboxes.size();
  ASSERT_TRUE(until([&] { return app->start->mailboxes.size() == before + 1 && !app->starting; }));
  const model::Mailbox outside = *std::find_if(app->start->mailboxes.begin(), app->start->mailboxes.end(),
                                               [](const model::Mailbox& m) { return m.address == "anna.berger@gmx.de"; });
  app->select_folder(outside.id, "eingang");
  ASSERT_TRUE(settled());
  model::Thread shown;
  shown.id = "t-x";
  app->threads.push_back(shown);
  app->open_thread(outside.id, "t-x", "eingang");
  dialogs::confirm_disconnect(*app, outside.id);
  EXPECT_EQ(pending().title, "Trennen von anna.berger@gmx.de?");
  dialogs::confirmed(*app, pending());
  EXPECT_TRUE(app->mailbox.empty());
  EXPECT_TRUE(app->threads.empty());
  EXPECT_FALSE(app->opened);
  ASSERT_TRUE(settled());
  EXPECT_EQ(toast_texts().back(), "Postfach getrennt");
  EXPECT_EQ(app->start->mailboxes.size(), before);
}

TEST_F(Decide, EmptyingAndDeletingACalendarRunTheirJobsWithTheirToasts) {
  dialogs::confirm_empty_folder(*app, box().id, "papierkorb");
  dialogs::confirmed(*app, pending());
  ASSERT_TRUE(settled());
  EXPECT_EQ(box().folder("papierkorb")->total, 0u);
  EXPECT_EQ(toast_texts().back(), "Ordner geleert");
  ASSERT_FALSE(app->start->calendars.empty());
  const model::Calendar cal = app->start->calendars.back();
  dialogs::confirm_delete_calendar(*app, cal.id);
  EXPECT_EQ(pending().title, "Kalender löschen „" + cal.name + "“?");
  dialogs::confirmed(*app, pending());
  ASSERT_TRUE(settled());
  EXPECT_TRUE(std::none_of(app->start->calendars.begin(), app->start->calendars.end(),
                           [&](const model::Calendar& c) { return c.id == cal.id; }));
  EXPECT_EQ(toast_texts().back(), "Kalender gelöscht");
}

TEST_F(Decide, TheLinkOpensOnlyOnConfirmationAndTheDiscardCarriesItsDraftAndEditor) {
  dialogs::confirm_link(*app, "https://example.org/x", "Der Link führt woanders hin.");
  EXPECT_TRUE(opened.empty());
  dialogs::confirmed(*app, pending());
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/x"});
  dialogs::confirm_discard_draft(*app, "d7", 4);
  dialogs::confirmed(*app, pending());
  ASSERT_TRUE(app->discard_confirmed);
  EXPECT_EQ(*app->discard_confirmed, (dialogs::then::DiscardDraft{"d7", 4}));
}

TEST_F(Decide, ANewDialogReplacesThePendingOneAndOnlyTheFolderNameTakesEnter) {
  dialogs::confirm_purge(*app, {"a"});
  dialogs::ask_folder_name(*app, box().id);
  ASSERT_TRUE(std::holds_alternative<FolderName>(*app->dialog));
  EXPECT_EQ(dialogs::on_enter(*app->dialog), dialogs::Enter::confirms);
  for (auto put : {+[](MailApp& a) { dialogs::confirm_purge(a, {"a"}); },
                   +[](MailApp& a) { dialogs::confirm_empty_folder(a, "m", "spam"); },
                   +[](MailApp& a) { dialogs::confirm_delete_folder(a, "m", "f"); },
                   +[](MailApp& a) { dialogs::confirm_delete_calendar(a, "c"); },
                   +[](MailApp& a) { dialogs::confirm_discard_draft(a, "d", 1); },
                   +[](MailApp& a) { dialogs::confirm_disconnect(a, "m"); },
                   +[](MailApp& a) { dialogs::confirm_link(a, "https://x.example", "w"); }}) {
    put(*app);
    EXPECT_EQ(dialogs::on_enter(*app->dialog), dialogs::Enter::cancels) << pending().title;
  }
  dialogs::ask_series(*app, model::Event{}, true);
  EXPECT_EQ(dialogs::on_enter(*app->dialog), dialogs::Enter::nothing);
}

}  // namespace
}  // namespace postiva::ui::dialogs_decide_test
