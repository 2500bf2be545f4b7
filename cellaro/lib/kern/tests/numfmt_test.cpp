// Number-format codes: sections, tokens, comma rules, the minute rule, kinds, decimals,
// the cache and the conversion between stored and local notation.
#include <gtest/gtest.h>

#include <thread>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

namespace cellaro::kern::numfmt {
namespace {

using K = Tok::Kind;
constexpr Lang ALL_LANGS[] = {Lang::De, Lang::En, Lang::Tr, Lang::Pl};

Tok lit(std::string s) { return Tok::literal(std::move(s)); }
Tok dig(char c) { return Tok::digit(c); }
Tok part(DatePart p, std::uint32_t n, char letter = 0) { return Tok::date(p, n, letter); }

TEST(NumfmtCode, Sections) {
  auto f = Format::parse(R"(0;-0;"zero")");
  ASSERT_EQ(f.sections.size(), 3u);
  EXPECT_EQ(f.sections[2].toks, std::vector<Tok>{lit("zero")});

  EXPECT_EQ(Format::parse(R"(0" ; "0)").sections.size(), 1u);
  auto esc = Format::parse(R"(0\;0)");
  ASSERT_EQ(esc.sections.size(), 1u);
  EXPECT_EQ(esc.sections[0].toks, (std::vector<Tok>{dig('0'), lit(";"), dig('0')}));
  EXPECT_EQ(Format::parse(R"(0\\;0)").sections.size(), 2u);  // an escaped backslash
  EXPECT_EQ(Format::parse("").sections.size(), 1u);
  EXPECT_EQ(Format::parse(";;;").sections.size(), 4u);
  EXPECT_EQ(Format::parse("0;0;0;0;0;0").sections.size(), 6u);
  EXPECT_EQ(Format::parse("\"abc").sections.size(), 1u);  // an unclosed quote runs to the end
}

TEST(NumfmtCode, Commas) {
  struct Case {
    std::string code;
    bool grouping;
    std::uint32_t scale;
  };
  const Case cases[] = {
      {"#,##0", true, 0}, {"#,##0,,", true, 2}, {"0.0,", false, 0}, {"0,", false, 1},
      {"0,,,", false, 3}, {"#,##0.00", true, 0}, {"0,0,", true, 1},
  };
  for (const auto& c : cases) {
    auto s = Section::parse(c.code);
    EXPECT_EQ(s.grouping, c.grouping) << c.code;
    EXPECT_EQ(s.scale, c.scale) << c.code;
    EXPECT_TRUE(std::none_of(s.toks.begin(), s.toks.end(), [](const Tok& t) { return t.kind == K::Comma; })) << c.code;
  }
  EXPECT_EQ(Section::parse(",0").toks, (std::vector<Tok>{lit(","), dig('0')}));
  EXPECT_EQ(Section::parse("0.0,").toks, (std::vector<Tok>{dig('0'), Tok::simple(K::Point), dig('0')}));
}

TEST(NumfmtCode, DateTokensAndMinuteRule) {
  EXPECT_EQ(Section::parse("[h]:mm:ss").toks,
            (std::vector<Tok>{part(DatePart::Elapsed, 0, 'h'), lit(":"), part(DatePart::Minute, 2), lit(":"),
                              part(DatePart::Second, 2)}));
  EXPECT_EQ(Section::parse("mm:ss.0").toks,
            (std::vector<Tok>{part(DatePart::Minute, 2), lit(":"), part(DatePart::Second, 2), part(DatePart::Fraction, 1)}));
  EXPECT_EQ(Section::parse("m/d/yy").toks,
            (std::vector<Tok>{part(DatePart::Month, 1), lit("/"), part(DatePart::Day, 1), lit("/"), part(DatePart::Year, 2)}));
  EXPECT_EQ(Section::parse("DD.MM.YYYY").toks,
            (std::vector<Tok>{part(DatePart::Day, 2), lit("."), part(DatePart::Month, 2), lit("."), part(DatePart::Year, 4)}));
  EXPECT_EQ(Section::parse("h mm").toks[2], part(DatePart::Minute, 2));
  EXPECT_EQ(Section::parse("hh:MMM").toks[2], part(DatePart::Month, 3));
  EXPECT_EQ(Section::parse("yyy").toks, std::vector<Tok>{part(DatePart::Year, 4)});
  EXPECT_EQ(Section::parse("y").toks, std::vector<Tok>{part(DatePart::Year, 2)});
  EXPECT_EQ(Section::parse("mmmmmm").toks, std::vector<Tok>{part(DatePart::Month, 5)});
  EXPECT_EQ(Section::parse("ddddd").toks, std::vector<Tok>{part(DatePart::Day, 4)});
  EXPECT_EQ(Section::parse("hhh").toks, std::vector<Tok>{part(DatePart::Hour, 2)});
  EXPECT_EQ(Section::parse("h:mm AM/PM").toks.back(), part(DatePart::AmPm, 0));
  const Section short_form = Section::parse("h:mm a/P");
  EXPECT_TRUE(short_form.date);
  EXPECT_EQ(short_form.toks.size(), 5u);
  EXPECT_EQ(short_form.toks.back().part, DatePart::AmPm);
  EXPECT_EQ(short_form.toks.back().lit, "aP");
  EXPECT_NE(short_form.toks.back(), part(DatePart::AmPm, 0));
  EXPECT_EQ(Section::parse("[ss].00").toks,
            (std::vector<Tok>{part(DatePart::Elapsed, 0, 's'), part(DatePart::Fraction, 2)}));
  EXPECT_TRUE(Section::parse("DD.MM.YYYY").date);
  EXPECT_EQ(Section::parse("DD.MM.YYYY").decimals, 0u);
}

TEST(NumfmtCode, Brackets) {
  const Rgb red{0xD1, 0x24, 0x2F};
  EXPECT_EQ(Section::parse("[Rot]0").colour, red);
  EXPECT_EQ(Section::parse("[RED]0").colour, red);
  EXPECT_EQ(Section::parse("[GR\xC3\x9CN]0").colour, (Rgb{0x1E, 0x7B, 0x3A}));
  EXPECT_EQ(Section::parse("[Wei\xC3\x9F]0").colour, (Rgb{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Section::parse("[Blue][Magenta]0").colour, (Rgb{0xB0, 0x1F, 0x9E}));
  auto purple = Section::parse("[Purple]0");
  EXPECT_EQ(purple.colour, std::nullopt);
  EXPECT_EQ(purple.toks, std::vector<Tok>{dig('0')});

  auto c = Section::parse("[>=1,5]0").condition;
  ASSERT_TRUE(c);
  EXPECT_EQ(c->op, ">=");
  EXPECT_EQ(c->value, 1.5);
  c = Section::parse("[<>]0").condition;
  ASSERT_TRUE(c);
  EXPECT_EQ(c->op, "<>");
  EXPECT_EQ(c->value, 0);
  c = Section::parse("[<abc]0").condition;
  ASSERT_TRUE(c);
  EXPECT_EQ(c->value, 0);
  EXPECT_EQ(Section::parse("[<1][>= 2 ]0").condition->value, 2);

  EXPECT_EQ(Section::parse("[$\xE2\x82\xAC-407]0").toks, (std::vector<Tok>{lit("\xE2\x82\xAC"), dig('0')}));
  EXPECT_EQ(Section::parse("[$-409]0").toks, std::vector<Tok>{dig('0')});
  EXPECT_EQ(Section::parse("[DBNum1]0").toks, std::vector<Tok>{dig('0')});
  EXPECT_EQ(Section::parse("0[Red").colour, red);  // unclosed bracket runs to the end
}

TEST(NumfmtCode, Literals) {
  EXPECT_EQ(Section::parse(R"(0\ "kg"_)*-)").toks, (std::vector<Tok>{dig('0'), lit(" kg ")}));
  EXPECT_EQ(Section::parse("0 \xE2\x82\xAC").toks, (std::vector<Tok>{dig('0'), lit(" \xE2\x82\xAC")}));
  EXPECT_EQ(Section::parse("\\\xC3\xA4" "0").toks, (std::vector<Tok>{lit("\xC3\xA4"), dig('0')}));
  EXPECT_EQ(Section::parse("0\\").toks, std::vector<Tok>{dig('0')});
  EXPECT_EQ(Section::parse("xE").toks, std::vector<Tok>{lit("xE")});
  EXPECT_EQ(Section::parse("Gen").toks, std::vector<Tok>{lit("Gen")});
  EXPECT_EQ(Section::parse("GENERAL").toks, std::vector<Tok>{Tok::simple(K::General)});
  EXPECT_EQ(Section::parse("0.00E+00").toks,
            (std::vector<Tok>{dig('0'), Tok::simple(K::Point), dig('0'), dig('0'), Tok::exp(true), dig('0'), dig('0')}));
}

TEST(NumfmtCode, Kind) {
  const std::pair<std::optional<std::string_view>, Kind> cases[] = {
      {std::nullopt, Kind::General}, {"general", Kind::General},   {"0.00", Kind::Number},
      {"#,##0 \xE2\x82\xAC", Kind::Currency}, {"$0", Kind::Currency}, {"0%", Kind::Percent},
      {"DD.MM.YYYY", Kind::Date},    {"hh:mm", Kind::Time},         {"DD.MM.YYYY hh:mm", Kind::DateTime},
      {"0.00E+00", Kind::Scientific}, {"@", Kind::Text},            {"0@", Kind::Number},
      {"AM/PM", Kind::Date},         {"[h]", Kind::Time},           {"General ", Kind::Number},
  };
  for (const auto& [code, want] : cases) EXPECT_EQ(kind(code), want) << code.value_or("(none)");
}

TEST(NumfmtCode, Decimals) {
  EXPECT_EQ(decimals("#,##0.00"), 2u);
  EXPECT_EQ(decimals("0"), 0u);
  EXPECT_EQ(decimals("DD.MM.YYYY"), 0u);
  EXPECT_EQ(decimals("0.000E+00"), 3u);
  EXPECT_EQ(decimals("0E+00.00"), 0u);
  EXPECT_EQ(decimals(std::nullopt), 0u);
  EXPECT_EQ(decimals("0.0#?;0.0"), 3u);
  EXPECT_EQ(decimals("0." + std::string(70000, '0')), 65535u);
}

TEST(NumfmtCode, LocalNotation) {
  {
    LangScope de(Lang::De);
    EXPECT_EQ(to_local("DD.MM.YYYY"), "TT.MM.JJJJ");
    EXPECT_EQ(to_local("#,##0.00"), "#.##0,00");
    EXPECT_EQ(from_local("TT.MM.JJJJ hh:mm"), "dd.MM.yyyy hh:mm");
    EXPECT_EQ(from_local("#.##0,00 \"T.J\""), "#,##0.00 \"T.J\"");
    EXPECT_EQ(to_local("DD.YYYY"), "TT,JJJJ");
    EXPECT_EQ(to_local("[>=1.5]0.0"), "[>=1.5]0,0");
  }
  {
    LangScope pl(Lang::Pl);
    EXPECT_EQ(to_local("DD.MM.YYYY"), "DD.MM.YYYY");
    EXPECT_EQ(to_local("#,##0.00"), "#.##0,00");
    EXPECT_EQ(from_local("#.##0,00"), "#,##0.00");
  }
  {
    LangScope tr(Lang::Tr);
    EXPECT_EQ(to_local("#,##0.00 \"a,b\""), "#.##0,00 \"a,b\"");
  }
  {
    LangScope en(Lang::En);
    EXPECT_EQ(to_local("DD.MM.YYYY"), "DD.MM.YYYY");
    EXPECT_EQ(from_local("#,##0.00"), "#,##0.00");
  }
  EXPECT_EQ(convert_letters("[Rot]dd \"dd\" yy", Direction::ToGerman, false), "[Rot]TT \"dd\" JJ");
  EXPECT_EQ(convert_letters("TT\\T jj", Direction::ToEnglish, true), "dd\\d yy");
  EXPECT_EQ(convert("TT.MM.JJJJ", Direction::ToEnglish), "dd.MM.yyyy");
  EXPECT_EQ(convert("#.##0,00", Direction::ToEnglish), "#,##0.00");
  EXPECT_EQ(separators("DD.MM.YYYY"), "DD.MM.YYYY");
}

TEST(NumfmtCode, ShortDate) {
  for (Lang l : ALL_LANGS) {
    LangScope s(l);
    EXPECT_EQ(short_date(), l == Lang::En ? "MM/DD/YYYY" : "DD.MM.YYYY");
  }
}

TEST(NumfmtCode, CacheSharesAndSurvivesClearing) {
  auto a = with_format("0.00");
  auto b = with_format("0.00");
  EXPECT_EQ(a.get(), b.get());
  for (int i = 0; i < 5000; ++i) with_format("0." + std::to_string(i));
  auto c = with_format("0.00");
  EXPECT_EQ(a->sections[0].decimals, 2u);  // the old handle is still alive
  EXPECT_EQ(c->sections[0].decimals, 2u);
  const Format* other = nullptr;
  std::thread t([&] { other = with_format("0.00").get(); });
  t.join();
  EXPECT_NE(other, c.get());  // each thread parses into its own cache
}

TEST(NumfmtCode, HugeCodesDoNotBlowUp) {
  std::string zeros(200000, '0');
  EXPECT_EQ(Format::parse(zeros).sections[0].toks.size(), 200000u);
  std::string commas = "0" + std::string(100000, ',');
  EXPECT_EQ(Section::parse(commas).scale, 100000u);
  std::string points = "ss" + std::string(100000, '.');
  EXPECT_TRUE(Section::parse(points).date);
}

}  // namespace
}  // namespace cellaro::kern::numfmt
