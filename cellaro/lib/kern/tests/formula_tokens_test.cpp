// The formula tokenizer: separators by notation, literals, names and its failures.
#include <cmath>

#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"

using namespace cellaro::kern;
using namespace cellaro::kern::formula;

namespace {

Tok num(double x) { return {Tok::Number{x}}; }
Tok name(std::string s) { return {Tok::Name{std::move(s)}}; }
Tok op(std::string_view s) { return {Tok::Op{s}}; }
const Tok SEP{Tok::Sep{}}, ROWSEP{Tok::RowSep{}}, LB{Tok::LBrace{}}, RB{Tok::RBrace{}},
    BANG{Tok::Bang{}};

std::vector<Tok> toks(std::string_view s, bool local = false) {
  auto r = tokens(s, local);
  EXPECT_TRUE(r) << s << ": " << (r ? "" : r.error().message);
  return r ? *r : std::vector<Tok>{};
}

std::string fails(std::string_view s, bool local = false) {
  LangScope en(Lang::En);
  auto r = tokens(s, local);
  EXPECT_FALSE(r) << s;
  return r ? "" : r.error().message;
}

TEST(FormulaTokens, Blanks) {
  EXPECT_TRUE(toks("").empty());
  EXPECT_TRUE(toks(" \t\r\n ").empty());
  EXPECT_EQ(toks("1\t+\n2"), (std::vector<Tok>{num(1), op("+"), num(2)}));
  EXPECT_EQ(fails("1\xC2\xA0+2"), "Unexpected character \xE2\x80\x9C\xC2\xA0\xE2\x80\x9D");
}

TEST(FormulaTokens, QuotedTexts) {
  EXPECT_EQ(toks("\"a\"\"b\""), (std::vector<Tok>{{Tok::Text{"a\"b"}}}));
  EXPECT_EQ(toks("\"\""), (std::vector<Tok>{{Tok::Text{""}}}));
  EXPECT_EQ(toks("'It''s'!A1"), (std::vector<Tok>{{Tok::QuotedSheet{"It's"}}, BANG, name("A1")}));
  EXPECT_EQ(toks("''!A1").front(), (Tok{Tok::QuotedSheet{""}}));
  EXPECT_EQ(fails("\"abc"), "A text is not closed (\").");
  EXPECT_EQ(fails("'abc!A1"), "A sheet name is not closed (').");
}

TEST(FormulaTokens, ErrorLiterals) {
  for (auto s : {"#n/a", "#NV", "#nv", "#N/A"})
    EXPECT_EQ(toks(s), (std::vector<Tok>{{Tok::Error{CellError::NA}}})) << s;
  EXPECT_EQ(toks("#DIV/0!x"), (std::vector<Tok>{{Tok::Error{CellError::Div0}}, name("x")}));
  EXPECT_EQ(toks("#bezug!"), (std::vector<Tok>{{Tok::Error{CellError::Ref}}}));
  EXPECT_EQ(toks("#\xC3\xBC" "berlauf!"), (std::vector<Tok>{{Tok::Error{CellError::Spill}}}));
  EXPECT_EQ(fails("#"), "Unknown error value after #.");
  EXPECT_EQ(fails("#FOO"), "Unknown error value after #.");
}

TEST(FormulaTokens, NumbersBySeparator) {
  EXPECT_EQ(toks("1,5", true), (std::vector<Tok>{num(1.5)}));
  EXPECT_EQ(toks("1,5", false), (std::vector<Tok>{num(1), SEP, num(5)}));
  EXPECT_EQ(toks("{1.2;3.4}", true),
            (std::vector<Tok>{LB, num(1), SEP, num(2), ROWSEP, num(3), SEP, num(4), RB}));
  EXPECT_EQ(toks("{1.2;3.4}", false), (std::vector<Tok>{LB, num(1.2), ROWSEP, num(3.4), RB}));
  for (bool local : {false, true})
    EXPECT_EQ(toks("{1\\2}", local), (std::vector<Tok>{LB, num(1), SEP, num(2), RB}));
  EXPECT_EQ(fails("1.5", true), "Unexpected character \xE2\x80\x9C.\xE2\x80\x9D");
  EXPECT_EQ(fails("a;b", false), "Unexpected character \xE2\x80\x9C;\xE2\x80\x9D");
}

TEST(FormulaTokens, NumberShapes) {
  struct Case { const char* text; std::vector<Tok> want; };
  const Case cases[] = {
      {"2E3", {num(2000)}},
      {"2E", {num(2), name("E")}},
      {"2E+", {num(2), name("E"), op("+")}},
      {"1e-3", {num(0.001)}},
      {"1.", {num(1)}},
      {".5", {num(0.5)}},
      {"1.e5", {num(1e5)}},
      {"1e999", {num(HUGE_VAL)}},
      {"1e-999", {num(0)}},
  };
  for (const auto& c : cases) EXPECT_EQ(toks(c.text), c.want) << c.text;
}

TEST(FormulaTokens, OperatorsAndNames) {
  EXPECT_EQ(toks("=<"), (std::vector<Tok>{op("="), op("<")}));
  EXPECT_EQ(toks("< >"), (std::vector<Tok>{op("<"), op(">")}));
  EXPECT_EQ(toks("<>=<=>=><"), (std::vector<Tok>{op("<>"), op("="), op("<="), op(">="), op(">"), op("<")}));
  EXPECT_EQ(toks("\\x"), (std::vector<Tok>{name("\\x")}));
  EXPECT_EQ(toks("$A$1+Sheet1.A1&Sales_2024*Gr\xC3\xB6\xC3\x9F" "e"),
            (std::vector<Tok>{name("$A$1"), op("+"), name("Sheet1.A1"), op("&"), name("Sales_2024"),
                              op("*"), name("Gr\xC3\xB6\xC3\x9F" "e")}));
  for (auto c : {"@", "?", "[", "]", "~", "`", "|"}) EXPECT_FALSE(tokens(c, false)) << c;
}

TEST(FormulaTokens, MessagesInEveryLanguage) {
  const std::pair<Lang, const char*> want[] = {
      {Lang::De, "Unerwartetes Zeichen \xE2\x80\x9E?\xE2\x80\x9C"},
      {Lang::En, "Unexpected character \xE2\x80\x9C?\xE2\x80\x9D"},
      {Lang::Tr, "Beklenmeyen karakter \xE2\x80\x9C?\xE2\x80\x9D"},
      {Lang::Pl, "Nieoczekiwany znak \xE2\x80\x9E?\xE2\x80\x9D"},
  };
  for (auto [l, text] : want) {
    LangScope s(l);
    EXPECT_EQ(tokens("1?", false).error().message, text);
  }
}

}  // namespace
