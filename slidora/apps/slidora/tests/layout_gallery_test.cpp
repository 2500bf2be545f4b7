// The layout gallery: rows of three cells, previews of a layout's placeholders only, and a
// chosen cell inserting a slide of that layout (by id, not by place) as one undo step.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/commands.h"
#include "command/command.h"
#include "gallery/grid.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using app::App;

TEST(LayoutGallery, RowsOfThree) {
  const struct {
    std::size_t count, rows;
  } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {11, 4}};
  for (const auto& c : cases) EXPECT_EQ(gallery::rows(c.count, gallery::LAYOUTS_PER_ROW), c.rows) << c.count;
}

TEST(LayoutGallery, PreviewKeepsOnlyPlaceholders) {
  slidora::model::Layout layout;
  layout.id = 42;
  slidora::model::Shape title = slidora::model::Shape::geom(1, "Titel", {10, 10, 100, 40}, "rect");
  title.placeholder = slidora::model::Placeholder{};
  slidora::model::Shape line = slidora::model::Shape::geom(2, "Linie", {10, 60, 100, 0}, "line");
  slidora::model::Shape body = slidora::model::Shape::geom(3, "Text", {10, 80, 100, 40}, "rect");
  body.placeholder = slidora::model::Placeholder{};
  layout.shapes = {title, line, body};
  const slidora::model::Slide slide = gallery::preview_slide(layout);
  EXPECT_EQ(slide.layout, 42u);
  ASSERT_EQ(slide.shapes.size(), 2u);
  EXPECT_EQ(slide.shapes[0].id, 1u);
  EXPECT_EQ(slide.shapes[1].id, 3u);
}

class LayoutCommands : public testing::Test {
 protected:
  LayoutCommands() {
    env_.set("ORBELA_SPRACHE", "de");
    a_ = App::with_args({}, tmp_.path / "Slidora");
    a_.start.reset();
  }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-layouts"};
  plattform::gui::Context ctx_{[] {}};
  App a_;
};

TEST_F(LayoutCommands, AChosenLayoutMakesOneSlideOfItAfterTheCurrent) {
  ASSERT_GE(a_.doc.deck.layouts.size(), 3u);
  // Ids out of list order: the command names the id, not the place.
  std::swap(a_.doc.deck.layouts[0], a_.doc.deck.layouts[2]);
  const std::uint64_t wanted = a_.doc.deck.layouts[1].id;
  const std::size_t slides = a_.doc.deck.slides.size(), steps = a_.doc.undo.size();
  a_.run(ctx_, command::with_arg(command::INSERT_SLIDE_LAYOUT, std::to_string(wanted)));
  ASSERT_EQ(a_.doc.deck.slides.size(), slides + 1);
  EXPECT_EQ(a_.current, 1u);
  EXPECT_EQ(a_.doc.deck.slides[1].layout, wanted);
  EXPECT_EQ(a_.doc.undo.size(), steps + 1);
}

TEST_F(LayoutCommands, UnknownOrBrokenIdsInsertNothing) {
  const std::size_t slides = a_.doc.deck.slides.size();
  for (const char* arg : {"999999", "", "x1", "1x", "-1"}) {
    a_.run(ctx_, command::with_arg(command::INSERT_SLIDE_LAYOUT, arg));
    EXPECT_EQ(a_.doc.deck.slides.size(), slides) << arg;
  }
}

TEST_F(LayoutCommands, TheNewSlideButtonsOpenTheGallery) {
  EXPECT_FALSE(a_.layout_gallery);
  a_.run(ctx_, command::SLIDE_LAYOUTS);
  EXPECT_TRUE(a_.layout_gallery);
}

}  // namespace
