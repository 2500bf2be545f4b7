// Reading and writing delimited text: decoding, delimiter choice, quoting, typed entry
// of fields, the bounds of a sheet, and the shown values written back.
#include "cellaro/kern/csv.h"

#include <gtest/gtest.h>

#include <cmath>

#include "capped.h"
#include "seeded.h"

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"

namespace cellaro::kern {
namespace {

using Rows = csv::Rows;

std::string input_text(const Workbook& wb, std::uint32_t r, std::uint32_t c) {
  const Input& in = wb.sheets[0].input(r, c);
  if (const auto* f = std::get_if<Formula>(&in)) return "=" + f->text.str();
  return std::get<Value>(in).as_text().str();
}

TEST(CsvDecode, Utf8WithAndWithoutBom) {
  EXPECT_EQ(csv::decode("\xEF\xBB\xBF" "a;b"), "a;b");
  EXPECT_EQ(csv::decode("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
  EXPECT_EQ(csv::decode(""), "");
  EXPECT_EQ(csv::decode("\xEF\xBB\xBF"), "");
  // Only the UTF-8 mark is dropped; a second one stays text.
  EXPECT_EQ(csv::decode("\xEF\xBB\xBF\xEF\xBB\xBF" "x"), "\xEF\xBB\xBF" "x");
}

TEST(CsvDecode, OneBadByteSwitchesTheWholeFileToWindows1252) {
  // 0x80 euro, 0x81 a hole, 0xE9 é, and a UTF-8 pair elsewhere read as two characters.
  std::string in = "\x80\x81\xE9 \xC3\xA9";
  EXPECT_EQ(csv::decode(in), "\xE2\x82\xAC\xEF\xBF\xBD\xC3\xA9 \xC3\x83\xC2\xA9");
  for (unsigned char hole : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
    EXPECT_EQ(csv::decode(std::string(1, static_cast<char>(hole))), "\xEF\xBF\xBD") << int(hole);
  EXPECT_EQ(csv::decode("\x9F"), "\xC5\xB8");  // Ÿ
  EXPECT_EQ(csv::decode("\x96"), "\xE2\x80\x93");  // en dash
  EXPECT_EQ(csv::decode("\xA0\xFF"), "\xC2\xA0\xC3\xBF");
  // Overlong forms and surrogates are not UTF-8.
  EXPECT_EQ(csv::decode("\xC0\xAF"), "\xC3\x80\xC2\xAF");
  EXPECT_EQ(csv::decode("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xE2\x82\xAC");
}

TEST(CsvDelimiter, FirstLineDecides) {
  struct Case { const char* text; char want; };
  const Case cases[] = {
      {"a;b;c\n1,2", ';'},         // two semicolons, no comma
      {"a,b;c", ','},              // tie: the comma wins
      {"a\tb\tc,d,e", ','},        // two tabs and two commas
      {"a\tb\tc;d", '\t'},         // tab beats a single semicolon
      {"one column\n1;2;3", ','},  // no candidate on the first line
      {"\"x;y;z\",b", ';'},        // quotes are not looked at
      {"a,b\r\n;;;;", ','},
      {"", ','},
  };
  for (const auto& c : cases) EXPECT_EQ(csv::delimiter(c.text), c.want) << c.text;
}

TEST(CsvFields, QuotingAndLineEnds) {
  struct Case { const char* text; Rows want; };
  const Case cases[] = {
      {"a,\"b,\nc\"\"d\",e\n", {{"a", "b,\nc\"d", "e"}}},
      {"\"ab\"cd,x", {{"abcd", "x"}}},
      {"a\"b\"c,x", {{"a\"b\"c", "x"}}},
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a,b\rc,d\r", {{"a", "bc", "d"}}},  // CR alone is no line end
      {"a\n\nb\n", {{"a"}, {""}, {"b"}}},
      {"a,\n", {{"a", ""}}},
      {"\"open,\nrest", {{"open,\nrest"}}},  // never closed: runs to the end
      {"\"\"", {}},                          // one empty field at the end adds no row
      {"", {}},
      {"\n", {{""}}},
      {"\xEF\xBB\xBF" "a", {{"\xEF\xBB\xBF" "a"}}},  // fields() sees text, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(csv::fields(c.text), c.want) << c.text;
}

TEST(CsvRead, EqualShortTextsShareTheirBytes) {
  LangScope en(Lang::En);
  Workbook wb = csv::read("apple,'007,x\napple,'007,y\napple,'007,x\n", "Data", 2024);
  const Sheet& sh = wb.sheets[0];
  auto text = [&](std::uint32_t r, std::uint32_t c) { return std::get<Value>(sh.input(r, c)).str(); };
  EXPECT_EQ(text(1, 1), "007");
  for (std::uint32_t c = 0; c < 2; ++c)
    for (std::uint32_t r = 1; r < 3; ++r) EXPECT_TRUE(text(r, c).shares(text(0, c))) << r << "," << c;
  EXPECT_TRUE(text(2, 2).shares(text(0, 2)));
  EXPECT_FALSE(text(1, 2).shares(text(0, 2)));
}

TEST(CsvRead, FieldsAreTypedInput) {
  LangScope de(Lang::De);
  Workbook wb = csv::read("Name;Betrag;Anteil;Datum;Formel;Kaputt\nx;1,5;12%;03.04.2021;=1+2;=1+\n"
                          ";;;;;\n\nwahr;#NV;'007",
                          "Daten", 2024);
  ASSERT_EQ(wb.sheets.size(), 1u);
  const Sheet& sh = wb.sheets[0];
  EXPECT_EQ(sh.name, "Daten");
  EXPECT_EQ(std::get<Value>(sh.input(1, 1)), Value::number(1.5));
  EXPECT_EQ(std::get<Value>(sh.input(1, 2)), Value::number(0.12));
  EXPECT_TRUE(sh.style(1, 2).format.has_value());
  EXPECT_TRUE(std::get<Value>(sh.input(1, 3)).is_number());
  EXPECT_TRUE(sh.style(1, 3).format.has_value());
  EXPECT_EQ(input_text(wb, 1, 4), "=1+2");
  EXPECT_EQ(std::get<Value>(sh.input(1, 5)), Value::text("=1+"));  // refused: stays text
  EXPECT_EQ(sh.cell(2, 0), nullptr);                                // empty fields: no cells
  EXPECT_EQ(std::get<Value>(sh.input(4, 0)), Value::boolean(true));  // rows keep positions
  EXPECT_EQ(std::get<Value>(sh.input(4, 1)), Value::error(CellError::NA));
  EXPECT_EQ(std::get<Value>(sh.input(4, 2)), Value::text("007"));
  EXPECT_EQ(sh.cells.size(), 15u);
}

// Every field is entered as input::parse recognises it, in every language: hand-picked
// near misses of numbers, dates, times, booleans and formulas, and generated fields of the
// characters that make them.
TEST(CsvRead, EachFieldIsWhatTypingItGives) {
  std::vector<std::string> fields = {
      "1.5", "-0", "007", "1,5", "1.234", "1,234", "-1,5", "1.", ".5", "-", "--1", "1.5.", "12.5.2024",
      "3/4/2021", "2021-03-04", "Artikel 12 \xE2\x80\x93 Lager 5", "Artikel", "true", "TRUE", "Wahr",
      "falsch", "fal\xC5\xBF" "e", "wahr ", "x 1:30", "6:00 PM", "a PM", "EUR5", "5EUR", "5 EUR", "e5",
      "1e5", "1E+5", "Ecke 1", "Rue 5", "URE", "-x", "'x", "#NV", "#N/A", "=A1", "+x", "+1", " 1", "1 ",
      "x ", " x", "1%", "%1", "\xE2\x82\xAC" "5", "1\xC2\xA0" "234", "1 234", "12345678901234567890123456789012345678901",
      "1234567890123456789012345678901234567890", "0.1000000000000000055511151231257827",
      "\xC4\xB1", "Stra\xC3\x9F" "e", "x:y", "a-b", "a.b", "a/b", "ab12", "12ab", "E", "e", "R", "U"};
  const char* const alphabet[] = {"0", "1", "9", ".", ",", "-", "+", "E", "e", "U", "R", "a", "T", "r",
                                  "u", "W", "h", "F", "l", "s", "c", " ", ":", "/", "%", "'", "#", "=",
                                  "\xE2\x82\xAC", "\xC2\xA0", "\xC4\xB1", "\xC5\xBF", "A", "M", "P", "x",
                                  "\xC3\x84", "5", "2"};
  testing::Gen gen{20261228};
  for (int i = 0; i < 20000; ++i) {
    std::string f;
    for (std::uint32_t n = 1 + gen.next(9); n > 0; --n) f += alphabet[gen.next(std::size(alphabet))];
    fields.push_back(f);
  }
  std::string text = "h\n";
  for (const std::string& f : fields) {
    text += '"';
    for (char c : f) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += "\"\n";
  }
  for (Lang l : {Lang::En, Lang::De, Lang::Tr, Lang::Pl}) {
    LangScope scope(l);
    Workbook wb = csv::read(text, "S", 2024);
    const Sheet& sh = wb.sheets[0];
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const std::string& f = fields[i];
      const std::uint32_t row = static_cast<std::uint32_t>(i + 1);
      auto typed = input::parse(f, 2024);
      Input want = typed ? typed->input : Input(Value::text(f));
      std::optional<std::string_view> code = typed ? typed->code : std::nullopt;
      const Cell* got = sh.cell(row, 0);
      const Value* v = std::get_if<Value>(&want);
      if (v && v->is_empty() && !code) {
        EXPECT_EQ(got, nullptr) << "\"" << f << "\" in " << static_cast<int>(l);
        continue;
      }
      ASSERT_NE(got, nullptr) << "\"" << f << "\" in " << static_cast<int>(l);
      if (v) {
        const Value* g = std::get_if<Value>(&got->input);
        ASSERT_NE(g, nullptr) << "\"" << f << "\" in " << static_cast<int>(l);
        EXPECT_EQ(*g, *v) << "\"" << f << "\" in " << static_cast<int>(l);
        if (v->is_number() && g->is_number()) {
          EXPECT_EQ(std::signbit(g->num()), std::signbit(v->num())) << "\"" << f << "\"";
        }
      } else {
        EXPECT_TRUE(std::holds_alternative<Formula>(got->input)) << "\"" << f << "\" in " << static_cast<int>(l);
      }
      const std::optional<Text>& fmt = got->style->format;
      EXPECT_EQ(fmt ? std::optional<std::string>(fmt->str()) : std::nullopt,
                code ? std::optional<std::string>(std::string(*code)) : std::nullopt)
          << "\"" << f << "\" in " << static_cast<int>(l);
    }
  }
}

TEST(CsvRead, EmptyTextGivesOneEmptySheetWithTheNameUnchanged) {
  Workbook wb = csv::read("", "a:b [x]", 2024);
  ASSERT_EQ(wb.sheets.size(), 1u);
  EXPECT_EQ(wb.sheets[0].name, "a:b [x]");
  EXPECT_TRUE(wb.sheets[0].cells.empty());
}

TEST(CsvRead, FieldsBeyondTheSheetAreLeftOutAndCounted) {
  LangScope en(Lang::En);
  // A row of 16,386 fields: columns XFE and XFF do not exist.
  std::string wide = "a";
  for (int i = 1; i < 16386; ++i) wide += ",x";
  csv::Dropped dropped;
  Workbook wb = csv::read(wide, "S", 2024, &dropped);
  EXPECT_EQ(wb.sheets[0].cells.size(), 16384u);
  EXPECT_EQ(dropped.fields, 2u);
  EXPECT_EQ(dropped.rows, 0u);

  // 1,048,578 rows: the last two are past the sheet's last row.
  std::string tall;
  tall.reserve(3u << 20);
  for (std::uint32_t i = 0; i < addr::ROWS + 2; ++i) tall += i % 100000 == 0 ? "1\n" : "\n";
  tall += "z";
  Workbook t = csv::read(tall, "S", 2024, &dropped);
  EXPECT_EQ(dropped.rows, 1u);  // only the row holding "z" had content
  EXPECT_EQ(dropped.fields, 1u);
  EXPECT_EQ(t.sheets[0].cells.last_key()->row, 1'000'000u);

  std::string notice;
  auto loaded = csv::load(wide, "S", 2024, &notice);
  ASSERT_TRUE(loaded);
  EXPECT_NE(notice.find("16384"), std::string::npos) << notice;
  ASSERT_TRUE(csv::load("a,b", "S", 2024, &notice));
  EXPECT_TRUE(notice.empty());
}

TEST(CsvLoad, BinaryFilesAreRefused) {
  LangScope de(Lang::De);
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  auto r = csv::load(png, "S", 2024);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message, "Die Datei ist keine Textdatei und lässt sich nicht als CSV lesen.");
  // UTF-16 text holds NUL bytes too.
  EXPECT_FALSE(csv::load(std::string("\xFF\xFE" "a\0;\0", 6), "S", 2024));
  EXPECT_TRUE(csv::load("\x80;\x81", "S", 2024));
}

// ---- Writing ------------------------------------------------------------------------------

struct Written {
  Workbook wb = Workbook::new_();
  Calc calc;
  void set(std::string_view a1, std::string_view typed) {
    auto p = addr::parse_ref(a1);
    auto t = input::parse(typed, 2024);
    ASSERT_TRUE(p && t) << a1;
    Cell c{t->input, PLAIN};
    if (t->code) c.style.change([&](Style& st) { st.format = Text(*t->code); });
    wb.sheets[0].put(p->row, p->col, c);
  }
  std::string out() {
    calc = eval::recalc(wb, Calc{}, Clock{45000, 1});
    return csv::write(wb, calc, 0);
  }
};

TEST(CsvWrite, UsedAreaFromColumnAWithBomAndCrLf) {
  LangScope en(Lang::En);
  Written w;
  w.set("B2", "x");
  w.set("C3", "y");
  EXPECT_EQ(w.out(), "\xEF\xBB\xBF,x\r\n,,y\r\n");
}

TEST(CsvWrite, QuotesWhatNeedsQuotingInTheLanguagesDelimiter) {
  for (Lang l : {Lang::En, Lang::De}) {
    LangScope scope(l);
    Written w;
    w.set("A1", "a,b");
    w.set("B1", "c;d");
    w.set("C1", "say \"hi\"");
    w.wb.sheets[0].put(0, 3, Cell{Value::text(" "), PLAIN});
    w.set("A2", "two\nlines");
    w.set("B2", "cr\rhere");
    std::string want = l == Lang::En
        ? "\xEF\xBB\xBF\"a,b\",c;d,\"say \"\"hi\"\"\", \r\n\"two\nlines\",\"cr\rhere\"\r\n"
        : "\xEF\xBB\xBF" "a,b;\"c;d\";\"say \"\"hi\"\"\"; \r\n\"two\nlines\";\"cr\rhere\"\r\n";
    EXPECT_EQ(w.out(), want) << int(l);
  }
}

TEST(CsvWrite, ShownValuesOfFormulasNumbersAndSpills) {
  LangScope de(Lang::De);
  Written w;
  w.set("A1", "=1/3");
  w.set("B1", "12%");
  w.set("C1", "=1/0");
  w.set("D1", "wahr");
  w.set("A2", "=SEQUENZ(3)");
  // A spill reaching below the stored cells is written whole.
  EXPECT_EQ(w.out(), "\xEF\xBB\xBF" "0,3333333333;12%;#DIV/0!;WAHR\r\n1\r\n2\r\n3\r\n");
}

TEST(CsvWrite, NothingForAnEmptySheetOrAMissingOne) {
  Written w;
  EXPECT_EQ(w.out(), "");
  w.set("A1", "1");
  w.calc = Calc{};
  EXPECT_EQ(csv::write(w.wb, w.calc, 1), "");
}

// Two cells at opposite corners of the sheet once built the whole 17-gigabyte rectangle:
// rows are written as they come, each ending with its last field.
TEST(CsvWrite, FarApartCellsCostTheirRowsNotTheRectangle) {
  LangScope en(Lang::En);
  int rc = testing::capped(std::uint64_t{512} << 20, [] {
    Written w;
    w.set("A1", "a");
    w.set("XFD1048576", "b");
    std::string out = w.out();
    std::string want = "\xEF\xBB\xBF" "a";
    for (int i = 0; i < 1048575; ++i) want += "\r\n";
    want += std::string(16383, ',') + "b\r\n";
    return out == want ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
}

TEST(CsvWrite, TextLargerThanTheCapFailsBeforeItIsBuilt) {
  LangScope en(Lang::En);
  Written w;
  w.set("A1", "a");
  w.set("XFD1", "b");
  w.set("A1000", "c");
  w.calc = eval::recalc(w.wb, Calc{}, Clock{45000, 1});
  auto whole = csv::write(w.wb, w.calc, 0, csv::MAX_WRITE);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 3 + 1 + 16383 + 1 + 999 * 2 + 1 + 2);
  auto capped = csv::write(w.wb, w.calc, 0, 10000);
  ASSERT_FALSE(capped);
  EXPECT_EQ(capped.error().kind, plattform::ErrorKind::TooLarge);
  // The cap holds for the line ends of empty rows too.
  EXPECT_FALSE(csv::write(w.wb, w.calc, 0, whole->size() - 1));
  EXPECT_TRUE(csv::write(w.wb, w.calc, 0, whole->size()));
}

// A 990 MB single-line file once peaked at 5.7 GB: copies of the text and the recogniser's
// upper-cased forms of a huge field. Reading now costs the file and one copy per cell.
TEST(CsvLoad, AHugeLineCostsAFewTimesItsSize) {
  LangScope en(Lang::En);
  constexpr std::size_t size = std::size_t{48} << 20;
  int rc = testing::capped(std::uint64_t{8} * size, [] {
    std::string bytes = "\xEF\xBB\xBF" "a," + std::string(size, 'x') + ",'=quoted,\"q\"\"q\",=1+";
    for (int i = 0; i < 100000; ++i) bytes += "1+";
    bytes += "1\n";
    const std::uint64_t before = testing::rss_now();
    auto wb = csv::load(bytes, "S", 2024);
    const std::uint64_t grown = testing::rss_peak() > before ? testing::rss_peak() - before : 0;
    if (!wb) return 2;
    const Sheet& sh = wb->sheets[0];
    auto text = [&](std::uint32_t col) {
      const auto* v = std::get_if<Value>(&sh.input(0, col));
      return v && v->is_text() ? v->str().str() : std::string("?");
    };
    if (text(0) != "a" || text(1).size() != size || text(2) != "=quoted" || text(3) != "q\"q")
      return 3;
    if (text(4).size() != 200004) return 4;  // longer than any formula: text
    std::printf("grew by %.1f times the file\n", double(grown) / double(bytes.size()));
    return grown <= 3 * bytes.size() ? 0 : 5;
  });
  EXPECT_EQ(rc, 0);
}

TEST(CsvRoundTrip, WrittenTextsReadBackUnchanged) {
  LangScope en(Lang::En);
  Written w;
  const char* texts[] = {"plain", "with,comma", "with \"quotes\"", "multi\nline", "tab\there",
                         "Grüße €", "'lead"};
  for (std::size_t i = 0; i < std::size(texts); ++i)
    w.wb.sheets[0].put(static_cast<std::uint32_t>(i), 1, Cell{Value::text(texts[i]), PLAIN});
  Workbook back = csv::read(csv::decode(w.out()), "S", 2024);
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    std::string want = texts[i];
    if (want == "'lead") want = "lead";  // a leading apostrophe reads as the text marker
    EXPECT_EQ(std::get<Value>(back.sheets[0].input(static_cast<std::uint32_t>(i), 1)),
              Value::text(want)) << texts[i];
  }
}

}  // namespace
}  // namespace cellaro::kern
