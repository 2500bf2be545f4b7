// The drop-downs of the ribbon and the compact row: every row names a record of the command
// table and is translated; the openers open their menu; the entries do what they say when the
// window runs them; the view options mark what is on.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "menu/dropdowns.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

constexpr menus::Drop DROPS[] = {menus::Drop::SlideSize, menus::Drop::Chart, menus::Drop::ChartRow, menus::Drop::Arrange, menus::Drop::Media,
                                 menus::Drop::Zoom,      menus::Drop::View,  menus::Drop::Rotate,   menus::Drop::Layout,  menus::Drop::LineSpacing};
constexpr const char* DROP_OPENERS[] = {command::MENU_SLIDE_SIZE, command::MENU_CHART, command::MENU_CHART_ROW, command::MENU_ARRANGE,
                                        command::MENU_MEDIA,      command::MENU_ZOOM,  command::MENU_VIEW,      command::MENU_ROTATE,
                                        command::MENU_LAYOUT,     command::MENU_LINE_SPACING};

class Dropdowns : public testing::Test {
 protected:
  Dropdowns() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    a_.current = 0;
  }
  static menus::Row row(menus::Drop d, std::string_view label, const menus::ViewMarks& m = {}) {
    for (menus::Row& r : menus::drop_rows(d, m))
      if (r.label == label) return r;
    ADD_FAILURE() << "no row " << label;
    return {};
  }
  void click(menus::Drop d, std::string_view label) { a_.run(ctx_, std::string(row(d, label, app::view_marks(a_)).command)); }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-dropdowns"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
};

TEST_F(Dropdowns, EveryOpenerOpensItsMenuAndEveryRowNamesATranslatedRecord) {
  for (std::size_t i = 0; i < std::size(DROPS); ++i) {
    SCOPED_TRACE(DROP_OPENERS[i]);
    ASSERT_NE(command::kit().find(DROP_OPENERS[i]), nullptr);
    a_.drop = {};
    a_.run(ctx_, DROP_OPENERS[i]);
    EXPECT_EQ(a_.drop.open, DROPS[i]);
    EXPECT_TRUE(a_.drop.opening);
  }
  for (const menus::Drop d : DROPS) {
    a_.drop.open = d;  // the marks carry the layouts only while the layout menu is open
    for (const menus::Row& r : menus::drop_rows(d, app::view_marks(a_))) {
      if (r.separator()) continue;
      SCOPED_TRACE(r.label);
      const command::Command* record = command::kit().dispatch(r.command);
      ASSERT_NE(record, nullptr) << r.command;
      EXPECT_TRUE(record->run) << r.command;
      // A row of the catalogue. Sizes, spacings and the deck's layout names are shown as they
      // are.
      if (r.label != "16:10" && d != menus::Drop::LineSpacing && d != menus::Drop::Layout) {
        EXPECT_TRUE(slidora::i18n::has(r.label)) << r.label;
      }
    }
  }
}

TEST_F(Dropdowns, WordsOfTheTwoChartMenusAndTheZoomSteps) {
  EXPECT_EQ(slidora::i18n::t(row(menus::Drop::Chart, "Doughnut").label), "Ring");
  EXPECT_EQ(slidora::i18n::t(row(menus::Drop::ChartRow, "Scatter").label), "Punkte");
  EXPECT_EQ(row(menus::Drop::Chart, "Scatter (XY)").command, row(menus::Drop::ChartRow, "Scatter").command);
  EXPECT_EQ(menus::drop_width(menus::Drop::ChartRow), 180);
  EXPECT_EQ(menus::drop_width(menus::Drop::View), 200);
  std::vector<std::string> shown;
  for (const menus::Row& r : menus::drop_rows(menus::Drop::Zoom)) shown.push_back(r.separator() ? "-" : r.filled.empty() ? std::string(r.label) : r.filled);
  EXPECT_EQ(shown, (std::vector<std::string>{"Fit", "-", "50 %", "75 %", "100 %", "125 %", "150 %", "200 %", "300 %", "400 %"}));
}

TEST_F(Dropdowns, SlideSizeEntriesRescaleTheDeckInOneStep) {
  const struct {
    std::string_view label;
    float w, h;
  } cases[] = {{"A4 Landscape", 842, 595}, {"16:10", 960, 600}, {"Standard (4:3)", 720, 540}, {"Widescreen (16:9)", 960, 540}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t steps = a_.doc.undo.size();
    const float was = a_.doc.deck.width;
    click(menus::Drop::SlideSize, c.label);
    EXPECT_EQ(a_.doc.deck.width, c.w);
    EXPECT_EQ(a_.doc.deck.height, c.h);
    EXPECT_EQ(a_.doc.undo.size(), steps + 1);
    a_.run(ctx_, command::EDIT_UNDO);
    EXPECT_EQ(a_.doc.deck.width, was);
    a_.run(ctx_, command::EDIT_REDO);
  }
  // Sizes no menu offers are refused.
  for (const char* bad : {"slide.size:0,540", "slide.size:960", "slide.size:9999,540", "slide.size:96x,540", "slide.size:842,595,1"}) {
    const std::size_t steps = a_.doc.undo.size();
    a_.run(ctx_, bad);
    EXPECT_EQ(a_.doc.undo.size(), steps) << bad;
  }
}

TEST_F(Dropdowns, ChartEntriesInsertASelectedChartOfTheirKind) {
  const struct {
    menus::Drop menu;
    std::string_view label;
    slidora::model::ChartKind kind;
  } cases[] = {{menus::Drop::Chart, "Column", slidora::model::ChartKind::Column}, {menus::Drop::ChartRow, "Doughnut", slidora::model::ChartKind::Doughnut},
               {menus::Drop::Chart, "Scatter (XY)", slidora::model::ChartKind::Scatter}, {menus::Drop::ChartRow, "Area", slidora::model::ChartKind::Area}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t steps = a_.doc.undo.size();
    click(c.menu, c.label);
    ASSERT_EQ(a_.selection.size(), 1u);
    const slidora::model::Shape* s = a_.current_slide().shape(a_.selection[0]);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(std::holds_alternative<slidora::model::Chart>(s->kind.v));
    EXPECT_EQ(std::get<slidora::model::Chart>(s->kind.v).kind, c.kind);
    EXPECT_EQ(a_.doc.undo.size(), steps + 1);
  }
}

// The media menu's Slide Number adds one number box to the current slide each time, one step
// each; numbering every slide is the header and footer dialog's.
TEST_F(Dropdowns, SlideNumberAddsOneNumberBoxAsOneStep) {
  const auto numbers = [&] {
    std::size_t n = 0;
    for (const slidora::model::Shape& s : a_.current_slide().shapes) n += s.text && s.text->plain() == "‹#›";
    return n;
  };
  ASSERT_EQ(numbers(), 0u);
  click(menus::Drop::Media, "Slide Number");
  EXPECT_EQ(numbers(), 1u);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  click(menus::Drop::Media, "Slide Number");
  EXPECT_EQ(numbers(), 2u);
  EXPECT_EQ(a_.doc.undo.size(), 2u);
}

TEST_F(Dropdowns, RotateEntriesTurnAndFlipTheSelectionInOneStepEach) {
  auto& shapes = a_.doc.deck.slides[0].shapes;
  ASSERT_FALSE(shapes.empty());
  shapes[0].rot = 300;
  a_.selection = {shapes[0].id};
  const struct {
    std::string_view label;
    float rot;
    bool flip_v, flip_h;
  } steps[] = {{"Rotate Right 90°", 30, false, false},
               {"Rotate Left 90°", 300, false, false},
               {"Rotate Left 90°", 210, false, false},
               {"Flip Vertical", 210, true, false},
               {"Flip Horizontal", 210, true, true}};
  std::size_t undo = a_.doc.undo.size();
  for (const auto& c : steps) {
    SCOPED_TRACE(c.label);
    click(menus::Drop::Rotate, c.label);
    const slidora::model::Shape& s = a_.doc.deck.slides[0].shapes[0];
    EXPECT_FLOAT_EQ(s.rot, c.rot);
    EXPECT_EQ(s.flip_v, c.flip_v);
    EXPECT_EQ(s.flip_h, c.flip_h);
    EXPECT_EQ(a_.doc.undo.size(), ++undo);
  }
}

TEST_F(Dropdowns, ZoomEntriesFixTheZoomAndFitLetsItGo) {
  a_.zoom.fit = 0.63f;
  click(menus::Drop::Zoom, "{}%");  // the first step, 50
  EXPECT_EQ(a_.zoom.fixed, 0.5f);
  a_.run(ctx_, command::with_arg(command::VIEW_ZOOM_TO, "100"));
  EXPECT_EQ(a_.zoom.fixed, 1.0f);
  click(menus::Drop::Zoom, "Fit");
  EXPECT_FALSE(a_.zoom.fixed);
  a_.run(ctx_, command::with_arg(command::VIEW_ZOOM_TO, "100x"));
  EXPECT_FALSE(a_.zoom.fixed);
}

TEST_F(Dropdowns, ViewOptionsMarkWhatIsOnAndSwitchIt) {
  const auto checked = [&] {
    std::vector<std::string> out;
    for (const menus::Row& r : menus::drop_rows(menus::Drop::View, app::view_marks(a_)))
      if (r.checked) out.emplace_back(r.label);
    return out;
  };
  a_.prefs.navigator = true;
  a_.prefs.notes = false;
  a_.prefs.guides = true;
  a_.prefs.appearance = prefs::Appearance::System;
  EXPECT_EQ(checked(), (std::vector<std::string>{"Navigator", "Guides#menu", "Same as System"}));
  // The light table keeps the navigator setting and is the only layout marked.
  click(menus::Drop::View, "Light Table");
  EXPECT_TRUE(a_.sorter);
  EXPECT_TRUE(a_.prefs.navigator);
  EXPECT_EQ(checked(), (std::vector<std::string>{"Light Table", "Guides#menu", "Same as System"}));
  click(menus::Drop::View, "Light Table");  // choosing it again keeps it
  EXPECT_TRUE(a_.sorter);
  // "Nur Folie" leaves the light table and hides the navigator in one click.
  click(menus::Drop::View, "Slide Only");
  EXPECT_FALSE(a_.sorter);
  EXPECT_FALSE(a_.prefs.navigator);
  click(menus::Drop::View, "Speaker Notes");
  click(menus::Drop::View, "Guides#menu");
  click(menus::Drop::View, "Dark");
  EXPECT_EQ(checked(), (std::vector<std::string>{"Slide Only", "Speaker Notes", "Dark"}));
  click(menus::Drop::View, "Navigator");
  EXPECT_TRUE(a_.prefs.navigator);
  EXPECT_EQ(checked().front(), "Navigator");
}

TEST_F(Dropdowns, TheLayoutMenuListsTheDecksLayoutsAndSetsOneInOneStep) {
  const auto& layouts = a_.doc.deck.layouts;
  ASSERT_GE(layouts.size(), 2u);
  EXPECT_TRUE(app::view_marks(a_).layouts.empty());  // gathered only for the open menu
  a_.run(ctx_, command::MENU_LAYOUT);
  const std::vector<menus::Row> rows = menus::drop_rows(menus::Drop::Layout, app::view_marks(a_));
  ASSERT_EQ(rows.size(), layouts.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].filled, slidora::i18n::stored(layouts[i].name));
  const std::uint64_t other = a_.current_slide().layout == layouts[0].id ? layouts[1].id : layouts[0].id;
  const std::size_t steps = a_.doc.undo.size();
  a_.run(ctx_, command::with_arg(command::SLIDE_SET_LAYOUT, std::to_string(other)));
  EXPECT_EQ(a_.current_slide().layout, other);
  EXPECT_EQ(a_.doc.undo.size(), steps + 1);
  // An id the deck does not have, or no number, changes nothing.
  for (const std::string& bad : {command::with_arg(command::SLIDE_SET_LAYOUT, "999999"), command::with_arg(command::SLIDE_SET_LAYOUT, "x"),
                                command::with_arg(command::SLIDE_SET_LAYOUT, "")}) {
    a_.run(ctx_, bad);
    EXPECT_EQ(a_.doc.undo.size(), steps + 1) << bad;
  }
}

TEST_F(Dropdowns, LineSpacingSetsEveryParagraphOfTheSelectionInOneStep) {
  std::vector<std::string> shown;
  for (const menus::Row& r : menus::drop_rows(menus::Drop::LineSpacing)) shown.push_back(r.filled);
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "1.15", "1.5", "2", "2.5", "3"}));
  auto& shapes = a_.doc.deck.slides[0].shapes;
  slidora::model::Shape box = slidora::model::Shape::geom(970, "Text", {50, 50, 300, 100}, "rect");
  box.text = slidora::model::TextBody::plain_text("eins\nzwei", {});
  shapes.push_back(box);
  ASSERT_EQ(shapes.back().text->paras.size(), 2u);
  // Nothing chosen: nothing to space.
  a_.selection.clear();
  a_.run(ctx_, command::with_arg(command::PARA_LINE_SPACING, "1.5"));
  EXPECT_EQ(a_.doc.undo.size(), 0u);
  a_.selection = {970};
  click(menus::Drop::LineSpacing, "1.15");
  for (const slidora::model::Para& p : a_.current_slide().shape(970)->text->paras) EXPECT_FLOAT_EQ(p.line_spacing(), 1.15f);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  // Only the offered spacings.
  a_.run(ctx_, command::with_arg(command::PARA_LINE_SPACING, "7"));
  a_.run(ctx_, command::with_arg(command::PARA_LINE_SPACING, "1,5"));
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  a_.run(ctx_, command::EDIT_UNDO);
  for (const slidora::model::Para& p : a_.current_slide().shape(970)->text->paras) EXPECT_FLOAT_EQ(p.line_spacing(), 1.0f);
}

TEST_F(Dropdowns, TheSectionMenuRenamesAndRemovesASectionWithOrWithoutItsSlides) {
  auto& deck = a_.doc.deck;
  while (deck.slides.size() < 4) deck.slides.push_back(deck.slides.front());
  for (std::size_t i = 0; i < deck.slides.size(); ++i) deck.slides[i].id = 500 + i;
  deck.sections = {{"Anfang", 500}, {"Mitte", 502}};
  const std::vector<menus::Row> rows = menus::section_rows(1);
  ASSERT_EQ(rows.size(), 3u);
  for (const menus::Row& r : rows) {
    const command::Command* record = command::kit().dispatch(r.command);
    ASSERT_NE(record, nullptr) << r.command;
    EXPECT_TRUE(record->run) << r.command;
  }
  a_.run(ctx_, rows[0].command);
  ASSERT_TRUE(a_.dialog);
  a_.dialog.reset();
  // The section goes, its slides stay; then with its slides.
  a_.run(ctx_, rows[1].command);
  EXPECT_EQ(deck.sections.size(), 1u);
  EXPECT_EQ(deck.slides.size(), 4u);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  a_.run(ctx_, command::EDIT_UNDO);
  ASSERT_EQ(deck.sections.size(), 2u);
  a_.selection = {deck.slides[0].shapes.empty() ? 0 : deck.slides[0].shapes[0].id};
  a_.run(ctx_, rows[2].command);
  EXPECT_EQ(deck.sections.size(), 1u);
  EXPECT_EQ(deck.slides.size(), 2u);
  EXPECT_TRUE(a_.selection.empty());
  // A section that is not there is left alone.
  const std::size_t steps = a_.doc.undo.size();
  a_.run(ctx_, menus::section_rows(5)[1].command);
  a_.run(ctx_, command::with_arg(command::SECTION_REMOVE_SLIDES, "1x"));
  EXPECT_EQ(a_.doc.undo.size(), steps);
}

}  // namespace
