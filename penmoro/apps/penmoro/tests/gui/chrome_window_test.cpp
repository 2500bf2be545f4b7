// The window's chrome around a real Word document under Xvfb: the three looks for a person to
// look at, the bands for a file that did not open and for lost features, and the title
// band's search field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/host.h"
#include "app/window.h"
#include "chrome/chrome.h"
#include "fenster/host.h"
#include "i18n/i18n.h"
#include "menue/leiste.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/loop.h"
#include "penmoro/spell/spell.h"
#include "testsupport/shots.h"
#include "window_fixture.h"
#include "testsupport/needs.h"

namespace {

namespace fs = std::filesystem;
namespace gui = plattform::gui;

const fs::path CORPUS = fs::path(TARVOLO_SOURCE_DIR) / "tests/corpus/docx/python-docx";

class ChromeWindow : public PenmoroWindowTest {
 public:
  void open(const app::Launch& launch, penmoro::settings::Settings s) { open_app(make(launch, std::move(s))); }
  penmoro::settings::Settings with(const char* look) {
    penmoro::settings::Settings s = settings();
    s.appearance = *penmoro::settings::appearance_of(look);
    s.nav = true;
    s.ruler = true;
    s.gallery = false;
    return s;
  }
  std::string corpus(const char* name) {
    const fs::path to = dir.path / name;
    fs::copy_file(CORPUS / name, to);
    return to.string();
  }
};

bool colour_at(const gui::Image& img, int x, int y, std::uint32_t rgb) {
  const auto* p = img.pixel(x, y);
  return p[0] == ((rgb >> 16) & 0xFF) && p[1] == ((rgb >> 8) & 0xFF) && p[2] == (rgb & 0xFF);
}

int band_top() { return static_cast<int>(menue::strip_height()); }

TEST_F(ChromeWindow, AWordDocumentInTheThreeLooks) {
  struct Case {
    const char* look;
    std::uint32_t band, ribbon, canvas;
  };
  const std::string path = corpus("par-known-styles.docx");
  for (const Case& c : {Case{"light", 0xF3F4F6, 0xFBFBFC, 0xE6E8EC}, Case{"white", 0xFFFFFF, 0xFFFFFF, 0xF2F3F5},
                        Case{"dark", 0x26272B, 0x2E2F34, 0x1C1D20}}) {
    open(app::Launch{app::Launch::File{path}}, with(c.look));
    if (!loop_) return;
    run(8);
    const gui::Image img = shot(std::string("penmoro-docx-") + c.look);
    ASSERT_EQ(img.width, 1320);
    const int y = band_top();
    EXPECT_TRUE(colour_at(img, 700, y + 3, c.band)) << c.look;       // the title band
    EXPECT_TRUE(colour_at(img, 700, y + 34 + 30 + 40, c.ribbon)) << c.look;  // the ribbon's room
    EXPECT_TRUE(colour_at(img, 120, 880 - 100, c.ribbon)) << c.look;  // the navigation panel
    EXPECT_TRUE(colour_at(img, 240, 700, c.canvas)) << c.look;        // beside the page
    EXPECT_EQ(a().window_title, "par-known-styles.docx");
    loop_.reset();
  }
}

TEST_F(ChromeWindow, AMissingFileShowsTheFailedBandUnderTheTitle) {
  open(app::Launch{app::Launch::File{(dir.path / "Fehlt.docx").string()}}, with("light"));
  if (!loop_) return;
  run(6);
  const gui::Image img = shot("penmoro-failed");
  EXPECT_TRUE(colour_at(img, 600, band_top() + 34 + 6, 0xFDE8E6));
  ASSERT_TRUE(a().open_error);
}

// The band words the failure each frame: a file that failed while the window spoke German
// reads Polish, then English, once the language is switched, the reader's and the read
// budget's own words included.
TEST_F(ChromeWindow, TheFailedBandFollowsTheInterfaceLanguage) {
  struct Case {
    const char* language;
    std::string shown;  // how the band begins
  };
  struct File {
    std::string name, bytes;
    std::vector<Case> cases;
  };
  const File files[] = {
      {"Kaputt.docx", "kein Word-Dokument",
       {{"de", "Konnte nicht öffnen: Kaputt.docx. Die Datei ist kein Word-Dokument (.docx).OK"},
        {"pl", "Nie można otworzyć: Kaputt.docx. Plik nie jest dokumentem Word (.docx).OK"},
        {"en", "Could not open Kaputt.docx. The file is not a Word document (.docx).OK"}}},
      {"Flut.txt", std::string(std::size_t{10} << 20, '\n'),
       {{"de", "Konnte nicht öffnen: Flut.txt. Die Datei ist zu groß zum Öffnen (Grenze:"},
        {"pl", "Nie można otworzyć: Flut.txt. Plik jest zbyt duży, aby go otworzyć (limit:"},
        {"en", "Could not open Flut.txt. The file is too large to open (limit:"}}},
  };
  const auto glyphs = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  for (const File& f : files) {
    penmoro::settings::Settings s = with("light");
    s.language = "de";
    open(app::Launch{app::Launch::File{write(f.name, f.bytes)}}, std::move(s));
    if (!loop_) return;
    run(4);
    ASSERT_TRUE(a().open_error) << f.name;
    for (const Case& c : f.cases) {
      a().settings.language = c.language;
      run(4);
      const std::optional<gui::Rect> band = gui::drawn_window("failed");
      ASSERT_TRUE(band) << f.name << " in " << c.language;
      const std::string drawn = testsupport::drawn_text(*band);
      EXPECT_EQ(drawn.rfind(glyphs(c.shown), 0), 0u) << f.name << " in " << c.language << ": " << drawn;
    }
  }
}

TEST_F(ChromeWindow, LostFeaturesShowTheNoticeUntilSavedAsACopy) {
  open(app::Launch{app::Launch::File{corpus("comments-rich-para.docx")}}, with("light"));
  if (!loop_) return;
  run(6);
  gui::Image img = shot("penmoro-lost");
  const int y = band_top() + 34 + 30 + 96 + 6;
  EXPECT_TRUE(colour_at(img, 1300, y, 0xFFF4D6));
  dialogs->answers.push_back({dir.path / "Kopie.docx"});
  a().pending_commands.emplace_back("file.save");
  run(6);
  img = shot("penmoro-lost-saved");
  EXPECT_FALSE(colour_at(img, 1300, y, 0xFFF4D6));
  EXPECT_EQ(a().editor.path, dir.path / "Kopie.docx");
}

// A header cell merged over two rows is drawn as two cells, as the model keeps no merges: the
// band names the merged cells and the save goes to a copy, the original untouched.
TEST_F(ChromeWindow, AMergedHeaderRowShowsTheLostBandAndSavesAsACopy) {
  const std::string original = corpus("tbl-cell-access.docx");
  const std::string before = testsupport::slurp(original);
  open(app::Launch{app::Launch::File{original}}, with("light"));
  if (!loop_) return;
  run(6);
  shot("penmoro-lost-merged");
  const std::optional<gui::Rect> band = gui::drawn_window("lost");
  ASSERT_TRUE(band);
  EXPECT_NE(testsupport::drawn_text(*band).find("mergedcells(5)"), std::string::npos) << testsupport::drawn_text(*band);
  EXPECT_TRUE(a().copy_rule());
  dialogs->answers.push_back({dir.path / "Tabelle.docx"});
  a().pending_commands.emplace_back("file.save");
  run(6);
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().options.file_name, "tbl-cell-access (Copy).docx");
  EXPECT_EQ(a().editor.path, dir.path / "Tabelle.docx");
  EXPECT_EQ(testsupport::slurp(original), before);
  run(4);
  EXPECT_FALSE(gui::drawn_window("lost"));
}

// Files that lose one to every kind of content: the band's text wraps at word boundaries into
// as many lines as it needs, in German and English, every glyph whole inside the band.
TEST_F(ChromeWindow, TheLostBandShowsItsWholeTextInEveryLanguage) {
  using penmoro::doc::Lost;
  const std::string path = corpus("comments-rich-para.docx");
  for (const char* language : {"de", "en"}) {
    penmoro::settings::Settings s = with("light");
    s.language = language;
    open(app::Launch{app::Launch::File{path}}, std::move(s));
    if (!loop_) return;
    for (unsigned kinds = 1; kinds <= static_cast<unsigned>(Lost::StyleFormatting) + 1; ++kinds) {
      a().editor.doc.lost.clear();
      for (unsigned k = 0; k < kinds; ++k) a().editor.doc.lost.emplace_back(static_cast<Lost>(k), k + 2);
      run(3);
      if (kinds == 2 || kinds == 10) shot("penmoro-lost-" + std::to_string(kinds) + "-" + language);
      const std::optional<gui::Rect> band = gui::drawn_window("lost");
      ASSERT_TRUE(band) << language;
      EXPECT_EQ(testsupport::cut_glyphs(*band), std::vector<std::string>{}) << language << ", " << kinds << " kinds";
      std::string text = chrome::notice_text(false, false, "", app::lost_texts(a().editor.doc.lost), i18n::lang());
      std::erase(text, ' ');
      EXPECT_EQ(testsupport::drawn_text(*band), text) << language << ", " << kinds << " kinds";
    }
    loop_.reset();
  }
}

TEST_F(ChromeWindow, TheSearchFieldRunsACommandAndHandsTheKeyboardBack) {
  open(app::Launch{app::Launch::Blank{}}, with("light"));
  if (!loop_) return;
  run(4);
  a().pending_commands.emplace_back("edit.find");
  run(4);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("Bold"));
  run(4);
  EXPECT_EQ(a().editor.find_text, "Bold");
  EXPECT_TRUE(a().editor.doc.body[0].text().empty());  // the page did not get the text
  ASSERT_TRUE(a().search.list_rect);
  shot("penmoro-search");
  key(gui::Key::enter);
  run(4);
  EXPECT_TRUE(a().editor.find_text.empty());
  EXPECT_FALSE(a().search.list_rect);
  EXPECT_TRUE(a().view_state.focused);
  EXPECT_TRUE(a().editor.typing_format && a().editor.typing_format->bold);
}

TEST_F(ChromeWindow, TheSpellingDialogShowsTheWordAndItsSuggestions) {
  TESTSUPPORT_NEEDS(!penmoro::spell::check("tesst", plattform::Lang::En).empty()) << "no English dictionary";
  open(app::Launch{app::Launch::Blank{}}, with("light"));
  if (!loop_) return;
  run(4);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("This is a tesst."));
  run(3);
  a().pending_commands.emplace_back("tools.spelling");
  run(6);
  shot("penmoro-spelling");
  ASSERT_TRUE(a().spelling_dialog);
  EXPECT_EQ(a().spelling_dialog->word, "tesst");
  EXPECT_FALSE(a().spelling_dialog->suggestions.empty());
  EXPECT_EQ(a().editor.sel, (penmoro::doc::Sel{{0, 10}, {0, 15}}));
}

TEST_F(ChromeWindow, TheSaveButtonSavesAndTheDocumentRowFindsTheNextMatch) {
  const std::string path = write("Notiz.txt", "bold and bold\n");
  open(app::Launch{app::Launch::File{path}}, with("light"));
  if (!loop_) return;
  run(4);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("x"));
  run(3);
  ASSERT_TRUE(a().editor.modified);
  const float centre = menue::strip_height() + 28.0f / 2 + 3;
  click({79 + 14, centre});  // the first tool button
  EXPECT_FALSE(a().editor.modified);
  EXPECT_EQ(testsupport::slurp(path), "xbold and bold\n");

  a().pending_commands.emplace_back("edit.find");
  run(4);
  loop_->inject(gui::ViewportId::root(), gui::Event::text_event("bold"));
  run(4);
  EXPECT_EQ(a().editor.find_matches.size(), 2u);
  key(gui::Key::enter);
  run(3);
  const penmoro::doc::Sel first = a().editor.sel;
  EXPECT_FALSE(first.collapsed());
  EXPECT_EQ(a().editor.find_text, "bold");  // the field keeps its text and the keyboard
  key(gui::Key::enter);
  run(3);
  EXPECT_NE(a().editor.sel, first);
  EXPECT_EQ(a().editor.doc.body[0].text(), "xbold and bold");
}

TEST_F(ChromeWindow, TheGalleryBuildsAChosenTemplateInPlace) {
  penmoro::settings::Settings s = with("light");
  s.gallery = true;
  open(app::Launch{app::Launch::Default{}}, s);
  if (!loop_) return;
  run(4);
  ASSERT_TRUE(a().gallery_open);
  shot("penmoro-gallery");
  // The third tile: the report.
  const float top = menue::strip_height() + 34;
  click({40 + 2 * (150 + 24) + 75, top + 28 + 40 + 90});
  run(4);
  EXPECT_FALSE(a().gallery_open);
  EXPECT_FALSE(a().editor.path);
  EXPECT_GT(a().editor.doc.body.size(), 3u);
  shot("penmoro-report");
}

TEST_F(ChromeWindow, AClickOnAHeadingMovesTheCaretThere) {
  open(app::Launch{app::Launch::Template{2}}, with("light"));
  if (!loop_) return;
  run(4);
  const float top = menue::strip_height() + 34;
  // A click on the third heading of the navigation panel puts the caret at its start.
  std::size_t results = 0;
  int seen = 0;
  for (std::size_t i = 0; i < a().editor.doc.body.size() && seen < 3; ++i)
    if (a().editor.doc.body[i].style == penmoro::doc::Style::Heading1 || a().editor.doc.body[i].style == penmoro::doc::Style::Title)
      if (++seen == 3) results = i;
  ASSERT_EQ(seen, 3);
  const float rows = top + 30 + 96 + 12 + 13 + 8;
  click({60, rows + 2 * 26 + 13});
  EXPECT_EQ(a().editor.sel, (penmoro::doc::Sel{{results, 0}, {results, 0}}));
  EXPECT_TRUE(a().view_state.focused);
}

TEST_F(ChromeWindow, TheNavigationPanelIsResizedByItsEdge) {
  open(app::Launch{app::Launch::Template{2}}, with("light"));
  if (!loop_) return;
  run(4);
  const gui::Vec2 edge{230 - 3, 600};
  loop_->inject(gui::ViewportId::root(), gui::Event::moved(edge));
  run(1);
  loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, true, edge));
  run(1);
  for (int i = 1; i <= 5; ++i) {
    loop_->inject(gui::ViewportId::root(), gui::Event::moved({edge.x + 20.0f * i, edge.y}));
    run(1);
  }
  loop_->inject(gui::ViewportId::root(), gui::Event::button_event(gui::PointerButton::primary, false, {edge.x + 100, edge.y}));
  run(2);
  EXPECT_NEAR(a().nav_width, 330, 1);
  const gui::Image img = shot("penmoro-nav-wide");
  EXPECT_TRUE(colour_at(img, 300, 700, 0xFBFBFC));  // the panel reaches past its old edge
}

}  // namespace
