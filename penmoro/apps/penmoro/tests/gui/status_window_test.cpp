// The status bar and the gallery in a real window under Xvfb: a notice goes away on its own,
// the slider stores its zoom in the preferences file, a click on the word count opens its
// dialog; the gallery's cards and recent column.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <sys/stat.h>

#include "testsupport/eventually.h"
#include "app/host.h"
#include "app/window.h"
#include "penmoro/editor/char_format.h"
#include "fenster/host.h"
#include "gallery/gallery.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "menue/leiste.h"
#include "plattform/gui/loop.h"
#include "status/status.h"
#include "testsupport/shots.h"
#include "penmoro/view/input.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

// From the bar's middle to the middle of the list's fourth row from the bottom, "English
// (United States)".
constexpr float LANGUAGE_ROW_FROM_BAR = 13 + 3.5f * 19;

class StatusWindow : public PenmoroWindowTest {
 public:
  void SetUp() override {
    penmoro::settings::Settings s = settings();
    s.gallery = false;
    open(s);
  }
  void open(const penmoro::settings::Settings& s, app::Launch launch = app::Launch{app::Launch::Blank{}}) {
    size = app::window_options().inner_size;
    open_app(make(launch, s));
    if (!loop_) return;
    run(8);
  }
  float row_y() const { return size.y - 13; }

  gui::Vec2 size;
};

TEST_F(StatusWindow, ANoticeGoesAwayWithoutInput) {
  // A dialog holds the keyboard, so the page's caret does not blink: nothing else asks for
  // frames.
  a().dialog = dialogs::WordCount{};
  a().view_state.focused = false;
  run(4);
  a().set_note("Gespeichert", a().clock);
  run(2);
  shot("penmoro-status-notice");
  auto bar = [&] { return testsupport::drawn_text({{0, size.y - 26}, {size.x, size.y}}); };
  EXPECT_NE(bar().find("Gespeichert"), std::string::npos) << bar();
  // While it shows, the window asks for the frame that looks again, without input.
  const std::optional<double> next = loop_->next_repaint_in();
  ASSERT_TRUE(next);
  EXPECT_LE(*next, status::NOTICE_RECHECK);
  // A notice as old as its time: the frame the window asked for hides it.
  a().note_at = a().clock - status::NOTICE_SECONDS;
  EXPECT_TRUE(testsupport::eventually([&] {
    loop_->step(status::NOTICE_RECHECK);
    return bar().find("Gespeichert") == std::string::npos;
  })) << bar();
  EXPECT_TRUE(a().note);  // hidden, not cleared
}

// An id that no record runs is said in the status bar, in the window's language (English here).
TEST_F(StatusWindow, AnUnknownCommandIsSaidInTheStatusBar) {
  a().pending_commands.emplace_back("fmt.bolder");
  run(3);
  shot("penmoro-status-unknown-command");
  EXPECT_EQ(a().shown_note(), std::optional<std::string>("Unknown command: fmt.bolder"));
  const std::string drawn = testsupport::drawn_text({{0, size.y - 26}, {size.x, size.y}});
  EXPECT_NE(drawn.find("Unknowncommand:fmt.bolder"), std::string::npos) << drawn;
}

TEST_F(StatusWindow, TheSliderStoresARoundedZoomAndTheWordCountOpensItsDialog) {
  const float y = row_y();
  const float width = size.x;
  // The slider lies left of the plus button and the percentage; its middle is about 1.6.
  click({width - 12 - 36 - 28 - 4 - 55, y});
  shot("penmoro-status-zoom");
  const float z = a().settings.zoom;
  EXPECT_GT(z, 1.2f);
  EXPECT_LT(z, 2.2f);
  EXPECT_FLOAT_EQ(z * 100, std::round(z * 100));
  EXPECT_FLOAT_EQ(penmoro::settings::Settings::load_from(settings_file()).zoom, z);
  EXPECT_FALSE((a().shown<dialogs::WordCount>() != nullptr));
  // "Page 1 of 1" first, then the word count 14 points further.
  click({12 + 60 + 14 + 20, y});
  EXPECT_TRUE((a().shown<dialogs::WordCount>() != nullptr));
}

// The pointer over a link names its address in the status bar; away from it the bar is as
// before.
TEST_F(StatusWindow, TheHoveredLinkShowsInTheStatusBar) {
  a().editor.sel = {{0, 0}, {0, 0}};
  penmoro::editor::set_link(a().editor, "Tarvolo Seite", "https://example.org/");
  const gui::Vec2 away{380, 500}, on_link{380, 334};  // below the text, and its first line
  move(away);
  run(4);
  EXPECT_FALSE(a().view_state.hovered_link);
  const gui::Image before = shot("penmoro-status-no-link");
  move(on_link);
  run(4);
  ASSERT_EQ(a().view_state.hovered_link, std::optional<std::string>("https://example.org/"));
  const gui::Image after = shot("penmoro-status-link");
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  // The status row: its bottom 26 points.
  const int top = before.height - static_cast<int>(26 * static_cast<float>(before.height) / size.y);
  int changed = 0;
  for (int y = top; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x)
      if (std::memcmp(before.pixel(x, y), after.pixel(x, y), 3) != 0) ++changed;
  EXPECT_GT(changed, 200) << "the link's address is drawn in the status row";
  move(away);
  run(4);
  EXPECT_FALSE(a().view_state.hovered_link);
}

TEST_F(StatusWindow, TheGalleryShowsFourCardsAndTheRecentFiles) {
  penmoro::settings::Settings s = settings();
  s.gallery = true;
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/root";
  for (int i = 0; i < 10; ++i) s.recent.push_back(home + "/Berichte/Bericht " + std::to_string(i + 1) + ".docx");
  s.recent[1] = "/Plan.docx";
  open(s, app::Launch{});
  ASSERT_TRUE(a().gallery_open);
  run(6);
  shot("penmoro-gallery");
  // The fourth card, "Minutes", makes a new document from its template.
  const float top = menue::strip_height() + 34 + 40 + gallery::TITLE_SIZE + 20;
  click({40 + 3 * (150 + 22) + 75, top + 100});
  EXPECT_FALSE(a().gallery_open);
  EXPECT_GT(a().editor.doc.body.size(), 1u);
}

TEST_F(StatusWindow, EscapeLeavesTheGallery) {
  penmoro::settings::Settings s = settings();
  s.gallery = true;
  open(s, app::Launch{});
  ASSERT_TRUE(a().gallery_open);
  key(gui::Key::escape);
  EXPECT_FALSE(a().gallery_open);
}

// A click on the language opens the list above it; the choice becomes the document's
// language, and spelling follows it.
TEST_F(StatusWindow, TheLanguageIsChosenInTheStatusBar) {
  a().editor.doc.body = {penmoro::doc::Para::with_text("house Haus", {})};
  a().editor.doc.language = "de-DE";
  a().settings.spell = true;
  repaint();
  const float x = 12 + icons::text_width(status::page_label(0, 1), 11.5f, false) + 14 +
                  icons::text_width(i18n::counted(2, "Words"), 11.5f, false) + 14 + 20;
  click({x, row_y()});
  run(4);
  shot("penmoro-status-language");
  EXPECT_EQ(a().editor.doc.language, "de-DE");
  click({x, row_y() - LANGUAGE_ROW_FROM_BAR});
  run(4);
  EXPECT_EQ(a().editor.doc.language, "en-US");
  EXPECT_TRUE(a().editor.modified);
  EXPECT_EQ(a().speller.lang, plattform::Lang::En);
  EXPECT_TRUE(a().speller.active);
  shot("penmoro-status-language-english");
}

// With a selection the choice is the selected text's language: the document keeps its own,
// the bar shows the language at the caret, and the English word is checked in English.
TEST_F(StatusWindow, TheLanguageChoiceSetsTheSelectionsLanguage) {
  a().editor.doc.body = {penmoro::doc::Para::with_text("house Haus", {})};
  a().editor.doc.language = "de-DE";
  a().editor.sel = {{0, 0}, {0, 5}};
  a().settings.spell = true;
  repaint();
  const float x = 12 + icons::text_width(status::page_label(0, 1), 11.5f, false) + 14 +
                  icons::text_width(i18n::counted(2, "Words"), 11.5f, false) + 14 + 20;
  click({x, row_y()});
  run(4);
  click({x, row_y() - LANGUAGE_ROW_FROM_BAR});
  run(4);
  EXPECT_EQ(a().editor.doc.language, "de-DE");
  const penmoro::doc::Para& p = a().editor.doc.body[0];
  ASSERT_EQ(p.runs.size(), 2u);
  ASSERT_TRUE(p.runs[0].format.lang);
  EXPECT_EQ(*p.runs[0].format.lang, "en-US");
  EXPECT_FALSE(p.runs[1].format.lang);
  EXPECT_TRUE(a().editor.modified);
  EXPECT_EQ(penmoro::editor::language_at(a().editor), "en-US");
  EXPECT_TRUE(penmoro::view::misspelled(a().speller, p).empty());
  a().editor.sel = {{0, 8}, {0, 8}};
  repaint();
  shot("penmoro-status-language-selection");
  EXPECT_EQ(penmoro::editor::language_at(a().editor), "de-DE");
}

ino_t inode(const std::filesystem::path& p) {
  struct stat st{};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(StatusWindow, PreferencesStoreOnlyChangesAndCloseWithEscape) {
  penmoro::settings::Settings s = settings();
  s.gallery = false;
  s.appearance = penmoro::settings::Appearance::Dark;
  open(s);
  a().pending_commands.emplace_back("app.settings");
  run(6);
  ASSERT_TRUE(a().preferences_open);
  const gui::Image img = shot("penmoro-prefs-general");
  // The window is 500 by 380 points in the middle of the document window.
  const float strip = menue::strip_height();
  const gui::Vec2 corner{size.x / 2 - 250, strip + (size.y - strip) / 2 - 190};
  const auto* px = img.pixel(static_cast<int>(corner.x) + 20, static_cast<int>(corner.y) + 200);
  EXPECT_EQ(px[0], 0x2E);
  EXPECT_EQ(px[1], 0x2F);
  EXPECT_EQ(px[2], 0x34);
  // Frames without a change write nothing, nor does switching panes.
  (void)penmoro::settings::Settings::save_to(a().settings, settings_file());
  const ino_t first = inode(settings_file());
  ASSERT_NE(first, 0u);
  const float tiles_y = corner.y + 95;  // title bar, title, then the tiles' middle
  click({corner.x + 250 + 43, tiles_y});
  EXPECT_EQ(a().preferences_pane, prefs::Pane::Editing);
  run(4);
  shot("penmoro-prefs-editing");
  EXPECT_EQ(inode(settings_file()), first);
  click({corner.x + 250 - 43, tiles_y});
  EXPECT_EQ(a().preferences_pane, prefs::Pane::General);
  // Typing into the name field writes the file.
  click({corner.x + 265, corner.y + 159});
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("X"));
  run(4);
  EXPECT_EQ(a().settings.author, "EvaX");
  EXPECT_EQ(penmoro::settings::Settings::load_from(settings_file()).author, "EvaX");
  EXPECT_NE(inode(settings_file()), first);
  // Escape closes; the pane stays for the next opening.
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::escape, true));
  loop_->inject(gui::ViewportId::root(), gui::Event::key_event(gui::Key::escape, false));
  run(4);
  EXPECT_FALSE(a().preferences_open);
}

}  // namespace
