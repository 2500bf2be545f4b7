// The formula printer in every notation and its shared helpers.
#include <gtest/gtest.h>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/lang.h"

using namespace cellaro::kern;

namespace {

constexpr Notation EN{Lang::En, false}, DE{Lang::De, true}, LOCAL{Lang::En, true};

std::string show(std::string_view typed, Notation in, Notation out) {
  auto f = Formula::parse(typed, in);
  EXPECT_TRUE(f) << typed << ": " << (f ? "" : f.error().message);
  return f ? f->display(out) : "";
}

TEST(FormulaPrint, Notations) {
  auto f = Formula::parse("=SUMME(A1;2,5)", DE);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->text, "SUM(A1,2.5)");
  EXPECT_EQ(f->display(DE), "=SUMME(A1;2,5)");
  EXPECT_EQ(f->display(LOCAL), "=SUM(A1;2,5)");
  EXPECT_EQ(f->display(EN), "=SUM(A1,2.5)");
  for (Notation n : {EN, DE, LOCAL}) {
    auto w = Formula::parse("WAHR", n);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->text, "TRUE");
    EXPECT_EQ(w->display(n), n.names == Lang::De ? "=WAHR" : "=TRUE");
    auto e = Formula::parse("#NV", n);
    EXPECT_EQ(e->text, "#N/A");
    EXPECT_EQ(e->display(n), n.names == Lang::De ? "=#NV" : "=#N/A");
  }
}

TEST(FormulaPrint, Cases) {
  struct Case { const char* typed; Notation in, out; const char* want; };
  const Case cases[] = {
      {"A1:B1048576", EN, EN, "=A:B"},
      {"A1:XFD1", EN, EN, "=1:1"},
      {"A1:XFD1048576", EN, EN, "=A:XFD"},
      {"{1,2;3,4}", EN, EN, "={1,2;3,4}"},
      {"{1,2;3,4}", EN, DE, "={1.2;3.4}"},
      {"{1.5,2}", EN, DE, "={1,5.2}"},
      {"\"a\"\"b\"", EN, EN, "=\"a\"\"b\""},
      {"1e15", EN, EN, "=1E+15"},
      {"999999999999999", EN, EN, "=999999999999999"},
      {"1e-9", EN, EN, "=0.000000001"},
      {"1e-10", EN, EN, "=1E-10"},
      {"1.5e-10", EN, EN, "=1.5E-10"},
      {"225e18", EN, EN, "=2.25E+20"},
      {"0", EN, EN, "=0"},
      {"0.1+3", EN, EN, "=0.1+3"},
      {"(1)", EN, EN, "=(1)"},
      {"+A1", EN, EN, "=A1"},
      {"F(,)", EN, EN, "=F(,)"},
      {"F(,)", EN, DE, "=F(;)"},
      {"'My Sheet'!A1", EN, EN, "='My Sheet'!A1"},
      {"'A1'!B2", EN, EN, "='A1'!B2"},
      {"wenn(a1>1;\"x\";#bezug!)", DE, DE, "=WENN(A1>1;\"x\";#BEZUG!)"},
      {"wenn(a1>1;\"x\";#bezug!)", DE, EN, "=IF(A1>1,\"x\",#REF!)"},
      {"Sheet1!$1:3", EN, EN, "=Sheet1!$1:3"},
      {"$A:$C", EN, EN, "=$A:$C"},
      {"1e999", EN, EN, "=1E+309"},
      {"lambda(a,b,a*b)(3,4)", EN, EN, "=LAMBDA(a,b,a*b)(3,4)"},
      {"lambda(a;b;a*b)(3;4)", DE, DE, "=LAMBDA(a;b;a*b)(3;4)"},
      {"LAMBDA(x,LAMBDA(y,x+y))(1)(2)", EN, DE, "=LAMBDA(x;LAMBDA(y;x+y))(1)(2)"},
      {"LAMBDA(x,x)()", EN, EN, "=LAMBDA(x,x)()"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.typed, c.in, c.out), c.want) << c.typed;
}

TEST(FormulaPrint, QuoteSheet) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sheet1", "Sheet1"},   {"Umsatz", "Umsatz"},     {"Tabelle_2", "Tabelle_2"},
      {"Gr\xC3\xB6\xC3\x9F" "e", "Gr\xC3\xB6\xC3\x9F" "e"},
      {"My Sheet", "'My Sheet'"}, {"2024", "'2024'"},   {"A1", "'A1'"},
      {"XFD3", "'XFD3'"},     {"", "''"},               {"O'Brien", "'O''Brien'"},
      {".hidden", "'.hidden'"}, {"a-b", "'a-b'"},
  };
  for (auto [name, want] : cases) EXPECT_EQ(formula::quote_sheet(name), want) << name;
}

TEST(FormulaPrint, NumberText) {
  EXPECT_EQ(formula::number_text(2.5, true), "2,5");
  EXPECT_EQ(formula::number_text(-3, false), "-3");
  EXPECT_EQ(formula::number_text(123456.75, false), "123456.75");
  EXPECT_EQ(formula::number_text(-2.25e20, false), "-2.25E+20");
  EXPECT_EQ(formula::number_text(0.1 + 0.2, false), "0.30000000000000004");
}

TEST(FormulaPrint, SameSheet) {
  EXPECT_TRUE(formula::same_sheet("Blatt1", "BLATT1"));
  EXPECT_FALSE(formula::same_sheet("Blatt \xC3\x84", "BLATT \xC3\xA4"));
  EXPECT_FALSE(formula::same_sheet("Blatt1", "Blatt11"));
}

TEST(FormulaPrint, NotationOfLanguage) {
  const std::pair<Lang, Notation> want[] = {
      {Lang::De, DE}, {Lang::En, EN}, {Lang::Tr, LOCAL}, {Lang::Pl, LOCAL}};
  for (auto [l, n] : want) {
    LangScope s(l);
    EXPECT_EQ(Notation::of_lang(), n);
  }
}

}  // namespace
