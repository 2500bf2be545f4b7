// Page planning: packing, the printed area, rows per page, scaling, repeated rows and the
// chart pages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cellaro/kern/pdf.h"
#include "pdf_helper.h"

namespace cellaro::kern::pdf {
namespace {

using cellaro::kern::testing::Book;

std::vector<GridPage> grids(const std::vector<Page>& pages) {
  std::vector<GridPage> out;
  for (const Page& p : pages)
    if (auto g = std::get_if<GridPage>(&p)) out.push_back(*g);
  return out;
}

std::vector<Page> planned(const Book& b, std::optional<Area> area = std::nullopt,
                          PrintOptions o = {}) {
  auto p = plan(b.wb, b.calc, 0, area, o);
  EXPECT_TRUE(p.has_value());
  return p ? *p : std::vector<Page>{};
}

void fill(Book& b, std::uint32_t rows, std::uint32_t cols) {
  for (std::uint32_t r = 0; r < rows; ++r)
    for (std::uint32_t c = 0; c < cols; ++c)
      b.wb.sheets[0].set_input(r, c, Value::number(r * 100.0 + c));
}

TEST(PdfChunks, GreedyPacking) {
  using Items = std::vector<std::pair<std::uint32_t, float>>;
  struct Case {
    Items items;
    float limit;
    std::vector<std::vector<std::uint32_t>> out;
  };
  const Case cases[] = {
      {{}, 10, {}},
      {{{0, 5}, {1, 5}, {2, 5}}, 10, {{0, 1}, {2}}},
      {{{0, 20}, {1, 1}}, 10, {{0}, {1}}},               // too large: alone, never split
      {{{0, 1}, {1, 20}, {2, 1}}, 10, {{0}, {1}, {2}}},
      {{{7, 3.3333333f}, {8, 3.3333333f}, {9, 3.3333334f}}, 10, {{7, 8, 9}}},  // exact fit
      {{{0, 0}, {1, 0}}, 0, {{0, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(chunks(c.items, c.limit), c.out);
}

TEST(PdfFrame, Geometry) {
  PrintOptions o;
  PageFrame a4 = PageFrame::of(o);
  EXPECT_FLOAT_EQ(a4.w, 595.28f);
  EXPECT_FLOAT_EQ(a4.h, 841.89f);
  EXPECT_NEAR(a4.m, 42.52f, 0.01f);
  EXPECT_NEAR(a4.ch(), 724.85f, 0.01f);
  EXPECT_NEAR(a4.cw(), 510.24f, 0.01f);
  o.landscape = true;
  o.paper = 1;
  o.margin_mm = 1000;
  PageFrame l = PageFrame::of(o);
  EXPECT_FLOAT_EQ(l.w, 792);
  EXPECT_FLOAT_EQ(l.h, 612);
  EXPECT_FLOAT_EQ(l.m, 153);  // a quarter of the shorter side
  for (float bad : {-5.0f, std::numeric_limits<float>::quiet_NaN()}) {
    o.margin_mm = bad;
    EXPECT_EQ(PageFrame::of(o).m, 0);
  }
  o.margin_mm = std::numeric_limits<float>::infinity();
  EXPECT_FLOAT_EQ(PageFrame::of(o).m, 153);
}

TEST(PdfPlan, HundredRowsGiveThirtyTwoPerPage) {
  Book b;
  fill(b, 100, 2);
  auto pages = grids(planned(b));
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[0].rows.size(), 32u);
  EXPECT_EQ(pages[1].rows.front(), 32u);
  EXPECT_EQ(pages[3].rows.size(), 4u);
  EXPECT_EQ(pages[0].cols, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(pages[0].scale, 1);
}

TEST(PdfPlan, FitWidthScalesAndRowsFollowTheScale) {
  Book b;
  // Ten columns of 100 points: 1,000 points.
  for (std::uint32_t c = 0; c < 10; ++c) b.wb.sheets[0].widths.set(c, 100);
  fill(b, 200, 10);
  auto pages = grids(planned(b));
  ASSERT_FALSE(pages.empty());
  EXPECT_NEAR(pages[0].scale, 0.51024f, 1e-4);
  EXPECT_EQ(pages[0].cols.size(), 10u);
  // About 1,420.6 points of unscaled height per page: 64 rows of 22.
  EXPECT_EQ(pages[0].rows.size(), 64u);

  PrintOptions o;
  o.fit_width = false;
  auto strips = grids(planned(b, std::nullopt, o));
  ASSERT_FALSE(strips.empty());
  EXPECT_EQ(strips[0].scale, 1);
  EXPECT_EQ(strips[0].cols, (std::vector<std::uint32_t>{0, 1, 2, 3, 4}));
  // Down the sheet first, then across.
  EXPECT_EQ(strips[0].rows.front(), 0u);
  EXPECT_EQ(strips[1].rows.front(), 32u);
  EXPECT_EQ(strips[1].cols.front(), 0u);
  EXPECT_EQ(strips.back().cols.front(), 5u);
}

TEST(PdfPlan, ColumnWiderThanThePageStandsAlone) {
  Book b;
  b.wb.sheets[0].widths.set(1, 900);
  fill(b, 2, 3);
  PrintOptions o;
  o.fit_width = false;
  auto pages = grids(planned(b, std::nullopt, o));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].cols, (std::vector<std::uint32_t>{0}));
  EXPECT_EQ(pages[1].cols, (std::vector<std::uint32_t>{1}));
  EXPECT_EQ(pages[2].cols, (std::vector<std::uint32_t>{2}));
}

TEST(PdfPlan, RepeatedRows) {
  Book b;
  fill(b, 100, 1);
  PrintOptions o;
  o.repeat_rows = 2;
  auto pages = grids(planned(b, std::nullopt, o));
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ(pages[1].rows[0], 0u);
  EXPECT_EQ(pages[1].rows[1], 1u);
  EXPECT_EQ(pages[1].rows[2], 32u);  // 30 body rows fit beside the two repeated ones
  EXPECT_EQ(pages[0].rows.size(), 32u);

  // A hidden row among them is not printed, and repeats count visible rows below r0 + 2.
  b.wb.sheets[0].hidden_rows.insert(1);
  pages = grids(planned(b, std::nullopt, o));
  EXPECT_EQ(pages[1].rows[0], 0u);
  EXPECT_EQ(pages[1].rows[1], 33u);  // 31 body rows fit beside one repeated row
  for (const auto& p : pages)
    for (auto r : p.rows) EXPECT_NE(r, 1u);

  // Covering every printed row, or more than half the height: nothing repeats.
  o.repeat_rows = 1000;
  pages = grids(planned(b, std::nullopt, o));
  EXPECT_NE(pages[1].rows[0], 0u);
  o.repeat_rows = 2;
  b.wb.sheets[0].heights.set(0, 400);
  pages = grids(planned(b, std::nullopt, o));
  EXPECT_NE(pages[1].rows[0], 0u);
  // The limit saturates instead of wrapping.
  o.repeat_rows = std::numeric_limits<std::uint32_t>::max();
  EXPECT_TRUE(plan(b.wb, b.calc, 0, Area{5, 0, 99, 0}, o).has_value());
}

TEST(PdfPlan, HiddenRowsAndColumnsAreLeftOut) {
  Book b;
  fill(b, 3, 3);
  b.wb.sheets[0].hidden_rows.insert(1);
  b.wb.sheets[0].hidden_cols.insert(0);
  auto pages = grids(planned(b));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rows, (std::vector<std::uint32_t>{0, 2}));
  EXPECT_EQ(pages[0].cols, (std::vector<std::uint32_t>{1, 2}));
}

TEST(PdfPlan, Headings) {
  Book b;
  fill(b, 120, 1);
  PrintOptions o;
  o.headings = true;
  auto pages = grids(planned(b, std::nullopt, o));
  ASSERT_FALSE(pages.empty());
  EXPECT_FLOAT_EQ(pages[0].heading_w, width("120", false, 10).points + 10);
  EXPECT_FLOAT_EQ(pages[0].heading_h, 18);
  EXPECT_EQ(pages[0].rows.size(), 32u);  // (724.85 − 18) / 22
}

TEST(PdfPlan, PrintedArea) {
  Book b;
  // Nothing at all: no pages.
  EXPECT_TRUE(planned(b).empty());
  EXPECT_TRUE(planned(b, Area{0, 1, addr::LAST_ROW, 2}).empty());
  // An explicit area prints as it is, even beyond the cells.
  auto pages = grids(planned(b, Area{2, 1, 4, 2}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rows, (std::vector<std::uint32_t>{2, 3, 4}));
  EXPECT_EQ(pages[0].cols, (std::vector<std::uint32_t>{1, 2}));
  // Whole columns are cut to the used area, widened by tables and spills.
  b.set("B2", "1");
  b.wb.sheets[0].tables.push_back(Table{Text("T"), Area{5, 0, 7, 1}});
  b.calc.areas.set(CellKey{0, 0, 3}, Area{0, 3, 2, 3});  // a spill from D1 down to D3
  ASSERT_EQ(used(b.wb, b.calc, 0), (Area{0, 0, 7, 3}));
  pages = grids(planned(b, Area{0, 1, addr::LAST_ROW, 1}));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].rows.size(), 8u);
  EXPECT_EQ(pages[0].cols, (std::vector<std::uint32_t>{1}));
  // Whole columns outside the used area print nothing.
  EXPECT_TRUE(planned(b, Area{0, 10, addr::LAST_ROW, 12}).empty());
  // A sheet index that names no sheet plans nothing.
  EXPECT_TRUE(plan(b.wb, b.calc, 5, std::nullopt, {})->empty());
}

TEST(PdfPlan, ChartPages) {
  Book b;
  Sheet& s = b.wb.sheets[0];
  Chart c;
  c.size = {400, 300};
  s.charts = {c, c, c};
  auto pages = planned(b);
  // Each takes 316 of 724.85: two per page.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(std::get<ChartPage>(pages[0]).charts, (std::vector<std::uint32_t>{0, 1}));
  EXPECT_EQ(std::get<ChartPage>(pages[1]).charts, (std::vector<std::uint32_t>{2}));
  // Grid pages first; with an area no charts.
  b.set("A1", "1");
  pages = planned(b);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(std::holds_alternative<GridPage>(pages[0]));
  pages = planned(b, Area{0, 0, 0, 0});
  EXPECT_EQ(pages.size(), 1u);
}

TEST(PdfPlan, SizesFromFilesAreMadeSafe) {
  Book b;
  fill(b, 3, 3);
  Sheet& s = b.wb.sheets[0];
  s.widths.set(0, std::numeric_limits<float>::quiet_NaN());
  s.widths.set(1, std::numeric_limits<float>::infinity());
  s.widths.set(2, -50);
  s.heights.set(0, std::numeric_limits<float>::quiet_NaN());
  s.heights.set(1, 1e30f);
  Chart c;
  c.size = {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()};
  s.charts = {c};
  auto pages = planned(b);
  ASSERT_FALSE(pages.empty());
  for (const GridPage& g : grids(pages)) {
    EXPECT_TRUE(std::isfinite(g.scale));
    EXPECT_GT(g.scale, 0);
  }
  auto file = sheet(b.wb, b.calc, 0, std::nullopt, {});
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(file->find("nan"), std::string::npos);
  EXPECT_EQ(file->find("inf"), std::string::npos);
}

TEST(PdfPlan, RefusesHugeAreas) {
  Book b;
  auto p = plan(b.wb, b.calc, 0, Area{1, 1, addr::LAST_ROW, addr::LAST_COL}, {});
  ASSERT_FALSE(p.has_value());
  EXPECT_EQ(p.error().kind, plattform::ErrorKind::TooLarge);
  EXPECT_FALSE(p.error().message.empty());
  EXPECT_FALSE(sheet(b.wb, b.calc, 0, Area{1, 1, addr::LAST_ROW, addr::LAST_COL}, {}).has_value());
}

}  // namespace
}  // namespace cellaro::kern::pdf
