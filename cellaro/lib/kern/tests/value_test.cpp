// Cell values: conversions by language, the order of values, General texts and errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <random>
#include <limits>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/value.h"

namespace cellaro::kern {
namespace {

constexpr Lang ALL[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};
const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

Value num(double x) { return Value::number(x); }
Value txt(std::string s) { return Value::text(std::move(s)); }

TEST(Value, TextsAreShared) {
  Value a = txt("hello");
  Value b = a;
  EXPECT_TRUE(a.str().shares(b.str()));
  EXPECT_TRUE(a.as_text().shares(a.str()));
  Value c = std::move(b);
  EXPECT_TRUE(c.str().shares(a.str()));
  EXPECT_TRUE(b.is_empty());  // NOLINT(bugprone-use-after-move): what a move leaves is the point here
  c = num(1);
  EXPECT_EQ(a.str(), "hello");
}

TEST(Value, EmptyTextIsNotEmpty) {
  EXPECT_TRUE(Value().is_empty());
  EXPECT_FALSE(txt("").is_empty());
}

TEST(Value, GeneralWithFifteenDigits) {
  LangScope en(Lang::En);
  const std::pair<double, std::string> cases[] = {
      {-0.0, "0"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {100, "100"},
      {123456789012345, "123456789012345"},
      {-1.5, "-1.5"},
      {1e-10, "0.0000000001"},
      {1e-11, "1E-11"},
      {1.5e-11, "1.5E-11"},
      {1e15, "1E+15"},
      {999999999999999.9, "1000000000000000"},
      {0.0123456789012345678, "0.012345678901235"},
      {2.5e20, "2.5E+20"},
      {-2.5e-300, "-2.5E-300"},
      {1e100, "1E+100"},
  };
  for (const auto& [x, want] : cases) EXPECT_EQ(value::general(x, 15), want) << x;
}

TEST(Value, GeneralDigitsAndLanguages) {
  LangScope en(Lang::En);
  EXPECT_EQ(value::general(1.23456789e10, 10), "1.23456789E+10");
  EXPECT_EQ(value::general(1234.5678, 3), "1.23E+03");  // e = 3 is not below 3 digits
  EXPECT_EQ(value::general(123.5678, 3), "124");
  EXPECT_EQ(value::general(0.5, 0), "0");  // no decimals; the exact tie goes to even
  for (Lang l : ALL) {
    LangScope s(l);
    bool en_lang = l == Lang::En;
    EXPECT_EQ(value::general(1.5, 15), en_lang ? "1.5" : "1,5");
    EXPECT_EQ(value::general(2.5e20, 15), en_lang ? "2.5E+20" : "2,5E+20");
    EXPECT_EQ(value::general(INF, 15), l == Lang::De ? "#ZAHL!" : "#NUM!");
    EXPECT_EQ(value::general(NaN, 15), l == Lang::De ? "#ZAHL!" : "#NUM!");
    EXPECT_EQ(value::general(0, 15), "0");
  }
}

// The General text must be exactly what printing the exact binary value gives, whatever
// shortcut the implementation takes; checked against the standard printer on many values.
std::string reference_general(double x, unsigned digits) {
  if (x == 0) return "0";
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 40);
  std::string sci(buf, r.ptr);
  long e = std::stol(sci.substr(sci.find('e') + 1));
  if (e >= -10 && e <= 14 && e < static_cast<long>(digits)) {
    long p = std::clamp<long>(static_cast<long>(digits) - 1 - e, 0, 15);
    r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, static_cast<int>(p));
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  return "";  // scientific: not compared here
}

TEST(Value, GeneralMatchesExactPrinting) {
  LangScope en(Lang::En);
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mant(1, 10);
  std::uniform_int_distribution<int> ex(-11, 15);
  std::uniform_int_distribution<int> dig(1, 17);
  for (int i = 0; i < 300000; ++i) {
    double x = mant(rng) * std::pow(10.0, ex(rng));
    if (i % 3 == 0) x = std::round(x * 1000) / 1000;  // short decimals, many near ties
    if (i % 5 == 0) x = -x;
    if (i % 7 == 0) x = (static_cast<double>(rng() % 100000) + 0.5) / 1000;  // exact and near ties
    unsigned digits = static_cast<unsigned>(dig(rng));
    std::string want = reference_general(x, digits);
    if (want.empty()) continue;
    ASSERT_EQ(value::general(x, digits), want) << std::setprecision(17) << x << " digits " << digits;
  }
  EXPECT_EQ(value::general(2.5, 1), "2");
  EXPECT_EQ(value::general(0.125, 2), "0.12");
  EXPECT_EQ(value::general(0.375, 2), "0.38");
}

TEST(Value, AsBool) {
  for (Lang l : ALL) {
    LangScope s(l);
    EXPECT_EQ(txt("wahr").as_bool(), true);
    EXPECT_EQ(txt("True").as_bool(), true);
    EXPECT_EQ(txt("falsch").as_bool(), false);
    EXPECT_EQ(txt("yes").as_bool(), tl::unexpected(CellError(CellError::Value)));
    EXPECT_EQ(txt("").as_bool(), tl::unexpected(CellError(CellError::Value)));
    EXPECT_EQ(Value().as_bool(), false);
    EXPECT_EQ(num(NaN).as_bool(), true);
    EXPECT_EQ(num(-0.0).as_bool(), false);
    EXPECT_EQ(Value::error(CellError::Ref).as_bool(), tl::unexpected(CellError(CellError::Ref)));
  }
}

TEST(Value, AsNumber) {
  for (Lang l : ALL) {
    LangScope s(l);
    EXPECT_EQ(Value().as_number(), 0.0);
    EXPECT_EQ(Value::boolean(true).as_number(), 1.0);
    EXPECT_EQ(txt("abc").as_number(), tl::unexpected(CellError(CellError::Value)));
    EXPECT_EQ(Value::error(CellError::NA).as_number(), tl::unexpected(CellError(CellError::NA)));
    EXPECT_EQ(txt(" 12 ").as_number(), 12.0);
  }
  LangScope de(Lang::De);
  EXPECT_EQ(txt("1,5").as_number(), 1.5);
  LangScope en(Lang::En);
  EXPECT_EQ(txt("1.5").as_number(), 1.5);
}

TEST(Value, AsText) {
  for (Lang l : ALL) {
    LangScope s(l);
    bool de = l == Lang::De;
    EXPECT_EQ(Value::boolean(true).as_text(), de ? "WAHR" : "TRUE");
    EXPECT_EQ(Value::boolean(false).as_text(), de ? "FALSCH" : "FALSE");
    EXPECT_EQ(Value::error(CellError::Spill).as_text(), de ? "#\xC3\x9C" "BERLAUF!" : "#SPILL!");
    EXPECT_EQ(Value::error(CellError::NA).as_text(), de ? "#NV" : "#N/A");
    EXPECT_EQ(Value().as_text(), "");
    EXPECT_EQ(num(0.1 + 0.2).as_text(), l == Lang::En ? "0.3" : "0,3");
  }
}

TEST(CellError, Parse) {
  const std::pair<std::string, std::optional<CellError>> cases[] = {
      {"#nv", CellError::NA},
      {"#Wert!", CellError::Value},
      {"#NULL", std::nullopt},
      {"#NULL!", CellError::Null},
      {"#\xC3\xBC" "berlauf!", CellError::Spill},  // lower-case German form
      {"#div/0!", CellError::Div0},
      {" #N/A", std::nullopt},
      {"#N/A ", std::nullopt},
      {"#zirkel!", CellError::Circ},
      {"#kalk!", CellError::Calc},
      {"", std::nullopt},
  };
  for (Lang l : ALL) {
    LangScope s(l);
    for (const auto& [t, want] : cases) {
      auto got = CellError::parse(t);
      ASSERT_EQ(got.has_value(), want.has_value()) << t;
      if (got) {
        EXPECT_EQ(got->kind, want->kind) << t;
      }
    }
  }
}

TEST(CellError, SpellingsLongestFirst) {
  auto sp = CellError::spellings();
  ASSERT_EQ(sp.size(), 20u);
  EXPECT_EQ(sp[0].first, "#\xC3\x9C" "BERLAUF!");
  EXPECT_EQ(sp[0].first.size(), 11u);
  int len3 = 0;
  for (std::size_t i = 0; i < sp.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(sp[i - 1].first.size(), sp[i].first.size());
    }
    if (sp[i].first.size() == 3) {
      ++len3;
      EXPECT_EQ(sp[i].first, "#NV");
    }
    EXPECT_EQ(CellError::parse(sp[i].first)->kind, sp[i].second.kind);
  }
  EXPECT_EQ(len3, 1);
  // Equal lengths keep kind order, English first: #NULL! (en) before #NULL! (de) before #NAME?.
  std::vector<std::pair<std::string_view, int>> six;
  for (auto& p : sp) {
    if (p.first.size() == 6) six.emplace_back(p.first, p.second.kind);
  }
  ASSERT_GE(six.size(), 3u);
  EXPECT_EQ(six[0].second, CellError::Null);
  EXPECT_EQ(six[1].second, CellError::Null);
}

TEST(Value, CompareOrder) {
  using value::compare;
  auto lt = [](const Value& a, const Value& b) { return compare(a, b) < 0 && compare(b, a) > 0; };
  auto eq = [](const Value& a, const Value& b) { return compare(a, b) == 0 && compare(b, a) == 0; };
  for (Lang l : ALL) {
    LangScope s(l);
    EXPECT_TRUE(lt(num(5), txt("a")));
    EXPECT_TRUE(lt(txt("a"), Value::boolean(false)));
    EXPECT_TRUE(lt(Value::boolean(false), Value::boolean(true)));
    EXPECT_TRUE(lt(Value::boolean(true), Value::error(CellError::Div0)));
    EXPECT_TRUE(eq(Value::error(CellError::Div0), Value::error(CellError::NA)));
    EXPECT_TRUE(eq(txt("abc"), txt("ABC")));
    EXPECT_TRUE(eq(txt("stra\xC3\x9F" "e"), txt("STRA\xC3\x9F" "E")));
    EXPECT_TRUE(eq(txt("\xC3\x84pfel"), txt("\xC3\xA4PFEL")));
    EXPECT_TRUE(lt(txt("ab"), txt("abc")));
    EXPECT_TRUE(lt(txt("B"), txt("c")));
    EXPECT_TRUE(eq(Value(), num(0)));
    EXPECT_TRUE(eq(Value(), num(-0.0)));
    EXPECT_TRUE(eq(Value(), txt("")));
    EXPECT_TRUE(eq(Value(), Value::boolean(false)));
    EXPECT_TRUE(eq(Value(), Value()));
    EXPECT_TRUE(lt(num(-1), Value()));
    EXPECT_TRUE(lt(Value(), num(1)));
    EXPECT_TRUE(lt(Value(), txt("a")));
    EXPECT_TRUE(lt(Value(), Value::boolean(true)));
    EXPECT_TRUE(lt(Value(), Value::error(CellError::NA)));
    EXPECT_TRUE(lt(num(0), txt("")));
    EXPECT_TRUE(eq(num(0), num(-0.0)));
    EXPECT_TRUE(lt(num(-INF), num(-1e308)));
    EXPECT_TRUE(lt(num(1e308), num(NaN)));
    EXPECT_TRUE(lt(num(-NaN), num(-INF)));
  }
}

TEST(Value, CaseMappingNeverTurkish) {
  LangScope tr(Lang::Tr);
  EXPECT_TRUE(value::compare(txt("FILE"), txt("file")) == 0);
  EXPECT_TRUE(value::compare(txt("FILE\xC3\x84"), txt("file\xC3\xA4")) == 0);
  EXPECT_EQ(txt("wahr").as_bool(), true);
  EXPECT_EQ(txt("false").as_bool(), false);
  EXPECT_TRUE(CellError::parse("#div/0!"));
}

TEST(Value, IsSmall) { EXPECT_LE(sizeof(Value), 16u); }

TEST(Value, Lists) {
  auto v = value::repeat(txt("x"), 3);
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(v[0].str().shares(v[2].str()));
  auto s = value::slice(std::span<const Value>(v).subspan(1));
  EXPECT_EQ(s.size(), 2u);
  EXPECT_EQ(s[1], txt("x"));
}

}  // namespace
}  // namespace cellaro::kern
