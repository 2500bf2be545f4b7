// Cell painting into a recorder: fills and their order, overflow, "#" for narrow numbers,
// merged ranges, table roles and colours, conditional overlays, links, notes, borders and
// table rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cellaro/doc/doc.h"
#include "i18n/i18n.h"
#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "paint/cells.h"

namespace paint {
namespace {

using cellaro::kern::Area;
using theme::Color;

// Records what the painter draws; every character is 0.6 of the size wide.
struct Recorder : Out {
  struct Fill {
    Rect r;
    Color c;
  };
  struct Line {
    Vec2 a, b;
    Color c;
    float w;
  };
  struct Text {
    Vec2 pos;
    theme::FontId font;
    Color c;
    std::string text;
    Rect clip;
  };
  std::vector<Fill> fills;
  std::vector<Line> lines;
  std::vector<Text> texts;
  int triangles = 0;
  std::vector<Vec2> corners;  // the first point of each triangle

  void rect(Rect r, Color c, float) override { fills.push_back({r, c}); }
  void line(Vec2 a, Vec2 b, Color c, float w) override { lines.push_back({a, b, c, w}); }
  void triangle(Vec2 a, Vec2, Vec2, Color) override {
    ++triangles;
    corners.push_back(a);
  }
  void text(Vec2 pos, theme::FontId f, Color c, std::string_view t, float, Rect clip) override {
    texts.push_back({pos, f, c, std::string(t), clip});
  }
  Vec2 measure(theme::FontId f, std::string_view t, float) override {
    return {0.6f * f.size * static_cast<float>(t.size()), f.size};
  }
  const Text* find(std::string_view t) const {
    for (const Text& x : texts)
      if (x.text == t) return &x;
    return nullptr;
  }
};

std::array<float, 4> box(Rect r) { return {r.min.x, r.min.y, r.max.x, r.max.y}; }

// 100 × 20 cells from (0, 0).
Rect cell_rect(std::uint32_t r, std::uint32_t c) {
  return {{c * 100.0f, r * 20.0f}, {c * 100.0f + 100, r * 20.0f + 20}};
}

class PaintCells : public testing::Test {
 protected:
  void SetUp() override { book.sheets.emplace_back(cellaro::kern::Text("Blatt 1")); }
  void TearDown() override { plattform::set_interface_lang(plattform::Lang::De); }
  cellaro::kern::Sheet& sheet() { return book.sheets[0]; }
  void enter(std::uint32_t r, std::uint32_t c, std::string_view text) {
    ASSERT_TRUE(cellaro::kern::edit::enter(book, 0, r, c, text, 2026));
  }
  void restyle(std::uint32_t r, std::uint32_t c, const std::function<void(cellaro::kern::Style&)>& f) {
    cellaro::kern::Cell cell = sheet().cell(r, c) ? *sheet().cell(r, c) : cellaro::kern::Cell{};
    cell.style.change(f);
    sheet().put(r, c, cell);
  }
  Recorder paint(Area area, bool dark = false, bool formulas = false, std::uint64_t version = 0) {
    calc = cellaro::kern::eval::recalc(book, cellaro::kern::Calc{}, {});
    Recorder rec;
    Cells cells{book, calc, dark ? theme::DARK : theme::LIGHT, 0, 1.0f, formulas, version};
    cells.paint_into(rec, area, cell_rect, {{0, 0}, {2000, 2000}});
    return rec;
  }
  // The same cells with the columns running leftwards from x = 2000.
  Recorder paint_leftwards(Area area) {
    calc = cellaro::kern::eval::recalc(book, cellaro::kern::Calc{}, {});
    Recorder rec;
    Cells cells{book, calc, theme::LIGHT, 0, 1.0f, false, 0, true};
    auto mirrored = [](std::uint32_t r, std::uint32_t c) {
      const Rect x = cell_rect(r, c);
      return Rect{{2000 - x.max.x, x.min.y}, {2000 - x.min.x, x.max.y}};
    };
    cells.paint_into(rec, area, mirrored, {{0, 0}, {2000, 2000}});
    return rec;
  }

  cellaro::kern::Workbook book;
  cellaro::kern::Calc calc;
};

TEST_F(PaintCells, TextOverflowsIntoEmptyNeighboursOnly) {
  enter(0, 0, "Eine ziemlich lange Überschrift");
  Recorder a = paint({0, 0, 0, 5});
  const Recorder::Text* t = a.find("Eine ziemlich lange Überschrift");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->clip.max.x, 1199);  // at most eleven columns, painted or not
  EXPECT_FLOAT_EQ(t->pos.x, 5);
  enter(0, 2, "x");
  Recorder b = paint({0, 0, 0, 5});
  EXPECT_FLOAT_EQ(b.find("Eine ziemlich lange Überschrift")->clip.max.x, 199);  // stops before C1
  // Right-aligned texts and numbers never overflow.
  restyle(0, 0, [](cellaro::kern::Style& s) { s.align = 3; });
  EXPECT_FLOAT_EQ(paint({0, 0, 0, 5}).find("Eine ziemlich lange Überschrift")->clip.max.x, 99);
}

TEST_F(PaintCells, NumbersTooWideShowHashMarks) {
  enter(0, 0, "123456789012345");
  Recorder r = paint({0, 0, 0, 0});
  // 90 points of room, 12 × 0.62 per mark: 12 marks.
  ASSERT_NE(r.find("############"), nullptr);
  // A fitting number is right-aligned.
  enter(1, 0, "42");
  Recorder s = paint({1, 0, 1, 0});
  const Recorder::Text* t = s.find("42");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->pos.x, std::round(95 - 0.6f * 12 * 2));
}

TEST_F(PaintCells, MergedRangesPaintFromTheirFirstVisibleCell) {
  enter(0, 0, "Merged");
  restyle(0, 0, [](cellaro::kern::Style& s) { s.fill = cellaro::kern::Rgb{200, 0, 0}; });
  sheet().merges.push_back({0, 0, 2, 1});
  // Top-left visible: one fill over the whole range.
  Recorder a = paint({0, 0, 3, 3});
  ASSERT_EQ(a.fills.size(), 1u);
  EXPECT_EQ(box(a.fills[0].r), box(Rect{{0, 0}, {200, 60}}));
  // Top-left scrolled out of the pane: painted from the first visible cell.
  Recorder b = paint({1, 1, 3, 3});
  ASSERT_EQ(b.fills.size(), 1u);
  EXPECT_EQ(box(b.fills[0].r), box(Rect{{0, 0}, {200, 60}}));
  EXPECT_NE(b.find("Merged"), nullptr);
}

// A merged range without a fill of its own covers the gridlines inside it with the sheet's
// colour, keeping its outer edges; a plain cell paints no fill.
TEST_F(PaintCells, MergedRangesHideTheirInnerGridlines) {
  enter(0, 0, "Merged");
  sheet().merges.push_back({0, 0, 2, 1});
  enter(4, 0, "plain");
  for (bool dark : {false, true}) {
    Recorder rec = paint({0, 0, 5, 3}, dark);
    ASSERT_EQ(rec.fills.size(), 1u) << dark;
    EXPECT_EQ(box(rec.fills[0].r), box(Rect{{0, 0}, {199, 59}})) << dark;
    EXPECT_EQ(rec.fills[0].c, (dark ? theme::DARK : theme::LIGHT).canvas) << dark;
  }
}

TEST_F(PaintCells, FillOrderAndTableRoles) {
  cellaro::kern::Table t;
  t.area = {0, 0, 4, 1};
  t.style = 1;  // "Grün"
  t.footer_rows = 1;
  sheet().tables.push_back(t);
  for (std::uint32_t r = 0; r <= 4; ++r) enter(r, 0, "t" + std::to_string(r));
  restyle(3, 0, [](cellaro::kern::Style& s) { s.fill = cellaro::kern::Rgb{255, 255, 0}; });
  Recorder rec = paint({0, 0, 4, 1});
  auto fill_at = [&](std::uint32_t r, std::uint32_t c) -> std::optional<Color> {
    for (const auto& f : rec.fills)
      if (box(f.r) == box(cell_rect(r, c))) return f.c;
    return std::nullopt;
  };
  EXPECT_EQ(fill_at(0, 0), Color::rgb(0x2f, 0x7a, 0x4f));  // header
  EXPECT_EQ(fill_at(1, 0), std::nullopt);                 // body
  EXPECT_EQ(fill_at(2, 0), Color::rgb(0xee, 0xf6, 0xf1)); // band
  EXPECT_EQ(fill_at(3, 0), Color::rgb(255, 255, 0));      // own fill beats the band
  EXPECT_EQ(fill_at(4, 0), Color::rgb(0xee, 0xf6, 0xf1)); // total
  // Header text white and bold; total bold; own fill: contrast colour.
  EXPECT_EQ(rec.find("t0")->c, Color::rgb(255, 255, 255));
  EXPECT_EQ(rec.find("t0")->font.family, theme::Family::Bold);
  EXPECT_EQ(rec.find("t4")->font.family, theme::Family::Bold);
  EXPECT_EQ(rec.find("t1")->font.family, theme::Family::Regular);
  EXPECT_EQ(rec.find("t3")->c, Color::rgb(0x1d, 0x1d, 0x1f));
  // A strong line under the header, another above the total, thin ones elsewhere.
  int strong = 0;
  for (const auto& l : rec.lines)
    if (l.w == 1.2f) ++strong;
  EXPECT_EQ(strong, 2);
}

TEST_F(PaintCells, PlainTableStylePaintsOnlyLines) {
  cellaro::kern::Table t;
  t.area = {0, 0, 3, 0};
  t.style = 5;  // "Schlicht"
  sheet().tables.push_back(t);
  Recorder rec = paint({0, 0, 3, 0});
  EXPECT_TRUE(rec.fills.empty());
  EXPECT_FALSE(rec.lines.empty());
}

TEST_F(PaintCells, ConditionalOverlaysBeatOwnFills) {
  for (std::uint32_t r = 0; r < 3; ++r) enter(r, 0, std::to_string(r * 10));
  restyle(0, 0, [](cellaro::kern::Style& s) { s.fill = cellaro::kern::Rgb{0, 0, 255}; });
  sheet().rules.push_back({cellaro::kern::rule::ColorScale{{255, 0, 0}, std::nullopt, {0, 255, 0}}, {0, 0, 2, 0}});
  sheet().rules.push_back({cellaro::kern::rule::DataBar{{0, 0, 200}}, {0, 1, 2, 1}});
  for (std::uint32_t r = 0; r < 3; ++r) enter(r, 1, std::to_string(r + 1));
  Recorder rec = paint({0, 0, 2, 1});
  ASSERT_FALSE(rec.fills.empty());
  EXPECT_EQ(rec.fills[0].c, Color::rgb(255, 0, 0));  // the lowest value gets the low colour
  // Data bars: the largest fills the cell's width less 4, at 55 % opacity.
  bool full_bar = false;
  for (const auto& f : rec.fills)
    if (f.c == Color::premultiplied(0, 0, 110, 140) && f.r.width() == 96) full_bar = true;
  EXPECT_TRUE(full_bar);
  // Kept for a version of the document: the same picture for any painted part.
  for (Area part : {Area{0, 0, 2, 1}, Area{1, 0, 2, 1}, Area{0, 0, 2, 1}}) {
    Recorder kept = paint(part, false, false, 42);
    Recorder fresh = paint(part);
    ASSERT_EQ(kept.fills.size(), fresh.fills.size());
    for (std::size_t i = 0; i < kept.fills.size(); ++i) EXPECT_EQ(kept.fills[i].c, fresh.fills[i].c);
  }
}

TEST_F(PaintCells, LinksAndDarkText) {
  enter(0, 0, "Web");
  sheet().links.set({0, 0}, cellaro::kern::Text("example.com"));
  enter(1, 0, "Schwarz");
  restyle(1, 0, [](cellaro::kern::Style& s) { s.color = cellaro::kern::Rgb{0, 0, 0}; });
  enter(2, 0, "Gefüllt");
  restyle(2, 0, [](cellaro::kern::Style& s) {
    s.color = cellaro::kern::Rgb{0, 0, 0};
    s.fill = cellaro::kern::Rgb{250, 250, 250};
  });
  Recorder light = paint({0, 0, 2, 0});
  EXPECT_EQ(light.find("Web")->c, theme::LIGHT.accent);
  bool underline = false;
  for (const auto& l : light.lines)
    if (l.c == theme::LIGHT.accent) underline = true;
  EXPECT_TRUE(underline);
  Recorder dark = paint({0, 0, 2, 0}, true);
  EXPECT_EQ(dark.find("Schwarz")->c, theme::DARK.text);         // unfilled: readable
  EXPECT_EQ(dark.find("Gefüllt")->c, Color::rgb(0, 0, 0));      // own fill: stays black
}

TEST_F(PaintCells, BordersNotesAndDoubleLines) {
  enter(1, 1, "x");
  restyle(1, 1, [](cellaro::kern::Style& s) {
    s.borders.top = {3, {0, 0, 0}};
    s.borders.bottom = {0, {0, 0, 0}};
  });
  sheet().notes.set({1, 1}, cellaro::kern::Text("Hinweis"));
  Recorder rec = paint({0, 0, 2, 2});
  EXPECT_EQ(rec.triangles, 1);
  std::vector<float> ys;
  for (const auto& l : rec.lines)
    if (l.a.y == l.b.y) ys.push_back(l.a.y);
  // The double top edge: two lines 1.2 points to either side of y = 20; the thin bottom at 40.
  EXPECT_NE(std::find(ys.begin(), ys.end(), 18.8f), ys.end());
  EXPECT_NE(std::find(ys.begin(), ys.end(), 21.2f), ys.end());
  EXPECT_NE(std::find(ys.begin(), ys.end(), 40.0f), ys.end());
}

TEST_F(PaintCells, ShowFormulasInTheInterfaceLanguage) {
  enter(0, 0, "=SUMME(1;2)");
  restyle(1, 0, [](cellaro::kern::Style& s) { s.format = cellaro::kern::Text("0.00"); });
  enter(1, 0, "5");
  plattform::set_interface_lang(plattform::Lang::De);
  Recorder de = paint({0, 0, 1, 0}, false, true);
  EXPECT_NE(de.find("=SUMME(1;2)"), nullptr);
  EXPECT_NE(de.find("5"), nullptr);  // no number format in this view
  plattform::set_interface_lang(plattform::Lang::En);
  Recorder en = paint({0, 0, 1, 0}, false, true);
  EXPECT_NE(en.find("=SUM(1,2)"), nullptr);
  cellaro::kern::LangScope engine(cellaro::kern::Lang::De);
  Recorder values = paint({0, 0, 1, 0});
  EXPECT_NE(values.find("5,00"), nullptr);
}

TEST(PaintHelpers, ContrastAndOpacity) {
  EXPECT_EQ(contrast({255, 255, 255}), Color::rgb(0x1d, 0x1d, 0x1f));
  EXPECT_EQ(contrast({0, 0, 0}), Color::rgb(0xf2, 0xf2, 0xf4));
  EXPECT_EQ(contrast({0x2f, 0x7a, 0x4f}), Color::rgb(0xf2, 0xf2, 0xf4));
  EXPECT_EQ(at_opacity(Color::rgb(42, 111, 214), 0.08f), Color::premultiplied(3, 9, 17, 20));
  EXPECT_EQ(table_palette(7, false).name, "Green");
  EXPECT_FALSE(table_palette(5, true).header);
}

// Columns running leftwards: a text still starts at its cell's left and overflows to the
// right, now into the columns before it; borders, table rules and note corners follow the
// mirrored columns.
TEST_F(PaintCells, LeftwardsColumnsOverflowIntoTheColumnsBefore) {
  enter(0, 2, "Eine ziemlich lange Überschrift");  // C1, drawn from 1700 to 1800
  Recorder a = paint_leftwards({0, 0, 0, 5});
  const Recorder::Text* t = a.find("Eine ziemlich lange Überschrift");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->pos.x, 1705);
  EXPECT_FLOAT_EQ(t->clip.min.x, 1701);
  EXPECT_FLOAT_EQ(t->clip.max.x, 1999);  // over B1 and A1 at its right
  enter(0, 1, "x");
  EXPECT_FLOAT_EQ(paint_leftwards({0, 0, 0, 5}).find("Eine ziemlich lange Überschrift")->clip.max.x, 1799);
  enter(0, 1, "");
  restyle(0, 2, [](cellaro::kern::Style& s) { s.align = 3; });
  EXPECT_FLOAT_EQ(paint_leftwards({0, 0, 0, 5}).find("Eine ziemlich lange Überschrift")->clip.max.x, 1799);

  // B3's left border lies towards A, on its right; a note's corner at the top left.
  enter(2, 1, "x");
  restyle(2, 1, [](cellaro::kern::Style& s) { s.borders.left = {2, {255, 0, 0}}; });
  sheet().notes.set({2, 1}, cellaro::kern::Text("Hinweis"));
  Recorder b = paint_leftwards({2, 0, 2, 3});
  std::vector<float> xs;
  for (const auto& l : b.lines)
    if (l.a.x == l.b.x && l.c == Color::rgb(255, 0, 0)) xs.push_back(l.a.x);
  EXPECT_EQ(xs, (std::vector<float>{1900}));
  ASSERT_EQ(b.corners.size(), 1u);
  EXPECT_FLOAT_EQ(b.corners[0].x, 1800);

  // A table's rules span its columns wherever they are drawn.
  cellaro::kern::Table table;
  table.area = {4, 0, 6, 2};
  table.style = 5;
  sheet().tables.push_back(table);
  Recorder c = paint_leftwards({4, 0, 6, 2});
  bool across = false;
  for (const auto& l : c.lines)
    if (l.a.y == l.b.y && std::min(l.a.x, l.b.x) == 1700 && std::max(l.a.x, l.b.x) == 2000) across = true;
  EXPECT_TRUE(across);
}

}  // namespace
}  // namespace paint
