// Area styling: which positions are visited, what is stored, and the bounds that keep
// whole-sheet selections cheap.
#include <gtest/gtest.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

const Workbook::Change BOLD = [](Style& s) { s.bold = true; };

Workbook empty() {
  LangScope en(Lang::En);
  return Workbook::new_();
}

// Counts the calls of a change, to see how many positions were visited.
struct Counting {
  std::shared_ptr<std::size_t> n = std::make_shared<std::size_t>(0);
  Workbook::Change change() const {
    auto c = n;
    return [c](Style& s) {
      ++*c;
      s.italic = true;
    };
  }
};

TEST(EditStyleArea, BoldOnAnEmptySheetStoresCells) {
  Workbook wb = empty();
  wb.style_area(0, Area{0, 0, 1, 1}, BOLD);
  const Sheet& s = wb.sheets[0];
  ASSERT_EQ(s.cells.size(), 4u);
  for (Pos p : Area{0, 0, 1, 1}.iter()) {
    EXPECT_TRUE(s.style(p.row, p.col).bold);
    EXPECT_TRUE(std::get<Value>(s.input(p.row, p.col)).is_empty());
  }
}

TEST(EditStyleArea, GeneralRemovesCellsThatOnlyHadAFormat) {
  Workbook wb = empty();
  Sheet& s = wb.sheets[0];
  Style pct;
  pct.format = Text("0%");
  s.set_style(0, 0, pct);
  s.set_style(1, 0, pct);
  s.set_input(1, 0, Value::number(0.5));
  wb.style_area(0, Area{0, 0, 1, 0}, [](Style& st) { st.format.reset(); });
  EXPECT_FALSE(s.cells.contains({0, 0}));
  ASSERT_TRUE(s.cells.contains({1, 0}));
  EXPECT_FALSE(s.style(1, 0).format);
}

TEST(EditStyleArea, LargeAreasAreCutToTheUsedPart) {
  struct Case {
    const char* what;
    Area area;
    std::size_t visits;
  };
  // Content up to C10.
  const Case cases[] = {
      {"A1:ALL1000 visits A1:C10", Area{0, 0, 999, 999}, 30},
      {"E20:XFD1048576 visits E20", Area{19, 4, addr::LAST_ROW, addr::LAST_COL}, 1},
      {"exactly 100,000 cells are visited whole", Area{0, 0, 99'999, 0}, 100'000},
      {"100,001 cells are cut", Area{0, 0, 100'000, 0}, 10},
      {"a whole row is small enough to visit whole", Area{4, 0, 4, addr::LAST_COL}, addr::COLS},
      {"whole columns A:B", Area{0, 0, addr::LAST_ROW, 1}, 20},
      {"reversed corners visit nothing", Area{5, 5, 4, 4}, 0},
  };
  for (const Case& c : cases) {
    Workbook wb = empty();
    wb.sheets[0].set_input(9, 2, Value::number(1));
    Counting count;
    wb.style_area(0, c.area, count.change());
    EXPECT_EQ(*count.n, c.visits) << c.what;
  }
}

TEST(EditStyleArea, WholeSheetOfAnEmptySheetTouchesOneCell) {
  Workbook wb = empty();
  Counting count;
  wb.style_area(0, Area{0, 0, addr::LAST_ROW, addr::LAST_COL}, count.change());
  EXPECT_EQ(*count.n, 1u);
  EXPECT_TRUE(wb.sheets[0].style(0, 0).italic);
  // A small area of an empty sheet is visited whole.
  wb.style_area(0, Area{10, 10, 19, 19}, count.change());
  EXPECT_EQ(*count.n, 101u);
}

TEST(EditStyleArea, FarCornersChangeOnlyStoredCells) {
  // The used area is the whole sheet, yet only two cells exist: 17 billion positions are
  // not visited, the stored cells inside the area are changed.
  Workbook wb = empty();
  Sheet& s = wb.sheets[0];
  s.set_input(0, 0, Value::number(1));
  s.set_input(500, 7, Value::number(2));
  s.set_input(addr::LAST_ROW, addr::LAST_COL, Value::number(3));
  Counting count;
  wb.style_area(0, Area{0, 0, addr::LAST_ROW, 100}, count.change());
  EXPECT_EQ(*count.n, 2u);
  EXPECT_TRUE(s.style(500, 7).italic);
  EXPECT_FALSE(s.style(addr::LAST_ROW, addr::LAST_COL).italic);
  EXPECT_EQ(s.cells.size(), 3u);
}

TEST(EditStyleArea, CellStyles) {
  auto title = [](Style& s) {
    s.bold = true;
    s.size = 18.0f;
  };
  auto normal = [](Style& s) {
    Style plain;
    plain.format = s.format;
    s = plain;
  };
  Workbook wb = empty();
  Sheet& s = wb.sheets[0];
  Style rich;
  rich.fill = Rgb{1, 2, 3};
  rich.format = Text("#,##0.00");
  rich.italic = true;
  rich.align = 3;
  rich.borders.bottom.kind = 1;
  s.set_style(0, 0, rich);
  wb.style_area(0, Area{0, 0, 0, 0}, title);
  EXPECT_EQ(s.style(0, 0).fill, (Rgb{1, 2, 3}));
  EXPECT_EQ(*s.style(0, 0).format, "#,##0.00");
  EXPECT_EQ(s.style(0, 0).size, 18.0f);
  wb.style_area(0, Area{0, 0, 0, 0}, normal);
  Style want;
  want.format = Text("#,##0.00");
  EXPECT_EQ(s.style(0, 0), want);
}

TEST(EditStyleArea, ChangeReadsTheLanguageWhenItRuns) {
  auto date = [](Style& s) { s.format = Text(lang() == Lang::En ? "MM/DD/YYYY" : "DD.MM.YYYY"); };
  for (auto [l, code] : {std::pair{Lang::En, "MM/DD/YYYY"}, std::pair{Lang::De, "DD.MM.YYYY"},
                         std::pair{Lang::Tr, "DD.MM.YYYY"}, std::pair{Lang::Pl, "DD.MM.YYYY"}}) {
    LangScope scope(l);
    Workbook wb = empty();
    wb.style_area(0, Area{0, 0, 0, 0}, date);
    EXPECT_EQ(*wb.sheets[0].style(0, 0).format, code);
  }
}

TEST(EditStyleArea, KeepsInputsAndSharesTexts) {
  Workbook wb = empty();
  Sheet& s = wb.sheets[0];
  s.set_input(0, 0, Formula::parse("1+2", false).value());
  Style font;
  font.font = Text("Carlito");
  s.set_style(0, 0, font);
  const Formula before = std::get<Formula>(s.input(0, 0));
  const Text family = *s.style(0, 0).font;
  wb.style_area(0, Area{0, 0, 0, 0}, BOLD);
  EXPECT_EQ(std::get<Formula>(s.input(0, 0)).expr.get(), before.expr.get());
  EXPECT_TRUE(s.style(0, 0).font->shares(family));
}

}  // namespace
}  // namespace cellaro::kern
