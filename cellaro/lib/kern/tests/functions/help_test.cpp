// Function help: every registered function has a well-formed record, lookups are exact,
// and argument labels turn English.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_help.h"
#include "cellaro/kern/function_names.h"

namespace cellaro::kern {
namespace {

std::vector<std::string> labels_of(std::string_view syntax) {
  std::vector<std::string> out;
  auto open = syntax.find('(');
  std::string_view inner = syntax.substr(open + 1, syntax.size() - open - 2);
  while (!inner.empty()) {
    auto sep = inner.find("; ");
    out.emplace_back(inner.substr(0, sep));
    if (sep == std::string_view::npos) break;
    inner.remove_prefix(sep + 2);
  }
  return out;
}

TEST(Help, EveryRegisteredNameHasAWellFormedRecord) {
  auto names = functions::names();
  ASSERT_EQ(names.size(), 494u);
  for (const std::string& name : names) {
    const hilfe::Hilfe* h = hilfe::get(name);
    ASSERT_NE(h, nullptr) << name;
    EXPECT_EQ(h->name, name);
    // The syntax starts with the German name as the formula language spells it.
    std::string german(formula::german_name(name));
    EXPECT_TRUE(h->syntax.starts_with(german + "(")) << h->syntax;
    EXPECT_TRUE(h->syntax.ends_with(")")) << h->syntax;
    EXPECT_LE(h->description.size(), 139u) << name;
    EXPECT_TRUE(h->description.ends_with(".")) << name;
    EXPECT_LE(h->category, 10) << name;
    for (const std::string& label : labels_of(h->syntax)) {
      EXPECT_FALSE(label.empty()) << h->syntax;
      EXPECT_EQ(label.find(' '), std::string::npos) << h->syntax;
      // Every label word is in the label table (only the ellipsis and the single letters
      // stay as they are).
      std::string en = hilfe::english_arg(label);
      std::string_view word = label;
      while (word.starts_with('[')) word.remove_prefix(1);
      while (word.ends_with(']')) word.remove_suffix(1);
      if (word.starts_with("…") || word.size() == 1 || word.starts_with("X") ||
          (word.size() == 2 && word[1] >= '0' && word[1] <= '9'))
        continue;
      EXPECT_NE(en, label) << name << ": " << label;
    }
  }
}

TEST(Help, TellingRecordsAndLookups) {
  const hilfe::Hilfe* abs = hilfe::get("ABS");
  ASSERT_NE(abs, nullptr);
  EXPECT_EQ(abs->syntax, "ABS(Zahl)");
  EXPECT_EQ(abs->category, 2);
  const hilfe::Hilfe* iff = hilfe::get("IF");
  ASSERT_NE(iff, nullptr);
  EXPECT_EQ(iff->syntax, "WENN(Wahrheitstest; [Wert_wenn_wahr]; [Wert_wenn_falsch])");
  EXPECT_EQ(iff->category, 7);
  EXPECT_EQ(hilfe::get("LAMBDA")->syntax, "LAMBDA([Parameter1; Parameter2; …]; Berechnung)");
  EXPECT_EQ(hilfe::get("MAP")->syntax, "ZUORDNEN(Matrix1; [Matrix2]; …; Lambda)");
  EXPECT_EQ(hilfe::get("NOW")->syntax, "JETZT()");
  EXPECT_EQ(hilfe::get("VLOOKUP")->syntax,
            "SVERWEIS(Suchkriterium; Matrix; Spaltenindex; [Bereich_Verweis])");
  EXPECT_EQ(hilfe::get("abs"), nullptr);
  EXPECT_EQ(hilfe::get("SUMME"), nullptr);
  EXPECT_EQ(hilfe::get(""), nullptr);
  EXPECT_EQ(hilfe::get("ZZZ"), nullptr);
  for (std::string_view extra : {"BAHTTEXT", "FORECAST.ETS", "FORECAST.ETS.CONFINT",
                                 "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT", "PHONETIC"})
    EXPECT_NE(hilfe::get(extra), nullptr) << extra;
  // The first and last records are found too (bisection bounds).
  EXPECT_NE(hilfe::get("ABS"), nullptr);
  EXPECT_NE(hilfe::get("ZTEST"), nullptr);
}

TEST(Help, DescriptionsInTheInterfaceLanguage) {
  const hilfe::Hilfe* abs = hilfe::get("ABS");
  ASSERT_NE(abs, nullptr);
  EXPECT_EQ(hilfe::description(*abs, Lang::De), "Gibt den Absolutwert einer Zahl zurück, also die Zahl ohne Vorzeichen.");
  EXPECT_EQ(hilfe::description(*abs, Lang::En), "Returns the absolute value of a number, that is the number without its sign.");
  EXPECT_EQ(hilfe::description(*hilfe::get("IFNA"), Lang::Tr),
            "Returns value_if_na if the expression gives #N/A, otherwise the value of the expression.");
  // Every function has an English text, as brief as the German one, with no German words
  // of the engine in it.
  std::vector<std::string> all = functions::names();
  for (std::string_view extra : {"BAHTTEXT", "FORECAST.ETS", "FORECAST.ETS.CONFINT",
                                 "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT", "PHONETIC"})
    all.emplace_back(extra);
  for (const std::string& name : all) {
    std::string_view en = hilfe::get(name)->english;
    EXPECT_FALSE(en.empty()) << name;
    EXPECT_LE(en.size(), 139u) << name;
    EXPECT_TRUE(en.ends_with(".")) << name;
    for (std::string_view german : {"WAHR", "FALSCH", "#NV", " zurück"})
      EXPECT_EQ(en.find(german), std::string_view::npos) << name << ": " << en;
  }
}

TEST(Help, CategoriesHoldTheirShare) {
  int counts[11] = {};
  auto names = functions::names();
  for (const auto& n : names) ++counts[hilfe::get(n)->category];
  for (std::string_view extra : {"BAHTTEXT", "FORECAST.ETS", "FORECAST.ETS.CONFINT",
                                 "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT", "PHONETIC"})
    ++counts[hilfe::get(extra)->category];
  const int expected[11] = {53, 25, 80, 149, 19, 12, 49, 13, 21, 54, 25};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(counts[i], expected[i]) << i;
}

TEST(Help, EnglishLabels) {
  struct {
    std::string_view in, out;
  } cases[] = {
      {"[Zahl2]", "[number2]"},
      {"Zahl10", "number10"},
      {"[Namenswert2", "[name_value2"},
      {"Berechnung_oder_Name3]", "calculation_or_name3]"},
      {"…", "…"},
      {"Foo", "Foo"},
      {"x", "x"},
      {"X", "x"},
      {"Wert_wenn_wahr", "value_if_true"},
      {"Zahl2_Erfolge", "number_s2"},
      {"Bereich_Verweis", "range_lookup"},
      {"A", "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(hilfe::english_arg(c.in), c.out) << c.in;
}

// The English hint the formula editor builds from the German syntax line.
TEST(Help, EnglishHintOfIf) {
  const hilfe::Hilfe* h = hilfe::get("IF");
  std::string hint = std::string(h->name) + "(";
  bool first = true;
  for (const std::string& label : labels_of(h->syntax)) {
    if (!first) hint += ", ";
    first = false;
    hint += hilfe::english_arg(label);
  }
  hint += ")";
  EXPECT_EQ(hint, "IF(logical_test, [value_if_true], [value_if_false])");
}

}  // namespace
}  // namespace cellaro::kern
