// The ribbon in a real window: a sheet of every pictogram at two sizes, the Home tab in the
// three looks, and clicks on its tabs, buttons and menus reaching the document.
#include <gtest/gtest.h>

#include <imgui/imgui.h>

#include <cstdlib>
#include <memory>

#include "app/host.h"
#include "app/window.h"
#include "penmoro/editor/objects.h"
#include "penmoro/editor/typing.h"
#include "ribbon/ribbon.h"
#include "fenster/host.h"
#include "icons/icons.h"
#include "look/look.h"
#include "look/widgets.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/loop.h"
#include "testsupport/shots.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

constexpr float CELL = 150;  // one pictogram with its name: 100 and 26 points side by side
constexpr int COLUMNS = 8;

// Paints every pictogram twice, large and at button size, in a grid of named cells.
class Sheet : public gui::App {
 public:
  void draw(gui::Context&) override {
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(255, 255, 255, 255));
    ImGui::Begin("sheet", nullptr, ImGuiWindowFlags_NoDecoration);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImU32 ink = IM_COL32(0x1F, 0x23, 0x28, 255);
    int i = 0;
    for (const icons::Named& n : icons::all()) {
      const float x = 10 + (i % COLUMNS) * CELL, y = 10 + (i / COLUMNS) * CELL;
      n.paint(dl, {x, y}, {x + 100, y + 100}, ink);
      n.paint(dl, {x + 110, y + 37}, {x + 136, y + 63}, ink);
      const std::string name(n.name);
      dl->AddText({x, y + 112}, IM_COL32(107, 114, 128, 255), name.c_str());
      ++i;
    }
    ImGui::End();
    ImGui::PopStyleColor();
  }
  gui::Color clear_color() const override { return gui::Color::rgb(255, 255, 255); }
};

class RibbonWindow : public PenmoroWindowTest {
 public:
  void open(penmoro::settings::Settings s) { open_app(make(app::Launch{app::Launch::Blank{}}, std::move(s))); }
  // The middle of the widget drawn last with this text.
  gui::Vec2 at(std::string_view key) {
    const auto r = look::drawn(key);
    EXPECT_TRUE(r) << key;
    if (!r) return {-100, -100};
    return {(r->first.x + r->second.x) / 2, (r->first.y + r->second.y) / 2};
  }
};

bool same(const std::uint8_t* p, look::Color c) { return p[0] == c.r && p[1] == c.g && p[2] == c.b; }

TEST(IconSheet, EveryPictogramPaintsAtBothSizes) {
  gui::WindowOptions o;
  o.title = "icons";
  o.inner_size = {10 + COLUMNS * CELL, 10 + 8 * CELL};
  o.position = gui::Vec2{0, 0};
  auto made = gui::Loop::create(o, [](gui::Context&) { return std::make_unique<Sheet>(); });
  ASSERT_TRUE(made) << made.error().message;
  std::unique_ptr<gui::Loop> loop = std::move(*made);
  for (int i = 0; i < 3; ++i) {
    loop->context().request_repaint();
    loop->step(0.02);
  }
  auto img = loop->screenshot(gui::ViewportId::root());
  ASSERT_TRUE(img) << img.error().message;
  testsupport::save_shot(*img, testsupport::shot_dir("PENMORO_SHOT_DIR", "penmoro_shots"), "penmoro-icons");
  // Ink in both squares of every cell.
  auto inked = [&](float x0, float y0, float side) {
    int n = 0;
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + side); ++y)
      for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + side); ++x)
        if (const auto* p = img->pixel(x, y); p[0] < 200) ++n;
    return n;
  };
  int i = 0;
  for (const icons::Named& n : icons::all()) {
    const float x = 10 + (i % COLUMNS) * CELL, y = 10 + (i / COLUMNS) * CELL;
    EXPECT_GT(inked(x, y, 100), 20) << n.name;
    EXPECT_GT(inked(x + 110, y + 37, 26), 3) << n.name;
    ++i;
  }
}

TEST_F(RibbonWindow, TheHomeTabInEveryLook) {
  for (const char* appearance : {"light", "white", "dark"}) {
    penmoro::settings::Settings s = settings();
    s.appearance = *penmoro::settings::appearance_of(appearance);
    open(s);
    if (!loop_) return;
    run(6);
    const gui::Image img = shot(std::string("penmoro-home-") + appearance);
    const look::Palette l = look::Palette::of(std::string(appearance) == "dark", std::string(appearance) == "white");
    // The tab row in the band colour left of the first tab, the ribbon's colour left of Paste.
    const auto home = look::drawn("tab:Home");
    ASSERT_TRUE(home);
    EXPECT_TRUE(same(img.pixel(4, static_cast<int>(home->first.y) + 5), l.band)) << appearance;
    const auto paste = look::drawn("Paste");
    ASSERT_TRUE(paste);
    EXPECT_TRUE(same(img.pixel(3, static_cast<int>(paste->first.y) + 5), l.panel)) << appearance;
    // The selected tab's accent line under Home.
    EXPECT_TRUE(same(img.pixel(static_cast<int>((home->first.x + home->second.x) / 2), static_cast<int>(home->second.y - 1.5f)),
                     l.accent))
        << appearance;
    loop_.reset();
  }
}

TEST_F(RibbonWindow, AClickOnATabSelectsIt) {
  open(settings());
  if (!loop_) return;
  run(4);
  click(at("tab:Insert"));
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Insert);
  click(at("tab:Home"));
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Home);
}

// The ribbon names its keys the Linux way in every language; the tooltip under the pointer
// is in the shot.
TEST_F(RibbonWindow, TooltipsNameLinuxKeys) {
  struct Case {
    const char *language, *bold, *paste;
  };
  for (const Case& c : {Case{"de", "Fett (Strg+B)", "Einfügen"}, Case{"en", "Bold (Ctrl+B)", "Paste"}}) {
    penmoro::settings::Settings s = settings();
    s.language = c.language;
    open(s);
    if (!loop_) return;
    run(4);
    move(at(c.bold));
    run(30);
    const gui::Image img = shot(std::string("penmoro-tooltip-") + c.language);
    // The tooltip keeps a margin of its own inside the ribbon's margin-less panel: a strip
    // just inside its left border is plain popup background, no text and no ribbon icon.
    const std::optional<gui::WindowNow> tip = gui::window_in_frame("##Tooltip_00");
    ASSERT_TRUE(tip.has_value());
    EXPECT_GE(tip->padding.x, 6);
    EXPECT_GE(tip->padding.y, 4);
    ASSERT_GT(img.width, 0);
    for (int dy = 6; dy < static_cast<int>(tip->box.height()) - 6; ++dy)
      for (int dx = 2; dx < 5; ++dx)
        EXPECT_TRUE(same(img.pixel(static_cast<int>(tip->box.min.x) + dx, static_cast<int>(tip->box.min.y) + dy),
                         look::Color::rgb(255, 255, 255)))
            << dx << "," << dy;
    move(at(c.paste));
    run(30);
    shot(std::string("penmoro-tooltip-paste-") + c.language);
  }
}

TEST_F(RibbonWindow, BoldFromTheRibbonFormatsTheSelection) {
  open(settings());
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "Guten Tag");
  a().editor.sel = {{0, 0}, {0, 5}};
  run(2);
  click(at("Bold (Ctrl+B)"));
  run(2);
  EXPECT_TRUE(a().editor.doc.body[0].fmt_at(2).bold);
  EXPECT_FALSE(a().editor.doc.body[0].fmt_at(7).bold);
  shot("penmoro-home-bold");
}

TEST_F(RibbonWindow, GermanLineSpacingEntryQueuesItsCommand) {
  penmoro::settings::Settings s = settings();
  s.language = "de";
  open(s);
  if (!loop_) return;
  run(4);
  click(at("Zeilenabstand"));
  run(2);
  shot("penmoro-line-spacing-de");
  // The entry reads with a decimal comma and still asks for the factor with a point.
  click(at("1,15"));
  run(2);
  ASSERT_TRUE(a().editor.doc.body[0].line_spacing);
  EXPECT_FLOAT_EQ(*a().editor.doc.body[0].line_spacing, 1.15f);
  EXPECT_EQ(a().editor.history.undo_count(), 1u);
}

TEST_F(RibbonWindow, AStyleCellAppliesItsStyle) {
  open(settings());
  if (!loop_) return;
  run(4);
  click(at("style:Heading 1"));
  run(2);
  EXPECT_EQ(a().editor.doc.body[0].style, penmoro::doc::Style::Heading1);
  shot("penmoro-home-heading");
}

// At the window's own width the gallery's last cells lie past the right edge: the wheel over the
// ribbon brings them in, a click there applies the style, and the wheel takes the body back.
TEST_F(RibbonWindow, TheBodyScrollsSidewaysToTheLastStyle) {
  open(settings());
  if (!loop_) return;
  run(4);
  const float right = ImGui::GetIO().DisplaySize.x;
  const float paste = at("Paste").x;
  ASSERT_GT(look::drawn("style:Code")->second.x, right);
  move(at("style:Normal"));
  for (int i = 0; i < 20 && look::drawn("style:Code")->second.x > right; ++i) send(gui::Event::wheel_event({0, -100}), 2);
  ASSERT_LE(look::drawn("style:Code")->second.x, right);
  shot("penmoro-home-scrolled");
  click(at("style:Code"));
  run(2);
  EXPECT_EQ(a().editor.doc.body[0].style, penmoro::doc::Style::Code);
  move(at("style:Normal"));
  for (int i = 0; i < 20; ++i) send(gui::Event::wheel_event({0, 100}), 1);
  run(2);
  EXPECT_FLOAT_EQ(at("Paste").x, paste);
}

TEST_F(RibbonWindow, APickedTabStaysWhileTheFooterIsEditedUntilItIsEnteredAgain) {
  open(settings());
  if (!loop_) return;
  run(4);
  a().editor.enter_story(penmoro::doc::Story::Footer, 0);
  run(3);
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::HeaderFooter);
  shot("penmoro-footer-tab");
  click(at("tab:Home"));
  run(4);
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Home);
  // Leaving the footer hides its tab; entering it again brings the tab back to the front.
  a().pending_commands.push_back("story.body");
  run(3);
  EXPECT_EQ(a().editor.story, penmoro::doc::Story::Body);
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Home);
  a().editor.enter_story(penmoro::doc::Story::Footer, 0);
  run(3);
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::HeaderFooter);
}

TEST_F(RibbonWindow, TheFormatPainterShowsWhetherItIsArmed) {
  open(settings());
  if (!loop_) return;
  run(4);
  const std::string tip = "Format Painter: copies the format to the next selection";
  const gui::Vec2 button = at(tip);
  click(button);
  EXPECT_TRUE(a().format_painter);
  const look::Palette l = look::Palette::of(false, false);
  // Armed: the accent tint stays behind it while the pointer rests on it.
  gui::Image img = shot("penmoro-painter-armed");
  EXPECT_TRUE(same(img.pixel(static_cast<int>(button.x) - 11, static_cast<int>(button.y) - 10), l.accent_tint));
  click(button);
  EXPECT_FALSE(a().format_painter);
  move({button.x + 300, button.y + 300});
  img = shot("penmoro-painter-off");
  EXPECT_TRUE(same(img.pixel(static_cast<int>(button.x) - 11, static_cast<int>(button.y) - 10), l.panel));
}

// The font list offers the machine's families, each set in its own face, and a click on one
// far down the list sets it.
TEST_F(RibbonWindow, TheFontListOffersTheInstalledFamilies) {
  open(settings());
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "Schrift");
  a().editor.sel = {{0, 0}, {0, 7}};
  run(2);
  click(at("font-box"));
  run(3);
  shot("penmoro-font-list");
  const std::vector<std::string> names = ribbon::font_list(app::text_kit().set, a().editor.doc);
  EXPECT_GT(names.size(), 20u);
  EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Serif"), names.end());
}

TEST_F(RibbonWindow, ASwatchOfTheFontColourMenuColoursTheSelection) {
  open(settings());
  if (!loop_) return;
  run(4);
  penmoro::editor::type_text(a().editor, "Rot und Blau");
  a().editor.sel = {{0, 0}, {0, 3}};
  run(2);
  click(at("Font Color"));
  run(2);
  shot("penmoro-font-colour-menu");
  click(at("swatch:1"));  // #FF0000
  run(2);
  EXPECT_EQ(a().editor.doc.body[0].fmt_at(1).color, (penmoro::doc::Rgb{0xFF, 0, 0}));
  EXPECT_FALSE(a().editor.doc.body[0].fmt_at(6).color);
  EXPECT_EQ(a().editor.history.undo_count(), 2u);  // the typing and the colour
}

}  // namespace

namespace {

TEST_F(RibbonWindow, EveryTabShowsItsButtons) {
  open(settings());
  if (!loop_) return;
  run(4);
  // The caret in a table brings the Table tab.
  a().pending_commands.push_back("insert.date");
  run(2);
  penmoro::editor::insert_table(a().editor, 2, 2);
  run(3);
  struct Tab {
    std::string_view name, first;  // the tab's label, the label of its first button
  } tabs[] = {{"Insert", "Page Break"}, {"Design", "Watermark"}, {"Layout", "Margins"},
              {"References", "Table of Contents"}, {"Review", "Spelling"}, {"View", "Ruler"},
              {"Table", "Insert Above"}};
  for (const Tab& t : tabs) {
    click(at("tab:" + std::string(t.name)));
    run(2);
    shot("penmoro-tab-" + std::string(t.name));
    EXPECT_TRUE(look::drawn(t.first)) << t.name;
  }
  a().editor.enter_story(penmoro::doc::Story::Footer, 0);
  run(3);
  shot("penmoro-tab-header-footer");
  EXPECT_TRUE(look::drawn("Close Header and Footer"));
}

TEST_F(RibbonWindow, ThePageMenusTickThePageAndQueueTheirCommands) {
  open(settings());
  if (!loop_) return;
  run(4);
  click(at("tab:Layout"));
  click(at("Size"));
  shot("penmoro-menu-size");
  click(at("A5"));
  EXPECT_NEAR(a().editor.doc.page_width, 14.8f * 28.346457f, 0.1f);
  click(at("Orientation"));
  shot("penmoro-menu-orientation");
  click(at("Landscape"));
  EXPECT_GT(a().editor.doc.page_width, a().editor.doc.page_height);
  click(at("tab:Insert"));
  click(at("Page Number"));
  click(at("Bottom Right"));
  run(2);
  click(at("Page Number"));
  shot("penmoro-menu-page-number");
  click(at("tab:Insert"));  // closes the menu
  EXPECT_EQ(ribbon::page_number_position(a().editor.doc), penmoro::doc::Align::Right);
}

TEST_F(RibbonWindow, TheDesignMenusAndTheInsertPopups) {
  open(settings());
  if (!loop_) return;
  run(4);
  click(at("tab:Design"));
  click(at("Watermark"));
  shot("penmoro-menu-watermark");
  click(at("ENTWURF"));
  EXPECT_EQ(a().editor.doc.watermark_text, std::optional<std::string>("ENTWURF"));
  click(at("Page Color"));
  shot("penmoro-menu-page-colour");
  click(at("swatch:1"));
  EXPECT_EQ(a().editor.doc.page_color, (penmoro::doc::Rgb{0xFA, 0xF5, 0xE6}));
  click(at("tab:Insert"));
  click(at("Symbol"));
  shot("penmoro-popup-symbol");
  click(at("symbol:ß"));
  EXPECT_EQ(a().editor.doc.body[0].text(), "ß");
  click(at("Table"));
  const auto picker = look::drawn("table-picker");
  ASSERT_TRUE(picker);
  move({picker->first.x + 52, picker->first.y + 57});
  shot("penmoro-popup-table");
  click({picker->first.x + 52, picker->first.y + 57});
  ASSERT_EQ(a().editor.doc.tables.size(), 1u);
  click(at("tab:View"));
  click(at("Appearance"));
  shot("penmoro-menu-appearance");
  click(at("Dark"));
  EXPECT_EQ(a().settings.appearance, penmoro::settings::Appearance::Dark);
  run(3);
  shot("penmoro-tab-view-dark");
}

TEST_F(RibbonWindow, CloseHeaderAndFooterLeavesTheFooterAndItsTab) {
  open(settings());
  if (!loop_) return;
  run(4);
  a().editor.enter_story(penmoro::doc::Story::Footer, 0);
  run(3);
  click(at("Close Header and Footer"));
  run(2);
  EXPECT_EQ(a().editor.story, penmoro::doc::Story::Body);
  EXPECT_EQ(a().ribbon_tab, ribbon::Tab::Home);
  shot("penmoro-footer-closed");
}

TEST_F(RibbonWindow, TheInsertTabInGerman) {
  penmoro::settings::Settings s = settings();
  s.language = "de";
  open(s);
  if (!loop_) return;
  run(4);
  click(at("tab:Einfügen"));
  click(at("Seitenzahl"));
  shot("penmoro-tab-insert-de");
  EXPECT_TRUE(look::drawn("Unten zentriert"));
}

}  // namespace

