// A large sheet is written as CSV in parts on several threads: the text is that of writing
// each row by itself, one after the other, and the cap on its size holds for the whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"
#include "seeded.h"

namespace cellaro::kern {
namespace {

// 2,000 rows of 110 columns, some rows left empty: numbers, formatted numbers, texts that
// need quoting, texts that show nothing, booleans and formulas.
Workbook big_sheet() {
  Workbook wb;
  wb.sheets.emplace_back(Text("Sheet1"));
  Sheet& sh = wb.sheets[0];
  testing::Gen gen{7};
  Style money;
  money.format = Text("#,##0.00");
  const auto sum = Formula::parse("=SUM(A1:C1)", Notation::english());
  for (std::uint32_t r = 0; r < 2000; ++r) {
    if (r % 97 == 5) continue;
    for (std::uint32_t c = 0; c < 110; ++c) {
      switch (gen.next(8)) {
        case 0: break;
        case 1: sh.set_input(r, c, Value::number(gen.next(100000) / 4.0)); break;
        case 2:
          sh.set_input(r, c, Value::number(gen.next(1000000) / 100.0));
          sh.set_style(r, c, money);
          break;
        case 3: sh.set_input(r, c, Value::text(Text("a;b,\"c\" " + std::to_string(gen.next(50))))); break;
        case 4: sh.set_input(r, c, Value::text(Text(""))); break;
        case 5: sh.set_input(r, c, Value::boolean(gen.next(2) == 1)); break;
        case 6: sh.set_input(r, c, Formula::from_expr(sum->expr->moved(r, 0))); break;
        default: sh.set_input(r, c, Value::text(Text("t" + std::to_string(r)))); break;
      }
    }
  }
  return wb;
}

TEST(CsvThreads, ALargeSheetIsItsRowsWrittenOneByOne) {
  for (Lang l : {Lang::En, Lang::De}) {
    LangScope scope(l);
    Workbook wb = big_sheet();
    ASSERT_GT(wb.sheets[0].cells.size(), 180'000u);
    const Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
    auto whole = csv::write(wb, calc, 0, csv::MAX_WRITE);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(whole->starts_with("\xEF\xBB\xBF"));
    // Each row by itself: its cells and their computed values in a sheet of one row.
    std::string expected = "\xEF\xBB\xBF";
    for (std::uint32_t r = 0; r < 2000; ++r) {
      Workbook one;
      one.sheets.emplace_back(Text("Sheet1"));
      Calc shown;
      for (std::uint32_t c = 0; c < 110; ++c) {
        const Cell* cell = wb.sheets[0].cell(r, c);
        if (!cell) continue;
        one.sheets[0].put(0, c, *cell);
        if (const Value* v = calc.values.get({0, r, c})) shown.values.set({0, 0, c}, *v);
      }
      std::string line = csv::write(one, shown, 0);
      if (line.empty()) line = "\xEF\xBB\xBF\r\n";
      expected += line.substr(3);
    }
    EXPECT_EQ(whole->size(), expected.size());
    EXPECT_TRUE(*whole == expected) << "in " << static_cast<int>(l);
    // The cap holds for the whole text, written on however many threads.
    EXPECT_TRUE(csv::write(wb, calc, 0, whole->size()));
    auto over = csv::write(wb, calc, 0, whole->size() - 1);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error().kind, plattform::ErrorKind::TooLarge);
    auto far_over = csv::write(wb, calc, 0, whole->size() / 3);
    ASSERT_FALSE(far_over);
    EXPECT_EQ(far_over.error().kind, plattform::ErrorKind::TooLarge);
  }
}

}  // namespace
}  // namespace cellaro::kern
