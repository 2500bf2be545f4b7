// The window's cloud files against the local fake: saving new and known files, the copies of
// refused updates, autosave and its back-off after failures, sharing, opening, and closing a
// window while its upload runs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "i18n/i18n.h"
#include "app/app.h"
#include "app/dialogs.h"
#include "app/sheets.h"
#include "chrome/chrome.h"
#include "command/ids.h"
#include "dialogs/dialog.h"
#include "fenster/register.h"
#include "cellaro/kern/xlsx/read.h"
#include "orbela_world.h"
#include "recorders.h"

namespace app {
namespace {

using cellaro_test::eventually;
using cellaro_test::OrbelaWorld;
using Json = nlohmann::json;

std::vector<std::vector<std::string>> window_requests() {
  std::vector<std::vector<std::string>> out;
  for (fenster::Anfrage& a : fenster::nimm_anfragen())
    if (auto* o = std::get_if<fenster::Anfrage::Oeffnen>(&a.was)) out.push_back(o->argumente);
  return out;
}

cellaro::kern::Workbook book(double a1) {
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::number(a1)};
  wb.sheets[0].put(0, 0, c);
  return wb;
}

class Cloud : public testing::Test {
 protected:
  void SetUp() override {
    plattform::set_interface_lang(plattform::Lang::En);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
    a.orbela = Orbela::with(k, nullptr);
  }
  void TearDown() override {
    set_alert(nullptr);
    plattform::set_interface_lang(plattform::Lang::De);
    fenster::stand([](fenster::Stand& s) { s = fenster::Stand{}; });
  }

  // Frames at the given clock until `done` holds.
  bool frames_until(const std::function<bool()>& done, double now = 0) {
    return eventually([&] {
      a.orbela_step(now, false);
      return done();
    });
  }
  bool settled() { return frames_until([&] { return !a.orbela->saving && !a.orbela->busy; }); }
  // An edited Plan.xlsx saved in German to an account the service has locked.
  bool save_to_a_locked_account_in_german() {
    w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
    w.fake.set_state({{"gesperrt", true}});
    plattform::set_interface_lang(plattform::Lang::De);
    a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
    edit(5);
    a.save_to_orbela();
    return settled();
  }
  void edit(double value) {
    a.doc.change([value](cellaro::doc::Doc& d) {
      cellaro::kern::Cell c;
      c.input = cellaro::kern::Input{cellaro::kern::Value::number(value)};
      d.book.sheets[0].put(0, 0, c);
    });
  }
  std::size_t uploads() { return w.fake.requests_to("/api/dateien").size() + puts(); }
  std::size_t puts() {
    std::size_t n = 0;
    for (const Json& r : w.fake.requests())
      if (r["method"] == "PUT") ++n;
    return n;
  }

  OrbelaWorld w;
  konto::Konto k = w.signed_in();
  plattform::gui::Context ctx_{[] {}};
  App a = App::with_ctx(ctx_, cellaro::doc::Doc::new_(book(1)));
};

TEST_F(Cloud, ANewDocumentBecomesANewFileNamedAfterItsTitle) {
  a.save_to_orbela();
  EXPECT_TRUE(a.orbela->busy);
  EXPECT_EQ(a.orbela->saving, a.doc.id);
  ASSERT_TRUE(settled());
  ASSERT_TRUE(a.doc.remote);
  EXPECT_EQ(a.doc.remote->name, "Untitled.xlsx");
  EXPECT_EQ(a.orbela->last_saved, "Untitled.xlsx");
  EXPECT_FALSE(a.doc.dirty);
  EXPECT_FALSE(a.orbela->last_error);
  Json posted = w.fake.requests_to("/api/dateien");
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0]["target"], "/api/dateien?app=cellaro&name=Untitled.xlsx");
}

// Save to Orbela and Ctrl+S of a document that is no store file yet ask for the file's name
// first; a store file is saved at once.
TEST_F(Cloud, SavingANewDocumentAsksForItsName) {
  for (std::string_view command : {command::ORBELA_SAVE, command::FILE_SAVE}) {
    w.fake.clear();
    a.load(cellaro::doc::Doc::new_(book(1)));
    a.run(ctx_, command);
    ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::CloudName>(*a.dialog)) << command;
    auto& asked = std::get<dialogs::CloudName>(*a.dialog);
    EXPECT_EQ(asked.name, "Untitled");
    EXPECT_EQ(uploads(), 0u) << "nothing goes before the name is given";
    asked.name = "  ";
    EXPECT_TRUE(confirm_dialog(a, *a.dialog, nullptr)) << "no name: the dialog stays";
    EXPECT_EQ(std::get<dialogs::CloudName>(*a.dialog).message, "Please enter a name.");
    std::get<dialogs::CloudName>(*a.dialog).name = " Budget 2027 ";
    EXPECT_FALSE(confirm_dialog(a, *a.dialog, nullptr));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(a.doc.remote) << command;
    EXPECT_EQ(a.doc.remote->name, "Budget 2027.xlsx");
    Json posted = w.fake.requests_to("/api/dateien");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["target"], "/api/dateien?app=cellaro&name=" + konto::http::encode("Budget 2027.xlsx"));
    // Now a store file: saved again without a question.
    a.dialog.reset();
    edit(2);
    a.run(ctx_, command);
    EXPECT_FALSE(a.dialog) << command;
    ASSERT_TRUE(settled());
    EXPECT_EQ(puts(), 1u) << command;
  }
}

TEST_F(Cloud, OnlyALowerCaseXlsxEndingIsKept) {
  for (auto [title, sent] : {std::pair{"Budget.xlsx", "Budget.xlsx"}, std::pair{"Budget.XLSX", "Budget.XLSX.xlsx"}}) {
    w.fake.clear();
    a.load(cellaro::doc::Doc::new_(book(1), std::filesystem::path("/nirgends") / title));
    a.save_to_orbela();
    ASSERT_TRUE(settled());
    Json posted = w.fake.requests_to("/api/dateien");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["target"], "/api/dateien?app=cellaro&name=" + konto::http::encode(sent));
  }
}

TEST_F(Cloud, ASecondSaveWaitsAndRunsOnlyForNewChanges) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"delay", 0.5}, {"builtin", true}});
  a.save_to_orbela();
  a.save_to_orbela();  // asked again with nothing new
  EXPECT_TRUE(a.orbela->save_again);
  ASSERT_TRUE(settled());
  EXPECT_EQ(puts(), 1u);
  EXPECT_EQ(a.doc.remote->version, 4u);

  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"delay", 0.5}, {"builtin", true}});
  a.save_to_orbela();
  edit(9);  // typed during the upload
  a.save_to_orbela();
  ASSERT_TRUE(frames_until([&] { return puts() == 3u && !a.orbela->saving; }));
  EXPECT_EQ(a.doc.remote->version, 6u);
  EXPECT_FALSE(a.doc.edited);
  Json put = w.fake.requests();
  EXPECT_EQ(put.back()["headers"]["if-match"], "\"v5\"");
}

// The store's answer to a save names the file alone: whose it is stays what the window knew.
TEST_F(Cloud, ASaveInPlaceOfASharedFileKeepsItsOwner) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.load(cellaro::doc::Doc::new_(book(2)));
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3, "Eva", konto::dateien::Right::Edit};
  edit(5);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  ASSERT_TRUE(a.doc.remote);
  EXPECT_EQ(a.doc.remote->id, "f-1");
  EXPECT_EQ(a.doc.remote->version, 4u);
  EXPECT_EQ(a.doc.remote->owner, "Eva");
  EXPECT_EQ(a.doc.remote->right, konto::dateien::Right::Edit);
}

TEST_F(Cloud, ARefusedUpdateBindsTheDocumentToItsCopyAndSaysWhy) {
  struct Case {
    std::string name;
    Json file;
    std::string owner;  // empty: the user's own file
    std::string notice;
  };
  const Case cases[] = {
      {"gone, own", nullptr, "",
       "This file no longer exists in Orbela. Your version was saved as a new file."},
      {"gone, someone else's", nullptr, "Eva",
       "You no longer have access to this file. Your version was saved as a copy."},
      {"newer", {{"name", "Plan.xlsx"}, {"version", 9}}, "",
       "Someone saved a newer version in the meantime. Your version was saved as a copy."},
      {"view only", {{"name", "Plan.xlsx"}, {"version", 3}, {"recht", "ansehen"}}, "Eva",
       "You may only view this file now. Your version was saved as a copy."},
  };
  for (const Case& c : cases) {
    w.put_files(c.file.is_null() ? Json::object() : Json{{"f-1", c.file}});
    a.load(cellaro::doc::Doc::new_(book(2)));
    a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3, c.owner,
                               c.owner.empty() ? konto::dateien::Right::Own : konto::dateien::Right::Edit};
    edit(5);
    a.save_to_orbela();
    ASSERT_TRUE(settled()) << c.name;
    EXPECT_EQ(a.notice, c.notice) << c.name;
    ASSERT_TRUE(a.doc.remote) << c.name;
    EXPECT_NE(a.doc.remote->id, "f-1") << c.name;
    EXPECT_EQ(a.doc.remote->name, "Plan (Copy).xlsx") << c.name;
    EXPECT_TRUE(a.doc.remote->own()) << c.name;  // the copy is the user's own
    EXPECT_EQ(a.doc.remote->owner, "") << c.name;
    EXPECT_FALSE(a.doc.view_only) << c.name;
  }
}

TEST_F(Cloud, AViewOnlyDocumentIsSavedAsACopyWithoutTryingTheOriginal) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3, "Eva", konto::dateien::Right::View};
  a.doc.view_only = true;
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  EXPECT_EQ(puts(), 0u);
  EXPECT_EQ(a.doc.remote->name, "Plan (Copy).xlsx");
  EXPECT_FALSE(a.doc.view_only);
  EXPECT_TRUE(a.doc.remote->own());
}

TEST_F(Cloud, AStoreFileWithWhatCellaroCannotWriteStaysAndTheChangesGoToACopy) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}, {"inhalt", "T3JpZ2luYWw="}}}});
  cellaro::kern::Workbook wb = book(2);
  wb.unkept.push_back(cellaro::kern::Unkept::PivotTables);
  a.load(cellaro::doc::Doc::new_(std::move(wb)));
  ASSERT_TRUE(a.doc.keep_copy);
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(5);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  EXPECT_EQ(puts(), 0u);
  EXPECT_EQ(w.files()["f-1"]["inhalt"], "T3JpZ2luYWw=");  // the original is untouched
  EXPECT_EQ(a.doc.remote->name, "Plan (Copy).xlsx");
  EXPECT_FALSE(a.doc.keep_copy);

  // The copy is the document's own file now: the next save updates it.
  const std::string copy = a.doc.remote->id;
  edit(6);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  EXPECT_EQ(puts(), 1u);
  EXPECT_EQ(a.doc.remote->id, copy);
  EXPECT_EQ(a.doc.remote->version, 2u);
}

// A failure is worded when it is shown: after a switch of the language it reads in the new one.
TEST_F(Cloud, AFailureShownAfterALanguageSwitchIsInTheNewLanguage) {
  ASSERT_TRUE(save_to_a_locked_account_in_german());
  ASSERT_TRUE(a.orbela->last_error);
  const plattform::Error locked = *a.orbela->last_error;
  EXPECT_EQ(i18n::words(locked), "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela.");
  w.fake.set_state({{"gesperrt", false}});
  a.orbela->konto->sign_out();
  ASSERT_TRUE(eventually([&] { return !a.orbela->signed_in(); }));
  a.share();
  ASSERT_TRUE(a.orbela->last_error);
  const plattform::Error unshared = *a.orbela->last_error;
  a.orbela_open();
  ASSERT_TRUE(settled());
  ASSERT_TRUE(a.orbela->last_error);
  const plattform::Error unlisted = *a.orbela->last_error;
  EXPECT_EQ(i18n::words(unshared), "Melden Sie sich bei Orbela an, um dieses Dokument zu teilen.");
  EXPECT_EQ(i18n::words(unlisted), "Bitte melden Sie sich bei Orbela an.");

  plattform::set_interface_lang(plattform::Lang::Tr);
  EXPECT_EQ(i18n::words(unshared), "Bu belgeyi paylaşmak için Orbela'da oturum açın.");
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(i18n::words(unlisted), "Please sign in to Orbela.");
  EXPECT_EQ(i18n::words(locked), "Orbela has locked your account. Please open Orbela.");
}

// The band that tells of a failed save is worded as it is drawn: a save that failed in German
// reads in English after the switch, and in German again after the switch back.
TEST_F(Cloud, TheFailedSaveNoticeFollowsALanguageSwitch) {
  ASSERT_TRUE(save_to_a_locked_account_in_german());
  const std::string german = "„Plan.xlsx“ ließ sich nicht in Orbela sichern.";
  ASSERT_TRUE(app::notice_text(a));
  EXPECT_TRUE(app::notice_text(a)->starts_with(german)) << *app::notice_text(a);
  EXPECT_NE(app::notice_text(a)->find("Orbela hat Ihr Konto gesperrt."), std::string::npos) << *app::notice_text(a);
  plattform::set_interface_lang(plattform::Lang::En);
  EXPECT_EQ(app::notice_text(a), "\u201cPlan.xlsx\u201d couldn't be saved to Orbela. Orbela has locked your account. "
                                 "Please open Orbela. Cellaro will try again shortly.");
  plattform::set_interface_lang(plattform::Lang::De);
  EXPECT_TRUE(app::notice_text(a)->starts_with(german)) << *app::notice_text(a);
}

TEST_F(Cloud, AFailedSaveKeepsTheChangesAndTheAutosaveBacksOff) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  w.fake.set_state({{"gesperrt", true}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(5);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  ASSERT_TRUE(a.orbela->last_error);
  EXPECT_EQ(i18n::words(*a.orbela->last_error), "Orbela has locked your account. Please open Orbela.");
  EXPECT_TRUE(a.doc.edited);  // still to be uploaded
  ASSERT_EQ(a.orbela->retry_at, 5.0);

  // The autosave waits out the back-off; each failure doubles it, up to a minute.
  auto next_try = [&] {
    const double until = *a.orbela->retry_at;
    const std::size_t before = puts();
    a.orbela_step(until - 0.1, false);
    EXPECT_EQ(puts(), before) << "a try before " << until;
    EXPECT_FALSE(a.orbela->saving);
    double now = until;
    a.orbela_step(now, false);
    if (!a.orbela->saving) {
      now += 3.5;  // the changes settle first
      a.orbela_step(now, false);
    }
    EXPECT_TRUE(a.orbela->saving);
    EXPECT_TRUE(frames_until([&] { return !a.orbela->saving; }, now));
    return now;
  };
  for (double want : {10.0, 20.0, 40.0, 60.0, 60.0}) {
    double now = next_try();
    ASSERT_TRUE(a.orbela->retry_at);
    EXPECT_DOUBLE_EQ(*a.orbela->retry_at - now, want);
  }

  // Once the store takes it, the failures are forgotten.
  w.fake.set_state({{"gesperrt", false}});
  next_try();
  EXPECT_EQ(a.doc.remote->version, 4u);
  EXPECT_EQ(a.orbela->failures, 0u);
  EXPECT_FALSE(a.orbela->retry_at);
  EXPECT_FALSE(a.doc.edited);
}

// A failed save is told where the user looks, once per run of failures; the autosave's
// retries that fail again stay quiet, and the notice goes with the next success.
TEST_F(Cloud, AFailedSaveIsToldInTheWindowOnce) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  w.fake.set_state({{"gesperrt", true}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  a.orbela->last_saved = "Plan.xlsx";
  edit(5);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  const std::string told =
      "\u201cPlan.xlsx\u201d couldn't be saved to Orbela. Orbela has locked your account. Please open Orbela. "
      "Cellaro will try again shortly.";
  ASSERT_TRUE(a.notice);
  EXPECT_EQ(*a.notice, told);
  EXPECT_FALSE(a.notice_closed);

  // The user closes it; the next failure of the autosave does not bring it back.
  a.notice_closed = true;
  const double retry = *a.orbela->retry_at;
  a.orbela_step(retry, false);
  if (!a.orbela->saving) a.orbela_step(retry + 3.5, false);
  ASSERT_TRUE(a.orbela->saving);
  ASSERT_TRUE(settled());
  EXPECT_EQ(a.orbela->failures, 2u);
  EXPECT_TRUE(a.notice_closed);

  // A success ends the run: the notice goes, the next failure is told again.
  w.fake.set_state({{"gesperrt", false}});
  a.notice_closed = false;
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  EXPECT_EQ(a.orbela->failures, 0u);
  EXPECT_FALSE(a.notice);
  w.fake.set_state({{"gesperrt", true}});
  edit(6);
  a.save_to_orbela();
  ASSERT_TRUE(settled());
  ASSERT_TRUE(a.notice);
  EXPECT_EQ(*a.notice, told);
}

// A service that cannot be reached ends the save with the kit's offline failure, told in the
// window in the language in force; the changes stay to be uploaded.
TEST_F(Cloud, AnUnreachableServiceIsToldAndTheChangesStay) {
  std::optional<konto::Konto> nobody = w.signed_in_unreachable();
  ASSERT_TRUE(nobody);

  struct Case {
    const char* what;
    bool listening;  // false: nothing listens on the port
  };
  for (const Case& c : {Case{"the connection is cut", true}, Case{"nothing listens", false}}) {
    w.fake.clear();
    w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
    if (c.listening)
      w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"fault", "reset"}, {"times", 0}});
    a.orbela = Orbela::with(c.listening ? k : *nobody, nullptr);
    a.load(cellaro::doc::Doc::new_(book(1)));
    a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
    edit(5);
    a.save_to_orbela();
    ASSERT_TRUE(settled()) << c.what;
    ASSERT_TRUE(a.orbela->last_error) << c.what;
    EXPECT_EQ(a.orbela->last_error->kind, plattform::ErrorKind::Offline) << c.what;
    EXPECT_TRUE(a.doc.edited) << c.what;
    EXPECT_EQ(a.doc.remote->version, 3u) << c.what;
    EXPECT_EQ(w.files()["f-1"]["version"], 3) << c.what;
    ASSERT_TRUE(app::notice_text(a)) << c.what;
    EXPECT_EQ(*app::notice_text(a), "\u201cPlan.xlsx\u201d couldn't be saved to Orbela. Orbela can't be reached right "
                                    "now. Cellaro will try again shortly.") << c.what;
    plattform::set_interface_lang(plattform::Lang::De);
    EXPECT_NE(app::notice_text(a)->find("Orbela ist gerade nicht erreichbar."), std::string::npos) << c.what;
    plattform::set_interface_lang(plattform::Lang::En);
    a.orbela->failures = 0;
  }
}

// The service's own text stands in the notice as a sentence of its own, between ours.
TEST_F(Cloud, TheServicesTextIsASentenceOfTheNotice) {
  for (auto [said, shown] : {std::pair{"boom", "Boom."}, std::pair{"Disk full!", "Disk full!"},
                             std::pair{"  quota reached  ", "Quota reached."}}) {
    w.fake.clear();
    a.load(cellaro::doc::Doc::new_(book(1)));
    a.orbela->failures = 0;
    w.fake.script({{"method", "POST"}, {"path", "/api/dateien"}, {"status", 500}, {"json", {{"error", said}}}});
    a.save_to_orbela();
    ASSERT_TRUE(settled());
    ASSERT_TRUE(a.notice) << said;
    EXPECT_EQ(*a.notice, std::string("\u201cUntitled\u201d couldn't be saved to Orbela. ") + shown +
                             " Cellaro will try again shortly.");
  }
}

TEST_F(Cloud, AutosaveWaitsForTheChangesToSettleAndForThePointer) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(5);
  a.orbela_step(10, false);
  EXPECT_EQ(a.orbela->dirty_since, 10.0);
  a.orbela_step(12.9, false);
  EXPECT_FALSE(a.orbela->saving);
  a.orbela_step(13.5, true);  // a drag is under way
  EXPECT_FALSE(a.orbela->saving);
  a.orbela_step(13.5, false);
  EXPECT_TRUE(a.orbela->saving);
  ASSERT_TRUE(settled());
  EXPECT_FALSE(a.orbela->dirty_since);

  // Someone else's file is never saved behind the user's back.
  ASSERT_TRUE(a.doc.remote);
  a.doc.remote->owner = "Eva";
  a.doc.remote->right = konto::dateien::Right::Edit;
  edit(6);
  a.orbela_step(20, false);
  a.orbela_step(30, false);
  EXPECT_FALSE(a.orbela->saving);
}

TEST_F(Cloud, SharingANewDocumentSavesItFirst) {
  a.share();
  EXPECT_EQ(a.notice, "The document is saved to Orbela first, then you can share it.");
  EXPECT_EQ(a.orbela->share_after, a.doc.id);
  ASSERT_TRUE(settled());
  EXPECT_FALSE(a.notice);
  ASSERT_TRUE(a.orbela->share_dialog);
  EXPECT_EQ(a.orbela->share_dialog->datei_id, a.doc.remote->id);

  // A failed first save takes the hint away again, says why in its place and opens nothing.
  App b = App::with_ctx(ctx_, cellaro::doc::Doc::new_(book(1)));
  b.orbela = Orbela::with(k, nullptr);
  w.fake.set_state({{"gesperrt", true}});
  b.share();
  ASSERT_TRUE(eventually([&] {
    b.orbela_step(0, false);
    return !b.orbela->saving;
  }));
  ASSERT_TRUE(b.notice);
  EXPECT_EQ(b.notice->find("The document is saved to Orbela first"), std::string::npos) << *b.notice;
  EXPECT_NE(b.notice->find("couldn't be saved to Orbela"), std::string::npos) << *b.notice;
  EXPECT_FALSE(b.orbela->share_dialog);
  w.fake.set_state({{"gesperrt", false}});
}

TEST_F(Cloud, SharingSomeoneElsesFileOrSignedOutOnlyExplains) {
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3, "Eva", konto::dateien::Right::Edit};
  a.share();
  EXPECT_EQ(a.notice, "Only the person who owns this file can share it.");
  EXPECT_FALSE(a.orbela->share_dialog);

  k.sign_out();
  ASSERT_TRUE(eventually([&] { return !k.status().signed_in(); }));
  a.notice.reset();
  a.share();
  EXPECT_TRUE(a.orbela->panel_open);
  ASSERT_TRUE(a.orbela->last_error);
  EXPECT_EQ(i18n::words(*a.orbela->last_error), "Sign in to Orbela to share this document.");
  EXPECT_FALSE(a.notice);
}

TEST_F(Cloud, APickedFileOpensHereOnlyInAnUntouchedWindow) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  // Store real workbook bytes through a save of a scratch window.
  App scratch = App::with_ctx(ctx_, cellaro::doc::Doc::new_(book(7)));
  scratch.orbela = Orbela::with(k, nullptr);
  scratch.save_to_orbela();
  ASSERT_TRUE(eventually([&] {
    scratch.orbela_step(0, false);
    return !scratch.orbela->saving;
  }));
  cellaro::doc::Remote stored = *scratch.doc.remote;

  cellaro::doc::Remote shared = stored;
  shared.owner = "Eva";
  shared.right = konto::dateien::Right::View;
  a.open_choice({shared});
  ASSERT_TRUE(frames_until([&] { return a.doc.remote.has_value(); }));
  EXPECT_EQ(a.doc.remote->id, stored.id);
  EXPECT_TRUE(a.doc.view_only);
  EXPECT_EQ(a.doc.remote->owner, "Eva");
  EXPECT_EQ(a.doc.remote->right, konto::dateien::Right::View);
  // The window's band names the owner and says the file only opens for viewing.
  const std::optional<chrome::Notice> band = chrome::choose_notice(a.doc, std::nullopt, false);
  ASSERT_TRUE(band);
  EXPECT_EQ(band->text.rfind("This file belongs to Eva. You can view it but not change it.", 0), 0u) << band->text;
  EXPECT_EQ(cellaro::kern::Calc::value(a.doc.calc, a.doc.book, 0, 0, 0).num(), 7.0);
  EXPECT_TRUE(window_requests().empty());

  // Now the window holds a cloud file: the next pick opens a window of its own.
  a.open_choice({cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3, "Eva", konto::dateien::Right::Edit}});
  EXPECT_EQ(window_requests(),
            (std::vector<std::vector<std::string>>{{"--orbela", "f-1", "3", "Plan.xlsx", "bearbeiten", "Eva"}}));
}

TEST_F(Cloud, BytesThatAreNoWorkbookLeaveTheWindowAsItWas) {
  std::vector<std::string> alerts;
  cellaro_test::record_alerts(alerts);
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"inhalt", "SGFsbG8="}}}});
  a.open_choice({cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 1}});
  ASSERT_TRUE(frames_until([&] { return !a.orbela->busy; }));
  EXPECT_TRUE(a.orbela->last_error);
  EXPECT_FALSE(a.doc.remote);
  // Said in front of the window, not only inside the account panel.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].rfind("The file can't be opened. | Plan.xlsx: ", 0), 0u) << alerts[0];

  // A file the store cannot give is told the same way.
  alerts.clear();
  a.open_choice({cellaro::doc::Remote{"f-9", "Fehlt.xlsx", "", 1}});
  ASSERT_TRUE(frames_until([&] { return !a.orbela->busy; }));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].rfind("The file can't be opened. | Fehlt.xlsx: ", 0), 0u) << alerts[0];
}

TEST_F(Cloud, AHeldBackFileIsFetchedOnceSignedIn) {
  App scratch = App::with_ctx(ctx_, cellaro::doc::Doc::new_(book(3)));
  scratch.orbela = Orbela::with(k, nullptr);
  scratch.save_to_orbela();
  ASSERT_TRUE(eventually([&] {
    scratch.orbela_step(0, false);
    return !scratch.orbela->saving;
  }));
  a.orbela->pending = orbela::Choice{*scratch.doc.remote};
  ASSERT_TRUE(frames_until([&] { return a.doc.remote.has_value(); }));
  EXPECT_FALSE(a.orbela->pending);
  EXPECT_EQ(cellaro::kern::Calc::value(a.doc.calc, a.doc.book, 0, 0, 0).num(), 3.0);
}

TEST_F(Cloud, AClosedWindowWaitsForItsUploadThenCloses) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(8);
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"delay", 0.5}, {"builtin", true}});
  a.save_to_orbela();
  a.orbela->close_after_save = true;  // what the window's close does while a save runs
  EXPECT_TRUE(a.to_window.empty());
  ASSERT_TRUE(settled());
  EXPECT_TRUE(a.closing);
  ASSERT_EQ(a.to_window.size(), 1u);
  EXPECT_EQ(w.files()["f-1"]["version"], 4);
}

TEST_F(Cloud, AFailedUploadOfAClosingWindowAsksInsteadOfClosing) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  w.fake.set_state({{"gesperrt", true}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(8);
  a.save_to_orbela();
  a.orbela->close_after_save = true;
  ASSERT_TRUE(settled());
  EXPECT_FALSE(a.closing);
  EXPECT_TRUE(a.to_window.empty());
  EXPECT_FALSE(a.orbela->close_after_save);
  EXPECT_TRUE(a.orbela->ask_after_failure);
  EXPECT_TRUE(a.doc.edited);
  w.fake.set_state({{"gesperrt", false}});
}

TEST_F(Cloud, AWindowDroppedDuringItsUploadLosesNothing) {
  w.put_files({{"f-1", {{"name", "Plan.xlsx"}, {"version", 3}}}});
  a.doc.remote = cellaro::doc::Remote{"f-1", "Plan.xlsx", "", 3};
  edit(8);
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"delay", 0.5}, {"builtin", true}});
  a.save_to_orbela();
  ASSERT_TRUE(eventually([&] { return puts() == 1u; }));
  a.orbela.reset();  // the window goes while the upload runs
  ASSERT_TRUE(eventually([&] { return w.files()["f-1"]["version"] == 4; }));
  EXPECT_FALSE(w.files()["f-1"]["inhalt"].get<std::string>().empty());
}

}  // namespace
}  // namespace app
