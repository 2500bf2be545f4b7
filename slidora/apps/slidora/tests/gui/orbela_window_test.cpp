// The window's Orbela connection against the local fake: the account button in the title band,
// and answers of the file worker taken in a later frame without any input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/cloud.h"
#include "command/ids.h"
#include "look/items.h"
#include "slidora/model/design.h"
#include "orbela/orbela.h"
#include "slidora/pptx/write.h"
#include "orbela_fake/konto_world.h"
#include "testsupport/display.h"
#include "testsupport/items.h"
#include "../pptx_fixture.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
using Json = nlohmann::json;

class OrbelaWindow : public SlidoraWindowTest {
 protected:
  orbela_fake::KontoWorld world{{"slidora", "Slidora", "1.0.0"}};

  // The program's window with a connection over the fake's signed-in account.
  void open_connected() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    a().orbela = orbela::Orbela::with(world.signed_in(), &loop_->context(), a().lang);
    settle();
  }

  // Frames until `done` holds (the worker answers between frames).
  bool frames_until(const std::function<bool()>& done) {
    return orbela_fake::eventually([&] {
      run(1);
      return done();
    });
  }

  // A deck of `slides` slides as the store keeps it.
  static std::string stored_deck(std::size_t slides) {
    slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
    for (std::size_t i = 1; i < slides; ++i) slidora::model::templates::add_slide(deck, deck.layouts[1].id, i);
    auto bytes = slidora::pptx::write::write_package(deck);
    EXPECT_TRUE(bytes);
    return orbela_fake::base64(bytes ? *bytes : std::string());
  }

  void store_files() {
    world.fake.set_state({
        {"dateien",
         {{"f-1", {{"name", "Quartal.pptx"}, {"app", "slidora"}, {"version", 3}, {"geaendert_am", "2026-12-01T09:30:00Z"}, {"inhalt", stored_deck(3)}}},
          {"f-2", {{"name", "Jahresbericht.pptx"}, {"app", "slidora"}, {"version", 1}, {"geaendert_am", "2026-11-20T14:00:00Z"}}},
          {"x-1", {{"name", "Budget.xlsx"}, {"app", "cellaro"}}}}},
        {"geteilt",
         {{{"id", "g-1"}, {"name", "Messe.pptx"}, {"version", 2}, {"geaendert_am", "2026-12-10T08:00:00Z"},
           {"besitzer", {{"name", "Bea Kurz"}}}, {"recht", "ansehen"}}}},
    });
  }
};

TEST_F(OrbelaWindow, TheTitleBandCarriesTheAccountButton) {
  open_connected();
  const auto button = testsupport::item("title/account");
  ASSERT_GT(button.width(), 0);
  // At the right end of the band, inside it.
  EXPECT_GT(button.min.x, testsupport::item("title").max.x - 60);
  EXPECT_LE(button.max.y, app::TITLE_HEIGHT);
  shot("orbela_konto_knopf");
  // Painted over the band, not hidden behind it.
  EXPECT_GT(testsupport::colours(last_shot_, button), 3u);
}

TEST_F(OrbelaWindow, TheFileWorkersAnswerIsTakenInALaterFrame) {
  open_connected();
  world.fake.script({{"method", "GET"}, {"path", "/api/dateien"}, {"status", 503}, {"body", R"({"error":"Wartung"})"}});
  ASSERT_TRUE(a().orbela->send(orbela::job::List{}));
  // The worker's repaint request brings the frame that takes the answer.
  ASSERT_TRUE(orbela_fake::eventually([&] {
    run(1);
    return a().notice.has_value();
  }));
  EXPECT_EQ(a().notice->text, "Wartung");
}

TEST_F(OrbelaWindow, TheBrowserListsOwnAndSharedFilesAndOpensOneWithoutAPath) {
  store_files();
  open_connected();
  const std::vector<std::string> recent = a().prefs.recent;
  a().commands.emplace_back(command::FILE_ORBELA_OPEN);
  ASSERT_TRUE(frames_until([&] {
    auto* b = a().dialog ? std::get_if<orbela::Browser>(&*a().dialog) : nullptr;
    return b != nullptr && !b->loading;
  }));
  run(3);
  shot("orbela_browser");
  const auto& b = std::get<orbela::Browser>(*a().dialog);
  ASSERT_EQ(b.own.size(), 2u) << "only this program's presentations";
  ASSERT_TRUE(a().cloud.shared_list && *a().cloud.shared_list);
  EXPECT_EQ((*a().cloud.shared_list)->size(), 1u);

  // The entry of "Quartal.pptx" fetches it; the deck arrives in a later frame.
  std::size_t row = b.own[0].id == "f-1" ? 0 : 1;
  click_item("dialog/orbela/own/" + std::to_string(row));
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud.has_value(); }));
  EXPECT_EQ(a().doc.cloud->id, "f-1");
  EXPECT_EQ(a().doc.cloud->version, 3u);
  EXPECT_EQ(a().doc.deck.slides.size(), 3u);
  EXPECT_TRUE(a().doc.cloud->own());
  EXPECT_FALSE(a().doc.path) << "the store's name is no path";
  EXPECT_EQ(a().prefs.recent, recent);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(a().window_title(), "Quartal");
}

TEST_F(OrbelaWindow, AStoredPresentationThatLostContentIsSavedAsACopy) {
  world.fake.set_state({{"dateien", {{"f-9", {{"name", "Bericht.pptx"}, {"app", "slidora"}, {"version", 4},
                                                {"inhalt", orbela_fake::base64(fixture::pptx("Bericht", true))}}}}}});
  open_connected();
  ASSERT_TRUE(a().orbela->send(orbela::job::Open{orbela::OrbelaFile{.id = "f-9", .name = "Bericht.pptx", .version = 4}}));
  a().dialog = orbela::Browser{};
  std::get<orbela::Browser>(*a().dialog).loading = true;
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud.has_value(); }));
  ASSERT_FALSE(a().doc.lost.empty());
  a().doc.snapshot();
  a().commands.emplace_back(command::FILE_SAVE);
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud && a().doc.cloud->id != "f-9"; }));
  EXPECT_EQ(a().doc.cloud->name, "Bericht (Kopie).pptx");
  EXPECT_TRUE(world.fake.requests_to("/api/dateien/f-9/inhalt").size() == 1u) << "fetched, never overwritten";
}

TEST_F(OrbelaWindow, AViewOnlySharedFileOpensAsItsOwnersAndIsStoredAsACopy) {
  store_files();
  world.fake.set_state({{"dateien", {{"g-1", {{"name", "Messe.pptx"}, {"app", "slidora"}, {"version", 2}, {"recht", "ansehen"}, {"inhalt", stored_deck(2)}}}}}});
  open_connected();
  a().commands.emplace_back(command::FILE_ORBELA_OPEN);
  ASSERT_TRUE(frames_until([&] { return a().dialog && !std::get<orbela::Browser>(*a().dialog).loading; }));
  // The shared list's one row.
  ASSERT_TRUE(a().orbela->send(orbela::job::Open{(*a().cloud.shared_list)->at(0).file()}));
  std::get<orbela::Browser>(*a().dialog).loading = true;
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud.has_value(); }));
  EXPECT_EQ(a().doc.cloud->owner, "Bea Kurz");
  EXPECT_EQ(a().doc.cloud->right, konto::dateien::Right::View);
  EXPECT_FALSE(a().doc.cloud->writable());
  EXPECT_FALSE(share_enabled(a()));

  a().doc.snapshot();
  a().commands.emplace_back(command::FILE_SAVE);
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud && a().doc.cloud->id != "g-1"; }));
  EXPECT_EQ(a().doc.cloud->name, "Messe (Kopie).pptx");
  EXPECT_TRUE(a().doc.cloud->own()) << "the copy is the user's own";
  EXPECT_EQ(a().doc.cloud->owner, "");
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(a().notice->text, "In Orbela als „Messe (Kopie).pptx“ gesichert. Das Original bleibt unverändert.");
  EXPECT_TRUE(world.fake.requests_to("/api/dateien/g-1/inhalt").size() == 1u) << "fetched, never overwritten";
}

TEST_F(OrbelaWindow, UnsavedChangesAskBeforeAFetchedDeckReplacesThem) {
  store_files();
  open_connected();
  a().doc.snapshot();
  a().commands.emplace_back(command::FILE_ORBELA_OPEN);
  ASSERT_TRUE(frames_until([&] { return a().dialog && !std::get<orbela::Browser>(*a().dialog).loading; }));
  ASSERT_TRUE(a().orbela->send(orbela::job::Open{orbela::OrbelaFile{"f-1", "Quartal.pptx", "", 3}}));
  ASSERT_TRUE(frames_until([&] { return a().dialog && std::holds_alternative<dialogs::SavePrompt>(*a().dialog); }));
  EXPECT_EQ(std::get<dialogs::SavePrompt>(*a().dialog).then, command::FILE_ORBELA_OPEN);
  EXPECT_FALSE(a().doc.cloud);
  EXPECT_EQ(a().doc.deck.slides.size(), 1u);
}

TEST_F(OrbelaWindow, ContentThatArrivesAfterTheBrowserClosedChangesNothing) {
  store_files();
  open_connected();
  a().commands.emplace_back(command::FILE_ORBELA_OPEN);
  ASSERT_TRUE(frames_until([&] { return a().dialog && !std::get<orbela::Browser>(*a().dialog).loading; }));
  world.fake.script({{"method", "GET"}, {"path", "/api/dateien/f-1/inhalt"}, {"hold", "slow"}, {"builtin", true}});
  ASSERT_TRUE(a().orbela->send(orbela::job::Open{orbela::OrbelaFile{"f-1", "Quartal.pptx", "", 3}}));
  key(gui::Key::escape);
  EXPECT_FALSE(a().dialog);
  world.fake.release("slow");
  ASSERT_TRUE(frames_until([&] { return a().orbela->files.pending() == 0; }));
  run(3);
  EXPECT_FALSE(a().doc.cloud);
  EXPECT_EQ(a().doc.deck.slides.size(), 1u);
}

TEST_F(OrbelaWindow, SharingANewDocumentStoresItFirstThenOpensTheDialog) {
  open_connected();
  ASSERT_TRUE(share_enabled(a()));
  a().commands.emplace_back(command::FILE_SHARE);
  ASSERT_TRUE(frames_until([&] { return a().share_dialog.has_value(); }));
  ASSERT_TRUE(a().doc.cloud);
  EXPECT_EQ(a().doc.cloud->name, "Ohne Titel.pptx");
  EXPECT_EQ(world.files()[a().doc.cloud->id]["app"], "slidora");
  EXPECT_EQ(a().share_dialog->datei_id, a().doc.cloud->id);
  // Its list comes from the worker; once it is in, the dialog puts the focus in its field,
  // and keys wait until the focus has landed.
  ASSERT_TRUE(frames_until([&] { return !a().share_dialog->busy(); }));
  run(6);
  shot("orbela_teilen");
  // The dialog is painted over the middle of the window.
  const float w = static_cast<float>(last_shot_.width), h = static_cast<float>(last_shot_.height);
  EXPECT_GT(testsupport::colours(last_shot_, {{w / 2 - 150, h / 2 - 150}, {w / 2 + 150, h / 2 + 150}}), 12u);

  // Escape closes it; a document that leaves the store takes it along.
  key(gui::Key::escape);
  EXPECT_FALSE(a().share_dialog);
  a().commands.emplace_back(command::FILE_SHARE);
  ASSERT_TRUE(frames_until([&] { return a().share_dialog.has_value(); }));
  a().doc.cloud->id = "other";
  run(2);
  EXPECT_FALSE(a().share_dialog);
}

TEST_F(OrbelaWindow, AFileSharedWithTheUserOffersNoSharing) {
  open_connected();
  a().doc.cloud = slidora::doc::CloudFile{.id = "g-1", .name = "Messe.pptx", .version = 2, .owner = "Bea Kurz",
                                 .right = konto::dateien::Right::View};
  EXPECT_FALSE(share_enabled(a()));
  EXPECT_EQ(share_offered(a()).second, "Only the person who owns this file can share it.");
  // The menu entry is off; the command itself only tells why.
  app::run_share(a(), loop_->context(), command::FILE_SHARE);
  run(3);
  EXPECT_FALSE(a().share_dialog);
  EXPECT_FALSE(world.fake.requests_to("/api/dateien").size() > 0) << "nothing stored";
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(a().notice->text, "Teilen kann nur die Person, der diese Datei gehört.");
}

TEST_F(OrbelaWindow, AStaleOwnFileAsksAndKeepingMyVersionOverwrites) {
  store_files();
  open_connected();
  a().doc.cloud = slidora::doc::CloudFile{"f-2", "Jahresbericht.pptx", {}, 1};
  world.fake.set_state({{"dateien", {{"f-2", {{"name", "Jahresbericht.pptx"}, {"app", "slidora"}, {"version", 4}}}}}});
  a().doc.snapshot();
  a().commands.emplace_back(command::FILE_SAVE);
  ASSERT_TRUE(frames_until([&] { return a().dialog && std::holds_alternative<dialogs::CloudConflict>(*a().dialog); }));
  EXPECT_EQ(std::get<dialogs::CloudConflict>(*a().dialog).version, 4u);
  run(3);
  shot("orbela_konflikt");
  key(gui::Key::enter);  // "Meine Fassung sichern"
  ASSERT_TRUE(frames_until([&] { return a().doc.cloud && a().doc.cloud->version == 5; }));
  EXPECT_FALSE(a().doc.dirty);
  EXPECT_EQ(world.files()["f-2"]["version"], 5);
}

TEST_F(OrbelaWindow, SavingAStoredDocumentBeforeACommandGoesToTheStoreFirst) {
  open_connected();
  world.fake.set_state({{"dateien", {{"f-2", {{"name", "Jahresbericht.pptx"}, {"app", "slidora"}, {"version", 1}}}}}});
  a().doc.cloud = slidora::doc::CloudFile{"f-2", "Jahresbericht.pptx", {}, 1};
  a().doc.snapshot();
  const bool grid = a().prefs.grid;
  a().dialog = dialogs::SavePrompt{.then = command::VIEW_GRID};
  run(3);
  key(gui::Key::enter);  // "Sichern"
  ASSERT_TRUE(frames_until([&] { return a().prefs.grid != grid; })) << "the command ran after the save";
  EXPECT_FALSE(a().doc.dirty);
  EXPECT_EQ(a().doc.cloud->version, 2u);
  EXPECT_EQ(world.files()["f-2"]["version"], 2);
  EXPECT_FALSE(a().doc.path);
}

TEST_F(OrbelaWindow, TheAutomaticSaveStoresAChangeAndAFailureIsToldOnce) {
  open_connected();
  world.fake.set_state({{"dateien", {{"f-2", {{"name", "Jahresbericht.pptx"}, {"app", "slidora"}, {"version", 1}}}}}});
  a().prefs.autosave = true;
  a().doc.cloud = slidora::doc::CloudFile{"f-2", "Jahresbericht.pptx", {}, 1};
  a().doc.snapshot();
  // No command: the save starts by itself once it is due.
  ASSERT_TRUE(frames_until([&] { return !a().doc.dirty; }));
  EXPECT_EQ(world.files()["f-2"]["version"], 2);
  EXPECT_FALSE(a().notice);

  world.fake.set_state({{"gesperrt", true}});
  a().doc.snapshot();
  ASSERT_TRUE(frames_until([&] { return a().cloud.failures == 1; }));
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(a().notice->text, "Orbela hat Ihr Konto angehalten. Öffnen Sie Orbela, um es freizugeben.");
  EXPECT_TRUE(a().doc.dirty) << "the edit stays";
  EXPECT_EQ(a().cloud.save_error, orbela::SUSPENDED);
}

TEST_F(OrbelaWindow, AFailureNoticeIsWordedInTheLanguageChosenAfterIt) {
  open_connected();
  world.fake.set_state({{"dateien", {{"f-2", {{"name", "Jahresbericht.pptx"}, {"app", "slidora"}, {"version", 1}}}}}, {"gesperrt", true}});
  a().prefs.autosave = true;
  a().doc.cloud = slidora::doc::CloudFile{"f-2", "Jahresbericht.pptx", {}, 1};
  a().doc.snapshot();
  ASSERT_TRUE(frames_until([&] { return a().cloud.failures == 1; }));
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(app::notice_words(*a().notice), "Orbela hat Ihr Konto angehalten. Öffnen Sie Orbela, um es freizugeben.");
  a().set_lang(plattform::Lang::En);
  EXPECT_EQ(app::notice_words(*a().notice), "Orbela has suspended your account. Open Orbela to reactivate it.");
  a().set_lang(plattform::Lang::De);
}

TEST_F(OrbelaWindow, AFileGoneFromTheStoreIsSavedAsANewFileAndTheUserIsTold) {
  open_connected();
  world.fake.set_state({{"dateien", Json::object()}});
  a().doc.cloud = slidora::doc::CloudFile{"f-9", "Plan.pptx", {}, 4};
  a().doc.snapshot();
  a().commands.emplace_back(command::FILE_SAVE);
  ASSERT_TRUE(frames_until([&] { return a().dialog && std::holds_alternative<dialogs::Message>(*a().dialog); }));
  EXPECT_EQ(dialogs::message_text(std::get<dialogs::Message>(*a().dialog)),
            "Diese Datei gibt es in Orbela nicht mehr. Ihre Fassung wurde als neue Datei gespeichert. „Plan.pptx“");
  ASSERT_TRUE(a().doc.cloud);
  EXPECT_NE(a().doc.cloud->id, "f-9");
  EXPECT_EQ(world.files()[a().doc.cloud->id]["name"], "Plan.pptx");
  EXPECT_FALSE(a().doc.dirty);
  EXPECT_EQ(a().cloud.refusal_kind, orbela::NO_REFUSAL);
  run(3);
  shot("orbela_neue_datei");
}

TEST_F(OrbelaWindow, SignedOutTheCloudCommandsAskForTheAccount) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  a().orbela = orbela::Orbela::with(world.handle(), &loop_->context(), a().lang);  // nobody signed in
  run(3);
  for (const auto run_it : {&app::run_cloud_open, &app::run_cloud_save, &app::run_share}) {
    a().commands.clear();
    run_it(a(), loop_->context(), "");
    EXPECT_EQ(a().commands, std::vector<std::string>{command::APP_ACCOUNT});
  }
  EXPECT_FALSE(a().dialog);
  EXPECT_FALSE(a().cloud.saving);
  EXPECT_TRUE(world.fake.requests_to("/api/dateien").empty());
  ASSERT_TRUE(a().notice);
  EXPECT_EQ(a().notice->text, "Melden Sie sich bei Orbela an, um dieses Dokument zu teilen.");
}

TEST_F(OrbelaWindow, ASaveThatEndsAfterAnotherDocumentOpenedLeavesThatDocumentAlone) {
  open_connected();
  world.fake.set_state({{"dateien", Json::object()}});
  world.fake.script({{"method", "POST"}, {"path", "/api/dateien"}, {"hold", "slow"}, {"builtin", true}});
  a().commands.emplace_back(command::FILE_ORBELA_SAVE);
  ASSERT_TRUE(frames_until([&] { return a().cloud.saving.has_value(); }));
  a().open_file(deck_file("lokal.slidora", "Wald", 2));
  run(2);
  world.fake.release("slow");
  ASSERT_TRUE(frames_until([&] { return a().orbela->files.pending() == 0; }));
  run(3);
  EXPECT_FALSE(a().doc.cloud) << "the local document did not become the stored one";
  EXPECT_TRUE(a().doc.path);
  EXPECT_EQ(a().doc.deck.slides.size(), 2u);
  EXPECT_EQ(world.files().size(), 1u) << "the first document was stored all the same";
}

TEST_F(OrbelaWindow, TheSettingsWindowsAccountPageShowsTheAccountAndSignsOut) {
  open_connected();
  a().commands.emplace_back(command::APP_ACCOUNT);
  const gui::ViewportId settings = gui::ViewportId::derive("settings", gui::ViewportId::root().value);
  ASSERT_TRUE(frames_until([&] {
    const auto v = loop_->context().viewports();
    return std::find(v.begin(), v.end(), settings) != v.end();
  }));
  run(8);
  shot("orbela_konto_seite", settings);
  const gui::Image page = last_shot_;
  EXPECT_GT(testsupport::colours(page, {{0, 60}, {static_cast<float>(page.width), static_cast<float>(page.height)}}), 12u);
  // The page's sign-out goes to the sign-in thread.
  const auto out = look::item("settings/Abmelden");
  ASSERT_TRUE(out) << "the signed-in page offers the sign-out";
  click(testsupport::centre(*out), 1, settings);
  ASSERT_TRUE(frames_until([&] { return !a().orbela->signed_in(); }));
}

TEST_F(OrbelaWindow, ANewerReleaseShowsItsBandUntilLater) {
  const std::string feed = world.fake.base() + "/orbela/download/linux/tarvolo-linux.xml";
  open_connected();
  // Switched off (even by an empty value): no check, no band.
  env_.set("TARVOLO_KEINE_UPDATES", "");
  EXPECT_FALSE(orbela::update_check(a().orbela->waker, feed));
  no_update_check_.set("TARVOLO_KEINE_UPDATES", nullptr);
  env_.set("TARVOLO_KEINE_UPDATES", nullptr);

  // A release that is not newer shows nothing.
  world.fake.set_state({{"update_fassung", "2026.11.1"}});
  a().update = orbela::update_check(a().orbela->waker, feed);
  ASSERT_TRUE(a().update);
  ASSERT_TRUE(frames_until([&] { return !world.fake.requests_to("/orbela/download/linux/tarvolo-linux.xml").empty(); }));
  look::forget_items();
  run(10);
  EXPECT_FALSE(look::item("update/band"));

  world.fake.set_state({{"update_fassung", "2027.1.5"}});
  const float slide_top = testsupport::item("slide").min.y;
  a().update = orbela::update_check(a().orbela->waker, feed);
  ASSERT_TRUE(frames_until([&] { return look::item("update/band").has_value(); }));
  settle();
  shot("orbela_update_band");
  EXPECT_LT(testsupport::item("update/band").max.y, testsupport::item("slide").min.y);
  EXPECT_GE(testsupport::item("slide").min.y, slide_top) << "the band takes room, it covers nothing";
  const auto& got = world.fake.requests_to("/orbela/download/linux/tarvolo-linux.xml");
  EXPECT_EQ(got.back()["headers"]["user-agent"].get<std::string>().rfind("Slidora/1.0.0", 0), 0u);

  click_item("update/Später");
  EXPECT_TRUE(a().update_dismissed);
  look::forget_items();
  run(3);
  EXPECT_FALSE(look::item("update/band"));
}

// A connected window rests like any other: the account, the worker and the automatic save ask
// for frames only when something changed or is due.
class OrbelaIdle : public OrbelaWindow {
 public:
  void SetUp() override {
    if (auto d = testsupport::OwnDisplay::start()) own_.emplace(std::move(*d));
    ASSERT_TRUE(own_.has_value()) << "Xvfb did not start";
  }
  void TearDown() override {
    loop_.reset();
    own_.reset();
  }

 private:
  std::optional<testsupport::OwnDisplay> own_;
};

TEST_F(OrbelaIdle, AConnectedWindowWithAStoredDeckDrawsNothingAtRest) {
  open_connected();
  a().prefs.autosave = true;
  a().doc.cloud = slidora::doc::CloudFile{"f-2", "Jahresbericht.pptx", {}, 1};
  ASSERT_TRUE(a().orbela->send(orbela::job::List{}));  // the file worker runs too
  // The answer came and was taken.
  ASSERT_TRUE(frames_until([&] { return a().orbela->files.pending() == 0; }));
  run(10);
  (void)frames_in(0.5);
  EXPECT_EQ(frames_in(1.5), 0u);
}
}  // namespace
