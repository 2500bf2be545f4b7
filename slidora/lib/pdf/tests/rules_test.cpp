// The painter's rules without a document: transforms, link areas, opacity, paths, gradients'
// order, tables, chart scales and stacking, page selection, dates and link schemes.
#include <gtest/gtest.h>

#include <cmath>

#include "slidora/pdf/chart.h"
#include "slidora/pdf/draw.h"
#include "slidora/pdf/pdf.h"
#include "pdf_fixture.h"

namespace {

using slidora::model::Point;

void near(Point a, Point b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(PdfShapeTransform, MirrorsFirstThenRotatesAboutTheCentre) {
  slidora::model::Shape s = slidora::model::Shape::geom(0, "s", {100, 50, 40, 20}, "rect");
  s.rot = 90;
  s.flip_h = true;
  const slidora::pdf::Affine t = slidora::pdf::shape_transform(s);
  // (0, 0) mirrors to (40, 0), then turns a quarter clockwise about (20, 10) to (30, 30).
  near(t.apply({0, 0}), {130, 80});
  s.rot = NAN;
  s.flip_h = false;
  near(slidora::pdf::shape_transform(s).apply({0, 0}), {100, 50});
  s.frame.x = INFINITY;
  near(slidora::pdf::shape_transform(s).apply({1, 1}), {1, 51});
}

TEST(PdfLinks, OnlyTargetsWithASchemeAndThroughTheTransform) {
  slidora::model::Deck deck = pdftest::deck();
  slidora::pdf::DrawCtx ctx = slidora::pdf::DrawCtx::make(deck, pdftest::registry(), false);
  ctx.transform = slidora::pdf::Affine::translate(10, 10) * slidora::pdf::Affine::rotate(90);
  slidora::pdf::add_link(ctx, {0, 0, 20, 10}, "https://example.org");
  slidora::pdf::add_link(ctx, {0, 0, 20, 10}, "folie3");
  ASSERT_EQ(ctx.links.size(), 1u);
  near(ctx.links[0].quad[1], {10, 30});  // (20, 0) turned clockwise
  near(ctx.links[0].quad[3], {0, 10});
}

TEST(PdfOpacity, AlphaTimesTheMultiplierAndNonFiniteCountsAsOne) {
  slidora::model::Deck deck = pdftest::deck();
  slidora::pdf::DrawCtx ctx = slidora::pdf::DrawCtx::make(deck, pdftest::registry(), false);
  ctx.opacity = 0.5f;
  EXPECT_NEAR(slidora::pdf::paint_opacity(ctx, 128), 0.251, 1e-3);
  ctx.opacity = NAN;
  EXPECT_EQ(slidora::pdf::paint_opacity(ctx, 10), 1.0f);
  ctx.opacity = 7;
  EXPECT_EQ(slidora::pdf::paint_opacity(ctx, 255), 1.0f);
}

TEST(PdfPaths, MovesMergeAndClosedPathsReopenAtTheirStart) {
  using slidora::model::Seg;
  EXPECT_FALSE(slidora::pdf::segs_path({Seg{Seg::Move{1, 1}}, Seg{Seg::Close{}}}));
  const auto p = slidora::pdf::segs_path({Seg{Seg::Move{1, 1}}, Seg{Seg::Move{2, 2}}, Seg{Seg::Line{3, 3}}, Seg{Seg::Close{}},
                                 Seg{Seg::Close{}}, Seg{Seg::Line{5, 5}}});
  ASSERT_TRUE(p);
  const std::vector<Seg> want{Seg{Seg::Move{2, 2}}, Seg{Seg::Line{3, 3}}, Seg{Seg::Close{}}, Seg{Seg::Move{2, 2}},
                              Seg{Seg::Line{5, 5}}};
  EXPECT_EQ(*p, want);
  const auto q = slidora::pdf::segs_path({Seg{Seg::Line{4, 4}}});
  ASSERT_TRUE(q);
  EXPECT_EQ(q->front(), (Seg{Seg::Move{0, 0}}));
}

TEST(PdfLines, DashesScaleWithTheWidthAndNoColourOrWidthDrawsNothing) {
  slidora::model::Theme theme;
  slidora::model::Line line;
  line.color = slidora::model::Color::rgb(1, 2, 3);
  line.width = 2;
  line.dash = slidora::model::Dash::Dot;
  auto s = slidora::pdf::line_stroke(line, theme, true, 1);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->dash, (std::vector<double>{2, 2}));
  line.dash = slidora::model::Dash::DashDot;
  EXPECT_EQ(slidora::pdf::line_stroke(line, theme, true, 1)->dash, (std::vector<double>{8, 6, 2, 6}));
  EXPECT_TRUE(slidora::pdf::line_stroke(line, theme, false, 1)->dash.empty());
  for (float w : {0.0f, NAN, -1.0f, INFINITY}) {
    line.width = w;
    EXPECT_FALSE(slidora::pdf::line_stroke(line, theme, true, 1)) << w;
  }
  line.width = 1;
  line.color.reset();
  EXPECT_FALSE(slidora::pdf::line_stroke(line, theme, true, 1));
}

TEST(PdfTables, BrokenWidthsCollapseSpansEndAtTheEdgeAndCoveredCellsAreSkipped) {
  slidora::model::Table t;
  t.cols = {50, NAN, -5, 30};
  EXPECT_EQ(slidora::pdf::column_bounds(t), (std::vector<float>{0, 50, 50, 50, 80}));
  std::vector<slidora::model::Row> rows(2);
  rows[0].cells.resize(4);
  rows[0].cells[3].col_span = 2;  // past the last column
  rows[1].cells.resize(4);
  rows[1].cells[1].row_span = 0;  // covered
  const auto rects = slidora::pdf::cell_rects({0, 50, 50, 50, 80}, {0, 10, 30}, rows);
  ASSERT_EQ(rects.size(), 7u);
  EXPECT_EQ(rects[3].rect, (slidora::model::Rect{50, 0, 30, 10}));
  EXPECT_EQ(rects[4].col, 0u);
  EXPECT_EQ(rects[5].col, 2u);
}

TEST(PdfTables, LongTextGrowsItsRowButNotASpanningCell) {
  slidora::model::Deck deck = pdftest::deck();
  slidora::pdf::DrawCtx ctx = slidora::pdf::DrawCtx::make(deck, pdftest::registry(), false);
  slidora::model::Table t;
  t.cols = {60, 60};
  t.rows.resize(2);
  for (auto& r : t.rows) {
    r.height = 20;
    r.cells.resize(2);
  }
  slidora::model::RunStyle st;
  st.size = 12;
  const auto long_text = slidora::model::TextBody::plain_text("viele Wörter in einer schmalen Zelle", st);
  t.rows[0].cells[1].text = long_text;
  const auto ys = slidora::pdf::row_bounds(ctx, t, slidora::pdf::column_bounds(t));
  EXPECT_GT(ys[1], 40);
  t.rows[0].cells[1].text = {};
  t.rows[0].cells[1].row_span = 2;
  t.rows[0].cells[1].text = long_text;
  const auto spanning = slidora::pdf::row_bounds(ctx, t, slidora::pdf::column_bounds(t));
  EXPECT_LT(spanning[1], 40);
}

TEST(PdfChartScale, NiceStepsThatIncludeZero) {
  struct Case {
    double lo, hi;
    slidora::pdf::Scale want;
  };
  const std::vector<Case> cases{
      {0.3, 97, {0, 100, 20}}, {-7, -3, {-8, 0, 2}}, {0, 0, {0, 1, 0.2}}, {2, 12, {0, 12.5, 2.5}}};
  for (const auto& c : cases) {
    const slidora::pdf::Scale s = slidora::pdf::nice_scale(c.lo, c.hi);
    EXPECT_NEAR(s.min, c.want.min, 1e-9) << c.lo;
    EXPECT_NEAR(s.max, c.want.max, 1e-9) << c.lo;
    EXPECT_NEAR(s.step, c.want.step, 1e-9) << c.lo;
  }
  EXPECT_EQ(slidora::pdf::ticks(slidora::pdf::nice_scale(0.3, 97)).size(), 6u);
  // Extreme and broken values still give a finite scale with a bounded number of ticks.
  for (auto [lo, hi] : std::vector<std::pair<double, double>>{{-1e308, 1e308}, {NAN, INFINITY}, {-INFINITY, 5}}) {
    const slidora::pdf::Scale s = slidora::pdf::nice_scale(lo, hi);
    EXPECT_TRUE(std::isfinite(s.min) && std::isfinite(s.max) && std::isfinite(s.step) && s.step > 0) << lo;
    const auto t = slidora::pdf::ticks(s);
    EXPECT_GE(t.size(), 2u);
    EXPECT_LE(t.size(), 21u);
  }
}

TEST(PdfChartSeries, StackingSkipsMissingAndBrokenValues) {
  const std::vector<double> base{1, 2, 3};
  EXPECT_EQ(slidora::pdf::stack_values({5, NAN}, &base, 3), (std::vector<double>{6, 2, 3}));
  EXPECT_EQ(slidora::pdf::stack_values({INFINITY, 4}, nullptr, 2), (std::vector<double>{0, 4}));
}

TEST(PdfSelection, RangeAndHiddenFlag) {
  slidora::model::Deck d = pdftest::deck();
  for (int i = 0; i < 5; ++i) pdftest::add_slide(d);
  d.slides[1].hidden = true;
  using Range = std::pair<std::size_t, std::size_t>;
  EXPECT_EQ(slidora::pdf::slide_indices({}, d), (std::vector<std::size_t>{0, 2, 3, 4}));
  EXPECT_EQ(slidora::pdf::slide_indices({std::nullopt, false, true}, d), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(slidora::pdf::slide_indices({Range{1, 3}, false, false}, d), (std::vector<std::size_t>{2}));
  EXPECT_TRUE(slidora::pdf::slide_indices({Range{4, 2}, false, true}, d).empty());
  EXPECT_EQ(slidora::pdf::slide_indices({Range{3, 99}, false, false}, d), (std::vector<std::size_t>{3, 4}));
}

TEST(PdfInfo, CreationDateFromTheFirstTenCharacters) {
  using D = std::optional<slidora::pdf::Date>;
  const std::vector<std::pair<std::string, D>> cases{{"2026-11-28T09:15:00Z", slidora::pdf::Date{2026, 11, 28}},
                                                     {"+026-01-05", slidora::pdf::Date{26, 1, 5}},
                                                     {"2026/02/31", slidora::pdf::Date{2026, 2, 31}},
                                                     {"2026-13-01", std::nullopt},
                                                     {"2026-1-5", std::nullopt},
                                                     {"2026-00-10", std::nullopt},
                                                     {"2026-01-32", std::nullopt},
                                                     {"abcd-01-01", std::nullopt},
                                                     {"", std::nullopt}};
  for (const auto& [text, want] : cases) EXPECT_EQ(slidora::pdf::creation_date(text), want) << text;
}

TEST(PdfInfo, LinkSchemesThatMayBecomeAnnotations) {
  for (const char* ok : {"http://a", "HTTPS://a", "mailto:x@y", "tel:+1"}) EXPECT_TRUE(slidora::pdf::allowed_link(ok)) << ok;
  for (const char* no : {"javascript:alert(1)", "file:///etc/passwd", "launch:x", "data:text/html,x", "https", "",
                         "ftp://a", " http://a"})
    EXPECT_FALSE(slidora::pdf::allowed_link(no)) << no;
}

}  // namespace
