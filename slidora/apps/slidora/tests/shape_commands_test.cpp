// The shape commands through the window's command table: each is one undo step, the
// selection follows the new or freed shapes, and a stale slide index changes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;
using Ids = std::vector<std::uint64_t>;

class ShapeCommands : public testing::Test {
 protected:
  ShapeCommands() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    auto& deck = a_.doc.deck;
    deck.slides[0].shapes.clear();
    for (float x : {10.0f, 100.0f, 200.0f}) {
      slidora::model::Shape s = slidora::model::templates::text_box(deck, {x, 50, 50, 40}, "x");
      ids_.push_back(s.id);
      deck.slides[0].shapes.push_back(std::move(s));
    }
    a_.current = 0;
  }
  Ids order() const {
    Ids out;
    for (const auto& s : a_.doc.deck.slides[0].shapes) out.push_back(s.id);
    return out;
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-shapes"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
  Ids ids_;
};

TEST_F(ShapeCommands, EachIsOneUndoStep) {
  struct Case {
    const char* id;
    Ids selected;
    std::size_t shapes_after;
    std::size_t selected_after;
  };
  const Case cases[] = {
      {command::ARR_FRONT, {0}, 3, 1},  {command::ARR_FORWARD, {0}, 3, 1}, {command::ARR_BACKWARD, {2}, 3, 1},
      {command::ARR_BACK, {2}, 3, 1},   {command::ARR_GROUP, {0, 2}, 2, 1}, {command::EDIT_DELETE, {1}, 2, 0},
      {command::EDIT_DUPLICATE, {0, 1}, 5, 2},
  };
  const slidora::model::Deck before = a_.doc.deck;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    a_.selection.clear();
    for (auto i : c.selected) a_.selection.push_back(ids_[i]);
    const std::size_t steps = a_.doc.undo.size();
    a_.run(ctx_, c.id);
    EXPECT_EQ(a_.doc.undo.size(), steps + 1);
    EXPECT_EQ(a_.doc.deck.slides[0].shapes.size(), c.shapes_after);
    EXPECT_EQ(a_.selection.size(), c.selected_after);
    EXPECT_NE(a_.doc.deck, before);
    a_.run(ctx_, command::EDIT_UNDO);
    EXPECT_EQ(a_.doc.deck, before);
  }
}

TEST_F(ShapeCommands, GroupThenUngroupGivesTheMembersBackSelected) {
  a_.selection = {ids_[2], ids_[0]};
  a_.run(ctx_, command::ARR_GROUP);
  ASSERT_EQ(a_.selection.size(), 1u);
  const std::uint64_t group = a_.selection[0];
  EXPECT_EQ(order(), (Ids{group, ids_[1]}));
  a_.run(ctx_, command::ARR_UNGROUP);
  EXPECT_EQ(a_.selection, (Ids{ids_[0], ids_[2]}));
  EXPECT_EQ(order(), (Ids{ids_[0], ids_[2], ids_[1]}));
  EXPECT_EQ(a_.doc.undo.size(), 2u);
}

TEST_F(ShapeCommands, AStaleSlideChangesNothing) {
  a_.current = 9;
  a_.selection = {ids_[0], ids_[1]};
  for (const char* id : {command::ARR_FRONT, command::ARR_GROUP, command::ARR_UNGROUP, command::EDIT_DELETE, command::EDIT_DUPLICATE})
    a_.run(ctx_, id);
  EXPECT_TRUE(a_.doc.undo.empty());
}

TEST_F(ShapeCommands, TableCommandsActOnTheFirstSelectedTable) {
  slidora::model::Table t;
  t.cols = {40, 80};
  for (float h : {20.0f, 60.0f}) t.rows.push_back({.height = h, .cells = std::vector<slidora::model::Cell>(2)});
  slidora::model::Shape table = slidora::model::Shape::geom(++a_.doc.deck.next_id, "Tabelle", {0, 0, 120, 80}, "rect");
  table.kind.v = t;
  a_.doc.deck.slides[0].shapes.push_back(table);

  a_.selection = {ids_[0], table.id};
  EXPECT_FALSE(app::table_selected(a_));
  a_.run(ctx_, command::TABLE_DISTRIBUTE_ROWS);
  EXPECT_TRUE(a_.doc.undo.empty());

  a_.selection = {table.id};
  EXPECT_TRUE(app::table_selected(a_));
  a_.run(ctx_, command::TABLE_DISTRIBUTE_COLUMNS);
  a_.run(ctx_, command::TABLE_DISTRIBUTE_ROWS);
  EXPECT_EQ(a_.doc.undo.size(), 2u);
  const auto& got = std::get<slidora::model::Table>(a_.doc.deck.slides[0].shapes.back().kind.v);
  EXPECT_EQ(got.cols, (std::vector<float>{60, 60}));
  EXPECT_FLOAT_EQ(got.rows[1].height, 40);
  EXPECT_EQ(a_.doc.deck.slides[0].shapes.back().frame, (slidora::model::Rect{0, 0, 120, 80}));
}

TEST_F(ShapeCommands, ResetSlideBringsBackADeletedPlaceholder) {
  auto& deck = a_.doc.deck;
  slidora::model::Slide& slide = deck.slides[0];
  slide.shapes.clear();
  for (const auto& l : deck.layouts)
    if (l.id == slide.layout)
      for (const auto& s : l.shapes)
        if (s.placeholder) {
          slide.shapes.push_back(s);
          slide.shapes.back().text = slidora::model::TextBody::plain_text("x", {});  // filled, so it stays
        }
  ASSERT_FALSE(slide.shapes.empty());
  const slidora::model::Rect place = slide.shapes[0].frame;
  slide.shapes.erase(slide.shapes.begin());
  const std::size_t count = slide.shapes.size();
  a_.run(ctx_, command::SLIDE_RESET);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  ASSERT_EQ(a_.doc.deck.slides[0].shapes.size(), count + 1);
  EXPECT_EQ(a_.doc.deck.slides[0].shapes.back().frame, place);
  EXPECT_EQ(a_.doc.deck.slides[0].shapes.back().id, a_.doc.deck.next_id);
}

TEST_F(ShapeCommands, ChangeCaseCyclesTheEditedSelection) {
  a_.selection = {ids_[0]};
  a_.edit = slidora::doc::TextEdit{.target = slidora::doc::BodyTarget{}, .shape = ids_[0], .caret = 1, .anchor = 0};
  a_.run(ctx_, command::FMT_CASE);
  EXPECT_EQ(a_.doc.deck.slides[0].shapes[0].text->plain(), "X");
  a_.run(ctx_, command::FMT_CASE);
  EXPECT_EQ(a_.doc.deck.slides[0].shapes[0].text->plain(), "x");
  EXPECT_EQ(a_.doc.undo.size(), 2u);
}

TEST_F(ShapeCommands, SlideRecordsDeleteHideAndOpenSections) {
  slidora::model::templates::add_slide(a_.doc.deck, a_.doc.deck.layouts[1].id, 1);
  a_.current = 1;
  a_.run(ctx_, command::SLIDE_HIDE);
  EXPECT_TRUE(a_.doc.deck.slides[1].hidden);
  a_.run(ctx_, command::SLIDE_SECTION);
  ASSERT_EQ(a_.doc.deck.sections.size(), 1u);
  EXPECT_EQ(a_.doc.deck.sections[0].first, a_.doc.deck.slides[1].id);
  EXPECT_EQ(a_.doc.deck.sections[0].name, "Neuer Abschnitt");
  a_.run(ctx_, command::SLIDE_DELETE);
  EXPECT_EQ(a_.doc.deck.slides.size(), 1u);
  EXPECT_EQ(a_.current, 0u);
  a_.run(ctx_, command::SLIDE_DELETE);  // the last slide stays
  EXPECT_EQ(a_.doc.deck.slides.size(), 1u);
  EXPECT_EQ(a_.doc.undo.size(), 3u);
}

// A shape is named by the model's German word and a number whatever the interface language,
// so that a document reads the same from every window.
TEST_F(ShapeCommands, AnInsertedShapeTakesTheGermanWord) {
  for (const plattform::Lang l : {plattform::Lang::De, plattform::Lang::En, plattform::Lang::Pl}) {
    slidora::i18n::set_lang(l);
    a_.run(ctx_, command::with_arg(command::INSERT_SHAPE, "rect"));
    a_.run(ctx_, command::with_arg(command::INSERT_SHAPE, "rightArrow"));
  }
  std::vector<std::string> names;
  for (const auto& s : a_.doc.deck.slides[0].shapes) names.push_back(s.name.substr(0, s.name.rfind(' ')));
  const std::vector<std::string> want = {"Rechteck", "Pfeil nach rechts"};
  ASSERT_EQ(names.size(), 3u + 6u);
  for (std::size_t i = 3; i < names.size(); ++i) EXPECT_EQ(names[i], want[(i - 3) % 2]) << i;
}

}  // namespace
