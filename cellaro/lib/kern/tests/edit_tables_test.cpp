// Creating tables: free names across the workbook, replacing overlapped tables, and new
// tables with numbered headers below everything on the sheet.
#include <gtest/gtest.h>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/model.h"

namespace cellaro::kern {
namespace {

Workbook book(Lang l) {
  LangScope scope(l);
  Workbook wb = Workbook::new_();
  wb.add_sheet(1);
  return wb;
}

Table named(const char* name, Area a) { return Table{.name = Text(name), .area = a}; }

TEST(EditTables, FreeTableName) {
  struct Case {
    Lang lang;
    std::vector<const char*> taken;  // on the second sheet
    const char* want;
  };
  const Case cases[] = {
      {Lang::De, {}, "Tabelle 1"},
      {Lang::En, {}, "Table 1"},
      {Lang::Tr, {}, "Tablo 1"},
      {Lang::Pl, {}, "Tabela 1"},
      {Lang::En, {"Table 1"}, "Table 2"},
      {Lang::En, {"Table 2"}, "Table 1"},
      {Lang::En, {"table 1"}, "Table 1"},  // exact comparison
      {Lang::En, {"Table 1", "Table 2", "Table 4"}, "Table 3"},
  };
  for (const Case& c : cases) {
    LangScope scope(c.lang);
    Workbook wb = book(Lang::En);
    for (const char* n : c.taken) wb.sheets[1].tables.push_back(named(n, {}));
    EXPECT_EQ(wb.free_table_name(), c.want);
  }
}

TEST(EditTables, AddTableDefaultsAndOverlaps) {
  LangScope en(Lang::En);
  Workbook wb = book(Lang::En);
  Sheet& s = wb.sheets[0];
  s.tables = {named("Table 1", {0, 0, 4, 3}), named("Table 2", {0, 5, 4, 6}), named("Edge", {10, 0, 12, 2})};

  // B3:F10 shares cells with Table 1 and Table 2, and only touches Edge from above.
  EXPECT_EQ(wb.add_table(0, Area{2, 1, 9, 5}, 3), 1u);
  ASSERT_EQ(s.tables.size(), 2u);
  EXPECT_EQ(s.tables[0].name, "Edge");
  const Table& t = s.tables[1];
  EXPECT_EQ(t.name, "Table 3") << "names of replaced tables still count";
  EXPECT_EQ(t.area, (Area{2, 1, 9, 5}));
  EXPECT_EQ(t.header_rows, 1u);
  EXPECT_EQ(t.header_cols, 0u);
  EXPECT_EQ(t.footer_rows, 0u);
  EXPECT_TRUE(t.banded);
  EXPECT_TRUE(t.title);
  EXPECT_FALSE(t.at);
  EXPECT_EQ(t.style, 3);

  // Exactly over an existing table: replaced, with a new number.
  EXPECT_EQ(wb.add_table(0, Area{10, 0, 12, 2}, 0), 1u);
  EXPECT_EQ(s.tables[1].name, "Table 1");
  EXPECT_EQ(s.tables[0].name, "Table 3");
  EXPECT_TRUE(s.cells.empty()) << "cells are not changed";
}

TEST(EditTables, NewTablePlacement) {
  struct Case {
    const char* what;
    std::optional<Pos> content;
    std::optional<Area> table;
    std::uint32_t first_row;
  };
  const Case cases[] = {
      {"empty sheet: A1", std::nullopt, std::nullopt, 0},
      {"content ends in row 10: headers in row 12", Pos{9, 4}, std::nullopt, 11},
      {"below a table that ends further down", Pos{9, 4}, Area{3, 7, 30, 8}, 32},
      {"below content that ends further down", Pos{40, 0}, Area{3, 7, 30, 8}, 42},
  };
  for (const Case& c : cases) {
    LangScope en(Lang::En);
    Workbook wb = book(Lang::En);
    Sheet& s = wb.sheets[0];
    if (c.content) s.set_input(c.content->row, c.content->col, Value::number(1));
    if (c.table) s.tables.push_back(named("Old", *c.table));
    auto i = wb.new_table(0, 6, 4, 2);
    ASSERT_TRUE(i) << c.what;
    const Table& t = s.tables[*i];
    EXPECT_EQ(t.area, (Area{c.first_row, 0, c.first_row + 5, 3})) << c.what;
    EXPECT_EQ(t.style, 2);
    for (std::uint32_t col = 0; col < 4; ++col) {
      EXPECT_EQ(std::get<Value>(s.input(c.first_row, col)), Value::text("Column " + std::to_string(col + 1)));
    }
    EXPECT_TRUE(std::get<Value>(s.input(c.first_row, 4)).is_empty());
  }
}

TEST(EditTables, NewTableFollowsTheLanguage) {
  LangScope de(Lang::De);
  Workbook wb = book(Lang::De);
  wb.sheets[1].tables.push_back(named("Tabelle 1", {}));
  ASSERT_EQ(wb.new_table(0, 2, 2, 0), 0u);
  EXPECT_EQ(std::get<Value>(wb.sheets[0].input(0, 1)), Value::text("Spalte 2"));
  EXPECT_EQ(wb.sheets[0].tables[0].name, "Tabelle 2");
  EXPECT_EQ(wb.sheets[0].tables[0].area, (Area{0, 0, 1, 1}));
}

TEST(EditTables, NewTableThatDoesNotFitIsRefused) {
  struct Case {
    const char* what;
    std::uint32_t content_row;
    std::uint32_t rows;
    bool fits;
  };
  const std::uint32_t last = addr::LAST_ROW;
  const Case cases[] = {
      {"ends on the last row", last - 7, 6, true},
      {"one row too many", last - 7, 7, false},
      {"content on the second-last row", last - 1, 1, false},
      {"content on the last row", last, 1, false},
  };
  for (const Case& c : cases) {
    LangScope en(Lang::En);
    Workbook wb = book(Lang::En);
    wb.sheets[0].set_input(c.content_row, 0, Value::number(1));
    auto r = wb.new_table(0, c.rows, 3, 0);
    EXPECT_EQ(r.has_value(), c.fits) << c.what;
    if (!c.fits) {
      EXPECT_EQ(r.error().message, "There is no room left for the table below the content of the sheet.");
      EXPECT_TRUE(wb.sheets[0].tables.empty());
      EXPECT_EQ(wb.sheets[0].cells.size(), 1u) << "no headers written";
    } else {
      EXPECT_EQ(wb.sheets[0].tables[0].area.r1, last);
    }
  }
}

}  // namespace
}  // namespace cellaro::kern
