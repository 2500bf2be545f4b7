// A sample chart from the chart menus and a shape's new name from the selection pane: what
// each changes and that it is one undo step.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "slidora/doc/menu_edits.h"
#include "slidora/model/deck.h"

namespace {

slidora::doc::Doc with_shapes() {
  slidora::model::Deck deck;
  deck.slides.emplace_back();
  deck.slides[0].shapes.push_back(slidora::model::Shape::geom(1, "Titel", {10, 10, 100, 40}, "rect"));
  slidora::model::Shape group = slidora::model::Shape::geom(2, "Gruppe", {0, 0, 50, 50}, "rect");
  group.kind.v = slidora::model::Kind::Group{{slidora::model::Shape::geom(3, "Innen", {0, 0, 20, 20}, "rect")}};
  deck.slides[0].shapes.push_back(std::move(group));
  deck.next_id = 3;
  return slidora::doc::Doc(std::move(deck));
}

TEST(MenuEdits, AChartOfEachKindIsCentredAndSelected) {
  for (const slidora::model::ChartKind kind : {slidora::model::ChartKind::Column, slidora::model::ChartKind::Doughnut, slidora::model::ChartKind::Scatter}) {
    slidora::doc::Doc d = with_shapes();
    const std::vector<std::string> series = {"Reihe 1", "Reihe 2"};
    EXPECT_EQ(slidora::doc::insert_chart(d, 0, kind, series), slidora::doc::Selection{4});
    EXPECT_EQ(d.undo.size(), 1u);
    const slidora::model::Shape& s = d.deck.slides[0].shapes.back();
    const auto& chart = std::get<slidora::model::Chart>(s.kind.v);
    EXPECT_EQ(chart.kind, kind);
    ASSERT_EQ(chart.series.size(), 2u);
    EXPECT_EQ(chart.series[1].name, "Reihe 2");
    EXPECT_EQ(chart.series[1].values.size(), chart.categories.size());
    EXPECT_FLOAT_EQ(s.frame.x + s.frame.w / 2, d.deck.width / 2);
    EXPECT_FLOAT_EQ(s.frame.y + s.frame.h / 2, d.deck.height / 2);
  }
  slidora::doc::Doc d = with_shapes();
  EXPECT_TRUE(slidora::doc::insert_chart(d, 3, slidora::model::ChartKind::Bar, {}).empty());
  EXPECT_TRUE(d.undo.empty());
}

TEST(MenuEdits, TurningKeepsTheRotationWithinAFullTurn) {
  EXPECT_FLOAT_EQ(slidora::doc::turned(300, 90), 30);
  EXPECT_FLOAT_EQ(slidora::doc::turned(0, -90), 270);
  EXPECT_FLOAT_EQ(slidora::doc::turned(270, 90), 0);
  EXPECT_FLOAT_EQ(slidora::doc::turned(45, 90), 135);
}

TEST(MenuEdits, RenamingTrimsAndIsOneStep) {
  const struct {
    std::uint64_t id;
    std::string_view typed;
    bool renamed;
    std::string_view name_after;
  } cases[] = {
      {1, "  Überschrift \t", true, "Überschrift"},
      {3, "Logo", true, "Logo"},  // a member of a group
      {1, "   ", false, "Titel"},
      {1, "", false, "Titel"},
      {1, " Titel ", false, "Titel"},
      {9, "Weg", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    slidora::doc::Doc d = with_shapes();
    d.typing = {{1, {}}};
    EXPECT_EQ(slidora::doc::rename_shape(d, 0, c.id, c.typed), c.renamed);
    EXPECT_EQ(d.undo.size(), c.renamed ? 1u : 0u);
    if (c.renamed) {
      EXPECT_FALSE(d.typing.has_value());  // the next typing starts its own step
    }
    if (const slidora::model::Shape* s = d.deck.slides[0].shape(c.id)) {
      EXPECT_EQ(s->name, c.name_after);
    }
    if (c.renamed) {
      ASSERT_TRUE(d.undo_step());
      EXPECT_NE(d.deck.slides[0].shape(c.id)->name, c.name_after);
    }
  }
}

}  // namespace
