// Text geometry of shapes and table cells: anchoring, rotated quads, rows grown to fit.
#include "slidora/ui/text_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace slidora::paint {
namespace {

TEST(TextGeometry, AnchoringOffsets) {
  struct Case {
    slidora::model::Anchor anchor;
    float laid_height;
    float want;
  } cases[] = {
      // Box 100 pt high, insets 3.6 top and bottom, zoom 2: 185.6 px of room.
      {slidora::model::Anchor::Top, 50, 0},
      {slidora::model::Anchor::Bottom, 50, 135.6f},
      {slidora::model::Anchor::Middle, 50, 67.8f},
      {slidora::model::Anchor::Bottom, 300, -114.4f},
      {slidora::model::Anchor::Middle, 300, -57.2f},
  };
  for (const auto& c : cases) {
    slidora::model::TextBody body;
    body.set_anchor(c.anchor);
    EXPECT_NEAR(anchor_offset(body, 100, 2, c.laid_height), c.want, 1e-3)
        << static_cast<int>(c.anchor) << " " << c.laid_height;
  }
  slidora::model::TextBody body;
  body.set_anchor(slidora::model::Anchor::Bottom);
  const auto off = text_offset(body, {10, 20, 80, 100}, 2, 50);
  EXPECT_NEAR(off.x, (10 + 7.2f) * 2, 1e-3);
  EXPECT_NEAR(off.y, (20 + 3.6f) * 2 + 135.6f, 1e-3);
}

TEST(TextGeometry, QuadTurnsWithTheShape) {
  TextGeo geo;
  geo.origin = {100, 50};
  geo.size = {200, 100};  // centre (200, 100)
  geo.offset = {10, 4};
  geo.zoom = 2;
  geo.screen_origin = {30, 40};
  // Laid (0, 0)-(20, 8) px is frame-local (5, 2)-(15, 6) pt, slide (105, 52)-(115, 56).
  struct Case {
    float rotation;
    std::array<gui::Vec2, 4> slide;  // expected corners in slide points
  } cases[] = {
      {0, {{{105, 52}, {115, 52}, {115, 56}, {105, 56}}}},
      // A quarter turn clockwise about (200, 100): (dx, dy) -> (-dy, dx).
      {90, {{{248, 5}, {248, 15}, {244, 15}, {244, 5}}}},
      {180, {{{295, 148}, {285, 148}, {285, 144}, {295, 144}}}},
  };
  for (const auto& c : cases) {
    geo.rotation = c.rotation;
    const auto q = geo.quad(0, 0, 20, 8);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(q[i].x, 30 + c.slide[i].x * 2, 1e-3) << c.rotation << " corner " << i;
      EXPECT_NEAR(q[i].y, 40 + c.slide[i].y * 2, 1e-3) << c.rotation << " corner " << i;
    }
  }
}

slidora::model::Cell cell(std::string text, std::uint16_t row_span = 1, std::uint16_t col_span = 1) {
  slidora::model::Cell c;
  c.text.paras.assign(1, slidora::model::Para{});
  c.text.paras[0].runs.push_back({std::move(text), {}});
  c.row_span = row_span;
  c.col_span = col_span;
  return c;
}

// One line of 20 px per ten characters (rounded up) at any width; "nan" measures not a number.
float fake_measure(const slidora::model::TextBody& body, float) {
  const auto& text = body.paras.at(0).runs.at(0).text;
  if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
  return 20.0f * static_cast<float>((text.size() + 9) / 10);
}

TEST(TextGeometry, RowsGrowToFitSingleRowCells) {
  slidora::model::Table t;
  t.cols = {100, 50};
  // Row 0: a short cell and a cell spanning both rows with lots of text.
  t.rows.push_back({30, {cell("a"), cell(std::string(200, 'x'), 2)}});
  // Row 1: a cell with text that needs 60 px at zoom 2 (30 pt + 7.2 pt insets), one covered.
  t.rows.push_back({30, {cell(std::string(25, 'y')), cell("", 0)}});
  // Row 2: a merged pair, a cell beyond the columns, and an unmeasurable cell.
  t.rows.push_back({10, {cell("nan", 1, 2), cell("", 1, 0), cell("z")}});
  const auto cells = table_cells({5, 7, 150, 70}, t, 2, fake_measure);
  const float grown = 30 + 3.6f + 3.6f;
  const std::vector<PlacedCell> want = {
      {0, 0, 5, 7, 100, 30},
      {0, 1, 105, 7, 50, 30 + grown},
      {1, 0, 5, 37, 100, grown},
      {2, 0, 5, 37 + grown, 150, 10 + 7.2f},
      {2, 2, 155, 37 + grown, 0, 10 + 7.2f},
  };
  ASSERT_EQ(cells.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(cells[i].row, want[i].row) << i;
    EXPECT_EQ(cells[i].col, want[i].col) << i;
    EXPECT_NEAR(cells[i].x, want[i].x, 1e-3) << i;
    EXPECT_NEAR(cells[i].y, want[i].y, 1e-3) << i;
    EXPECT_NEAR(cells[i].w, want[i].w, 1e-3) << i;
    EXPECT_NEAR(cells[i].h, want[i].h, 1e-3) << i;
  }
}

TEST(TextGeometry, CellBeyondTheColumnsIsMeasuredAtOnePoint) {
  slidora::model::Table t;
  t.cols = {100};
  t.rows.push_back({10, {cell("a"), cell("b")}});
  std::vector<float> widths;
  table_cells({}, t, 3, [&](const slidora::model::TextBody&, float w) {
    widths.push_back(w);
    return 0.0f;
  });
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_NEAR(widths[0], (100 - 14.4f) * 3, 1e-3);
  EXPECT_NEAR(widths[1], 3, 1e-3);
}

struct FakeLay {
  float height = 40;  // px
  std::vector<std::pair<std::optional<std::string>, float>> calls;
  Lay fn() {
    return [this](const slidora::model::TextBody&, std::optional<std::string_view> prompt, float w) {
      calls.emplace_back(prompt ? std::optional<std::string>(*prompt) : std::nullopt, w);
      slidora::layout::Laid laid;
      laid.height = height;
      return laid;
    };
  }
};

slidora::model::Shape text_shape(std::string preset, std::optional<slidora::model::PhKind> ph) {
  auto s = slidora::model::Shape::geom(1, "s", {10, 20, 200, 100}, std::move(preset));
  s.text.emplace();
  if (ph) s.placeholder = slidora::model::Placeholder{*ph, 0};
  s.rot = 30;
  return s;
}

TEST(TextGeo, ShapeTextRectanglePromptAndAnchoring) {
  struct Case {
    const char* preset;
    std::optional<slidora::model::PhKind> ph;
    plattform::Lang lang;
    const char* typed;
    std::optional<std::string> prompt;
    slidora::model::Rect rect;
  } cases[] = {
      {"rect", slidora::model::PhKind::Title, plattform::Lang::De, "", "Klicken Sie, um Titel hinzuzufügen", {0, 0, 200, 100}},
      {"rect", slidora::model::PhKind::CenterTitle, plattform::Lang::En, "", "Click to add title", {0, 0, 200, 100}},
      {"rect", slidora::model::PhKind::Subtitle, static_cast<plattform::Lang>(9), "",
       "Klicken Sie, um Untertitel hinzuzufügen", {0, 0, 200, 100}},
      {"rect", slidora::model::PhKind::Footer, plattform::Lang::De, "", "Klicken Sie, um Text hinzuzufügen", {0, 0, 200, 100}},
      {"rect", slidora::model::PhKind::Picture, plattform::Lang::De, "",
       "Klicken Sie auf das Symbol, um ein Bild hinzuzufügen", {0, 0, 200, 100}},
      {"rect", slidora::model::PhKind::Title, plattform::Lang::De, "x", std::nullopt, {0, 0, 200, 100}},
      {"diamond", std::nullopt, plattform::Lang::De, "", std::nullopt, {50, 25, 100, 50}},
  };
  for (const auto& c : cases) {
    auto shape = text_shape(c.preset, c.ph);
    if (*c.typed) shape.text->paras[0].runs.push_back({c.typed, {}});
    FakeLay lay;
    const auto geo = text_geo(shape, std::nullopt, {{5, 6}, 2, c.lang}, lay.fn());
    ASSERT_TRUE(geo) << c.preset;
    ASSERT_EQ(lay.calls.size(), 1u);
    EXPECT_EQ(lay.calls[0].first, c.prompt) << c.preset << " " << static_cast<int>(c.lang);
    EXPECT_EQ(geo->rect, c.rect) << c.preset;
    EXPECT_NEAR(lay.calls[0].second, (c.rect.w - 14.4f) * 2, 1e-3) << c.preset;
    EXPECT_EQ(geo->rotation, 30);
    EXPECT_NEAR(geo->offset.x, (c.rect.x + 7.2f) * 2, 1e-3);
  }
  // Bottom-anchored text taller than its box sits above the box's inner top.
  auto shape = text_shape("rect", std::nullopt);
  shape.text->set_anchor(slidora::model::Anchor::Bottom);
  FakeLay tall;
  tall.height = 500;
  const auto geo = text_geo(shape, std::nullopt, {{0, 0}, 2, plattform::Lang::De}, tall.fn());
  ASSERT_TRUE(geo);
  EXPECT_LT(geo->offset.y, 0);
  EXPECT_NEAR(geo->offset.y, 3.6f * 2 + (100 - 7.2f) * 2 - 500, 1e-3);
}

TEST(TextGeo, TableCellsAndMissingText) {
  auto shape = slidora::model::Shape::geom(1, "t", {10, 20, 150, 60}, "rect");
  slidora::model::Table t;
  t.cols = {100, 50};
  t.rows.push_back({30, {cell("a"), cell("b")}});
  t.rows.push_back({30, {cell("c"), cell("d")}});
  shape.kind.v = t;
  shape.rot = 45;
  FakeLay lay;
  lay.height = 10;
  const auto geo = text_geo(shape, CellAt{1, 1}, {{0, 0}, 2, plattform::Lang::De}, lay.fn());
  ASSERT_TRUE(geo);
  EXPECT_EQ(geo->origin.x, 110);
  EXPECT_EQ(geo->origin.y, 50);
  EXPECT_EQ(geo->size.x, 50);
  EXPECT_EQ(geo->size.y, 30);
  EXPECT_EQ(geo->rotation, 0);
  EXPECT_FALSE(lay.calls.back().first);
  EXPECT_FALSE(text_geo(shape, CellAt{2, 0}, {}, lay.fn()));
  EXPECT_FALSE(text_geo(shape, CellAt{0, 2}, {}, lay.fn()));
  EXPECT_FALSE(text_geo(shape, std::nullopt, {}, lay.fn()));  // the table shape has no text of its own
  auto plain = slidora::model::Shape::geom(2, "p", {0, 0, 10, 10}, "rect");
  EXPECT_FALSE(text_geo(plain, CellAt{0, 0}, {}, lay.fn()));
}

}  // namespace
}  // namespace slidora::paint
