// Cells that show one very long text: only the part that can show is formatted, measured
// and drawn, the rest of the sheet as before.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "paint/cells.h"
#include "paint/visible.h"
#include "plattform/lang.h"

namespace paint {
namespace {

using theme::Color;

TEST(VisiblePart, KeepsWhatCanShowOfALongTextAndAllOfAShortOne) {
  const std::string long_line = std::string(50, 'a') + std::string(50, 'b') + std::string(50, 'c');
  struct Case {
    std::string text;
    std::size_t per_line, lines;
    bool wrap;
    Keep keep;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"short", 10, 1, false, Keep::Start, "short"},
      {long_line, 10, 1, false, Keep::Start, "aaaaaaaaaa"},
      {long_line, 10, 1, false, Keep::End, "cccccccccc"},
      {std::string(75, 'a') + std::string(75, 'b'), 10, 1, false, Keep::Middle, "aaaaabbbbb"},
      // Wrapped: the first lines' worth, twice over for the room lost at word ends.
      {long_line, 10, 3, true, Keep::Start, long_line.substr(0, 60)},
      // Line feeds: each of the first lines cut on its own.
      {"aaaaaaaaaaaaaa\nbb\ncccccccccccccc\nd", 4, 3, false, Keep::Start, "aaaa\nbb\ncccc"},
      {"x\ny", 4, 3, false, Keep::End, "x\ny"},
      // Characters stay whole: four two-byte letters, never three and a half.
      {"ääääääääää", 4, 1, false, Keep::Start, "ääää"},
      {"ääääääääää", 4, 1, false, Keep::End, "ääää"},
      {"äääääääääää", 4, 1, false, Keep::Middle, "ääää"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(visible_part(c.text, c.per_line, c.lines, c.wrap, c.keep), c.want);
  }
}

// Records what the painter draws; every character is 0.6 of the size wide.
struct Recorder : Out {
  std::vector<std::string> texts;
  std::size_t measured = 0;  // the most bytes measured at once
  void rect(Rect, Color, float) override {}
  void line(Vec2, Vec2, Color, float) override {}
  void triangle(Vec2, Vec2, Vec2, Color) override {}
  void text(Vec2, theme::FontId, Color, std::string_view t, float, Rect) override { texts.emplace_back(t); }
  Vec2 measure(theme::FontId f, std::string_view t, float) override {
    measured = std::max(measured, t.size());
    return {0.6f * f.size * static_cast<float>(t.size()), f.size};
  }
};

Rect cell_rect(std::uint32_t r, std::uint32_t c) {
  return {{c * 100.0f, r * 20.0f}, {c * 100.0f + 100, r * 20.0f + 20}};
}

// A sheet of 40 rows and 20 columns that all show one text of 1 MB, as a workbook whose
// one shared string every cell refers to: each cell draws and measures a few hundred bytes.
TEST(LongTexts, EveryCellOfOneLongSharedTextDrawsOnlyWhatShows) {
  const std::string big = "Anfang " + std::string(std::size_t{1} << 20, 'x') + " Ende";
  const cellaro::kern::Text shared(big);
  cellaro::kern::Workbook book;
  book.sheets.emplace_back(cellaro::kern::Text("Blatt 1"));
  for (std::uint32_t r = 0; r < 40; ++r)
    for (std::uint32_t c = 0; c < 20; ++c) book.sheets[0].set_input(r, c, cellaro::kern::Value::text(shared));
  // One right-aligned, one wrapped and one short cell among them.
  cellaro::kern::Cell right = *book.sheets[0].cell(0, 1);
  right.style.change([](cellaro::kern::Style& s) { s.align = 3; });
  book.sheets[0].put(0, 1, right);
  cellaro::kern::Cell wrapped = *book.sheets[0].cell(0, 2);
  wrapped.style.change([](cellaro::kern::Style& s) { s.wrap = true; });
  book.sheets[0].put(0, 2, wrapped);
  book.sheets[0].set_input(0, 3, cellaro::kern::Value::text(cellaro::kern::Text("kurz")));
  const cellaro::kern::Calc calc = cellaro::kern::eval::recalc(book, cellaro::kern::Calc{}, {});

  for (bool formulas : {false, true}) {
    SCOPED_TRACE(formulas);
    Recorder rec;
    Cells cells{book, calc, theme::LIGHT, 0, 1.0f, formulas, 0};
    cells.paint_into(rec, {0, 0, 39, 19}, cell_rect, {{0, 0}, {2000, 800}});
    ASSERT_EQ(rec.texts.size(), 800u);
    EXPECT_LE(rec.measured, std::size_t{16} << 10);
    std::size_t drawn = 0;
    for (const std::string& t : rec.texts) drawn += t.size();
    EXPECT_LE(drawn, std::size_t{800} * (16 << 10));
    EXPECT_EQ(rec.texts[0].substr(0, 7), "Anfang ");
    EXPECT_EQ(rec.texts[1].substr(rec.texts[1].size() - 5), " Ende");  // right-aligned: its end
    EXPECT_EQ(rec.texts[2].substr(0, 7), "Anfang ");
    EXPECT_EQ(rec.texts[3], "kurz");
  }
  // The cells still refer to the one text.
  EXPECT_TRUE(std::get<cellaro::kern::Value>(book.sheets[0].input(39, 19)).str().shares(shared));
}

}  // namespace
}  // namespace paint
