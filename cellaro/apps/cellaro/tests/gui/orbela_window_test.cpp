// The cloud files in a real window against the local fake: the account button and its panel
// signed out and signed in, the open-from-cloud dialog with both lists, and a file picked there.
#include <gtest/gtest.h>

#include <fstream>

#include "app/sheets.h"
#include "i18n/i18n.h"
#include "chrome/chrome.h"
#include "dialogs/dialog.h"
#include "cellaro/doc/xlsx_seam.h"
#include "files/files.h"
#include "menue/leiste.h"
#include "plattform/process.h"
#include "testsupport/env.h"
#include "testsupport/eventually.h"
#include "plattform/gui/inspect.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using cellaro_test::OrbelaWorld;
using Json = nlohmann::json;

class OrbelaWindow : public WindowTest {
 protected:
  void TearDown() override {
    WindowTest::TearDown();
    plattform::set_interface_lang(plattform::Lang::De);
  }
  // Where the toolbar put the account button.
  gui::Rect button() { return testsupport::item("orbela-account-button"); }
  // Frames until `done` holds, at most about ten seconds.
  bool frames_until(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i) {
      loop_->context().request_repaint();
      run(1);
    }
    return done();
  }
  // A signed-in window showing the store's f-1 (A1 = 2027), its picture as the store keeps it.
  void open_cloud_file() {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    cellaro::kern::Cell c;
    c.input = cellaro::kern::Input{cellaro::kern::Value::number(2027)};
    wb.sheets[0].put(0, 0, c);
    cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
    auto bytes = cellaro::doc::write_xlsx(d.book, d.calc);
    ASSERT_TRUE(bytes);
    w.put_files({{"f-1", {{"name", "Budget.xlsx"}, {"version", 4}, {"inhalt", cellaro_test::base64(*bytes)}}}});
    konto_ = w.signed_in();
    start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
    app().open_choice({cellaro::doc::Remote{"f-1", "Budget.xlsx", "", 4}});
    ASSERT_TRUE(frames_until([&] { return app().doc.remote.has_value(); }));
  }
  // The open cloud file edited and saved to an account the service has locked.
  bool fail_a_cloud_save() {
    open_cloud_file();
    edit_a1(1);
    w.fake.set_state({{"gesperrt", true}});
    app().save_to_orbela();
    const bool failed = frames_until([&] { return !app().orbela->saving && app().orbela->failures > 0; });
    repaint();
    return failed;
  }
  void edit_a1(double v) {
    app().doc.change([v](cellaro::doc::Doc& d) {
      cellaro::kern::Cell c;
      c.input = cellaro::kern::Input{cellaro::kern::Value::number(v)};
      d.book.sheets[0].put(0, 0, c);
    });
  }
  void ask_to_close() { loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::close)); }
  OrbelaWorld w;
};

TEST_F(OrbelaWindow, SignedOutThePanelOffersTheSignIn) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(app().orbela);
  shot("orbela-button-signed-out");
  click(centre(button()));
  ASSERT_TRUE(app().orbela->panel_open);
  repaint();
  shot("orbela-panel-signed-out");
  // A press outside the panel and the button closes it.
  click({400, 500});
  EXPECT_FALSE(app().orbela->panel_open);
}

TEST_F(OrbelaWindow, ANewerReleaseShowsTheUpdateBandUntilLater) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(app().orbela);
  testsupport::EnvGuard env;
  env.set("TARVOLO_KEINE_UPDATES", nullptr);
  w.fake.set_state({{"update_fassung", "2027.1.5"}});
  ASSERT_TRUE(app().orbela->check_update("2026.11.28", w.fake.base() + "/orbela/download/linux/tarvolo-linux.xml"));
  ASSERT_TRUE(frames_until([&] { return app().update.has_value(); }));
  EXPECT_EQ(app().update->offered, "2027.1.5");
  repaint();
  shot("orbela-update-band");
  click_item("update/Später");
  EXPECT_TRUE(app().update_dismissed);
  repaint();
  shot("orbela-update-band-later");
}

TEST_F(OrbelaWindow, AnAddressOfBlanksStartsNoLookupButAsksForTheAddress) {
  // A company the account knows: the panel asks for the address.
  std::ofstream(w.dir.path / "orbela.json") << R"({"server":")" << w.fake.base() << R"(","firma":"F"})";
  konto_ = w.handle();
  w.fake.script({{"method", "POST"}, {"path", "/api/app/firma-suchen"}, {"status", 404}, {"times", 0}, {"json", nullptr}});
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(frames_until([&] { return konto_->origin().has_value(); }));
  click(centre(button()));
  ASSERT_TRUE(app().orbela->panel_open);
  repaint();
  shot("orbela-panel-address");
  // The field is the panel's first widget below the heading.
  click_item("email");
  type("   ");
  key(gui::Key::enter);
  run(20);
  EXPECT_FALSE(app().orbela->last_error);
  EXPECT_EQ(app().orbela->email, "   ");
  // "Anmelden" below the field asks for the address instead of looking up nothing.
  click_item("account:sign-in");
  run(20);
  ASSERT_TRUE(app().orbela->last_error);
  EXPECT_EQ(i18n::words(*app().orbela->last_error), "Bitte geben Sie Ihre E-Mail-Adresse ein.");
  EXPECT_TRUE(w.fake.requests_to("/api/app/firma-suchen").empty());
  // An address goes to the lookup, which says what it found.
  click_item("email");
  type("ada@example.org");
  click_item("account:sign-in");
  ASSERT_TRUE(frames_until([&] {
    return app().orbela->last_error && i18n::words(*app().orbela->last_error).find("keine Firma gefunden") != std::string::npos;
  }));
  EXPECT_EQ(w.fake.requests_to("/api/app/firma-suchen").size(), 1u);
  repaint();
  shot("orbela-panel-lookup-failed");
}

// A service set on this computer (ORBELA_SERVER, or a server without a company in the
// settings file) needs no company: the panel signs in there at once, with no lookup.
TEST_F(OrbelaWindow, AConfiguredServiceSignsInWithoutALookup) {
  std::ofstream(w.dir.path / "orbela.json") << R"({"server":")" << w.fake.base() << R"("})";
  konto_ = w.handle();
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(frames_until([&] { return konto_->origin().has_value(); }));
  ASSERT_EQ(konto_->origin()->kind, konto::Origin::Kind::Computer);
  click(centre(button()));
  ASSERT_TRUE(app().orbela->panel_open);
  repaint();
  shot("orbela-panel-configured");
  // "Anmelden" is the panel's first widget below the heading.
  click_item("account:sign-in");
  ASSERT_TRUE(frames_until([&] { return konto_->status().kind == konto::Status::Kind::SigningIn; }));
  EXPECT_TRUE(w.fake.requests_to("/api/app/firma-suchen").empty());
  EXPECT_FALSE(app().orbela->last_error);
}

TEST_F(OrbelaWindow, SignedInThePanelOpensTheListAndAPickedFileLoadsHere) {
  w.put_files({{"f-1", {{"name", "Budget 2027.xlsx"}, {"version", 4}, {"geaendert_am", "2026-12-01T09:30:00Z"}}},
               {"f-2", {{"name", "Reisekosten.xlsx"}, {"version", 1}, {"geaendert_am", "2026-11-28T16:05:12Z"}}}});
  w.fake.set_state({{"geteilt", {{{"id", "s-1"}, {"name", "Quartal Q4.xlsx"}, {"version", 2},
                                  {"besitzer", {{"name", "Eva Berg"}}}, {"recht", "bearbeiten"},
                                  {"geaendert_am", "2026-12-10T11:00:00Z"}}}}});
  // A real workbook behind f-1.
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::number(2027)};
  wb.sheets[0].put(0, 0, c);
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
  auto bytes = cellaro::doc::write_xlsx(d.book, d.calc);
  ASSERT_TRUE(bytes);
  Json files = w.files();
  files["f-1"]["inhalt"] = cellaro_test::base64(*bytes);
  w.put_files(files);
  konto_ = w.signed_in();
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(app().orbela && app().orbela->signed_in());
  shot("orbela-button-signed-in");
  click(centre(button()));
  ASSERT_TRUE(app().orbela->panel_open);
  repaint();
  shot("orbela-panel-signed-in");

  // "Aus Orbela öffnen …" is the first of the panel's actions, below the name and address.
  click_item("account:open");
  EXPECT_FALSE(app().orbela->panel_open);
  ASSERT_TRUE(frames_until([&] { return app().orbela->own_files.has_value(); }));
  ASSERT_TRUE(app().dialog && std::holds_alternative<dialogs::Open>(*app().dialog));
  repaint();
  shot("orbela-open-dialog");
  EXPECT_EQ(app().orbela->own_files->size(), 2u);
  EXPECT_EQ(app().orbela->shared_files.size(), 1u);

  // The first own file, picked in an untouched window, loads here and the dialog closes.
  click_item("own:Budget 2027.xlsx");
  ASSERT_TRUE(frames_until([&] { return app().doc.remote.has_value(); }));
  EXPECT_EQ(app().doc.remote->id, "f-1");
  EXPECT_FALSE(app().dialog);
  EXPECT_EQ(cellaro::kern::Calc::value(app().doc.calc, app().doc.book, 0, 0, 0).num(), 2027.0);
  repaint();
  shot("orbela-opened");
}

TEST_F(OrbelaWindow, AListThatCannotComeSaysWhyInTheDialog) {
  konto_ = w.signed_in();
  w.fake.set_state({{"gesperrt", true}});
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  app().orbela_open();
  ASSERT_TRUE(frames_until([&] { return !app().orbela->busy; }));
  repaint();
  shot("orbela-open-dialog-failed");
  ASSERT_TRUE(app().dialog);
  ASSERT_TRUE(app().orbela->last_error);
  EXPECT_EQ(i18n::words(*app().orbela->last_error), "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela.");
  // The line under the dialog's title is in the error colour.
  const float width = ImGui::GetMainViewport()->Size.x;
  gui::Rect line{{width / 2 - 220, 140}, {width / 2 + 220, 162}};
  bool red = false;
  for (int y = static_cast<int>(line.min.y); y < static_cast<int>(line.max.y); ++y)
    for (int x = static_cast<int>(line.min.x); x < static_cast<int>(line.max.x); ++x) {
      const std::uint8_t* px = last_shot_.pixel(x, y);
      red = red || (px[0] > 150 && px[1] < 110 && px[2] < 110);
    }
  EXPECT_TRUE(red);
  EXPECT_NE(testsupport::drawn_text(line).find("OrbelahatIhrKontogesperrt"), std::string::npos)
      << testsupport::drawn_text(line);
  // Switched to English, the same failure is told in English: it is worded when shown.
  apply_lang(cellaro::kern::Lang::En);
  repaint();
  shot("orbela-open-dialog-failed-en");
  EXPECT_NE(testsupport::drawn_text(line).find("Orbelahaslockedyouraccount"), std::string::npos)
      << testsupport::drawn_text(line);
  w.fake.set_state({{"gesperrt", false}});
}

TEST_F(OrbelaWindow, TheDarkLookHasTheDarkPanelAndList) {
  w.put_files({{"f-1", {{"name", "Budget 2027.xlsx"}, {"version", 4}, {"geaendert_am", "2026-12-01T09:30:00Z"}}}});
  konto_ = w.signed_in();
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  app().look = settings::Look::Dark;
  repaint();
  click(centre(button()));
  repaint();
  shot("orbela-panel-dark");
  // The panel's fill is dark, like the window's.
  gui::Rect b = button();
  const std::uint8_t* px = last_shot_.pixel(static_cast<int>(b.max.x - 20), static_cast<int>(b.max.y + 30));
  EXPECT_LT(px[0] + px[1] + px[2], 3 * 90);
  app().orbela->panel_open = false;
  app().orbela_open();
  ASSERT_TRUE(frames_until([&] { return app().orbela->own_files.has_value(); }));
  repaint();
  shot("orbela-open-dialog-dark");
}

TEST_F(OrbelaWindow, WhileSigningInThePanelOffersToCancel) {
  konto_ = w.handle();
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  konto_->begin_sign_in(false, false);
  ASSERT_TRUE(frames_until([&] { return konto_->status().kind == konto::Status::Kind::SigningIn; }));
  click(centre(button()));
  ASSERT_TRUE(app().orbela->panel_open);
  repaint();
  shot("orbela-panel-signing-in");
  // "Abbrechen" is the only button of the page, below the line that says where it runs.
  click_item("account:cancel");
  EXPECT_TRUE(frames_until([&] { return konto_->status().kind == konto::Status::Kind::SignedOut; }));
}

TEST_F(OrbelaWindow, AWindowClosedDuringItsUploadClosesOnlyOnceTheStoreHasIt) {
  open_cloud_file();
  edit_a1(1);
  w.fake.script({{"method", "PUT"}, {"path", "/api/dateien/f-1/inhalt"}, {"delay", 1.0}, {"builtin", true}});
  ask_to_close();
  run(6);
  ASSERT_TRUE(loop_->running());  // held open for the upload
  EXPECT_TRUE(app().orbela->saving);
  EXPECT_TRUE(app().orbela->close_after_save);
  ASSERT_TRUE(frames_until([&] { return !loop_->running(); }));
  EXPECT_EQ(w.files()["f-1"]["version"], 5);
}

TEST_F(OrbelaWindow, AFailedUploadOfAClosingWindowAsksWhatBecomesOfTheChanges) {
  auto dialogs = std::make_shared<gui::ScriptedDialogs>();
  files::set_dialogs(dialogs);
  open_cloud_file();
  edit_a1(1);
  w.fake.set_state({{"gesperrt", true}});
  dialogs->alert_answers.push_back(2);  // "Abbrechen": the window stays with its changes
  ask_to_close();
  ASSERT_TRUE(frames_until([&] { return !dialogs->requests.empty(); }));
  run(6);
  EXPECT_TRUE(loop_->running());
  EXPECT_TRUE(app().doc.edited);
  EXPECT_FALSE(app().closing);
  EXPECT_NE(dialogs->requests[0].message.find("Orbela hat Ihr Konto gesperrt"), std::string::npos)
      << dialogs->requests[0].message;

  // Asked again, "Verwerfen" lets it go.
  dialogs->alert_answers.push_back(1);
  ask_to_close();
  ASSERT_TRUE(frames_until([&] { return !loop_->running(); }));
  EXPECT_EQ(w.files()["f-1"]["version"], 4);  // nothing reached the store
  files::set_dialogs(nullptr);
}

// A save the store refuses is said in the window, in the notice band under the formula bar,
// not only inside the account panel.
TEST_F(OrbelaWindow, AFailedCloudSaveIsToldInTheWindow) {
  ASSERT_TRUE(fail_a_cloud_save());
  ASSERT_TRUE(app().notice);
  EXPECT_NE(app().notice->find("„Budget.xlsx“ ließ sich nicht in Orbela sichern."), std::string::npos) << *app().notice;
  EXPECT_NE(app().notice->find("Orbela hat Ihr Konto gesperrt"), std::string::npos) << *app().notice;
  shot("orbela-save-failed");
}

// The band of a save that failed in German reads in English in the next frame after the
// interface is switched to English: it is worded as it is drawn.
TEST_F(OrbelaWindow, AFailedCloudSaveToldInGermanReadsInEnglishAfterTheSwitch) {
  ASSERT_TRUE(fail_a_cloud_save());
  ASSERT_TRUE(app::notice_text(app()));
  EXPECT_NE(app::notice_text(app())->find("Orbela hat Ihr Konto gesperrt"), std::string::npos) << *app::notice_text(app());
  app::apply_lang(cellaro::kern::Lang::En);
  repaint();
  EXPECT_EQ(app::notice_text(app()),
            "\u201cBudget.xlsx\u201d couldn't be saved to Orbela. Orbela has locked your account. Please open Orbela. "
            "Cellaro will try again shortly.");
  shot("orbela-save-failed-after-switch");
  app::apply_lang(cellaro::kern::Lang::De);
}

// A keyring that can't be used at all, as on a system whose keyring daemon is not running.
struct NoKeyring : konto::store::Secrets {
  plattform::Result<std::optional<konto::store::Saved>> load(const std::string&) override {
    return plattform::fail(plattform::ErrorKind::Unavailable, "the keyring is unavailable: no keyring");
  }
  plattform::Result<void> save(const std::string&, const konto::store::Saved&) override {
    return plattform::fail(plattform::ErrorKind::Unavailable, "Couldn't keep the sign-in in the keychain.");
  }
  plattform::Result<void> remove(const std::string&) override {
    return plattform::fail(plattform::ErrorKind::Unavailable, "no keyring");
  }
};

// Without a keyring the sign-in lives only in memory; a cloud file picked in a window in use
// opens in a new window of the same process, which must find that sign-in and download it.
TEST_F(OrbelaWindow, WithoutAKeyringACloudFileOpensSignedInInANewWindow) {
  ASSERT_TRUE(plattform::run_process({"curl", "--version"})) << "curl is needed to follow the sign-in page";
  // The system's way to open the sign-in page: an "xdg-open" that follows it like a browser.
  testsupport::TempDir bin("cellaro-browser");
  {
    std::ofstream(bin.path / "xdg-open") << "#!/bin/sh\nexec curl -s -o /dev/null -L --max-time 10 --cacert '"
                                         << orbela_fake::tls().ca.string() << "' \"$1\"\n";
  }
  std::filesystem::permissions(bin.path / "xdg-open", std::filesystem::perms::owner_all);
  testsupport::EnvGuard env;
  env.set("PATH", (bin.path.string() + ":" + std::getenv("PATH")).c_str());
  cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
  cellaro::kern::Cell c;
  c.input = cellaro::kern::Input{cellaro::kern::Value::number(2027)};
  wb.sheets[0].put(0, 0, c);
  cellaro::doc::Doc d = cellaro::doc::Doc::new_(std::move(wb));
  auto bytes = cellaro::doc::write_xlsx(d.book, d.calc);
  ASSERT_TRUE(bytes);
  w.put_files({{"f-1", {{"name", "Budget.xlsx"}, {"version", 4}, {"inhalt", cellaro_test::base64(*bytes)}}}});
  // Every call makes a handle of its own, as the program's start does: the system's way to
  // open pages, and no Orbela app to sign in by itself.
  auto none = std::make_shared<NoKeyring>();
  set_konto_start([&, none]() -> std::optional<konto::Konto> {
    konto::Options o;
    o.server = w.fake.base();
    o.prefer_app = false;
    o.tick = 50ms;
    o.lookup = w.fake.base() + "/api/app/firma-suchen";
    return konto::Konto::in_dir(w.app, w.dir.path, none, o);
  });
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(app().orbela);
  click(centre(button()));
  repaint();
  click_item("account:sign-in");
  ASSERT_TRUE(frames_until([&] { return app().orbela->signed_in(); })) << app().orbela->konto->problem().value_or("");
  EXPECT_EQ(app().orbela->konto->problem(), std::string(konto::NOT_REMEMBERED));

  edit_a1(1);  // in use: the file opens in a window of its own
  app().open_choice({cellaro::doc::Remote{"f-1", "Budget.xlsx", "", 4}});
  ASSERT_TRUE(frames_until([&] { return host().plaetze().size() == 1; }));
  const gui::ViewportId second = host().plaetze()[0].id;
  auto other = [&](auto f) { fenster::host::with_kind<Window>(second, [&](auto& k) { f(k.fenster->app); }); };
  bool opened = frames_until([&] {
    bool got = false;
    other([&](App& a) { got = a.doc.remote.has_value(); });
    return got;
  });
  other([&](App& a) {
    ASSERT_TRUE(a.orbela);
    EXPECT_TRUE(a.orbela->signed_in());
    EXPECT_FALSE(a.orbela->last_error) << i18n::words(*a.orbela->last_error);
  });
  ASSERT_TRUE(opened);
  other([&](App& a) {
    EXPECT_EQ(a.doc.remote->id, "f-1");
    EXPECT_EQ(cellaro::kern::Calc::value(a.doc.calc, a.doc.book, 0, 0, 0).num(), 2027.0);
  });
  // The first window keeps its own workbook.
  EXPECT_FALSE(app().doc.remote);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// The account button sits at the window's right edge: its tooltip is drawn whole inside the
// window, however the pointer came onto the button.
TEST_F(OrbelaWindow, TheAccountButtonsTooltipStaysInsideTheWindow) {
  konto_ = w.signed_in();
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  ASSERT_TRUE(frames_until([&] { return app().orbela->konto && app().orbela->konto->status().signed_in(); }));
  const gui::Rect b = button();
  const float width = ImGui::GetMainViewport()->Size.x;
  ASSERT_EQ(width, 1240);
  for (float x : {b.min.x + 2, b.max.x - 2}) {
    move({x, (b.min.y + b.max.y) / 2});
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      const auto tip = plattform::gui::window_in_frame("##Tooltip_00");
      return tip && tip->shown;
    }));
    const auto tip = plattform::gui::window_in_frame("##Tooltip_00");
    EXPECT_GE(tip->box.min.x, 0) << x;
    EXPECT_LE(tip->box.max.x, width - 4) << x << ": the box ends inside the window";
    EXPECT_GE(tip->padding.x, 8) << "the text keeps its margin";
    move({x - 400, 400});  // away: the next hover shows it afresh
  }
  move({b.max.x - 2, (b.min.y + b.max.y) / 2});
  run(2);
  shot("orbela-button-tooltip");
}

}  // namespace
}  // namespace app
