// Table rows and columns on the chosen cells, list toggles, the slide size and duplicate with
// nothing selected: each through the command table as one undo step.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app.h"
#include "app/commands.h"
#include "command/ids.h"
#include "slidora/doc/list_now.h"
#include "menue/leiste.h"
#include "slidora/model/layout.h"
#include "plattform/gui/services.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

class LeftoverCommands : public testing::Test {
 protected:
  LeftoverCommands() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
    auto& deck = a_.doc.deck;
    deck.slides[0].shapes.clear();
    slidora::model::Shape box = slidora::model::templates::text_box(deck, {10, 50, 200, 40}, "x");
    box_ = box.id;
    deck.slides[0].shapes.push_back(std::move(box));
    slidora::model::Table t;
    t.cols = {40, 50, 60};
    for (float h : {20.0f, 30.0f, 40.0f}) t.rows.push_back({.height = h, .cells = std::vector<slidora::model::Cell>(3)});
    slidora::model::Shape table = slidora::model::Shape::geom(++deck.next_id, "Tabelle", {0, 200, 150, 90}, "rect");
    table.kind.v = t;
    table_ = table.id;
    deck.slides[0].shapes.push_back(std::move(table));
    a_.current = 0;
  }
  const slidora::model::Table& table() const { return std::get<slidora::model::Table>(a_.doc.deck.slides[0].shapes.back().kind.v); }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-leftovers"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
  std::uint64_t box_ = 0, table_ = 0;
};

TEST_F(LeftoverCommands, RowsAndColumnsFollowTheChosenCells) {
  struct Case {
    const char* id;
    std::size_t rows, cols;
    std::vector<float> widths;
    std::vector<float> heights;
  };
  // Cells rows 1..2, column 1 chosen (a drag from the edited cell (1,1) down to (2,1)).
  const Case cases[] = {
      {command::TABLE_ROW_ABOVE, 4, 3, {40, 50, 60}, {20, 30, 30, 40}},
      {command::TABLE_ROW_BELOW, 4, 3, {40, 50, 60}, {20, 30, 40, 40}},
      {command::TABLE_COL_LEFT, 3, 4, {40, 50, 50, 60}, {20, 30, 40}},
      {command::TABLE_COL_RIGHT, 3, 4, {40, 50, 50, 60}, {20, 30, 40}},
      {command::TABLE_DELETE_ROWS, 1, 3, {40, 50, 60}, {20}},
      {command::TABLE_DELETE_COLS, 3, 2, {40, 60}, {20, 30, 40}},
  };
  const slidora::model::Deck before = a_.doc.deck;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    a_.selection = {table_};
    a_.edit = slidora::doc::TextEdit{.target = slidora::doc::CellTarget{1, 1}, .shape = table_};
    a_.cells = slidora::doc::CellRange{1, 2, 1, 1};
    a_.run(ctx_, c.id);
    ASSERT_EQ(a_.doc.undo.size(), 1u);
    EXPECT_EQ(table().rows.size(), c.rows);
    EXPECT_EQ(table().cols, c.widths);
    std::vector<float> heights;
    for (const auto& r : table().rows) heights.push_back(r.height);
    EXPECT_EQ(heights, c.heights);
    EXPECT_FALSE(a_.cells.has_value());
    a_.run(ctx_, command::EDIT_UNDO);
    EXPECT_EQ(a_.doc.deck, before);
  }
}

// With the table selected but no cell chosen, rows and columns go in and out at its end.
TEST_F(LeftoverCommands, WithoutAChosenCellRowsAndColumnsChangeAtTheEnd) {
  struct Case {
    const char* id;
    std::vector<float> widths;
    std::vector<float> heights;
  };
  const Case cases[] = {
      {command::TABLE_ROW_ABOVE, {40, 50, 60}, {20, 30, 40, 40}},
      {command::TABLE_ROW_BELOW, {40, 50, 60}, {20, 30, 40, 40}},
      {command::TABLE_COL_LEFT, {40, 50, 60, 60}, {20, 30, 40}},
      {command::TABLE_COL_RIGHT, {40, 50, 60, 60}, {20, 30, 40}},
      {command::TABLE_DELETE_ROWS, {40, 50, 60}, {20, 30}},
      {command::TABLE_DELETE_COLS, {40, 50}, {20, 30, 40}},
  };
  const slidora::model::Deck before = a_.doc.deck;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    a_.selection = {table_};
    a_.run(ctx_, c.id);
    EXPECT_EQ(table().cols, c.widths);
    std::vector<float> heights;
    for (const auto& r : table().rows) heights.push_back(r.height);
    EXPECT_EQ(heights, c.heights);
    a_.run(ctx_, command::EDIT_UNDO);
    EXPECT_EQ(a_.doc.deck, before);
  }
}

TEST_F(LeftoverCommands, ListsToggleFromTheTextAtHand) {
  a_.selection = {box_};
  EXPECT_EQ(slidora::doc::list_now(a_.doc.deck.slides[0], a_.edit, a_.selection), slidora::doc::ListKind::None);
  a_.run(ctx_, command::FMT_BULLETS);
  EXPECT_EQ(slidora::doc::list_now(a_.doc.deck.slides[0], a_.edit, a_.selection), slidora::doc::ListKind::Bullets);
  a_.run(ctx_, command::FMT_NUMBERING);
  EXPECT_EQ(slidora::doc::list_now(a_.doc.deck.slides[0], a_.edit, a_.selection), slidora::doc::ListKind::Numbers);
  a_.run(ctx_, command::FMT_NUMBERING);
  EXPECT_EQ(slidora::doc::list_now(a_.doc.deck.slides[0], a_.edit, a_.selection), slidora::doc::ListKind::None);
  EXPECT_EQ(a_.doc.undo.size(), 3u);
}

TEST_F(LeftoverCommands, SlideSizeScalesTheDeckInOneStep) {
  ASSERT_EQ(a_.doc.deck.width, 960.0f);
  a_.run(ctx_, command::SLIDE_SIZE_STANDARD);
  EXPECT_EQ(a_.doc.deck.width, 720.0f);
  EXPECT_EQ(a_.doc.deck.height, 540.0f);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  a_.run(ctx_, command::SLIDE_SIZE_STANDARD);  // unchanged: no step
  EXPECT_EQ(a_.doc.undo.size(), 1u);
  a_.run(ctx_, command::EDIT_UNDO);
  EXPECT_EQ(a_.doc.deck.width, 960.0f);
}

TEST_F(LeftoverCommands, DuplicateWithNothingSelectedDuplicatesTheSlide) {
  const std::size_t slides = a_.doc.deck.slides.size();
  a_.selection.clear();
  a_.run(ctx_, command::EDIT_DUPLICATE);
  EXPECT_EQ(a_.doc.deck.slides.size(), slides + 1);
  EXPECT_EQ(a_.current, 1u);
  EXPECT_EQ(a_.doc.undo.size(), 1u);
}

std::optional<std::string> pasteboard_text;
std::optional<std::string> read_pasteboard() { return pasteboard_text; }

TEST_F(LeftoverCommands, PastingFromOtherProgramsTakesAPictureElsePlainText) {
  menue::set_clipboard_reader(read_pasteboard);
  auto memory = std::make_unique<plattform::gui::MemoryClipboard>();
  auto* board = memory.get();
  a_.pasteboard = std::move(memory);
  const auto& shapes = a_.doc.deck.slides[0].shapes;

  // A picture of 40 by 20 pixels comes in 30 by 15 points, centred, even with text beside it.
  board->picture = plattform::gui::Image::filled(40, 20, 200, 10, 10, 255);
  pasteboard_text = "alt text";
  a_.run(ctx_, command::EDIT_PASTE);
  ASSERT_EQ(shapes.size(), 3u);
  const auto* picture = std::get_if<slidora::model::Kind::Picture>(&shapes.back().kind.v);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(shapes.back().frame, (slidora::model::Rect{465, 262.5f, 30, 15}));
  EXPECT_EQ(a_.selection, (std::vector<std::uint64_t>{shapes.back().id}));
  EXPECT_EQ(a_.doc.undo.size(), 1u);

  // Plain text alone: a text box with it, one step; blank text does nothing.
  board->picture.reset();
  pasteboard_text = "Zeile eins\r\nZeile zwei";
  a_.run(ctx_, command::EDIT_PASTE);
  ASSERT_EQ(shapes.size(), 4u);
  ASSERT_TRUE(shapes.back().text);
  EXPECT_EQ(shapes.back().text->plain(), "Zeile eins\nZeile zwei");
  EXPECT_EQ(a_.selection, (std::vector<std::uint64_t>{shapes.back().id}));
  EXPECT_EQ(a_.doc.undo.size(), 2u);
  pasteboard_text = " \n ";
  a_.run(ctx_, command::EDIT_PASTE);
  EXPECT_EQ(shapes.size(), 4u);
  EXPECT_EQ(a_.doc.undo.size(), 2u);
  menue::set_clipboard_reader(nullptr);
}

}  // namespace
