// Typed input recognition in the four engine languages.
#include <gtest/gtest.h>

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

using namespace cellaro::kern;

namespace {

constexpr int ALL = -1;
constexpr std::int32_t YEAR = 2024;

double serial(int y, unsigned m, unsigned d) { return numfmt::date_serial(y, m, d); }
double clock(int h, int m, int s = 0) { return (h * 3600.0 + m * 60.0 + s) / 86400.0; }

struct Want {
  enum Kind { Num, Txt, Bool, Empty, Err, Formula } kind;
  double num = 0;
  std::string text;
  std::optional<std::string_view> code;
};
Want num(double x, std::optional<std::string_view> code = std::nullopt) { return {Want::Num, x, "", code}; }
Want txt(std::string s) { return {Want::Txt, 0, std::move(s), std::nullopt}; }
Want boolean(bool b) { return {Want::Bool, b ? 1.0 : 0.0, "", std::nullopt}; }
Want formula(std::string canonical) { return {Want::Formula, 0, std::move(canonical), std::nullopt}; }

struct Case {
  int lang;  // a Lang, or ALL
  const char* typed;
  Want want;
};

void check(Lang l, const Case& c) {
  LangScope s(l);
  auto r = input::parse(c.typed, YEAR);
  std::string where = std::string(c.typed) + " in language " + std::to_string(int(l));
  ASSERT_TRUE(r) << where << ": " << r.error();
  EXPECT_EQ(r->code, c.want.code) << where;
  if (c.want.kind == Want::Formula) {
    auto* f = std::get_if<Formula>(&r->input);
    ASSERT_TRUE(f) << where;
    EXPECT_EQ(f->text, c.want.text) << where;
    return;
  }
  auto* v = std::get_if<Value>(&r->input);
  ASSERT_TRUE(v) << where;
  switch (c.want.kind) {
    case Want::Num:
      ASSERT_TRUE(v->is_number()) << where;
      EXPECT_NEAR(v->num(), c.want.num, 1e-9) << where;
      break;
    case Want::Txt:
      ASSERT_TRUE(v->is_text()) << where;
      EXPECT_EQ(v->str().view(), c.want.text) << where;
      break;
    case Want::Bool:
      ASSERT_TRUE(v->is_bool()) << where;
      EXPECT_EQ(v->flag(), c.want.num != 0) << where;
      break;
    case Want::Empty: EXPECT_TRUE(v->is_empty()) << where; break;
    default: break;
  }
}

TEST(InputParse, Table) {
  const int De = static_cast<int>(Lang::De), En = static_cast<int>(Lang::En), Tr = static_cast<int>(Lang::Tr),
            Pl = static_cast<int>(Lang::Pl);
  const std::string_view DMY = "DD.MM.YYYY";
  const Case cases[] = {
      {De, "1,5", num(1.5)},
      {De, "1.234", num(1234, "#,##0")},
      {De, "1.234,50", num(1234.5, "#,##0.00")},
      {De, "1.5", num(serial(YEAR, 5, 1), DMY)},
      {De, "12.34", txt("12.34")},
      {De, "12,5%", num(0.125, "0.00%")},
      {De, "-1.234,5 \xE2\x82\xAC", num(-1234.5, "#,##0.00 \xE2\x82\xAC")},
      {De, "EUR 1.000", num(1000, "#,##0.00 \xE2\x82\xAC")},
      {De, "5 \xE2\x82\xAC", num(5, "#,##0 \xE2\x82\xAC")},
      {De, "1,5E3", num(1500, "0.00E+00")},
      {En, "1.5", num(1.5)},
      {En, "1,234.5", num(1234.5, "#,##0.00")},
      {En, "1,5", txt("1,5")},
      {En, "15.3.2020", txt("15.3.2020")},
      {En, "3/15/2020", num(serial(2020, 3, 15), "MM/DD/YYYY")},
      {En, "3/15/2020 2:30 PM", num(serial(2020, 3, 15) + clock(14, 30), "MM/DD/YYYY hh:mm")},
      {De, "15/3/2020", num(serial(2020, 3, 15), DMY)},
      {Pl, "1 234,5", num(1234.5, "#,##0.00")},
      {Tr, "%50", num(0.5, "0%")},
      {Tr, "50%", num(0.5, "0%")},
      {ALL, "1E", txt("1E")},
      {ALL, "E5", txt("E5")},
      {De, "2020-03-15", num(serial(2020, 3, 15), DMY)},
      {En, "2020-03-15", num(serial(2020, 3, 15), "MM/DD/YYYY")},
      {Tr, "2020-03-15", num(serial(2020, 3, 15), DMY)},
      {Pl, "2020-03-15", num(serial(2020, 3, 15), DMY)},
      {De, "15-03-2020", txt("15-03-2020")},
      {De, "29.2.2021", txt("29.2.2021")},
      {De, "31.4.2020", txt("31.4.2020")},
      {De, "29.2.1900", txt("29.2.1900")},
      {De, "29.2.2024", num(serial(2024, 2, 29), DMY)},
      {De, "1.2.29", num(serial(2029, 2, 1), DMY)},
      {De, "1.2.30", num(serial(1930, 2, 1), DMY)},
      {De, "15.3.", num(serial(YEAR, 3, 15), DMY)},
      {De, "15.3.2020 14:30:15", num(serial(2020, 3, 15) + clock(14, 30, 15), "DD.MM.YYYY hh:mm")},
      {De, "15.3.2020 25:00", txt("15.3.2020 25:00")},
      {ALL, "7:5", num(clock(7, 5), "hh:mm")},
      {ALL, "07:05:09", num(clock(7, 5, 9), "hh:mm:ss")},
      {ALL, "24:00", txt("24:00")},
      {ALL, "007:05", txt("007:05")},
      {ALL, "12:30am", num(clock(0, 30), "hh:mm")},
      {ALL, "1:00PM", num(clock(13, 0), "hh:mm")},
      {ALL, "13:00PM", txt("13:00PM")},
      {ALL, "1:2:3:4", txt("1:2:3:4")},
      {ALL, "wahr", boolean(true)},
      {ALL, "True", boolean(true)},
      {ALL, "FALSCH", boolean(false)},
      {ALL, "DO\xC4\x9ERU", txt("DO\xC4\x9ERU")},
      {ALL, "prawda", txt("prawda")},
      {ALL, "'123", txt("123")},
      {ALL, "'", txt("")},
      {ALL, "   ", {Want::Empty, 0, "", std::nullopt}},
      {ALL, "  abc  ", txt("  abc  ")},
      {ALL, "+A1", formula("A1")},
      {ALL, "+5", num(5)},
      {ALL, "=", txt("=")},
      {ALL, "+", txt("+")},
      {De, "=summe(A1;2,5)", formula("SUM(A1,2.5)")},
      {En, "=sum(A1,2.5)", formula("SUM(A1,2.5)")},
      {Tr, "=SUM(A1;2,5)", formula("SUM(A1,2.5)")},
      {Pl, "=SUMME(A1;2,5)", formula("SUM(A1,2.5)")},
  };
  for (const auto& c : cases) {
    if (c.lang == ALL) {
      for (Lang l : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) check(l, c);
    } else {
      check(static_cast<Lang>(c.lang), c);
    }
  }
}

TEST(InputParse, ErrorsAndFailures) {
  for (Lang l : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
    LangScope s(l);
    for (auto typed : {"#NV", "#n/a", " #N/A "}) {
      auto r = input::parse(typed, YEAR);
      ASSERT_TRUE(r);
      auto* v = std::get_if<Value>(&r->input);
      ASSERT_TRUE(v && v->is_error()) << typed;
      EXPECT_EQ(v->err().kind, CellError::NA);
    }
    auto r = input::parse("#nope", YEAR);
    ASSERT_TRUE(r);
    EXPECT_TRUE(std::get<Value>(r->input).is_text());
  }
  LangScope de(Lang::De);
  auto bad = input::parse("=SUMME(1;2", YEAR);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message, "Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt nach SUM.");
}

}  // namespace
