// Parse, print, parse is a fixed point in every notation: for the documented examples
// and for random formulas from a generator.
#include <random>

#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_names.h"

using namespace cellaro::kern;

namespace {

constexpr Notation NOTATIONS[] = {{Lang::En, false}, {Lang::De, true}, {Lang::En, true}, {Lang::De, false}};

// Printing the parsed text again in the same notation gives the same text and tree.
void fixed_point(std::string_view text, Notation n) {
  auto a = formula::parse(text, n);
  if (!a) return;  // only valid formulas have to come back
  std::string t1 = a->str(n);
  auto b = formula::parse(t1, n);
  ASSERT_TRUE(b) << "'" << text << "' printed as '" << t1 << "' does not parse: " << b.error().message;
  std::string t2 = b->str(n);
  EXPECT_EQ(t1, t2) << text;
  EXPECT_EQ(*b, *formula::parse(t2, n)) << text;
  // The canonical text reads back to the same tree whatever notation typed it.
  auto c = formula::parse(a->str(Notation::english()), false);
  ASSERT_TRUE(c) << t1;
  EXPECT_EQ(c->str(n), t1) << text;
}

TEST(FormulaRoundTrip, Examples) {
  const char* examples[] = {
      "SUMME(A1;2,5)", "SUM(A1,2.5)", "WAHR", "#NV", "A1:B1048576", "A1:XFD1", "A1:XFD1048576",
      "{1,2;3,4}", "{1.5,2}", "\"a\"\"b\"", "1e15", "999999999999999", "1e-9", "1e-10",
      "'My Sheet'!A1", "'A1'!B2", "+A1", "--1", "-+1", "(1)", "SUM (1)", "F(,)", "F(1,)", "F( )",
      "true", "TRUE()", "a1:b2", "B2:A1", "A:C", "$A:C", "1:3", "$1:$3", "$1:3", "3:1",
      "Sheet1!A1:B2", "Sheet1!1:3", "'My Sheet'!1:3", "'My Sheet'!A:A", "Sales", "XFE1",
      "A1048577", "{A1+1}", "-2^2", "1-2-3", "A1&B1=C1", "1+2%", "5%%", "2^-1",
      "A1+$B$2+C$3+$D4", "SUM(A:B)", "Sheet2!A1", "Tab!A1+A1", "SUM(A1:A10)", "SUM(5:6)",
      "SUM(A1:B2,C3)+Sheet2!D4", "'It''s'!A1", "#DIV/0!", "{1\\2}", "_xlfn.NOSUCH(1)",
      "1e999", "kgr\xC3\xB6\xC3\x9Fte(A1:A3;1)", "IF(A1<>\"\",1,0)", "\"x;y,z\"&A1",
  };
  for (const char* e : examples)
    for (Notation n : NOTATIONS) fixed_point(e, n);
}

// Inside an array the row separator of the local notation is also its argument separator:
// a call written inside an array keeps its arguments in every notation.
TEST(FormulaRoundTrip, CallsInsideAnArrayKeepTheirArguments) {
  const char* texts[] = {
      "{F(1,2),3;G(4,,5),H()}",
      "{SUM(1,{2;3}),(4)}",
      // Found by fuzzing (a Greek capital phi in the names).
      "{u;ukDu;DuyyqN(d\xCE\xA6" "ueuyyq()-DDDuymDDDuNd\xCE\xA6" "euyyq,)*yyz\xCE\xA6" "euNd\xCE\xA6" "euyeu;D}",
  };
  for (const char* text : texts) {
    auto a = formula::parse(text, Notation::english());
    ASSERT_TRUE(a) << text << ": " << a.error().message;
    for (Notation n : NOTATIONS) {
      const std::string printed = a->str(n);
      auto b = formula::parse(printed, n);
      ASSERT_TRUE(b) << "'" << printed << "' does not parse: " << b.error().message;
      EXPECT_EQ(*b, *a) << printed;
    }
  }
}

// Random trees printed in English, then checked in every notation.
class Gen {
 public:
  explicit Gen(unsigned seed) : rng_(seed) {}

  std::string expr(int depth) {
    int k = pick(depth > 0 ? 12 : 6);
    switch (k) {
      case 0: return number();
      case 1: return "\"" + word() + "\"\"" + "\"";
      case 2: return pick(2) ? "TRUE" : "FALSCH";
      case 3: return ERRORS[pick(std::size(ERRORS))];
      case 4: return ref();
      case 5: return range();
      case 6: return "-" + expr(depth - 1);
      case 7: return expr(depth - 1) + "%";
      case 8: return "(" + expr(depth - 1) + ")";
      case 9: return expr(depth - 1) + OPS[pick(std::size(OPS))] + expr(depth - 1);
      case 10: {
        std::string s = func() + "(";
        int n = pick(4);
        for (int i = 0; i < n; ++i) {
          if (i) s += ",";
          if (pick(5)) s += expr(depth - 1);
        }
        return s + ")";
      }
      default: {
        int rows = 1 + pick(2), cols = 1 + pick(3);
        std::string s = "{";
        for (int r = 0; r < rows; ++r) {
          if (r) s += ";";
          for (int c = 0; c < cols; ++c) {
            if (c) s += ",";
            s += pick(2) ? number() : expr(depth - 1);
          }
        }
        return s + "}";
      }
    }
  }

 private:
  static constexpr const char* ERRORS[] = {"#N/A", "#REF!", "#WERT!", "#DIV/0!", "#NAME?", "#ZAHL!"};
  static constexpr const char* OPS[] = {"+", "-", "*", "/", "^", "&", "=", "<>", "<", "<=", ">", ">="};
  static constexpr const char* SHEETS[] = {"Sheet1", "'My Sheet'", "'O''Brien'", "Umsatz", "'2024'",
                                           "Blatt_2", "'A1'", ("Gr\xC3\xB6\xC3\x9F" "e")};

  int pick(std::size_t n) { return static_cast<int>(rng_() % n); }
  std::string number() {
    switch (pick(4)) {
      case 0: return std::to_string(pick(1000));
      case 1: return std::to_string(pick(1000)) + "." + std::to_string(pick(1000));
      case 2: return std::to_string(1 + pick(9)) + "E" + std::to_string(pick(40) - 20);
      default: return "0." + std::string(static_cast<std::size_t>(pick(12)), '0') + "7";
    }
  }
  std::string word() { return std::string(1, static_cast<char>('a' + pick(26))) + ",;."; }
  std::string sheet() { return pick(3) ? "" : std::string(SHEETS[pick(std::size(SHEETS))]) + "!"; }
  std::string cell() {
    std::string s;
    if (pick(2)) s += "$";
    s += addr::col_name(static_cast<std::uint32_t>(pick(3) ? pick(30) : pick(addr::COLS)));
    if (pick(2)) s += "$";
    return s + std::to_string(1 + (pick(3) ? pick(100) : pick(addr::ROWS)));
  }
  std::string ref() { return sheet() + cell(); }
  std::string range() {
    switch (pick(3)) {
      case 0: return sheet() + cell() + ":" + cell();
      case 1: return sheet() + (pick(2) ? "$" : "") + addr::col_name(static_cast<std::uint32_t>(pick(50))) +
                     ":" + addr::col_name(static_cast<std::uint32_t>(pick(50)));
      default: {
        // A "$" before the second number only is no row range (it reads as a name).
        bool first = pick(2) != 0, second = first && pick(2) != 0;
        return sheet() + (first ? "$" : "") + std::to_string(1 + pick(99)) + ":" +
               (second ? "$" : "") + std::to_string(1 + pick(99));
      }
    }
  }
  std::string func() {
    auto names = functions::core_names();
    switch (pick(4)) {
      case 0: return "SUMME";
      case 1: return "_xlfn.CONCAT";
      case 2: return "MyFunc";
      default: return std::string(names[static_cast<std::size_t>(pick(names.size()))].name);
    }
  }

  std::mt19937 rng_;
};

TEST(FormulaRoundTrip, RandomFormulas) {
  Gen g(20240601);
  int parsed = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string s = g.expr(4);
    auto e = formula::parse(s, false);
    ASSERT_TRUE(e) << "[" << s << "]: " << (e ? std::string() : e.error().message);
    ++parsed;
    for (Notation n : NOTATIONS) fixed_point(e->str(n), n);
  }
  EXPECT_EQ(parsed, 3000);
}

}  // namespace
