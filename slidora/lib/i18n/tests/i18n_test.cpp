#include "slidora/i18n/i18n.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using plattform::Lang;

// Sets the interface language for one test and puts German back after it.
struct WithLang {
  explicit WithLang(Lang l) { slidora::i18n::set_lang(l); }
  ~WithLang() { slidora::i18n::set_lang(Lang::De); }
};

TEST(Lookup, ContextAndPlainKeys) {
  struct Case {
    Lang lang;
    std::string_view key, want;
  };
  const Case cases[] = {
      {Lang::De, "Distance", "Abstand"},
      {Lang::En, "Distance", "Distance"},
      {Lang::En, "Spacing", "Spacing"},
      {Lang::De, "Spacing", "Abstand"},
      {Lang::Tr, "Distance", "Uzaklık"},
      {Lang::Pl, "Spacing", "Odstępy"},
      {Lang::En, "Paste", "Paste"},
      {Lang::De, "Paste", "Einfügen"},
      // One English wording, two German ones: the context tells them apart, and English
      // shows the wording without it.
      {Lang::De, "Paste#menu", "Einsetzen"},
      {Lang::En, "Paste#menu", "Paste"},
      {Lang::Pl, "Insert#tab", "Wstawianie"},
      {Lang::Pl, "Insert", "Wstaw"},
      {Lang::De, "Insert#tab", "Einfügen"},
      {Lang::Tr, "B", "K"},
      {Lang::Tr, "Home", "Giriş"},
      {Lang::De, "Advance Slide", "Starten"},
      {Lang::Pl, "Start#animation", "Rozpocznij"},
      {Lang::De, "Start#animation", "Start"},
      {Lang::En, " (edited)", " (edited)"},
      {Lang::Tr, " (edited)", " (düzenlendi)"},
      {Lang::De, " (edited)", " (bearbeitet)"},
      {Lang::De, "English (United Kingdom)", "Deutsch (Deutschland)"},
      {Lang::De, "{} x {} Table", "Tabelle {} x {}"},
      {Lang::Tr, "{}%", "%{}"},
      {Lang::Pl, "{} rows, {} columns", "Wiersze: {}, kolumny: {}"},
      {Lang::De, "Rehearsal  {}  ·  {}", "Probelauf  {}  ·  {}"},
      {Lang::De, "Alt+", "Alt+"},
      // A trailing blank belongs to the key: the translation keeps it, and without it there
      // is no such key.
      {Lang::De, "Spacing: ", "Abstand: "},
      {Lang::De, "Spacing:", "Spacing:"},
      // A context that no row knows is part of the text, context and all.
      {Lang::De, "Distance#nothing", "Distance#nothing"},
      {Lang::En, "Distance#nothing", "Distance#nothing"},
      // A German wording is no key.
      {Lang::En, "Abstand", "Abstand"},
      {Lang::Tr, "Abstand|Schatten", "Abstand|Schatten"},
      {Lang::Tr, "My own slide", "My own slide"},
      {Lang::De, "spacing", "spacing"},
      {Lang::De, " Spacing", " Spacing"},
      {Lang::En, "", ""},
      // A stored language above Polish is German.
      {Lang{7}, "Distance", "Abstand"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(slidora::i18n::t_in(c.lang, c.key), c.want) << int(c.lang) << " " << c.key;
}

TEST(Lookup, MissesAreTheKeyItself) {
  const std::string_view typed = "Meine Folie#3";
  EXPECT_EQ(slidora::i18n::t_in(Lang::En, typed).data(), typed.data());
  EXPECT_EQ(slidora::i18n::t_in(Lang::De, typed).data(), typed.data());
}

// What a document holds in German (a layout's or design's name) is shown by its German text.
TEST(Lookup, StoredGermanWordings) {
  struct Case {
    Lang lang;
    std::string_view german, want;
  };
  const Case cases[] = {
      {Lang::En, "Titelfolie", "Title Slide"},
      {Lang::Pl, "Klar", "Przejrzysty"},
      {Lang::De, "Titelfolie", "Titelfolie"},
      // Of two rows with one German text the older, plain one.
      {Lang::En, "Einfügen", "Insert"},
      {Lang::En, "Start", "Home"},
      {Lang::En, "Title Slide", "Title Slide"},
      {Lang::Tr, "Meine Folie", "Meine Folie"},
      {Lang::En, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(slidora::i18n::stored_in(c.lang, c.german), c.want) << int(c.lang) << " " << c.german;
  const std::string_view own = "Meine Folie";
  EXPECT_EQ(slidora::i18n::stored_in(Lang::En, own).data(), own.data());
  EXPECT_EQ(slidora::i18n::stored_in(Lang::De, own).data(), own.data());
}

TEST(Lookup, FollowsTheInterfaceLanguage) {
  EXPECT_EQ(slidora::i18n::lang(), Lang::De);
  EXPECT_EQ(slidora::i18n::t("Flip"), "Drehen");
  {
    const WithLang pl(Lang::Pl);
    EXPECT_EQ(slidora::i18n::lang(), Lang::Pl);
    EXPECT_EQ(plattform::interface_lang(), Lang::Pl);
    EXPECT_EQ(slidora::i18n::t("Flip"), "Przerzucanie");
  }
  {
    const WithLang odd(Lang{9});
    EXPECT_EQ(slidora::i18n::lang(), Lang::De);
  }
}

TEST(Fill, Placeholders) {
  struct Case {
    std::string_view pattern;
    std::initializer_list<slidora::i18n::Shown> values;
    std::string want;
  };
  const Case cases[] = {
      {"Folie {} von {}", {3, 12}, "Folie 3 von 12"},
      {"{1} vor {0}", {"a", "b"}, "b vor a"},
      {"{} und {}", {"eins"}, "eins und "},
      {"{{}} und {}", {"x"}, "{} und x"},
      {"{{{}}}", {"x"}, "{x}"},
      {"{a} {", {"x"}, "{a} {"},
      {"a}b", {"x"}, "a}b"},
      {"{12", {"x"}, "{12"},
      {"{12x}", {"x"}, "{12x}"},
      {"{2}", {"a", "b"}, ""},
      {"{99999999999999999999999}", {"a"}, ""},
      {"{} {0} {}", {"a", "b"}, "a a b"},
      {"ohne", {"a", "b"}, "ohne"},
      {"{} / {}", {-7, 2.5}, "-7 / 2.5"},
      {"{}", {std::string("Text")}, "Text"},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::i18n::fill(c.pattern, c.values), c.want) << c.pattern;
  EXPECT_EQ(slidora::i18n::fill(slidora::i18n::t_in(Lang::En, "Slide {} of {}"), {3, 12}), "Slide 3 of 12");
  EXPECT_EQ(slidora::i18n::fill(slidora::i18n::t_in(Lang::Tr, "Slide {} of {}"), {3, 12}), "Slayt 3 / 12");
}

// As the kit writes numbers: German, English and Turkish group from four digits, Polish from five.
TEST(Numbers, Grouping) {
  struct Case {
    Lang lang;
    std::int64_t n;
    std::string want;
  };
  const Case cases[] = {
      {Lang::De, 1234, "1.234"},
      {Lang::Pl, 1234, "1234"},
      {Lang::De, 12345, "12.345"},
      {Lang::Tr, 1234567, "1.234.567"},
      {Lang::En, -1234567, "-1,234,567"},
      {Lang::En, -1234, "-1,234"},
      {Lang::Pl, 12345, "12\u00a0345"},
      {Lang::Pl, 123456, "123\u00a0456"},
      {Lang::En, 0, "0"},
      {Lang::De, 0, "0"},
      {Lang::Tr, 0, "0"},
      {Lang::Pl, 0, "0"},
      {Lang::En, std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::i18n::number_in(c.lang, c.n), c.want) << int(c.lang) << " " << c.n;
}

TEST(Numbers, Decimals) {
  struct Case {
    Lang lang;
    std::uint16_t decimals;
    double x;
    std::string want;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {Lang::De, 1, 3.14159, "3,1"},
      {Lang::En, 1, 3.14159, "3.1"},
      {Lang::Tr, 1, 2.0, "2,0"},
      {Lang::Pl, 1, 12345.67, "12345,7"},
      {Lang::De, 0, 2.0, "2"},
      {Lang::En, 1, -0.25, "-0.2"},
      {Lang::De, 1, std::nan(""), "NaN"},
      {Lang::De, 1, inf, "inf"},
      {Lang::En, 1, -inf, "-inf"},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::i18n::decimal_in(c.lang, c.decimals, c.x), c.want) << c.x;
  EXPECT_EQ(slidora::i18n::decimal_in(Lang::En, 1, 1e300).size(), 303u);
}

TEST(Numbers, Parsing) {
  struct Case {
    Lang lang;
    std::string_view text;
    std::optional<double> want;
  };
  const Case cases[] = {
      {Lang::De, "  1.234,5 ", 1234.5},
      {Lang::De, "1.5", 15},
      {Lang::Tr, "1.234,5", 1234.5},
      {Lang::Pl, "12\u00a0345,5", 12345.5},
      {Lang::Pl, "1.5", 1.5},
      {Lang::Pl, "1,5", 1.5},
      {Lang::En, "1,234.5", 1234.5},
      {Lang::En, "\u2003-2.5e3\u00a0", -2500},
      {Lang::De, "1\u202f000", 1000},
      {Lang::En, "+4", 4},
      {Lang::En, "", std::nullopt},
      {Lang::De, "   ", std::nullopt},
      {Lang::De, "abc", std::nullopt},
      {Lang::En, "1.2.3", std::nullopt},
      {Lang::En, "+-4", std::nullopt},
      {Lang::En, "4x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(slidora::i18n::parse_number_in(c.lang, c.text), c.want) << c.text;
  EXPECT_TRUE(std::isinf(*slidora::i18n::parse_number_in(Lang::En, "inf")));
  EXPECT_TRUE(std::isnan(*slidora::i18n::parse_number_in(Lang::De, "NaN")));
}

TEST(Dates, DayMonthYear) {
  EXPECT_EQ(slidora::i18n::date("2026", "11", "28"), "28.11.2026");
  const WithLang en(Lang::En);
  EXPECT_EQ(slidora::i18n::date("2026", "11", "28"), "28/11/2026");
  EXPECT_EQ(slidora::i18n::date("2026", "1", "x"), "x/1/2026");
}

TEST(ShapeNames, KeyAndNumber) {
  struct Case {
    Lang lang;
    std::string_view name, want;
  };
  const Case cases[] = {
      {Lang::En, "Rechteck 3", "Rectangle 3"},
      {Lang::En, "Rechteck", "Rectangle"},
      {Lang::Pl, "Pfeil nach links 12", "Strzałka w lewo 12"},
      {Lang::En, "Rechteck 3a", "Rechteck 3a"},
      {Lang::En, "Mein Rahmen 2", "Mein Rahmen 2"},
      {Lang::En, "Mein Rahmen", "Mein Rahmen"},
      {Lang::En, "Rechteck ", "Rechteck "},
      {Lang::Tr, "Rechteck 3", "Dikdörtgen 3"},
      {Lang::De, "Rechteck 3", "Rechteck 3"},
      {Lang::De, "Abstand|Schatten", "Abstand|Schatten"},
      {Lang::En, "Rectangle 3", "Rectangle 3"},
  };
  for (const Case& c : cases) {
    const WithLang in(c.lang);
    EXPECT_EQ(slidora::i18n::shape_name(c.name), c.want) << int(c.lang) << " " << c.name;
  }
}

}  // namespace
