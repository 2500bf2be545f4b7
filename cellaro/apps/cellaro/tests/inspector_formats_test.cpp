// The inspector's number-format codes: the builder per kind and the step of one decimal
// place more or fewer behind the ribbon's two commands.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "i18n/i18n.h"
#include "inspector/inspector.h"
#include "cellaro/kern/lang.h"

namespace inspector {
namespace {

using Code = std::optional<std::string>;

TEST(InspectorFormats, CodeForEveryKind) {
  struct Case {
    std::uint8_t kind;
    std::uint32_t places;
    bool thousands;
    Code want;
  };
  const Case cases[] = {
      {0, 2, true, std::nullopt},
      {1, 2, true, "#,##0.00"},
      {1, 0, false, "0"},
      {1, 3, false, "0.000"},
      {2, 0, false, "#,##0 €"},  // currency always groups
      {2, 2, true, "#,##0.00 €"},
      {3, 1, true, "0.0%"},
      {3, 0, false, "0%"},
      {4, 5, true, "DD.MM.YYYY"},
      {5, 0, false, "hh:mm"},
      {6, 0, false, "DD.MM.YYYY hh:mm"},
      {7, 2, false, "0.00E+00"},
      {8, 0, false, "@"},
      {9, 2, true, std::nullopt},
      {255, 2, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(code_for(c.kind, c.places, c.thousands), c.want) << int(c.kind) << " " << c.places;
}

TEST(InspectorFormats, MoreAndFewerDecimals) {
  const cellaro::kern::Value pi = cellaro::kern::Value::number(3.14159);
  const cellaro::kern::Value text = cellaro::kern::Value::text(std::string("abc"));
  struct Case {
    Code code;
    std::int64_t requested;
    cellaro::kern::Value value;
    Code want;
  };
  const Case cases[] = {
      // General with a number: the shown places plus or minus one, as a plain number.
      {std::nullopt, 1, pi, "0.000000"},
      {std::nullopt, -1, pi, "0.0000"},
      {std::nullopt, 0, pi, "0.00000"},
      {std::nullopt, 1, cellaro::kern::Value::number(12), "0.0"},
      {std::nullopt, -1, cellaro::kern::Value::number(12), "0"},
      {std::nullopt, 1, text, std::nullopt},  // general with text stays general
      {std::nullopt, 1, cellaro::kern::Value(), std::nullopt},
      {"0.0%", 0, pi, "0%"},
      {"0%", -1, pi, "0%"},  // clamped at 0
      {"0.0000000000", 11, pi, "0.0000000000"},  // clamped at 10
      {"#,##0.00", 3, pi, "#,##0.000"},
      {"0.00", 1, pi, "0.0"},
      {"#,##0.00 €", 1, pi, "#,##0.0 €"},
      {"0.00E+00", 3, pi, "0.000E+00"},
      {"DD.MM.YYYY", 1, pi, "DD.MM.YYYY"},  // dates keep their code
      {"@", 1, pi, "@"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(with_decimals(c.code ? std::optional<std::string_view>(*c.code) : std::nullopt, c.requested, c.value),
              c.want)
        << (c.code ? *c.code : "(general)") << " " << c.requested;
}

TEST(InspectorFormats, GeneralPlacesFollowTheEngineLanguage) {
  for (cellaro::kern::Lang l : {cellaro::kern::Lang::De, cellaro::kern::Lang::En}) {
    cellaro::kern::LangScope scope(l);  // "2,5" or "2.5"
    EXPECT_EQ(with_decimals(std::nullopt, 1, cellaro::kern::Value::number(2.5)), Code("0.00"));
    EXPECT_EQ(with_decimals(std::nullopt, -1, cellaro::kern::Value::number(1234.5)), Code("0"));
  }
}

TEST(InspectorFormats, TableLooks) {
  EXPECT_EQ(table_look(0, false).name, "Clear");
  EXPECT_EQ(table_look(1, true).header, (cellaro::kern::Rgb{47, 122, 79}));
  EXPECT_EQ(table_look(3, true).header, (cellaro::kern::Rgb{168, 98, 24}));
  EXPECT_FALSE(table_look(5, false).header);
  EXPECT_FALSE(table_look(5, false).band);
  EXPECT_EQ(table_look(11, false).name, "Plain");  // painted modulo 6
}

}  // namespace
}  // namespace inspector
