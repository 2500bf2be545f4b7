// The format panel's style changes: fill kinds, outlines, shadows on group leaves, text boxes,
// pictures, charts and tables.
#include <gtest/gtest.h>

#include "slidora/doc/inspect_style.h"

namespace {

using slidora::model::color_kinds::Theme;

slidora::model::Color slot(slidora::model::Slot s, float bright = 0) { return slidora::model::Color(Theme{s, bright, 255}); }
slidora::model::Shape style_box() { return slidora::model::Shape::geom(1, "Rechteck", {0, 0, 100, 50}, "rect"); }

TEST(InspectStyle, FillKindChoices) {
  const slidora::model::Fill red{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 0, 0)}};
  const auto gradient = slidora::doc::fill_of_kind(red, slidora::doc::FillKind::Gradient);
  ASSERT_TRUE(gradient);
  EXPECT_EQ(*gradient, (slidora::model::Fill{slidora::model::Gradient{{{0.0f, slidora::model::Color::rgb(255, 0, 0)}, {1.0f, slot(slidora::model::Slot::Accent1, -0.4f)}}, 90, false}}));
  // From the gradient back to a colour: Accent1, not the red it started from.
  EXPECT_EQ(slidora::doc::fill_of_kind(*gradient, slidora::doc::FillKind::Solid), (slidora::model::Fill{slidora::model::Fill::Solid{slot(slidora::model::Slot::Accent1)}}));
  EXPECT_EQ(slidora::doc::fill_of_kind(red, slidora::doc::FillKind::None), (slidora::model::Fill{slidora::model::Fill::None{}}));
  EXPECT_FALSE(slidora::doc::fill_of_kind(red, slidora::doc::FillKind::Solid));    // the current kind
  EXPECT_FALSE(slidora::doc::fill_of_kind(red, slidora::doc::FillKind::Picture));  // a file first
}

TEST(InspectStyle, OutlineKinds) {
  struct Case {
    const char* what;
    slidora::model::Line before;
    bool present;
    slidora::model::Line want;
  };
  const Case cases[] = {
      {"no outline gets a Dk1 line of width 1", {std::nullopt, 0}, true, {slot(slidora::model::Slot::Dk1), 1}},
      {"a colourless width 3 keeps its width", {std::nullopt, 3}, true, {slot(slidora::model::Slot::Dk1), 3}},
      {"a present outline stays", {slidora::model::Color::rgb(1, 2, 3), 2, slidora::model::Dash::Dot}, true, {slidora::model::Color::rgb(1, 2, 3), 2, slidora::model::Dash::Dot}},
      {"none takes the colour only", {slidora::model::Color::rgb(1, 2, 3), 2, slidora::model::Dash::Dot}, false, {std::nullopt, 2, slidora::model::Dash::Dot}},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::doc::line_of_kind(c.before, c.present), c.want) << c.what;
  EXPECT_FALSE(slidora::doc::outline_present({slidora::model::Color::rgb(0, 0, 0), 0}));
  slidora::model::Shape s = style_box();
  slidora::doc::set_line_width(80)(s);
  EXPECT_EQ(s.line.width, 50);
}

TEST(InspectStyle, StyleSwatches) {
  slidora::model::Shape s = style_box();
  s.text = slidora::model::TextBody::plain_text("Hallo", {});
  slidora::doc::apply_style(slidora::model::Slot::Accent2, true)(s);
  EXPECT_EQ(s.fill, (slidora::model::Fill{slidora::model::Fill::None{}}));
  EXPECT_EQ(s.line, (slidora::model::Line{slot(slidora::model::Slot::Accent2), 2}));
  EXPECT_EQ(s.text->paras[0].runs[0].style->color, slot(slidora::model::Slot::Dk1));
  slidora::doc::apply_style(slidora::model::Slot::Accent1, false)(s);
  EXPECT_EQ(s.fill, (slidora::model::Fill{slidora::model::Fill::Solid{slot(slidora::model::Slot::Accent1)}}));
  EXPECT_EQ(s.line, (slidora::model::Line{slot(slidora::model::Slot::Accent1, -0.25f), 1}));
  EXPECT_EQ(s.text->paras[0].end->color, slot(slidora::model::Slot::Lt1));
}

TEST(InspectStyle, AShadowValueGoesToTheLeavesOfAGroup) {
  slidora::model::Shape g = style_box();
  slidora::model::Shape inner = style_box();
  inner.kind.v = slidora::model::Kind::Group{{style_box(), style_box()}};
  g.kind.v = slidora::model::Kind::Group{{inner, style_box()}};
  EXPECT_FALSE(slidora::doc::shown_shadow(g));
  const slidora::model::Shadow base{slidora::model::Color::rgb(0, 0, 0, 90), 4, 2, 45};
  g.group()->members[1].shadow = slidora::model::Shadow{slidora::model::Color::rgb(255, 0, 0), 1, 1, 10};
  slidora::doc::set_shadow_field(slidora::doc::ShadowField::Blur, 9, base)(g);
  EXPECT_FALSE(g.shadow);
  // A leaf without a shadow starts from the one shown; one with its own keeps the rest of it.
  EXPECT_EQ(g.group()->members[0].group()->members[1].shadow, (slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 90), 9, 2, 45}));
  EXPECT_EQ(g.group()->members[1].shadow, (slidora::model::Shadow{slidora::model::Color::rgb(255, 0, 0), 9, 1, 10}));
  EXPECT_EQ(slidora::doc::shown_shadow(g), (slidora::model::Shadow{slidora::model::Color::rgb(0, 0, 0, 90), 9, 2, 45}));
  slidora::doc::set_shadow_field(slidora::doc::ShadowField::Angle, 400, base)(g);
  EXPECT_EQ(g.group()->members[1].shadow->angle, 359);
}

// Only the part that changed reaches each selected shape; its other parts stay its own.
TEST(InspectStyle, OneChangedPartKeepsTheRest) {
  slidora::model::Shape red = style_box();
  red.line = {slidora::model::Color::rgb(255, 0, 0), 3, slidora::model::Dash::Dash};
  red.fill = slidora::model::Fill{slidora::model::Gradient{{{0.0f, slidora::model::Color::rgb(1, 1, 1)}, {1.0f, slidora::model::Color::rgb(2, 2, 2)}}, 30, false}};
  red.kind.v = slidora::model::Kind::Picture{"a.png", {0.1f, 0.2f, 0.3f, 0.4f}};
  red.adjust = {0.5f, -0.5f, 0.2f, false};
  slidora::model::Shape blue = style_box();
  blue.line = {slidora::model::Color::rgb(0, 0, 255), 1, slidora::model::Dash::Solid};
  blue.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(0, 0, 255)}};
  const slidora::model::Gradient base{{{0.0f, slidora::model::Color::rgb(9, 9, 9)}, {1.0f, slidora::model::Color::rgb(8, 8, 8)}}, 90, false};
  for (slidora::model::Shape* s : {&red, &blue}) {
    slidora::doc::set_line_arrow(true, slidora::model::Arrow::Triangle)(*s);
    slidora::doc::change_fill(slidora::doc::gradient_stop(1, slidora::model::Color::rgb(7, 7, 7), base))(*s);
    slidora::doc::set_crop_side(2, 0.5f)(*s);
    slidora::doc::set_adjust_field(slidora::doc::AdjustField::Contrast, 0.25f)(*s);
  }
  EXPECT_EQ(red.line, (slidora::model::Line{slidora::model::Color::rgb(255, 0, 0), 3, slidora::model::Dash::Dash, slidora::model::Arrow::None, slidora::model::Arrow::Triangle}));
  EXPECT_EQ(blue.line, (slidora::model::Line{slidora::model::Color::rgb(0, 0, 255), 1, slidora::model::Dash::Solid, slidora::model::Arrow::None, slidora::model::Arrow::Triangle}));
  EXPECT_EQ(red.fill, (slidora::model::Fill{slidora::model::Gradient{{{0.0f, slidora::model::Color::rgb(1, 1, 1)}, {1.0f, slidora::model::Color::rgb(7, 7, 7)}}, 30, false}}));
  // No gradient yet: the one shown, with the change.
  EXPECT_EQ(blue.fill, (slidora::model::Fill{slidora::model::Gradient{{{0.0f, slidora::model::Color::rgb(9, 9, 9)}, {1.0f, slidora::model::Color::rgb(7, 7, 7)}}, 90, false}}));
  EXPECT_EQ(std::get<slidora::model::Kind::Picture>(red.kind.v).crop, (std::array<float, 4>{0.1f, 0.2f, 0.5f, 0.4f}));
  EXPECT_EQ(red.adjust, (slidora::model::Adjust{0.5f, 0.25f, 0.2f, false}));
  EXPECT_EQ(blue.adjust, (slidora::model::Adjust{0, 0.25f, 0, false}));
  slidora::doc::set_line_dash(slidora::model::Dash::Dot)(blue);
  slidora::doc::set_line_color(slidora::model::Color::rgb(0, 255, 0))(red);
  EXPECT_EQ(blue.line.width, 1);
  EXPECT_EQ(red.line.dash, slidora::model::Dash::Dash);
  slidora::model::Fill radial = blue.fill;
  slidora::doc::gradient_radial(true, base)(radial);
  slidora::doc::gradient_angle(500, base)(radial);
  EXPECT_EQ(std::get<slidora::model::Gradient>(radial.v).stops, std::get<slidora::model::Gradient>(blue.fill.v).stops);
  EXPECT_TRUE(std::get<slidora::model::Gradient>(radial.v).radial);
  EXPECT_EQ(std::get<slidora::model::Gradient>(radial.v).angle, 359);
  // Each line gets the outline kind on its own width.
  slidora::model::Shape thin = style_box();
  thin.line = {std::nullopt, 3};
  slidora::doc::set_line_kind(true)(thin);
  EXPECT_EQ(thin.line, (slidora::model::Line{slot(slidora::model::Slot::Dk1), 3}));
}

TEST(InspectStyle, TextBox) {
  slidora::model::Shape s = style_box();
  s.text = slidora::model::TextBody{};
  s.text->set_scale(0.8f);
  slidora::doc::set_inset(10)(s);
  EXPECT_EQ(s.text->inset(), (std::array<float, 4>{10, 5, 10, 5}));
  slidora::doc::set_autofit(slidora::model::Autofit::Shrink)(s);
  EXPECT_EQ(s.text->scale(), 0.8f);
  slidora::doc::set_autofit(slidora::model::Autofit::None)(s);
  EXPECT_EQ(s.text->scale(), 1);
  slidora::model::Shape bare = style_box();
  slidora::doc::set_anchor(slidora::model::Anchor::Bottom)(bare);
  EXPECT_FALSE(bare.text);
}

TEST(InspectStyle, PicturesAndCharts) {
  slidora::model::Shape pic = style_box();
  pic.kind.v = slidora::model::Kind::Picture{"media/a.png", {}};
  slidora::doc::set_crop({0.95f, 0.1f, -1, 0})(pic);
  EXPECT_EQ(std::get<slidora::model::Kind::Picture>(pic.kind.v).crop, (std::array<float, 4>{0.9f, 0.1f, 0, 0}));
  slidora::model::Shape other = style_box();
  slidora::doc::set_crop({0.5f, 0, 0, 0})(other);
  EXPECT_EQ(other, style_box());

  slidora::model::Shape chart = style_box();
  slidora::model::Chart data{slidora::model::ChartKind::Column, {"A", "B"}, {{"S", {1, 2}, std::nullopt}}, std::nullopt, false, false, true};
  chart.kind.v = data;
  slidora::doc::set_chart_kind(slidora::model::ChartKind::Pie)(chart);
  const auto& c = std::get<slidora::model::Chart>(chart.kind.v);
  EXPECT_EQ(c.kind, slidora::model::ChartKind::Pie);
  EXPECT_EQ(c.series, data.series);
  EXPECT_TRUE(c.stacked);  // kept, though a pie does not show it
  slidora::doc::set_chart_flag(slidora::doc::ChartFlag::Legend, true)(chart);
  slidora::doc::set_chart_title("Titel")(chart);
  EXPECT_EQ(c.kind, slidora::model::ChartKind::Pie);
  EXPECT_EQ(c.categories, data.categories);
  EXPECT_EQ(c.title, "Titel");
  EXPECT_TRUE(c.legend);
  EXPECT_FALSE(c.labels);
  EXPECT_TRUE(c.stacked);
  slidora::doc::set_chart_title(std::nullopt)(chart);
  EXPECT_FALSE(c.title);
  EXPECT_FALSE(slidora::doc::stackable(slidora::model::ChartKind::Line));
  EXPECT_TRUE(slidora::doc::stackable(slidora::model::ChartKind::Area));
}

TEST(InspectStyle, TableCellsAndBorder) {
  slidora::model::Shape t = style_box();
  slidora::model::Table table;
  table.cols = {50, 50};
  table.rows = {{20, {slidora::model::Cell{}, slidora::model::Cell{}}}, {20, {slidora::model::Cell{}, slidora::model::Cell{}}}};
  t.kind.v = table;
  const slidora::model::Fill blue{slidora::model::Fill::Solid{slidora::model::Color::rgb(0, 0, 255)}};
  slidora::doc::set_cell_fill(slidora::doc::CellAt{1, 1}, slidora::model::Color::rgb(0, 0, 255))(t);
  auto& tb = std::get<slidora::model::Table>(t.kind.v);
  EXPECT_EQ(tb.rows[1].cells[1].fill, blue);
  EXPECT_EQ(tb.rows[0].cells[0].fill, slidora::model::Fill{});
  slidora::doc::set_cell_fill(slidora::doc::CellAt{5, 0}, slidora::model::Color::rgb(0, 0, 255))(t);  // out of range: nothing
  slidora::doc::set_cell_fill(std::nullopt, std::nullopt)(t);
  for (const auto& r : tb.rows)
    for (const auto& c : r.cells) EXPECT_EQ(c.fill, (slidora::model::Fill{slidora::model::Fill::None{}}));
  slidora::doc::set_table_border_width(20)(t);
  EXPECT_EQ(tb.border.width, 12);
  slidora::doc::set_table_border_width(-1)(t);
  EXPECT_EQ(tb.border.width, 0);
}

TEST(InspectStyle, ATableOptionRecoloursWithTheFirstStyle) {
  slidora::model::Shape t = style_box();
  slidora::model::Table table;
  table.cols = {50, 50};
  table.banded = true;
  table.rows = {{20, {slidora::model::Cell{}, slidora::model::Cell{}}}, {20, {slidora::model::Cell{}, slidora::model::Cell{}}}};
  t.kind.v = table;
  slidora::doc::set_table_flag(slidora::doc::TableFlag::Header, true)(t);
  const auto& tb = std::get<slidora::model::Table>(t.kind.v);
  EXPECT_TRUE(tb.header);
  EXPECT_TRUE(tb.banded);  // kept
  EXPECT_FALSE(tb.first_col);
  EXPECT_EQ(tb.rows[0].cells[0].fill, (slidora::model::Fill{slidora::model::Fill::Solid{slot(slidora::model::Slot::Accent1)}}));
}

}  // namespace
