// A window's store flow against the local fake: "Save" to the store, the notes and copies
// after a refused save, the automatic save after a quiet spell, and sharing.
#include <gtest/gtest.h>

#include "app_support.h"
#include "penmoro/doc/docx.h"
#include "penmoro/editor/typing.h"
#include "orbela_world.h"
#include "testsupport/lang.h"

using testsupport::LangGuard;

namespace {

using penmoro_test::eventually;
using penmoro_test::OrbelaWorld;
using Json = nlohmann::json;

struct CloudFlow : AppFixture, ::testing::Test {
  OrbelaWorld w;
  konto::Konto k = w.signed_in();

  // A window with a store document "Bericht.docx" at version 7, shared as given.
  app::App store_window(std::optional<app::Shared> shared = std::nullopt, Json extra = Json::object()) {
    Json f = {{"name", "Bericht.docx"}, {"app", "penmoro"}, {"version", 7}, {"inhalt", "YWx0"}};
    f.update(extra);
    w.put_files({{"f-1", f}});
    const std::string path = write("Bericht.docx", *penmoro::doc::docx::write(penmoro::doc::Doc{}));
    app::App a = make(app::Launch{app::Launch::Cloud{path, "f-1", shared, 7}});
    a.orbela = orbela::Orbela::with(k, nullptr);
    a.frame_logic(ctx);
    return a;
  }
  // Runs frames until the running store save was answered.
  void settle(app::App& a) {
    ASSERT_TRUE(eventually([&] {
      a.frame_logic(ctx);
      return !a.saving && a.orbela->pending == 0;
    }));
  }
};

TEST_F(CloudFlow, SaveOfAStoreDocumentWritesOverItsVersion) {
  LangGuard en(plattform::Lang::En);
  app::App a = store_window();
  penmoro::editor::type_text(a.editor, "Neu");
  a.run_command(ctx, "file.save");
  EXPECT_TRUE(a.saving);
  settle(a);
  EXPECT_FALSE(a.editor.modified);
  EXPECT_EQ(a.orbela_file, (app::OrbelaFile{.id = "f-1", .version = 8}));
  auto puts = w.fake.requests_to("/api/dateien/f-1/inhalt");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0]["headers"]["if-match"], "\"v7\"");
  EXPECT_TRUE(dialogs->requests.empty()) << "no file dialog for a store document";
}

TEST_F(CloudFlow, RefusedSavesLeaveTheUserWithACopyAndSayWhy) {
  struct Case {
    Json file;  // the store's file, null: gone
    std::optional<app::Shared> shared;
    std::string note;
    bool copy_note;  // the window now holds a copy
  };
  const std::vector<Case> cases = {
      {{{"version", 9}}, std::nullopt, "Someone changed it in Orbela meanwhile: saved as Bericht (Copy).docx", false},
      {nullptr, std::nullopt, "This file no longer exists in Orbela. Your version was saved as a new file. (Bericht (Copy).docx)", false},
      {nullptr, app::Shared{true, "Bo"}, "You no longer have access to this file. Your version was saved as a copy. (Bericht (Copy).docx)", false},
      {{{"recht", "ansehen"}}, app::Shared{true, "Bo"}, "You may only view this file now. Your version was saved as a copy. (Bericht (Copy).docx)", false},
      {{{"recht", "ansehen"}}, app::Shared{false, "Bo"}, "Saved as Bericht (Copy).docx. The original is unchanged.", true},
  };
  LangGuard en(plattform::Lang::En);
  for (const Case& c : cases) {
    app::App a = store_window(c.shared, c.file.is_null() ? Json::object() : c.file);
    if (c.file.is_null()) w.put_files(Json::object());
    penmoro::editor::type_text(a.editor, "Meins");
    a.save_to_orbela();
    settle(a);
    ASSERT_TRUE(a.note) << c.note;
    EXPECT_EQ(*a.note, c.note);
    ASSERT_TRUE(a.orbela_file);
    EXPECT_NE(a.orbela_file->id, "f-1");
    EXPECT_FALSE(a.shared);
    EXPECT_EQ(a.editor.name(), "Bericht (Copy)");
    EXPECT_FALSE(a.editor.modified);
    Json copy = w.files()[a.orbela_file->id];
    EXPECT_EQ(copy["name"], "Bericht (Copy).docx");
    EXPECT_EQ(copy["app"], "penmoro");
  }
}

// A service that cannot be reached, whether it cuts the connection or nothing listens: the
// save ends, the edits stay, and the note is worded in the language chosen after it.
TEST_F(CloudFlow, AFailedSaveIsWordedInTheLanguageChosenAfterIt) {
  std::optional<konto::Konto> nobody = w.signed_in_unreachable();
  ASSERT_TRUE(nobody);
  for (const bool listening : {true, false}) {
    LangGuard en(plattform::Lang::En);
    w.fake.clear();
    app::App a = store_window();
    if (listening)
      w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"fault", "reset"}, {"times", 0}});
    else
      a.orbela = orbela::Orbela::with(*nobody, nullptr);
    penmoro::editor::type_text(a.editor, "Meins");
    a.save_to_orbela();
    settle(a);
    EXPECT_TRUE(a.editor.modified) << listening;
    EXPECT_EQ(a.orbela_file, (app::OrbelaFile{.id = "f-1", .version = 7})) << listening;
    EXPECT_EQ(w.files()["f-1"]["inhalt"], "YWx0") << listening;
    EXPECT_EQ(a.shown_note(), "No connection to Orbela.") << listening;
    LangGuard de(plattform::Lang::De);
    EXPECT_EQ(a.shown_note(), "Keine Verbindung zu Orbela.") << listening;
  }
}

// The sign-in's end is raised on the store's thread in German and worded again where the note
// is drawn, in the language of that moment.
TEST_F(CloudFlow, ASignedOutFailureRaisedInGermanIsShownInEnglishAfterTheSwitch) {
  app::App a = make();
  LangGuard de(plattform::Lang::De);
  konto::Konto out = konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, w.dir.path / "leer",
                                          std::make_shared<penmoro_test::MemorySecrets>(), {});
  orbela::Orbela o = orbela::Orbela::with(out, nullptr);
  o.list();
  std::optional<plattform::Error> failed;
  ASSERT_TRUE(eventually([&] {
    for (orbela::CloudReply& r : o.poll())
      if (auto* l = std::get_if<orbela::reply::OwnList>(&r); l && !l->files) failed = l->files.error();
    return failed.has_value();
  }));
  a.set_note({}, *failed, a.clock);
  EXPECT_EQ(a.shown_note(), "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an.");
  LangGuard en(plattform::Lang::En);
  EXPECT_EQ(a.shown_note(), "Your Orbela sign-in has ended. Please sign in again.");
}

TEST_F(CloudFlow, AutosaveWaitsThreeQuietSeconds) {
  app::App a = store_window();
  penmoro::editor::type_text(a.editor, "x");
  a.frame_logic(ctx);
  EXPECT_FALSE(a.saving) << "right after the edit";
  a.changed_at = a.clock - 2.9;
  a.frame_logic(ctx);
  EXPECT_FALSE(a.saving);
  a.changed_at = ctx.time() - 3.1;
  a.frame_logic(ctx);
  EXPECT_TRUE(a.saving);
  settle(a);
  EXPECT_EQ(w.files()["f-1"]["version"], 8);
  EXPECT_FALSE(a.editor.modified);
}

TEST_F(CloudFlow, NoAutosaveForSharedOrLostOrLocalDocuments) {
  for (int which = 0; which < 4; ++which) {
    app::App a = which == 0 ? store_window(app::Shared{true, "Bo"}) : store_window();
    if (which == 1) a.editor.doc.lost.push_back({penmoro::doc::Lost::Comments, 1});
    if (which == 2) a.orbela_file.reset();
    if (which == 3) a.settings.autosave = false;
    penmoro::editor::type_text(a.editor, "x");
    a.frame_logic(ctx);
    a.changed_at = ctx.time() - 10;
    a.frame_logic(ctx);
    EXPECT_FALSE(a.saving) << which;
  }
}

TEST_F(CloudFlow, SharingAnUneditedStoreDocumentOpensTheDialogAtOnce) {
  app::App a = store_window();
  a.run_command(ctx, "orbela.share");
  ASSERT_TRUE(a.share_dialog);
  EXPECT_EQ(a.share_dialog->datei_name, "Bericht.docx");
  EXPECT_FALSE(a.saving);
}

TEST_F(CloudFlow, SharingALocalDocumentSavesItFirst) {
  LangGuard en(plattform::Lang::En);
  app::App a = make();
  a.orbela = orbela::Orbela::with(k, nullptr);
  penmoro::editor::type_text(a.editor, "Hallo");
  a.run_command(ctx, "orbela.share");
  EXPECT_EQ(a.note, "The document is saved to Orbela first, then you can share it.");
  EXPECT_FALSE(a.share_dialog);
  settle(a);
  ASSERT_TRUE(a.orbela_file);
  ASSERT_TRUE(a.share_dialog);
  EXPECT_EQ(w.files()[a.orbela_file->id]["app"], "penmoro");
}

TEST_F(CloudFlow, AnotherUsersFileIsNeverShared) {
  LangGuard en(plattform::Lang::En);
  app::App a = store_window(app::Shared{true, "Bo"});
  a.run_command(ctx, "orbela.share");
  EXPECT_EQ(a.note, "Only the person who owns this file can share it.");
  EXPECT_FALSE(a.share_dialog);
  EXPECT_FALSE(a.saving);
}

TEST_F(CloudFlow, SignedOutSharingAsksForTheSignIn) {
  LangGuard en(plattform::Lang::En);
  app::App a = make();
  a.orbela = orbela::Orbela::with(konto::Konto::in_dir({"penmoro", "Penmoro", "1.0.0"}, w.dir.path / "aus",
                                                       std::make_shared<penmoro_test::MemorySecrets>(), {}),
                                  nullptr);
  a.run_command(ctx, "orbela.share");
  EXPECT_EQ(a.note, "Sign in to Orbela to share this document.");
  EXPECT_FALSE(a.saving);
}

TEST_F(CloudFlow, ADownloadReplacesABlankDocumentOrGoesToANewWindow) {
  penmoro::doc::Doc d;
  penmoro::doc::Editor scratch = penmoro::doc::Editor::make(d, std::nullopt, false, false, plattform::Lang::En);
  penmoro::editor::type_text(scratch, "Aus der Ablage");
  const std::string bytes = *penmoro::doc::docx::write(scratch.doc);
  w.put_files({{"f-2", {{"name", "Notiz.docx"}, {"app", "penmoro"}, {"version", 3}, {"inhalt", penmoro_test::base64(bytes)}}}});

  app::App blank = make();
  blank.orbela = orbela::Orbela::with(k, nullptr);
  blank.dialog = dialogs::CloudList{};
  blank.orbela->open(orbela::OrbelaFile{"f-2", "Notiz.docx", "", 3, "Bo", konto::dateien::Right::View});
  ASSERT_TRUE(eventually([&] {
    blank.frame_logic(ctx);
    return blank.orbela_file.has_value();
  }));
  EXPECT_EQ(blank.orbela_file, (app::OrbelaFile{.id = "f-2", .version = 3}));
  EXPECT_EQ(blank.shared, (app::Shared{false, "Bo"}));
  EXPECT_EQ(blank.editor.doc.body[0].text(), "Aus der Ablage");
  EXPECT_EQ(blank.editor.name(), "Notiz");
  EXPECT_FALSE(blank.editor.modified);
  EXPECT_FALSE((blank.shown<dialogs::CloudList>() != nullptr));

  app::App busy = make();
  busy.orbela = orbela::Orbela::with(k, nullptr);
  penmoro::editor::type_text(busy.editor, "Schon da");
  busy.orbela->open(orbela::OrbelaFile{"f-2", "../Notiz.docx", "", 3});
  ASSERT_TRUE(eventually([&] {
    busy.frame_logic(ctx);
    return !rec->windows.empty();
  }));
  const std::vector<std::string>& args = rec->windows.back();
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(std::filesystem::path(args[0]).parent_path(), app::orbela_downloads_dir());
  EXPECT_EQ(testsupport::slurp(args[0]), bytes);
  EXPECT_EQ(args[1], "--orbela");
  EXPECT_EQ(args[2], "f-2:3");
  EXPECT_EQ(busy.editor.doc.body[0].text(), "Schon da");
  std::filesystem::remove(args[0]);
}

// A job that throws still answers: a save in hand ends with the failure shown, and a job
// without an answer of its own shows the worker's.
TEST_F(CloudFlow, AJobThatThrowsEndsWhatWaitsForItAndShowsTheFailure) {
  LangGuard en(plattform::Lang::En);
  app::App a = store_window();
  auto boom = [](konto::Konto&) -> orbela::CloudReply { throw std::runtime_error("Disk on fire."); };
  a.saving = true;
  a.orbela->send(boom, [tag = a.editor.id](plattform::Error e) -> orbela::CloudReply {
    return orbela::reply::Saved{tl::unexpected(std::move(e)), std::nullopt, tag};
  });
  settle(a);
  EXPECT_FALSE(a.saving);
  EXPECT_EQ(a.shown_note(), "Disk on fire.");

  a.note.reset();
  ASSERT_TRUE(a.orbela->worker.send([](konto::Konto&) -> std::optional<orbela::CloudReply> { throw 7; }));
  settle(a);
  ASSERT_TRUE(a.shown_note());
  EXPECT_FALSE(a.shown_note()->empty());
}

TEST_F(CloudFlow, WithoutTheStoreClientNothingHappens) {
  app::App a = make();
  a.run_command(ctx, "orbela.share");
  a.run_command(ctx, "orbela.save");
  EXPECT_FALSE(a.note);
  EXPECT_FALSE(a.saving);
}

}  // namespace
