// Every dialog drawn in a real window, for a person to look at, and the keys that answer them.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/host.h"
#include "app/window.h"
#include "penmoro/editor/typing.h"
#include "fenster/host.h"
#include "look/items.h"
#include "plattform/gui/loop.h"
#include "ribbon/ribbon.h"
#include "testsupport/files.h"
#include "testsupport/shots.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;
namespace fs = std::filesystem;

class DialogWindow : public PenmoroWindowTest {
 public:
  void SetUp() override {
    penmoro::settings::Settings s = settings();
    s.gallery = false;
    open_app(make(app::Launch{app::Launch::Blank{}}, std::move(s)));
    if (!loop_) return;
    run(3);
  }
  void command(const char* id) {
    a().pending_commands.emplace_back(id);
    run(4);
  }
};

TEST_F(DialogWindow, ModalDialogsOpenFromTheirCommandsAndCloseByKey) {
  penmoro::editor::type_text(a().editor, "Hallo Welt");
  struct Case {
    const char* id;
    const char* shot;
    gui::Key closes;
    bool (*open)(const app::App&);
  };
  const Case cases[] = {
      {"tools.word_count", "penmoro-dialog-word-count", gui::Key::enter, [](const app::App& x) { return (x.shown<dialogs::WordCount>() != nullptr); }},
      {"fmt.paragraph", "penmoro-dialog-paragraph", gui::Key::escape, [](const app::App& x) { return (x.shown<dialogs::Paragraph>() != nullptr); }},
      {"fmt.font_dialog", "penmoro-dialog-font", gui::Key::escape, [](const app::App& x) { return (x.shown<dialogs::Font>() != nullptr); }},
      {"insert.link", "penmoro-dialog-link", gui::Key::escape, [](const app::App& x) { return (x.shown<dialogs::Link>() != nullptr); }},
      {"help.shortcuts", "penmoro-dialog-shortcuts", gui::Key::escape, [](const app::App& x) { return (x.shown<dialogs::Shortcuts>() != nullptr); }},
      {"design.watermark_dialog", "penmoro-dialog-watermark", gui::Key::escape,
       [](const app::App& x) { return (x.shown<dialogs::WatermarkDialog>() != nullptr); }},
      {"file.properties", "penmoro-dialog-properties", gui::Key::escape,
       [](const app::App& x) { return (x.shown<dialogs::Properties>() != nullptr); }},
  };
  for (const Case& c : cases) {
    command(c.id);
    ASSERT_TRUE(c.open(a())) << c.id;
    shot(c.shot);
    key(c.closes);
    EXPECT_FALSE(c.open(a())) << c.id;
  }
  // None of them changed the text.
  EXPECT_EQ(a().editor.doc.body[0].text(), "Hallo Welt");
}

// On a list item the dialog shows the indent the item is drawn with (2.54 cm at the second
// level) and its first line disabled; closing it changes nothing and adds no undo step.
TEST_F(DialogWindow, TheParagraphDialogOnAListItemShowsItsDrawnIndent) {
  penmoro::editor::type_text(a().editor, "Punkt");
  a().editor.doc.body[0].list = penmoro::doc::List{penmoro::doc::ListKind::Bullet, 1};
  a().editor.doc.body[0].indent_left = 18;
  const auto steps = a().editor.history.undo_count();
  command("fmt.paragraph");
  ASSERT_TRUE(a().shown<dialogs::Paragraph>() != nullptr);
  shot("penmoro-dialog-paragraph-list");
  key(gui::Key::enter);
  EXPECT_FALSE(a().shown<dialogs::Paragraph>() != nullptr);
  EXPECT_EQ(a().editor.history.undo_count(), steps);
  EXPECT_EQ(a().editor.doc.body[0].list->level, 1);
}

// A document in a language without a dictionary: the pass names the language rather than
// calling the check complete.
TEST_F(DialogWindow, TheSpellingPassNamesALanguageWithoutADictionary) {
  penmoro::editor::type_text(a().editor, "Un mot sans fote.");
  a().editor.doc.language = "fr-FR";
  run(1);
  command("tools.spelling");
  run(3);
  ASSERT_TRUE(a().spelling_dialog);
  EXPECT_TRUE(a().spelling_dialog->finished);
  EXPECT_EQ(a().spelling_dialog->no_dictionary, "fr-FR");
  shot("penmoro-dialog-spelling-no-dictionary");
}

TEST_F(DialogWindow, FloatingWindowsAndTheAboutBox) {
  penmoro::editor::type_text(a().editor, "eins zwei eins");
  a().editor.find_text = "eins";
  command("edit.replace");
  ASSERT_TRUE(a().find_open);
  a().spelling_dialog = spelling::State{"zwei", {"zwie", "zwie"}, {0, 5}, {0, 9}};
  run(3);
  shot("penmoro-dialog-find-spelling");
  a().find_open = false;
  a().spelling_dialog.reset();
  command("app.about");
  ASSERT_TRUE(a().about_open);
  a().about_licences = true;
  run(3);
  const gui::Image about = shot("penmoro-dialog-about");
  // The program's picture above its name: the tile's blue, in the top of the window centred
  // on the screen (340 points wide), nowhere else near it.
  ASSERT_TRUE(a().icon.has_value());
  int tile = 0;
  int widest = 0;  // the most blue in one row: a row across the tile above its page
  const int x0 = about.width / 2 - 170, x1 = about.width / 2 + 170;
  for (int y = 0; y < about.height / 2 - 60; ++y) {
    int row = 0;
    for (int x = std::max(0, x0); x < std::min(about.width, x1); ++x) {
      const uint8_t* p = about.pixel(x, y);
      row += std::abs(p[0] - 42) + std::abs(p[1] - 95) + std::abs(p[2] - 158) < 12;
    }
    tile += row;
    widest = std::max(widest, row);
  }
  EXPECT_GT(tile, 2000);
  // The icon is 128 points across; its tile fills 448 of its 512 pixels.
  const float ppp = static_cast<float>(about.width) / ImGui::GetIO().DisplaySize.x;
  EXPECT_NEAR(static_cast<float>(widest), 128.0f * 448 / 512 * ppp, 3 * ppp);
  key(gui::Key::escape);
  EXPECT_FALSE(a().about_open);
}

TEST_F(DialogWindow, OpenFromOrbelaListsOwnAndSharedFiles) {
  a().dialog = dialogs::CloudList{};
  a().cloud_files.loading = true;
  run(3);
  shot("penmoro-dialog-orbela-loading");
  a().cloud_files = {{{"Angebot Müller", "2026-12-14 09:12"}, {"Protokoll", "2026-12-01 16:40"}},
                     {{"Budget 2027", "Eva Kranz · 2026-12-10 11:05"}},
                     false};
  run(3);
  shot("penmoro-dialog-orbela");
  key(gui::Key::escape);
  EXPECT_FALSE((a().shown<dialogs::CloudList>() != nullptr));
  EXPECT_FALSE(a().cloud_choice);
}

// Keys as a fast typist or an input tool sends them: press, character, release, with nothing
// drawn in between.
void type_fast(gui::Loop& loop, const std::string& text) {
  for (char c : text) {
    gui::Key k = gui::Key::unknown;
    if (c >= 'a' && c <= 'z') k = static_cast<gui::Key>(static_cast<int>(gui::Key::a) + (c - 'a'));
    if (c >= '0' && c <= '9') k = static_cast<gui::Key>(static_cast<int>(gui::Key::num0) + (c - '0'));
    if (c == '.') k = gui::Key::period;
    if (c == '/') k = gui::Key::slash;
    if (c == '-') k = gui::Key::minus;
    loop.inject(gui::ViewportId::root(), gui::Event::key_event(k, true));
    loop.inject(gui::ViewportId::root(), gui::Event::text_event(std::string(1, c)));
    loop.inject(gui::ViewportId::root(), gui::Event::key_event(k, false));
  }
}

TEST_F(DialogWindow, ADialogFieldKeepsUpWithTypingAndTheKeysAfterOkGoToTheDocument) {
  penmoro::editor::type_text(a().editor, "Hallo Welt");
  a().editor.sel = {{0, 0}, {0, 5}};
  command("insert.link");
  ASSERT_TRUE(a().shown<dialogs::Link>());
  std::string address = "example.org/";
  for (int i = 0; address.size() < 200; ++i) address += "seite-" + std::to_string(i) + "/";
  address.resize(200);
  type_fast(*loop_, address);
  run(3);  // a frame takes every character queued for it
  ASSERT_TRUE(a().shown<dialogs::Link>());
  EXPECT_EQ(a().shown<dialogs::Link>()->second, address);

  // Control+A selects the field's text, which the next letters replace.
  gui::Mods ctrl;
  ctrl.ctrl = true;
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::a, true, ctrl));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::a, false, ctrl));
  type_fast(*loop_, "tarvolo.example");
  run(6);
  ASSERT_TRUE(a().shown<dialogs::Link>());
  EXPECT_EQ(a().shown<dialogs::Link>()->second, "tarvolo.example");
  EXPECT_EQ(a().editor.doc.body[0].text(), "Hallo Welt");

  // Return answers OK; what is typed right after it goes to the document.
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::enter, true));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::enter, false));
  type_fast(*loop_, "neu");
  run(8);
  EXPECT_FALSE(a().shown<dialogs::Link>());
  EXPECT_EQ(a().editor.doc.body[0].text(), "neu Welt");  // typed over the selection, as ever
}

// Control+H opens Find and Replace with its Find field taking the keys: what is typed next is
// searched for, not typed into the document. A second Control+H selects the field's text.
TEST_F(DialogWindow, FindAndReplaceTakesTheKeysItOpensWith) {
  penmoro::editor::type_text(a().editor, "Hallo Welt, hallo Mond");
  gui::Mods ctrl;
  ctrl.ctrl = true;
  key(gui::Key::h, ctrl);
  ASSERT_TRUE(a().find_open);
  type_fast(*loop_, "hallo");
  run(4);
  EXPECT_EQ(a().editor.find_text, "hallo");
  EXPECT_EQ(a().editor.find_matches.size(), 2u);
  EXPECT_EQ(a().editor.doc.body[0].text(), "Hallo Welt, hallo Mond");
  shot("penmoro-find-replace-typed");

  key(gui::Key::h, ctrl);
  type_fast(*loop_, "Mond");
  run(4);
  EXPECT_EQ(a().editor.find_text, "Mond");
  EXPECT_EQ(a().editor.doc.body[0].text(), "Hallo Welt, hallo Mond");
}

// Table › Insert Table… opens the Insert tab with its table grid, where a click picks the size.
TEST_F(DialogWindow, InsertTableFromTheMenuOpensTheTableGrid) {
  command("insert.table");
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Insert);
  const auto picker = look::drawn("table-picker");
  ASSERT_TRUE(picker);
  move({picker->first.x + 52, picker->first.y + 57});
  shot("penmoro-insert-table-from-menu");
  click({picker->first.x + 52, picker->first.y + 57});
  ASSERT_EQ(a().editor.doc.tables.size(), 1u);
}

}  // namespace
