// Entering typed text (implied number formats against the cell's own) and clearing inputs,
// styles or both.
#include <gtest/gtest.h>

#include "cellaro/kern/edit.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

std::optional<std::string> format_at(const Workbook& wb, std::uint32_t r, std::uint32_t c) {
  const auto& f = wb.sheets[0].style(r, c).format;
  return f ? std::optional<std::string>(f->str()) : std::nullopt;
}

TEST(EditEnter, ImpliedFormats) {
  struct Case {
    std::optional<const char*> had;
    const char* typed;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"0.00%", "5%", "0.00%"},
      {"0.00", "5%", "0%"},
      {std::nullopt, "5%", "0%"},
      {"0.00", "15.03.2024", "DD.MM.YYYY"},
      {"DD.MM.YYYY hh:mm", "16.03.2024", "DD.MM.YYYY"},
      {"DD.MM.YYYY", "1.1.2020", "DD.MM.YYYY"},
      {"0.00", "12", "0.00"},
      {std::nullopt, "hello", std::nullopt},
      // A formula that is one call of a date or time function shows its result so.
      {std::nullopt, "=DATUM(2024;1;5)", "DD.MM.YYYY"},
      {std::nullopt, "=heute()", "DD.MM.YYYY"},
      {std::nullopt, "=JETZT()", "DD.MM.YYYY hh:mm"},
      {std::nullopt, "=ZEIT(8;30;0)", "hh:mm"},
      {"0.00", "=DATUM(2024;1;5)", "0.00"},
      {std::nullopt, "=DATUM(2024;1;5)+1", std::nullopt},
      {std::nullopt, "=SUMME(1;2)", std::nullopt},
  };
  for (const Case& c : cases) {
    Book m(Lang::De);
    if (c.had) m.wb.sheets[0].set_style(0, 0, Style{.format = Text(*c.had)});
    ASSERT_TRUE(edit::enter(m.wb, 0, 0, 0, c.typed, 2024)) << c.typed;
    EXPECT_EQ(format_at(m.wb, 0, 0), c.want) << c.typed;
  }
}

TEST(EditEnter, FailuresAndEmptyText) {
  Book m(Lang::En);
  m.set("A1", "5");
  auto r = edit::enter(m.wb, 0, 0, 0, "=SUM(", 2024);
  ASSERT_FALSE(r.has_value());
  EXPECT_FALSE(r.error().message.empty());
  EXPECT_EQ(m.wb.sheets[0].input(0, 0), Input(Value::number(5)));

  // Empty text empties the input; the style stays, and a plain cell disappears.
  m.wb.sheets[0].set_style(0, 0, Style{.bold = true});
  ASSERT_TRUE(edit::enter(m.wb, 0, 0, 0, "", 2024));
  ASSERT_NE(m.wb.sheets[0].cell(0, 0), nullptr);
  EXPECT_TRUE(m.wb.sheets[0].style(0, 0).bold);
  m.set("B1", "x");
  ASSERT_TRUE(edit::enter(m.wb, 0, 0, 1, "", 2024));
  EXPECT_EQ(m.wb.sheets[0].cell(0, 1), nullptr);

  // A formula in the engine language is stored in English notation.
  Book de(Lang::De);
  ASSERT_TRUE(edit::enter(de.wb, 0, 0, 0, "=SUMME(1;2,5)", 2024));
  const Formula* f = std::get_if<Formula>(&de.wb.sheets[0].input(0, 0));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->text, "SUM(1,2.5)");
}

TEST(EditEnter, Clear) {
  struct Case {
    bool inputs, styles;
    bool cell_stays, value_stays, bold_stays;
  };
  const Case cases[] = {
      {true, false, true, false, true},
      {false, true, true, true, false},
      {true, true, false, false, false},
      {false, false, true, true, true},
  };
  for (const Case& c : cases) {
    Book m;
    m.set("B2", "5");
    m.set("D2", "outside");
    m.wb.sheets[0].set_style(1, 1, Style{.bold = true});
    edit::clear(m.wb, 0, *Area::parse("A1:C3"), c.inputs, c.styles);
    const Cell* cell = m.wb.sheets[0].cell(1, 1);
    EXPECT_EQ(cell != nullptr, c.cell_stays);
    EXPECT_EQ(m.wb.sheets[0].input(1, 1) == Input(Value::number(5)), c.value_stays);
    EXPECT_EQ(m.wb.sheets[0].style(1, 1).bold, c.bold_stays);
    EXPECT_NE(m.wb.sheets[0].cell(1, 3), nullptr);
  }
}

}  // namespace
}  // namespace cellaro::kern
