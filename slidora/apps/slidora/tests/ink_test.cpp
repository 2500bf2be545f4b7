// Free-hand ink: strokes become path shapes in the pen's look, one undo step each.
#include <gtest/gtest.h>

#include "canvas/ink.h"
#include "slidora/doc/doc.h"
#include "slidora/model/layout.h"
#include "slidora/model/shape.h"

namespace {

namespace gui = plattform::gui;

slidora::doc::Doc one_slide() {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  deck.slides[0].shapes.push_back(slidora::model::Shape::geom(1, "Titel", {10, 10, 100, 40}, "rect"));
  deck.next_id = 1;
  return slidora::doc::Doc(std::move(deck));
}

TEST(Ink, AStrokeBecomesAPathShapeInThePensLook) {
  slidora::doc::Doc d = one_slide();
  std::vector<gui::Vec2> points;
  // Press, drag (the second point closer than 2 pixels is skipped), release.
  EXPECT_FALSE(canvas::ink_step(d, 0, points, 1, {100, 100}, 1, true, true));
  EXPECT_FALSE(canvas::ink_step(d, 0, points, 1, {101, 100.5f}, 1, false, true));
  EXPECT_FALSE(canvas::ink_step(d, 0, points, 1, {150, 120}, 1, false, true));
  EXPECT_FALSE(canvas::ink_step(d, 0, points, 1, {200, 140}, 1, false, true));
  EXPECT_EQ(points.size(), 3u);
  EXPECT_TRUE(d.undo.empty()) << "a stroke in progress is no step";
  const auto id = canvas::ink_step(d, 0, points, 1, {200, 140}, 1, false, false);
  ASSERT_TRUE(id);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(d.undo.size(), 1u);
  const slidora::model::Shape& s = d.deck.slides[0].shapes.back();
  EXPECT_EQ(s.id, *id);
  EXPECT_EQ(s.name, "Freihand");
  EXPECT_EQ(s.frame, (slidora::model::Rect{100, 100, 100, 40}));
  EXPECT_TRUE(std::holds_alternative<slidora::model::Fill::None>(s.fill.v));
  EXPECT_EQ(s.line.color, std::optional<slidora::model::Color>(slidora::model::Color::rgb(220, 30, 40, 255)));
  EXPECT_FLOAT_EQ(s.line.width, 2);
  const auto* path = std::get_if<slidora::model::Kind::Path>(&s.kind.v);
  ASSERT_NE(path, nullptr);
  ASSERT_EQ(path->paths.size(), 1u);
  EXPECT_FALSE(path->paths[0].fill);
  const std::vector<slidora::model::Seg> want = {{slidora::model::Seg::Move{0, 0}}, {slidora::model::Seg::Line{0.5f, 0.5f}}, {slidora::model::Seg::Line{1, 1}}};
  EXPECT_EQ(path->paths[0].segs, want);
}

TEST(Ink, ThePensAndWhatIsNoStroke) {
  EXPECT_EQ(canvas::ink_tool(3).name, "Textmarker");
  EXPECT_EQ(canvas::ink_tool(9).name, "Textmarker");
  EXPECT_FLOAT_EQ(canvas::ink_tool(3).width, 14);
  EXPECT_EQ(canvas::ink_tool(3).a, 120);

  // A click without moving adds nothing and takes no step.
  slidora::doc::Doc d = one_slide();
  std::vector<gui::Vec2> points;
  canvas::ink_step(d, 0, points, 0, {50, 50}, 2, true, true);
  canvas::ink_step(d, 0, points, 0, {50.5f, 50}, 2, false, true);
  EXPECT_FALSE(canvas::ink_step(d, 0, points, 0, {50.5f, 50}, 2, false, false));
  EXPECT_EQ(d.deck.slides[0].shapes.size(), 1u);
  EXPECT_TRUE(d.undo.empty());

  // A vertical highlighter stroke is one point wide with its x at 0.
  canvas::ink_step(d, 0, points, 3, {30, 10}, 1, true, true);
  canvas::ink_step(d, 0, points, 3, {30, 90}, 1, false, true);
  ASSERT_TRUE(canvas::ink_step(d, 0, points, 3, {30, 90}, 1, false, false));
  const slidora::model::Shape& s = d.deck.slides[0].shapes.back();
  EXPECT_EQ(s.name, "Textmarker");
  EXPECT_FLOAT_EQ(s.frame.w, 1);
  EXPECT_FLOAT_EQ(s.frame.h, 80);
  const auto& segs = std::get<slidora::model::Kind::Path>(s.kind.v).paths[0].segs;
  EXPECT_EQ(segs.back(), (slidora::model::Seg{slidora::model::Seg::Line{0, 1}}));

  // A drag without a press draws nothing.
  std::vector<gui::Vec2> none;
  EXPECT_FALSE(canvas::ink_step(d, 0, none, 0, {1, 1}, 1, false, true));
  EXPECT_TRUE(none.empty());
}

// The plain pen writes light on a dark design's slide, in the theme's light text colour so that
// it follows the design; on a light design and for the coloured pens, as the pen's row says.
TEST(Ink, ThePenShowsOnEveryDesign) {
  struct Case {
    const char* design;
    std::uint8_t pen;
    slidora::model::Color line;
  };
  const slidora::model::Color light(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255});
  const Case cases[] = {
      {"Klar", 0, slidora::model::Color::rgb(0, 0, 0)},      {"Nacht", 0, light},
      {"Schiefer", 0, light},                                  {"Nacht", 1, slidora::model::Color::rgb(220, 30, 40)},
      {"Nacht", 3, slidora::model::Color::rgb(255, 214, 0, 120)},
  };
  for (const Case& c : cases) {
    slidora::doc::Doc d(slidora::model::templates::new_deck(c.design, "", "2026-12-30 09:00:00"));
    std::vector<gui::Vec2> points;
    canvas::ink_step(d, 0, points, c.pen, {100, 100}, 1, true, true);
    canvas::ink_step(d, 0, points, c.pen, {200, 160}, 1, false, true);
    const auto id = canvas::ink_step(d, 0, points, c.pen, {200, 160}, 1, false, false);
    ASSERT_TRUE(id) << c.design;
    const slidora::model::Shape* s = d.deck.slides[0].shape(*id);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->line.color, c.line) << c.design << " pen " << int(c.pen);
  }
}

}  // namespace
