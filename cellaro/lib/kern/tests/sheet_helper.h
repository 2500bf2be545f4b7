// A workbook to test formulas the way a user types them:
//   Book m; m.set("A1", "=SUM(B1:B3)"); m.recalc(); EXPECT_EQ(m.text("A1"), "6");
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern::testing {

class Book {
 public:
  // The engine language for the test's thread; English unless told otherwise.
  explicit Book(Lang lang = Lang::En) : scope_(lang) { wb.sheets.emplace_back(Text("Sheet1")); }

  Workbook wb;
  Calc calc;
  Clock clock{45000.25, 42};  // 13 March 2023, 06:00; a fixed seed

  std::size_t add_sheet(std::string_view name) {
    wb.sheets.emplace_back(Text(name));
    return wb.sheets.size() - 1;
  }

  // Types text into a cell ("B3" or "Sheet2!B3") as a user would; "" clears its input.
  void set(std::string_view at, std::string_view typed) {
    auto [s, p] = locate(at);
    if (typed.empty()) {
      wb.sheets[s].set_input(p.row, p.col, Value());
      return;
    }
    auto in = input::parse(typed, 2000);
    ASSERT_TRUE(in.has_value()) << at << ": " << typed << ": " << in.error();
    wb.sheets[s].set_input(p.row, p.col, in->input);
  }

  // A defined name of the workbook; the formula with or without "=".
  void define(std::string_view name, std::string_view formula) {
    auto f = Formula::parse(formula, Notation::english());
    ASSERT_TRUE(f.has_value()) << formula << ": " << f.error();
    wb.names.emplace_back(Text(name), *f);
  }

  void recalc() { calc = eval::recalc(wb, calc, clock); }

  Value value(std::string_view at) const {
    auto [s, p] = locate(at);
    return Calc::value(calc, wb, s, p.row, p.col);
  }

  // What the cell shows without a number format, in the engine language.
  std::string text(std::string_view at) const { return value(at).as_text().str(); }

  // The texts of an area, columns joined by ",", rows by ";": "1,2;3,4".
  std::string texts(std::string_view area) const {
    std::size_t s = 0;
    std::string_view a = split(area, s);
    auto r = Area::parse(a);
    if (!r) {
      ADD_FAILURE() << "no area: " << area;
      return {};
    }
    std::string out;
    for (std::uint32_t i = r->r0; i <= r->r1; ++i) {
      if (i > r->r0) out += ';';
      for (std::uint32_t j = r->c0; j <= r->c1; ++j) {
        if (j > r->c0) out += ',';
        out += Calc::value(calc, wb, s, i, j).as_text().str();
      }
    }
    return out;
  }

  // Sheet and position of "B3" or "Sheet2!B3".
  std::pair<std::size_t, Pos> locate(std::string_view at) const {
    std::size_t s = 0;
    std::string_view cell = split(at, s);
    auto r = addr::parse_ref(cell);
    if (!r) {
      ADD_FAILURE() << "no cell: " << at;
      return {0, {}};
    }
    return {s, Pos{r->row, r->col}};
  }

 private:
  std::string_view split(std::string_view at, std::size_t& s) const {
    auto bang = at.rfind('!');
    if (bang == std::string_view::npos) return at;
    auto found = wb.sheet_index(at.substr(0, bang));
    if (!found) ADD_FAILURE() << "no sheet: " << at;
    s = found.value_or(0);
    return at.substr(bang + 1);
  }

  LangScope scope_;
};

}  // namespace cellaro::kern::testing
