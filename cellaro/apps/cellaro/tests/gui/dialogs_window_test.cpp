// The dialogs and the settings, about and guide windows in real windows under Xvfb: the
// keyboard protocol of the dialog host, the child windows opening and closing, and a PNG of
// each for a person to look at.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>

#include "plattform/gui/inspect.h"
#include "dialogs/dialogs.h"
#include "dialogs/ui.h"
#include "i18n/i18n.h"
#include "cellaro/kern/input.h"
#include "files/files.h"
#include "print/ipp_printer.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;

class DialogsWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    repaint_frames_ = true;
  }
  static cellaro::doc::Doc book() {
    cellaro::kern::Workbook wb = cellaro::kern::Workbook::new_();
    const char* cells[][2] = {{"A1", "Berlin"}, {"A2", "Hamburg"}, {"B1", "12"}, {"B2", "=B1*2"}};
    for (auto& [at, text] : cells) {
      auto r = cellaro::kern::addr::parse_ref(at);
      wb.sheets[0].set_input(r->row, r->col, cellaro::kern::input::parse(text, 2025)->input);
    }
    return cellaro::doc::Doc::new_(std::move(wb));
  }
};

TEST_F(DialogsWindow, EveryDialogHasItsLook) {
  start(book());
  App& a = app();
  a.doc.book.names.emplace_back(cellaro::kern::Text("Umsatz"), *cellaro::kern::Formula::parse("=Blatt1!$B$1:$B$2", true));
  struct Case {
    const char* name;
    dialogs::Dialog d;
  };
  dialogs::Find find{.find = "Berlin"};
  dialogs::find_refresh(a.doc, find);
  const Case cases[] = {
      {"find", find},
      {"goal", dialogs::Goal{.target = "B2", .message = "Es wurde keine Lösung gefunden."}},
      {"names", dialogs::Names{.refers_to = "=Blatt1!$A$1"}},
      {"link", dialogs::Link{.address = "https://example.org"}},
      {"note", dialogs::Note{.text = "Bitte bis Freitag prüfen."}},
      {"list", dialogs::List{.values = "Ja, Nein", .message = "Ein Wert der Liste darf kein Komma enthalten."}},
      {"rule", dialogs::Rule{.value = "1", .kind = 2}},
      {"split", dialogs::Split{.separator = 4}},
      {"function", dialogs::Function{.search = "sum", .selected = "SUMIF"}},
  };
  for (const Case& c : cases) {
    a.dialog = c.d;
    run(6);
    ASSERT_TRUE(a.dialog) << c.name;
    // The frame drew this kind of dialog in a window of its own.
    EXPECT_TRUE(a.dialog_seen) << c.name;
    EXPECT_EQ(a.dialog_seen_kind, c.d.index()) << c.name;
    const std::optional<plattform::gui::Rect> shown = plattform::gui::drawn_window("##dialog");
    ASSERT_TRUE(shown) << c.name;
    EXPECT_GT(shown->height(), 80.0f) << c.name;
    shot(std::string("dialog_") + c.name);
  }
}

TEST_F(DialogsWindow, EscapeClosesEnterConfirms) {
  start(book());
  App& a = app();

  a.dialog = dialogs::Goal{.target = "Blatt2!B7", .value = "1", .changing = "A1"};
  run(4);
  key(gui::Key::enter, gui::Mods{.shift = true});  // Shift+Enter does not confirm
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "");
  key(gui::Key::enter);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "Bitte Zellen wie B7 angeben.");
  std::size_t steps = a.doc.undo.size();
  key(gui::Key::escape);
  EXPECT_FALSE(a.dialog);
  EXPECT_FALSE(a.dialog_seen);
  EXPECT_EQ(a.doc.undo.size(), steps);

  // A goal that can be met closes with one undo step.
  a.dialog = dialogs::Goal{.target = "B2", .value = "30", .changing = "B1"};
  run(4);
  key(gui::Key::enter);
  EXPECT_FALSE(a.dialog);
  EXPECT_EQ(a.doc.undo.size(), steps + 1);

  // Enter does nothing in the function dialog until a function is chosen.
  a.dialog = dialogs::Function{};
  run(4);
  key(gui::Key::enter);
  EXPECT_TRUE(a.dialog);
  key(gui::Key::escape);
  EXPECT_FALSE(a.dialog);

  // In find and replace Enter steps to the next hit.
  a.dialog = dialogs::Find{};
  run(4);
  type("Hamburg");
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Find>(*a.dialog).hits.size(), 1u);
  key(gui::Key::enter);
  EXPECT_EQ(a.doc.sel.cursor, (cellaro::kern::Pos{1, 0}));
  EXPECT_TRUE(a.dialog);

  // The category list stays open although the search field keeps the focus.
  a.dialog = dialogs::Function{};
  run(4);
  click_item("Category/choice");
  shot("dialog_function_categories");
  click_item("Category/Text");  // the eighth entry after "Alle"
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Function>(*a.dialog).category, 7);
  key(gui::Key::escape);

  // Goal seek replacing find and replace: its first frame puts the focus on "Zielwert".
  a.dialog = dialogs::Find{};
  run(4);
  a.dialog = dialogs::Goal{.target = "B2"};
  run(4);
  type("42");
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).value, "42");
  key(gui::Key::escape);

  // The file-store dialog shows its list (loading while the account is signed out) and
  // closes with Escape like the others.
  a.dialog = dialogs::Open{};
  run(3);
  ASSERT_TRUE(a.dialog);
  key(gui::Key::escape);
  EXPECT_FALSE(a.dialog);
}

// Insert Function describes the chosen function in the interface language.
TEST_F(DialogsWindow, InsertFunctionDescribesInTheInterfaceLanguage) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  App& a = app();
  for (cellaro::kern::Lang lang : {cellaro::kern::Lang::En, cellaro::kern::Lang::De}) {
    apply_lang(lang);
    dialogs::Function f;
    f.search = "sumif";
    f.selected = "SUMIF";
    a.dialog = f;
    run(6);
    ASSERT_TRUE(a.dialog);
    shot(lang == cellaro::kern::Lang::En ? "dialog_function_described_en" : "dialog_function_described_de");
    // The list has room for many rows, and both results lie whole inside it.
    const gui::Rect list = testsupport::item("function-list");
    const gui::Rect last = testsupport::item("SUMIFS");
    EXPECT_GE(list.height(), 8 * last.height()) << "the list is " << list.height() << " tall";
    EXPECT_LE(last.max.y, list.max.y - 1);
    key(gui::Key::escape);
  }
}

// Ctrl+A in a dialog's field selects its whole text, so that what is typed next replaces it.
TEST_F(DialogsWindow, CtrlASelectsAllInADialogField) {
  start(cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()));
  App& a = app();
  a.dialog = dialogs::Goal{.target = "B2"};
  run(4);
  type("42");
  ASSERT_TRUE(a.dialog);
  ASSERT_EQ(std::get<dialogs::Goal>(*a.dialog).value, "42");
  key(gui::Key::a, gui::Mods{.ctrl = true});
  // A typed key as the window system brings it: the press, its text, the release.
  send(gui::Event::key_event(gui::Key::num7, true), 1);
  send(gui::Event::text_event("7"), 1);
  send(gui::Event::key_event(gui::Key::num7, false));
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).value, "7");
  // The sheet kept its selection: the keys were the field's.
  EXPECT_EQ(a.doc.sel.area().a1(), "A1");
  key(gui::Key::escape);
}

// The Enter that chose a command in the command search is used up: the dialog it opens
// waits for a key of its own.
TEST_F(DialogsWindow, EnterInTheCommandSearchDoesNotConfirmTheDialogItOpens) {
  start(book());
  App& a = app();
  std::vector<std::string> alerts;
  set_alert([&](std::string_view title, std::string_view) { alerts.push_back(std::string(title)); });
  const gui::Mods alt{.alt = true};

  key(gui::Key::q, alt);
  type("goal");
  EXPECT_EQ(a.search, "goal");
  key(gui::Key::enter);
  ASSERT_TRUE(a.dialog);
  ASSERT_TRUE(std::holds_alternative<dialogs::Goal>(*a.dialog));
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "");
  key(gui::Key::escape);
  ASSERT_FALSE(a.dialog);

  a.search.clear();
  key(gui::Key::q, alt);
  type("namen");
  key(gui::Key::enter);
  ASSERT_TRUE(a.dialog);
  EXPECT_TRUE(std::holds_alternative<dialogs::Names>(*a.dialog));
  EXPECT_TRUE(alerts.empty());
  EXPECT_TRUE(a.doc.book.names.empty());
  key(gui::Key::escape);
  set_alert(nullptr);
}

// The keyboard's way into the menu strip: F10 opens the first menu, the arrows walk from menu
// to menu while the sheet stays put, Escape leaves; Alt with a menu's first letter opens that
// menu and types nothing.
TEST_F(DialogsWindow, F10AndAltLettersOpenTheMenuStrip) {
  start(book());
  App& a = app();
  const cellaro::kern::Pos start_cell = a.doc.sel.cursor;
  auto shown = [&](const char* label) { return a.menu_bar.rect(label).has_value(); };
  EXPECT_FALSE(shown("Über Cellaro"));
  key(gui::Key::f10);
  EXPECT_TRUE(shown("Über Cellaro"));
  EXPECT_TRUE(a.menu_bar.open());
  key(gui::Key::right);
  EXPECT_FALSE(shown("Über Cellaro"));
  EXPECT_TRUE(shown("Neu"));  // the file menu
  key(gui::Key::down);
  EXPECT_EQ(a.doc.sel.cursor, start_cell);
  key(gui::Key::escape);
  key(gui::Key::escape);
  run(3);
  EXPECT_FALSE(shown("Neu"));
  EXPECT_FALSE(a.menu_bar.open());

  const gui::Mods alt{.alt = true};
  send(gui::Event::key_event(gui::Key::b, true, alt), 0);
  send(gui::Event::text_event("b"), 0);
  send(gui::Event::key_event(gui::Key::b, false, alt), 3);
  EXPECT_TRUE(shown("Rückgängig"));  // the edit menu
  EXPECT_FALSE(a.edit);
  // The first item is highlighted; Down and Up walk, Enter chooses: undo.
  a.doc.change([](cellaro::doc::Doc& d) { d.current().widths.set(0, 30.0f); });
  const std::size_t steps = a.doc.undo.size();
  key(gui::Key::down);
  key(gui::Key::up);
  key(gui::Key::enter);
  run(4);
  EXPECT_EQ(a.doc.undo.size(), steps - 1);
  EXPECT_FALSE(a.menu_bar.open());
  key(gui::Key::escape);
  run(3);
  // The sheet has the keys again.
  key(gui::Key::down);
  EXPECT_EQ(a.doc.sel.cursor.row, start_cell.row + 1);
}

// A name refused with an alert: the focus is back in the name field, so typing goes on there.
TEST_F(DialogsWindow, AfterARefusalTheFocusReturnsToTheField) {
  start(book());
  App& a = app();
  std::vector<std::string> alerts;
  set_alert([&](std::string_view title, std::string_view) { alerts.push_back(std::string(title)); });
  a.dialog = dialogs::Names{.refers_to = "=Blatt1!$A$1"};
  run(4);
  type("A1");
  key(gui::Key::enter);
  ASSERT_EQ(alerts.size(), 1u);
  ASSERT_TRUE(a.dialog);
  type("x");
  run(2);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Names>(*a.dialog).name, "A1x");
  key(gui::Key::enter);
  EXPECT_FALSE(a.dialog);
  ASSERT_EQ(a.doc.book.names.size(), 1u);
  EXPECT_EQ(a.doc.book.names[0].first, "A1x");
  set_alert(nullptr);
}

// Tab walks past the last field to the buttons: Enter on "Abbrechen" closes without
// confirming; one Tab further Enter confirms.
TEST_F(DialogsWindow, TabReachesTheButtons) {
  start(book());
  App& a = app();
  // The number of Tabs from the focused field (Zielwert) past the last field to the cancel
  // button: Enter there closes without confirming. Fewer Tabs leave Enter confirming.
  std::optional<int> to_cancel;
  for (int tabs = 0; tabs <= 4 && !to_cancel; ++tabs) {
    a.dialog = dialogs::Goal{.target = "Blatt2!B7", .value = "1", .changing = "A1"};
    run(4);
    for (int i = 0; i < tabs; ++i) key(gui::Key::tab);
    if (tabs == 2) shot("dialog_goal_tabbed");
    key(gui::Key::enter);
    if (!a.dialog) {
      to_cancel = tabs;
    } else {
      EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "Bitte Zellen wie B7 angeben.") << tabs;
      key(gui::Key::escape);
    }
  }
  ASSERT_TRUE(to_cancel) << "Tab never reached the cancel button";
  EXPECT_EQ(*to_cancel, 2);  // Zielwert, Veränderbare Zelle, Abbrechen

  // One Tab further is the confirm button: Enter confirms (and is refused here).
  a.dialog = dialogs::Goal{.target = "Blatt2!B7", .value = "1", .changing = "A1"};
  run(4);
  for (int i = 0; i < *to_cancel + 1; ++i) key(gui::Key::tab);
  key(gui::Key::enter);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Goal>(*a.dialog).message, "Bitte Zellen wie B7 angeben.");
  key(gui::Key::escape);
}

// Tab reaches the buttons also in the dialogs whose fields keep the focus: Enter on
// "Abbrechen"/"Schließen" closes without confirming, and one Tab further Enter confirms.
TEST_F(DialogsWindow, TabReachesTheButtonsWhereAFieldKeepsTheFocus) {
  start(book());
  App& a = app();
  struct Case {
    const char* name;
    dialogs::Dialog d;
    int tabs;            // from the focused field to the cancel button
    bool (*done)(App&);  // whether the dialog's confirmation ran
  };
  const Case cases[] = {
      {"note", dialogs::Note{.text = "Prüfen"}, 1,
       [](App& x) { return x.doc.current().notes.get(x.doc.sel.cursor) != nullptr; }},
      {"function", dialogs::Function{.search = "SUM", .selected = "SUM"}, 1,
       [](App& x) { return x.edit.has_value(); }},
      {"find", dialogs::Find{}, 2, nullptr},
  };
  for (const Case& c : cases) {
    a.dialog = c.d;
    run(4);
    for (int i = 0; i < c.tabs; ++i) key(gui::Key::tab);
    run(2);
    key(gui::Key::enter);
    run(2);
    EXPECT_FALSE(a.dialog) << c.name << ": Enter on the cancel button closes";
    if (c.done) {
      EXPECT_FALSE(c.done(a)) << c.name << ": closed without confirming";
    }
    a.dialog.reset();
    if (!c.done) continue;
    a.dialog = c.d;
    run(4);
    for (int i = 0; i < c.tabs + 1; ++i) key(gui::Key::tab);
    run(2);
    key(gui::Key::enter);
    run(2);
    EXPECT_FALSE(a.dialog) << c.name;
    EXPECT_TRUE(c.done(a)) << c.name << ": Enter on the confirm button confirms";
    if (a.edit) key(gui::Key::escape);
    a.dialog.reset();
    run(2);
  }

  // Find: Tab from "Schließen" goes back to the search field, so typing lands there.
  a.dialog = dialogs::Find{};
  run(4);
  for (int i = 0; i < 3; ++i) key(gui::Key::tab);
  run(2);
  type("Ber");
  run(2);
  ASSERT_TRUE(a.dialog);
  EXPECT_EQ(std::get<dialogs::Find>(*a.dialog).find, "Ber");
  EXPECT_EQ(std::get<dialogs::Find>(*a.dialog).replace, "");
  key(gui::Key::escape);
}

// A refusal puts the focus into the field its message is about, not the first field.
TEST_F(DialogsWindow, ARefusalFocusesTheFieldItIsAbout) {
  start(book());
  App& a = app();
  struct Case {
    dialogs::Goal goal;
    std::string dialogs::Goal::*typed_into;
  };
  const Case cases[] = {
      {dialogs::Goal{.target = "", .value = "1", .changing = "A1"}, &dialogs::Goal::target},
      {dialogs::Goal{.target = "B2", .value = "1", .changing = "?"}, &dialogs::Goal::changing},
      {dialogs::Goal{.target = "B2", .value = "x", .changing = "B1"}, &dialogs::Goal::value},
  };
  for (const Case& c : cases) {
    a.dialog = c.goal;
    run(4);
    key(gui::Key::enter);
    run(2);
    ASSERT_TRUE(a.dialog);
    ASSERT_FALSE(std::get<dialogs::Goal>(*a.dialog).message.empty());
    type("Q");
    run(2);
    ASSERT_TRUE(a.dialog);
    // The field comes with its text selected, so typing replaces it; the others keep theirs.
    const dialogs::Goal& g = std::get<dialogs::Goal>(*a.dialog);
    for (auto f : {&dialogs::Goal::target, &dialogs::Goal::value, &dialogs::Goal::changing})
      EXPECT_EQ(g.*f, f == c.typed_into ? std::string("Q") : c.goal.*f) << g.message;
    key(gui::Key::escape);
    run(2);
  }
}

TEST_F(DialogsWindow, SettingsAboutAndGuideAreWindowsOfTheirOwn) {
  start(book());
  App& a = app();
  const gui::ViewportId root = gui::ViewportId::root();
  struct Case {
    const char* word;
    bool& (*flag)(App&);
  };
  const Case cases[] = {{"settings", [](App& x) -> bool& { return x.settings_open; }},
                        {"about", [](App& x) -> bool& { return x.about_open; }},
                        {"guide", [](App& x) -> bool& { return x.guide.open; }}};
  for (const Case& c : cases) {
    gui::ViewportId id = ui::child_id(c.word, root);
    c.flag(a) = true;
    run(10);
    ASSERT_TRUE(loop_->native_window_id(id)) << c.word;
    shot(std::string("window_") + c.word, id);
    key(gui::Key::escape, {}, id);
    run(6);
    EXPECT_FALSE(c.flag(a)) << c.word;
    EXPECT_FALSE(loop_->native_window_id(id)) << c.word;
  }

  // A click on a card chooses the look; a click on a segment the language. The preference
  // file is not touched: LIVE stays off in tests.
  ASSERT_FALSE(settings::LIVE);
  a.settings_open = true;
  run(10);
  gui::ViewportId settings_id = ui::child_id("settings", root);
  click(centre(testsupport::item("settings/look:light")), 1, settings_id);
  EXPECT_EQ(a.look, settings::Look::Light);
  click(centre(testsupport::item("settings/look:dark")), 1, settings_id);
  EXPECT_EQ(a.look, settings::Look::Dark);
  click(centre(testsupport::item("settings/lang:en")), 1, settings_id);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::En);
  click(centre(testsupport::item("settings/lang:de")), 1, settings_id);
  EXPECT_EQ(plattform::interface_lang(), plattform::Lang::De);
  a.look = settings::Look::System;
  click(centre(testsupport::item("settings/close")), 1, settings_id);  // "Schließen"
  EXPECT_FALSE(a.settings_open);

  // Ctrl+W closes only the small window.
  a.about_open = true;
  run(10);
  key(gui::Key::w, gui::Mods{.ctrl = true, .command = true}, ui::child_id("about", root));
  run(6);
  EXPECT_FALSE(a.about_open);
  EXPECT_TRUE(loop_->running());

  // The guide's second tab and the dark look, in English.
  apply_lang(cellaro::kern::Lang::En);
  a.look = settings::Look::Dark;
  a.guide.open = true;
  a.guide.tab = guide::Tab::Shortcuts;
  run(10);
  shot("window_guide_keys_en", ui::child_id("guide", root));
  a.settings_open = true;
  a.about_open = true;
  run(10);
  shot("window_settings_dark_en", ui::child_id("settings", root));
  shot("window_about_dark_en", ui::child_id("about", root));

  // The acknowledgements page.
  gui::ViewportId about_id = ui::child_id("about", root);
  click(centre(testsupport::item("about/licences")), 1, about_id);
  shot("window_about_libraries_en", about_id);
}

// Print… offers the system's printers: copies and pages are chosen in the dialog, pages the
// sheet has not are refused there, and the sheet's PDF goes to the printer; without a printer
// the dialog says so.
TEST_F(DialogsWindow, PrintOffersThePrintersAndSendsThePdf) {
  print::testing::IppPrinter office;
  files::set_printing({[&] {
                         return std::vector<print::Printer>{{"Büro-Laser", office.uri(), true},
                                                            {"Keller", "ipp://127.0.0.1:9/ipp/print", false}};
                       },
                       {}});
  start(book());
  App& a = app();
  const gui::Mods ctrl{.ctrl = true, .command = true};
  key(gui::Key::p, ctrl);
  repaint();
  ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::Print>(*a.dialog));
  const print::Choices& c = std::get<dialogs::Print>(*a.dialog).choices;
  ASSERT_EQ(c.printers.size(), 2u);
  EXPECT_EQ(c.page_count, 1u);
  shot("print-dialog");

  // A page the sheet has not: the dialog stays and says why.
  std::get<dialogs::Print>(*a.dialog).choices.all_pages = false;
  std::get<dialogs::Print>(*a.dialog).choices.pages = "4";
  key(gui::Key::enter);
  repaint();
  ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::Print>(*a.dialog));
  EXPECT_EQ(std::get<dialogs::Print>(*a.dialog).choices.error, "Dieses Dokument hat nur die Seiten 1 bis 1.");
  shot("print-dialog-pages");

  // Two copies of page 1.
  std::get<dialogs::Print>(*a.dialog).choices.pages = "1";
  std::get<dialogs::Print>(*a.dialog).choices.copies = 2;
  key(gui::Key::enter);
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return !office.document().empty();
  }, std::chrono::seconds(20)));
  EXPECT_EQ(office.document().rfind("%PDF", 0), 0u);
  EXPECT_FALSE(a.dialog);
  EXPECT_NE(office.job_attributes().find("copies"), std::string::npos) << office.job_attributes();

  // No printer set up: said in the dialog, which only closes.
  files::set_printing({[] { return std::vector<print::Printer>{}; }, {}});
  key(gui::Key::p, ctrl);
  repaint();
  ASSERT_TRUE(a.dialog && std::holds_alternative<dialogs::Print>(*a.dialog));
  shot("print-dialog-no-printer");
  key(gui::Key::enter);
  repaint();
  files::set_printing({});
}

}  // namespace
}  // namespace app
