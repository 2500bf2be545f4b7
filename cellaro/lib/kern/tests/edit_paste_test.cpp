// Copy and paste: the clipboard record and its text, the four paste modes with
// repetition, cuts that carry references along, and clipboard text read back as fields.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using edit::PasteMode;
using testing::Book;

// Same positions, inputs and styles.
bool same_paste_cells(const pmap::Map<Pos, Cell>& a, const pmap::Map<Pos, Cell>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    auto x = *i;
    auto y = *j;
    if (x.key != y.key || !(x.value.input == y.value.input) || !(x.value.style == y.value.style)) return false;
  }
  return true;
}

Area paste_area(std::string_view a1) { return *Area::parse(a1); }

std::string typed_at(const Book& m, std::string_view at) {
  auto [s, p] = m.locate(at);
  return tools::typed(m.wb, s, p.row, p.col);
}

Area paste_as(Book& m, std::string_view from, std::string_view to, PasteMode mode, bool cut = false,
           std::size_t src = 0, std::size_t dst = 0) {
  edit::Clip clip = edit::copy(m.wb, src, paste_area(from), m.calc);
  clip.cut = cut;
  auto got = edit::paste(m.wb, dst, paste_area(to), std::move(clip), mode, m.calc, src);
  EXPECT_TRUE(got.has_value()) << (got ? "" : got.error().message);
  m.recalc();
  return got.value_or(Area{});
}

TEST(EditPaste, CopyRecordAndText) {
  Book m;
  m.set("A1", "1");
  m.set("B1", "x");
  m.set("B2", "=A1*2");
  m.recalc();
  edit::Clip clip = edit::copy(m.wb, 0, paste_area("A1:B2"), m.calc);
  EXPECT_EQ(clip.text, "1\tx\n\t2");
  EXPECT_EQ(clip.cells.size(), 3u);
  EXPECT_EQ(clip.origin, (Pos{0, 0}));
  EXPECT_EQ(clip.height, 2u);
  EXPECT_EQ(clip.width, 2u);
  EXPECT_FALSE(clip.cut);
  EXPECT_EQ(clip.cells[2].row, 1u);
  EXPECT_EQ(clip.cells[2].col, 1u);

  // Shown through the number format; tabs and line feeds in texts go in unquoted.
  m.wb.sheets[0].set_style(0, 0, Style{.format = Text("0.00")});
  m.set("C1", "a\tb\nc");
  clip = edit::copy(m.wb, 0, paste_area("A1:C1"), m.calc);
  EXPECT_EQ(clip.text, "1.00\tx\ta\tb\nc");
}

TEST(EditPaste, RepetitionAndExtent) {
  struct Case {
    const char* target;
    const char* result;
    const char* filled;  // texts of A1:D6 afterwards
  };
  const Case cases[] = {
      {"A3:D6", "A3:D6", "1,2,,;,,,;1,2,1,2;1,2,1,2;1,2,1,2;1,2,1,2"},
      {"A3:C5", "A3:B3", "1,2,,;,,,;1,2,,;,,,;,,,;,,,"},
      {"C2", "C2:D2", "1,2,,;,,1,2;,,,;,,,;,,,;,,,"},
  };
  for (const Case& c : cases) {
    Book m;
    m.set("A1", "1");
    m.set("B1", "2");
    m.recalc();
    EXPECT_EQ(paste_as(m, "A1:B1", c.target, PasteMode::All), paste_area(c.result)) << c.target;
    EXPECT_EQ(m.texts("A1:D6"), c.filled) << c.target;
  }
}

TEST(EditPaste, WholeColumnStopsAtUsedArea) {
  Book m;
  m.set("A1", "7");
  m.set("C10", "x");
  m.recalc();
  EXPECT_EQ(paste_as(m, "A1", "B1:B1048576", PasteMode::All), paste_area("B1:B10"));
  EXPECT_EQ(m.texts("B9:B11"), "7;7;");
  EXPECT_EQ(m.wb.sheets[0].cells.size(), 12u);
}

TEST(EditPaste, FormulasMoveLikeCopies) {
  Book m;
  m.set("B1", "=A1+$A$1+A$1");
  m.set("A1", "1");
  m.set("A2", "2");
  m.set("A3", "3");
  m.recalc();
  paste_as(m, "B1", "B3", PasteMode::All);
  EXPECT_EQ(typed_at(m, "B3"), "=A3+$A$1+A$1");
  // Transposed: A1:C1 at E5 runs down.
  m.set("A1", "1");
  m.set("B1", "2");
  m.set("C1", "=A1+B1");
  m.recalc();
  EXPECT_EQ(paste_as(m, "A1:C1", "E5", PasteMode::Transpose), paste_area("E5:E7"));
  EXPECT_EQ(m.texts("E5:E7"), "1;2;3");
  EXPECT_EQ(typed_at(m, "E7"), "=E5+E6");
}

TEST(EditPaste, ModesKeepWhatTheyShould) {
  Book m;
  m.set("A1", "=1+2");
  // A2 is empty in the record.
  m.set("C1", "old");
  m.set("C2", "old");
  const Style bold{.bold = true};
  const Style red{.color = Rgb{255, 0, 0}};
  m.wb.sheets[0].set_style(0, 0, red);
  m.wb.sheets[0].set_style(0, 2, bold);
  m.wb.sheets[0].set_style(1, 2, bold);
  m.recalc();
  const Workbook before = m.wb;

  paste_as(m, "A1:A2", "C1", PasteMode::Values);
  EXPECT_EQ(typed_at(m, "C1"), "3");
  EXPECT_EQ(m.wb.sheets[0].style(0, 2), bold) << "values keep the target's style";
  EXPECT_EQ(typed_at(m, "C2"), "");
  EXPECT_EQ(m.wb.sheets[0].style(1, 2), bold) << "an empty source empties only the input";

  m.wb = before;
  m.recalc();
  paste_as(m, "A1:A2", "C1", PasteMode::All);
  EXPECT_EQ(typed_at(m, "C1"), "=1+2");
  EXPECT_EQ(m.wb.sheets[0].style(0, 2), red);
  EXPECT_EQ(m.wb.sheets[0].cell(1, 2), nullptr) << "an empty source empties the target, style too";

  m.wb = before;
  m.recalc();
  paste_as(m, "A1:A2", "C1", PasteMode::Formats);
  EXPECT_EQ(typed_at(m, "C1"), "old");
  EXPECT_EQ(m.wb.sheets[0].style(0, 2), red);
  EXPECT_EQ(typed_at(m, "C2"), "old");
  EXPECT_EQ(m.wb.sheets[0].style(1, 2), bold) << "no cell in the record: untouched";
}

TEST(EditPaste, CutOnOneSheetMovesReferences) {
  Book m;
  m.set("A1", "5");
  m.set("A2", "=A1");
  m.set("D1", "=A1");
  m.set("D2", "=SUM(A1:A2)");
  m.set("D3", "=SUM(A1:A3)");
  m.define("Top", "Sheet1!$A$1");
  m.recalc();
  // Twice the record's size: a cut is written once.
  EXPECT_EQ(paste_as(m, "A1:A2", "C1:C4", PasteMode::All, true), paste_area("C1:C2"));
  EXPECT_EQ(typed_at(m, "C2"), "=C1");
  EXPECT_EQ(typed_at(m, "D1"), "=C1");
  EXPECT_EQ(typed_at(m, "D2"), "=SUM(C1:C2)");
  EXPECT_EQ(typed_at(m, "D3"), "=SUM(A1:A3)");
  EXPECT_EQ(m.texts("A1:A2"), ";");
  EXPECT_EQ(m.wb.names[0].second.text, "Sheet1!$C$1");
  EXPECT_EQ(m.text("C2"), "5");
}

TEST(EditPaste, CutToAnotherSheet) {
  Book m;
  const std::size_t two = m.add_sheet("Sheet2");
  m.set("A1", "5");
  m.set("A2", "=A1");
  m.set("E1", "=A1");
  m.set("Sheet2!E2", "=Sheet1!A2");
  m.recalc();
  paste_as(m, "A1:A2", "B1", PasteMode::All, true, 0, two);
  EXPECT_EQ(m.texts("A1:A2"), ";");
  EXPECT_EQ(typed_at(m, "Sheet2!B2"), "=B1");
  EXPECT_EQ(typed_at(m, "E1"), "=Sheet2!B1");
  EXPECT_EQ(typed_at(m, "Sheet2!E2"), "=B2");
  EXPECT_EQ(m.text("Sheet2!E2"), "5");
}

TEST(EditPaste, RefusalsLoseNothing) {
  Book m;
  m.set("A1", "1");
  m.set("A2", "2");
  m.recalc();
  const Workbook before = m.wb;

  // A cut whose block would reach past the last row.
  edit::Clip clip = edit::copy(m.wb, 0, paste_area("A1:A2"), m.calc);
  clip.cut = true;
  auto r = edit::paste(m.wb, 0, paste_area("B1048576"), clip, PasteMode::All, m.calc, 0);
  EXPECT_FALSE(r.has_value());
  EXPECT_TRUE(same_paste_cells(m.wb.sheets[0].cells, before.sheets[0].cells));

  // The same block as a copy is cut down silently: nothing is lost at the source.
  clip.cut = false;
  r = edit::paste(m.wb, 0, paste_area("B1048576"), clip, PasteMode::All, m.calc, 0);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, paste_area("B1048576"));

  // A source sheet that was removed since the copy.
  r = edit::paste(m.wb, 0, paste_area("C1"), clip, PasteMode::All, m.calc, 3);
  EXPECT_FALSE(r.has_value());

  // A cut pasted as formats only keeps the source's inputs: it acts as a copy.
  m.wb = before;
  m.wb.sheets[0].set_style(0, 0, Style{.bold = true});
  clip = edit::copy(m.wb, 0, paste_area("A1:A2"), m.calc);
  clip.cut = true;
  r = edit::paste(m.wb, 0, paste_area("C1"), clip, PasteMode::Formats, m.calc, 0);
  ASSERT_TRUE(r.has_value());
  m.recalc();
  EXPECT_EQ(m.texts("A1:A2"), "1;2");
  EXPECT_TRUE(m.wb.sheets[0].style(0, 2).bold);
}

TEST(EditPaste, ClipboardRows) {
  using R = edit::Rows;
  struct Case {
    std::string text;
    R rows;
  };
  const Case cases[] = {
      {"a\tb\r\nc\n\n", R{{"a", "b"}, {"c"}}},
      {"", R{{""}}},
      {"\"x\ty\"\tz", R{{"x\ty", "z"}}},
      {"\"a\"\"b\"", R{{"a\"b"}}},
      {"\"ab\"c\td", R{{"\"ab\"c", "d"}}},
      {"\"open\tend", R{{"\"open", "end"}}},
      {"a\rb\r\n\tc", R{{"a"}, {"b"}, {"", "c"}}},
      {"\"line\nbreak\"\n\"\"", R{{"line\nbreak"}, {""}}},
      {"ä\tö\"x", R{{"ä", "ö\"x"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(edit::clipboard_rows(c.text), c.rows) << c.text;
}

// Fields quoted the usual way (quotes doubled) come back as they were.
TEST(EditPaste, ClipboardTextRoundTrip) {
  const edit::Rows rows{{"plain", "tab\there", "line\nfeed", "cr\r\nlf"},
                        {"quote\"d", "\"", "", "\"\"\t\""},
                        {"ümlaut", "end\n"}};
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) text += "\r\n";
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      if (j) text += '\t';
      text += '"';
      for (char ch : rows[i][j]) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      text += '"';
    }
  }
  EXPECT_EQ(edit::clipboard_rows(text), rows);
  Book m;
  EXPECT_EQ(edit::paste_text(m.wb, 0, 0, 0, text, 2024), paste_area("A1:D3"));
  m.recalc();
  EXPECT_EQ(m.text("B1"), "tab\there");
  EXPECT_EQ(m.text("D3"), "");
}

TEST(EditPaste, PasteRowsEntersAsTyped) {
  Book m;
  m.wb.sheets[0].set_style(0, 1, Style{.bold = true});
  EXPECT_EQ(edit::paste_rows(m.wb, 0, 0, 0, {{"1", "=SUM("}}, 2024), paste_area("A1:B1"));
  m.recalc();
  EXPECT_EQ(m.value("A1"), Value::number(1));
  EXPECT_EQ(m.value("B1"), Value::text("=SUM("));
  EXPECT_TRUE(m.wb.sheets[0].style(0, 1).bold);
  // Dates and percentages bring their formats; an empty field empties the cell.
  m.set("C2", "x");
  edit::paste_rows(m.wb, 0, 1, 0, {{"5%", "3/15/2024", ""}}, 2024);
  m.recalc();
  auto [s, p] = m.locate("A2");
  EXPECT_EQ(tools::shown(m.wb, m.calc, s, p.row, p.col), "5%");
  EXPECT_EQ(tools::shown(m.wb, m.calc, 0, 1, 1), "03/15/2024");
  EXPECT_EQ(m.wb.sheets[0].cell(1, 2), nullptr);
  // A date without a year takes the default year.
  Book de(Lang::De);
  edit::paste_rows(de.wb, 0, 0, 0, {{"15.3."}}, 2031);
  de.recalc();
  EXPECT_EQ(tools::shown(de.wb, de.calc, 0, 0, 0), "15.03.2031");
  // Past the last row and column nothing is written.
  EXPECT_EQ(edit::paste_rows(m.wb, 0, addr::LAST_ROW, addr::LAST_COL, {{"a", "b"}, {"c"}}, 2024),
            (Area{addr::LAST_ROW, addr::LAST_COL, addr::LAST_ROW, addr::LAST_COL}));
}

}  // namespace
}  // namespace cellaro::kern
