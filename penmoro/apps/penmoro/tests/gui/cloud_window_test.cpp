// The window with its store connection under Xvfb, against the local fake: the account cluster
// at the title band's right end, the account button's menu, the sharing dialog, the update band,
// the open-from-Orbela list and the assistant, each shot for a person to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "../orbela_world.h"
#include "app/host.h"
#include "app/window.h"
#include "chrome/chrome.h"
#include "penmoro/doc/docx.h"
#include "penmoro/editor/ids.h"
#include "fenster/host.h"
#include "menue/leiste.h"
#include "plattform/gui/loop.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "testsupport/items.h"
#include "testsupport/shots.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
using penmoro_test::OrbelaWorld;

class CloudWindow : public PenmoroWindowTest {
 public:
  OrbelaWorld w;

  void open(app::App a) {
    open_app(std::move(a));
    if (loop_) app::set_shared_context(loop_->shared_context());
  }
  // A store document of the user's own, signed in.
  app::App store_app() {
    w.put_files({{"f-1", {{"name", "Bericht.docx"}, {"app", "penmoro"}, {"version", 7}}}});
    app::App a = make();
    a.orbela = orbela::Orbela::with(w.signed_in(), nullptr);
    a.orbela_file = app::OrbelaFile{.id = "f-1", .version = 7};
    return a;
  }
  // Frames until `done` holds, at most about ten seconds.
  bool frames_until(const std::function<bool()>& done) {
    return testsupport::eventually([&] {
      run(1);
      return done();
    });
  }
};

TEST_F(CloudWindow, TheAccountClusterAndItsMenu) {
  open(store_app());
  if (!loop_) return;
  run(8);
  shot("penmoro-account-cluster");
  click_item("orbela_konto_knopf");
  run(6);
  shot("penmoro-account-menu");
  EXPECT_TRUE(a().orbela->signed_in());
}

TEST_F(CloudWindow, TheShareButtonOpensTheSharingDialog) {
  open(store_app());
  if (!loop_) return;
  run(6);
  click_item("share");
  ASSERT_TRUE(a().share_dialog);
  (void)testsupport::eventually([&] {
    run(1);
    return a().share_dialog->geladen;
  });
  run(6);
  shot("penmoro-share-dialog");
  EXPECT_TRUE(a().share_dialog->geladen) << w.fake.requests().dump();
}

TEST_F(CloudWindow, WithoutTheStoreTheSearchFieldMovesRight) {
  open(make());
  if (!loop_) return;
  run(6);
  shot("penmoro-no-cluster");
  // Without the store the title band has no share button at all.
  EXPECT_FALSE(testsupport::drawn_now("share"));
}

TEST_F(CloudWindow, TheUpdateBandShowsANewerReleaseUntilLater) {
  open(store_app());
  if (!loop_) return;
  testsupport::EnvGuard env;
  env.set("TARVOLO_KEINE_UPDATES", nullptr);
  w.fake.set_state({{"update_fassung", "2027.1.5"}});
  ASSERT_TRUE(a().orbela->check_update(w.fake.base() + "/orbela/download/linux/tarvolo-linux.xml"));
  ASSERT_TRUE(frames_until([&] { return a().update.has_value(); }));
  EXPECT_EQ(a().update->offered, "2027.1.5");
  run(6);
  shot("penmoro-update-band");
  click_item("Later");  // at the band's right end
  run(4);
  EXPECT_TRUE(a().update_dismissed);
  shot("penmoro-update-band-later");
  // The answer stays; only the band is gone for this window.
  EXPECT_TRUE(a().update.has_value());
}

TEST_F(CloudWindow, OpenFromOrbelaListsTheStoresFilesAndAClickOpensOne) {
  penmoro::doc::Doc d;
  d.body = {penmoro::doc::Para::with_text("Aus der Ablage", {})};
  auto bytes = penmoro::doc::docx::write(d);
  ASSERT_TRUE(bytes);
  w.put_files({{"f-2", {{"name", "Plan.docx"}, {"app", "penmoro"}, {"version", 3},
                        {"geaendert_am", "2026-12-01T10:30:00Z"}, {"inhalt", penmoro_test::base64(*bytes)}}}});
  app::App first = make();
  first.orbela = orbela::Orbela::with(w.signed_in(), nullptr);
  open(std::move(first));
  if (!loop_) return;
  run(2);
  a().run_command(loop_->context(), penmoro::command::ORBELA_OPEN);
  ASSERT_TRUE(frames_until([&] { return !a().cloud_files.own.empty(); }));
  ASSERT_EQ(a().cloud_files.own.size(), 1u);
  EXPECT_EQ(a().cloud_files.own[0].name, "Plan.docx");
  run(6);
  shot("penmoro-cloud-list");
  click_item("own/0");
  ASSERT_TRUE(frames_until([&] { return a().orbela_file.has_value(); }));
  EXPECT_EQ(a().orbela_file->id, "f-2");
  EXPECT_EQ(a().editor.doc.body.front().text(), "Aus der Ablage");
  run(4);
  shot("penmoro-cloud-opened");
}

TEST_F(CloudWindow, TheAssistantEditsTheDocumentOneUndoStepPerCall) {
  w.fake.set_state({{"ki_antworten", nlohmann::json::parse(R"([
      {"text": "Ich schreibe.", "aufrufe": [
        {"id": "t1", "name": "text_einfuegen", "args": {"markdown": "Hallo Welt", "wo": "ende"}},
        {"id": "t2", "name": "absatz_ersetzen", "args": {"absatz": 99, "markdown": "weg"}}]},
      {"text": "Fertig."}])")}});
  app::App first = make();
  first.orbela = orbela::Orbela::with(w.signed_in(), nullptr);
  first.chat.netz = std::make_shared<konto_ui::client::KiNetz>(orbela::ki_netz(first.orbela->konto));
  first.chat.runner = first.orbela->worker.runner();
  open(std::move(first));
  if (!loop_) return;
  // Signed in, the service offers the assistant: its button shows beside the account's.
  ASSERT_TRUE(frames_until([&] { return a().chat.zustand == konto_ui::ki::Verfuegbarkeit::Ja; }));
  run(4);
  shot("penmoro-assistant-button");
  a().run_command(loop_->context(), penmoro::command::ORBELA_AI);
  run(6);
  shot("penmoro-assistant-panel");
  const penmoro::doc::Doc before = a().editor.doc;
  const std::size_t steps = a().editor.history.undo_count();
  a().chat.senden(nullptr, "Schreib etwas", a().assistant_context());
  ASSERT_TRUE(frames_until([&] {
    return a().chat.idle() && !a().chat.eintraege.empty() && a().chat.eintraege.back().text == "Fertig.";
  }));
  run(6);
  shot("penmoro-assistant-answered");
  // The insertion is one step; the call on a paragraph that is not there changed nothing.
  EXPECT_EQ(a().editor.history.undo_count(), steps + 1);
  EXPECT_NE(a().editor.doc, before);
  bool found = false;
  for (const penmoro::doc::Para& p : a().editor.doc.body) found = found || p.text() == "Hallo Welt";
  EXPECT_TRUE(found);
  a().run_command(loop_->context(), penmoro::command::EDIT_UNDO);
  EXPECT_EQ(a().editor.doc.body, before.body);
  auto posts = w.fake.requests_to("/api/tarvolo/ki");
  ASSERT_FALSE(posts.empty());
  const nlohmann::json last = nlohmann::json::parse(posts.back()["body"].get<std::string>());
  EXPECT_EQ(last["app"], "penmoro");
  EXPECT_FALSE(last["tools"].empty()) << last.dump();
}

TEST_F(CloudWindow, SigningInFillsAnEmptyAuthorFromTheAccount) {
  penmoro::settings::Settings s = penmoro::settings::Settings::defaults();
  s.author = "  ";
  app::App first = make(app::Launch{app::Launch::Blank{}}, s);
  konto::Konto k = w.handle();
  first.orbela = orbela::Orbela::with(k, nullptr);
  open(std::move(first));
  if (!loop_) return;
  (void)w.signed_in();  // the same account folder: this window's handle hears of the sign-in
  ASSERT_TRUE(frames_until([&] { return a().settings.author != "  "; }));
  EXPECT_EQ(a().settings.author, "Ada Lovelace");
}

}  // namespace
