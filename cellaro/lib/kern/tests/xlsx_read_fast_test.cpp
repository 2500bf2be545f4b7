// The short ways through reading a large sheet and writing it as CSV, each against the
// general way it stands in for: cell references as files write them, formula texts parsed
// once for the cells repeating them, and the CSV written in one ordered pass.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "cellaro/kern/csv.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/xlsx/exchange.h"
#include "cellaro/kern/xlsx/read.h"
#include "plattform/files.h"
#include "xlsx/book.h"

namespace cellaro::kern::xlsx {
namespace {

using testing::XlsxBook;

const Cell* at(const Workbook& wb, std::string_view a1) {
  auto r = addr::parse_ref(a1);
  return r ? wb.sheets[0].cell(r->row, r->col) : nullptr;
}

const Formula* formula_at(const Workbook& wb, std::string_view a1) {
  const Cell* c = at(wb, a1);
  return c ? std::get_if<Formula>(&c->input) : nullptr;
}

TEST(XlsxReadFast, CellReferencesLandWhereTheGeneralParserPutsThem) {
  // Written references, and where the cell lands when the reference is no cell: after the
  // one before it in row 5.
  const std::string refs[] = {"A1", "B7", "Z99", "AA10", "XFD1048576", "XFE1", "A1048577",
                              "A0", "A01", "b2", "$C$3", "C$3", "ABCD1", "A", "7", "",
                              "A1B", "AB12345678", "A 1"};
  for (const std::string& r : refs) {
    XlsxBook b;
    b.sheets = {"<sheetData><row r=\"5\"><c r=\"" + r + "\"><v>1</v></c></row></sheetData>"};
    Workbook wb = b.read();
    Pos want{4, 0};
    if (auto p = addr::parse_ref(r)) want = {p->row, p->col};
    const Cell* c = wb.sheets[0].cell(want.row, want.col);
    ASSERT_NE(c, nullptr) << r;
    EXPECT_EQ(std::get<Value>(c->input), Value::number(1)) << r;
    EXPECT_EQ(wb.sheets[0].cells.size(), 1u) << r;
  }
}

TEST(XlsxReadFast, NumbersReadAsTheGeneralConversionReadsThem) {
  // Short decimals as files write them, at the edges of the short way (15 digits, signs,
  // zeros, a point at either end), and forms only the general conversion takes.
  const std::string written[] = {"0", "-0", "7", "7.75", "-115.5", "0.1", "0.30000000000000004", "00012.500",
                                 "123456789012345", "1234567890123456", "12345678901234.5", "0.000000000000001",
                                 "0.0000000000000001", "999999999999999", "-999999999999.999", "9007199254740993",
                                 "1.", ".5", "1e5", "-2.5E-3", "1.7976931348623157e308", "2.2250738585072014e-308",
                                 "4.9e-324", "3.14159265358979", "2.675", "1.005", "+3.5", "+0.25"};
  std::string row;
  for (std::size_t i = 0; i < std::size(written); ++i)
    row += fmt::format("<c r=\"{}1\"><v>{}</v></c>", addr::col_name(static_cast<std::uint32_t>(i)), written[i]);
  XlsxBook b;
  b.sheets = {"<sheetData><row r=\"1\">" + row + "</row></sheetData>"};
  Workbook wb = b.read();
  for (std::size_t i = 0; i < std::size(written); ++i) {
    std::string_view w = written[i];
    if (w[0] == '+') w.remove_prefix(1);
    double want = 0;
    ASSERT_EQ(std::from_chars(w.data(), w.data() + w.size(), want).ec, std::errc()) << w;
    const Cell* c = wb.sheets[0].cell(0, static_cast<std::uint32_t>(i));
    ASSERT_NE(c, nullptr) << w;
    const Value& got = std::get<Value>(c->input);
    ASSERT_TRUE(got.is_number()) << w;
    const double v = *got.as_number();
    EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(want)) << w;
  }
}

TEST(XlsxReadFast, RepeatedFormulaTextsGiveTheFormulaOfTheirText) {
  // More distinct texts than are remembered, each twice in a row and again much later,
  // with and without "=", with parameter names that need their prefix removed, and texts
  // that do not parse (each of them is lost, however often it comes).
  std::vector<std::string> texts;
  for (int i = 0; i < 600; ++i) texts.push_back(fmt::format("SUM(A{0}:B{0})*{1}", i + 1, i % 7));
  texts.push_back("_xlfn.LAMBDA(_xlpm.x,_xlpm.x+1)(A1)");
  texts.push_back("=A1+1");
  texts.push_back("A1+1");
  texts.push_back("SUM(");
  std::string data = "<sheetData>";
  std::vector<std::pair<std::string, std::string>> cells;  // (A1, text)
  std::uint32_t row = 0;
  for (int round = 0; round < 2; ++round)
    for (const std::string& t : texts) {
      ++row;
      data += fmt::format("<row r=\"{}\">", row);
      for (const char* col : {"C", "D"}) {
        std::string a1 = fmt::format("{}{}", col, row);
        data += fmt::format("<c r=\"{}\"><f>{}</f><v>0</v></c>", a1, t);
        cells.emplace_back(a1, t);
      }
      data += "</row>";
    }
  data += "</sheetData>";
  XlsxBook b;
  b.sheets = {data};
  auto wb = xlsx::read(b.bytes());
  ASSERT_TRUE(wb) << wb.error();
  EXPECT_NE(std::find(wb->unkept.begin(), wb->unkept.end(), Unkept::Formulas), wb->unkept.end());
  for (const auto& [a1, t] : cells) {
    auto want = Formula::parse(t, Notation::english());
    const Cell* c = at(*wb, a1);
    if (!want) {
      // A formula that cannot be read keeps its stored value.
      ASSERT_NE(c, nullptr) << a1;
      EXPECT_EQ(std::get<Value>(c->input), Value::number(0)) << a1;
      continue;
    }
    const Formula* f = formula_at(*wb, a1);
    ASSERT_NE(f, nullptr) << a1;
    EXPECT_EQ(f->text, from_excel(*want).text) << a1;
  }
  // Neighbours with one text share its parse.
  EXPECT_EQ(formula_at(*wb, "C1")->expr, formula_at(*wb, "D1")->expr);
  EXPECT_NE(formula_at(*wb, "C1")->expr, formula_at(*wb, "C2")->expr);
}

TEST(XlsxReadFast, SharedAndArrayFormulasStillReadTheirOwnWay) {
  XlsxBook b;
  b.sheets = {
      "<sheetData>"
      "<row r=\"1\"><c r=\"A1\"><f t=\"shared\" ref=\"A1:A3\" si=\"0\">B1*2</f><v>0</v></c>"
      "<c r=\"B1\"><f>B1*2</f><v>0</v></c></row>"
      "<row r=\"2\"><c r=\"A2\"><f t=\"shared\" si=\"0\"/><v>0</v></c>"
      "<c r=\"B2\"><f>B1*2</f><v>0</v></c></row>"
      "<row r=\"3\"><c r=\"A3\"><f t=\"array\" ref=\"A3:B3\">B1*2</f><v>0</v></c></row>"
      "</sheetData>"};
  Workbook wb = b.read();
  EXPECT_EQ(formula_at(wb, "A1")->text, "B1*2");
  EXPECT_EQ(formula_at(wb, "A2")->text, "B2*2");
  EXPECT_EQ(formula_at(wb, "B1")->text, "B1*2");
  EXPECT_EQ(formula_at(wb, "B2")->text, "B1*2");
  EXPECT_EQ(formula_at(wb, "A3")->text, "B1*2");
  EXPECT_EQ(at(wb, "B3"), nullptr);
}

// What the CSV of a sheet holds, position by position the general way.
std::string csv_by_position(const Workbook& wb, const Calc& calc, std::size_t sheet) {
  if (sheet >= wb.sheets.size()) return {};
  const Sheet& sh = wb.sheets[sheet];
  std::optional<Area> used = sh.used();
  if (!used) return {};
  calc.spills.for_each([&](const CellKey& key, const Pos&) {
    if (key.sheet != sheet) return;
    used->r0 = std::min(used->r0, key.row);
    used->r1 = std::max(used->r1, key.row);
    used->c1 = std::max(used->c1, key.col);
  });
  const char delim = lang() == Lang::En ? ',' : ';';
  auto field = [&](std::string& out, std::string_view f) {
    bool quote = f.find_first_of(std::string{'"', '\n', '\r', delim}) != std::string_view::npos;
    if (!quote) {
      out += f;
      return;
    }
    out += '"';
    for (char c : f) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  };
  std::string out = "\xEF\xBB\xBF";
  for (std::uint32_t r = used->r0; r <= used->r1; ++r) {
    std::string row;
    std::size_t shown = 0;  // the row ends with its last field that shows something
    for (std::uint32_t c = 0; c <= used->c1; ++c) {
      if (c > 0) row += delim;
      Value v = calc.value(wb, sheet, r, c);
      std::optional<std::string_view> code;
      if (const Cell* cell = sh.cell(r, c); cell && cell->style->format) code = cell->style->format->view();
      std::size_t at = row.size();
      if (!v.is_empty() || code) field(row, numfmt::show(v, code).text);
      if (row.size() > at) shown = row.size();
    }
    out.append(row, 0, shown);
    out += "\r\n";
  }
  return out;
}

TEST(XlsxReadFast, CsvOfEveryCorpusSheetEqualsThePositionByPositionOne) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(TARVOLO_SOURCE_DIR) / "tests" / "corpus" / "xlsx";
  ASSERT_TRUE(fs::exists(dir)) << "no corpus at " << dir;
  std::size_t sheets = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file() || e.path().extension() != ".xlsx" || e.file_size() > (256u << 10)) continue;
    auto bytes = plattform::read_file(e.path());
    if (!bytes) continue;
    auto wb = xlsx::read(*bytes);
    if (!wb) continue;
    Calc calc = eval::recalc(*wb, Calc{}, Clock{45000, 1});
    for (Lang l : {Lang::En, Lang::De}) {
      LangScope scope(l);
      for (std::size_t s = 0; s < wb->sheets.size(); ++s) {
        // Sheets too wide to write position by position are left out.
        auto used = wb->sheets[s].used();
        if (used && (std::uint64_t{used->r1} - used->r0 + 1) * (used->c1 + 1) > 100'000) continue;
        EXPECT_EQ(csv::write(*wb, calc, s), csv_by_position(*wb, calc, s))
            << e.path().filename() << " sheet " << s;
        ++sheets;
      }
    }
  }
  EXPECT_GT(sheets, 100u);
}

TEST(XlsxReadFast, CsvWithSpillsComputedValuesAndFormatsInOnePass) {
  LangScope en(Lang::En);
  Workbook wb = Workbook::new_();
  Sheet& sh = wb.sheets[0];
  auto put = [&](std::string_view a1, std::string_view typed, const char* code = nullptr) {
    auto p = addr::parse_ref(a1);
    auto f = Formula::parse(typed, Notation::english());
    Cell c{typed.starts_with("=") && f ? Input(*f) : Input(Value::text(std::string(typed))), PLAIN};
    if (code) c.style.change([&](Style& st) { st.format = Text(code); });
    sh.put(p->row, p->col, c);
  };
  put("C2", "=SEQUENCE(3,2)");  // spills into D2:D4 and C3:C4
  put("D3", "x");               // blocks the spill
  put("A5", "=1/3", "0.00");
  put("B5", "", "0.00");        // empty with a code
  put("F1", "last column");
  put("A9", "=SEQUENCE(2)");    // spills below the stored cells
  Calc calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
  EXPECT_EQ(csv::write(wb, calc, 0), csv_by_position(wb, calc, 0));
  // A calculation holding values of another sheet only.
  Calc other;
  other.values.set({1, 0, 0}, Value::number(5));
  EXPECT_EQ(csv::write(wb, other, 0), csv_by_position(wb, other, 0));
}

TEST(XlsxReadFast, CsvNumbersShowAsTheGeneralFormatShowsThem) {
  std::vector<double> xs = {0.0, -0.0, 1, -1, 7.75, 0.1, 0.2 + 0.1, 1.0 / 3, 2.0 / 3, 100, 1200,
                            9999999999.0, 999999999.0, 1234567890.5, 123456789.25, 0.00001,
                            0.000012345, 0.0000012345, 1e-10, 1e-11, 12345.678901, 1e15, 1e16,
                            123456789012.0, 0.099999999999999992, 0.9999999999, 0.99999999995,
                            9.9999999995, 4503599627370497.0, 5e-324, 1.7976931348623157e308,
                            -2.5e-7, 3.14159265358979};
  // And a spread of magnitudes with few and many digits.
  for (int e = -12; e <= 16; ++e)
    for (double m : {1.0, 1.5, 2.75, 9.875, 1.2345678901, 7.000000001, 9.99999999999})
      xs.push_back(m * std::pow(10.0, e)), xs.push_back(-m * std::pow(10.0, e));
  Workbook wb = Workbook::new_();
  for (std::uint32_t i = 0; i < xs.size(); ++i)
    wb.sheets[0].put(i / 5, i % 5, Cell{Value::number(xs[i]), PLAIN});
  Calc calc;
  for (Lang l : {Lang::En, Lang::De}) {
    LangScope scope(l);
    EXPECT_EQ(csv::write(wb, calc, 0), csv_by_position(wb, calc, 0)) << int(l);
  }
}

}  // namespace
}  // namespace cellaro::kern::xlsx
