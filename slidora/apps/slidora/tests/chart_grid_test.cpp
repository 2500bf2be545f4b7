// The chart data grid without a window: a chart's data as cells and back, the cursor's moves,
// rows and columns added and removed, typed numbers in each language, pastes, and what the
// grid says about a value that does not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/chart_grid.h"
#include "dialogs/chart_text.h"
#include "slidora/i18n/i18n.h"
#include "testsupport/lang.h"

namespace {

using dialogs::ChartGrid;
using dialogs::GridCell;
using dialogs::Move;
using plattform::Lang;

const slidora::model::Color RED = slidora::model::Color::rgb(200, 30, 30);
const slidora::model::Color BLUE = slidora::model::Color::rgb(30, 30, 200);

// Two categories, two series; the second series has a colour of its own.
slidora::model::Chart two_series() {
  slidora::model::Chart c;
  c.kind = slidora::model::ChartKind::Line;
  c.title = "Umsatz";
  c.categories = {"Q1", "Q2"};
  c.series = {{"Nord", {10, 12.5}, std::nullopt}, {"Süd", {-3, 0.04}, RED}};
  return c;
}

std::vector<std::string> row_texts(const ChartGrid& g, std::size_t row) {
  std::vector<std::string> out;
  for (std::size_t c = 0; c < dialogs::columns(g); ++c) out.emplace_back(dialogs::text_at(g, {row, c}));
  return out;
}

TEST(ChartGrid, SeriesAreColumnsAndCategoriesRows) {
  const ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
  EXPECT_EQ(dialogs::rows(g), 3u);
  EXPECT_EQ(dialogs::columns(g), 3u);
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "Nord", "Süd"}));
  EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"Q1", "10", "-3"}));
  EXPECT_EQ(row_texts(g, 2), (std::vector<std::string>{"Q2", "12,5", "0,04"}));
  EXPECT_EQ(row_texts(dialogs::grid_of(two_series(), Lang::En), 2), (std::vector<std::string>{"Q2", "12.5", "0.04"}));
  EXPECT_EQ(g.cursor, (GridCell{1, 1}));
  EXPECT_FALSE(dialogs::editable(g, {0, 0}));
  EXPECT_FALSE(dialogs::editable(g, {3, 1}));

  // A series longer than the categories gets rows with blank heads; a shorter one blank cells.
  slidora::model::Chart uneven = two_series();
  uneven.series[0].values = {1, 2, 3};
  uneven.series[1].values = {4};
  const ChartGrid u = dialogs::grid_of(uneven, Lang::En);
  EXPECT_EQ(row_texts(u, 2), (std::vector<std::string>{"Q2", "2", ""}));
  EXPECT_EQ(row_texts(u, 3), (std::vector<std::string>{"", "3", ""}));

  // An empty chart has no cell to edit: the cursor rests on the corner.
  const ChartGrid empty = dialogs::grid_of(slidora::model::Chart{}, Lang::De);
  EXPECT_EQ(empty.cursor, (GridCell{0, 0}));
  EXPECT_FALSE(dialogs::editable(empty, empty.cursor));
}

TEST(ChartGrid, AChartComesBackAsItWas) {
  slidora::model::Chart uneven = two_series();
  uneven.series[0].values = {1, 2, 3};
  uneven.series[1].values = {4};
  slidora::model::Chart odd = two_series();
  odd.series[0].values = {1e-7, 0.1 + 0.2, 1234567.25, 1e20};
  for (const slidora::model::Chart& chart : {two_series(), uneven, odd, slidora::model::Chart{}})
    for (Lang lang : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
      const auto back = dialogs::applied(dialogs::grid_of(chart, lang), chart, lang);
      ASSERT_TRUE(back) << back.error();
      EXPECT_EQ(*back, chart) << static_cast<int>(lang);
    }
}

TEST(ChartGrid, TheCursorMovesWithinTheGridAndNeverOntoTheCorner) {
  const struct {
    GridCell from;
    Move move;
    GridCell to;
  } cases[] = {
      {{1, 1}, Move::next, {1, 2}},     {{1, 2}, Move::next, {2, 0}},      {{2, 2}, Move::next, {2, 2}},
      {{0, 2}, Move::next, {1, 0}},     {{1, 0}, Move::previous, {0, 2}},  {{0, 1}, Move::previous, {0, 1}},
      {{2, 0}, Move::previous, {1, 2}}, {{1, 1}, Move::down, {2, 1}},      {{2, 1}, Move::down, {2, 1}},
      {{1, 1}, Move::up, {0, 1}},       {{1, 0}, Move::up, {1, 0}},        {{0, 1}, Move::left, {0, 1}},
      {{1, 1}, Move::left, {1, 0}},     {{1, 2}, Move::right, {1, 2}},     {{2, 0}, Move::right, {2, 1}},
  };
  for (const auto& c : cases) {
    ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
    g.cursor = c.from;
    dialogs::move(g, c.move);
    EXPECT_EQ(g.cursor, c.to) << c.from.row << "," << c.from.column << " move " << static_cast<int>(c.move);
  }
}

TEST(ChartGrid, TypedTextLandsInItsCell) {
  ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
  dialogs::set_text(g, {0, 2}, "West");
  dialogs::set_text(g, {2, 0}, "Q4");
  dialogs::set_text(g, {1, 1}, "7,5");
  dialogs::set_text(g, {0, 0}, "Ecke");
  dialogs::set_text(g, {9, 9}, "draußen");
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "Nord", "West"}));
  EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"Q1", "7,5", "-3"}));
  EXPECT_EQ(row_texts(g, 2), (std::vector<std::string>{"Q4", "12,5", "0,04"}));
  const auto chart = dialogs::applied(g, two_series(), Lang::De);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->categories, (std::vector<std::string>{"Q1", "Q4"}));
  EXPECT_EQ(chart->series[1].name, "West");
  EXPECT_EQ(chart->series[0].values, (std::vector<double>{7.5, 12.5}));
  // The kind, the title and the colours stay.
  EXPECT_EQ(chart->kind, slidora::model::ChartKind::Line);
  EXPECT_EQ(chart->title, "Umsatz");
  EXPECT_EQ(chart->series[1].color, RED);
}

TEST(ChartGrid, RowsAndColumnsComeAndGoAtTheCursor) {
  ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
  g.cursor = {1, 1};
  ASSERT_TRUE(dialogs::add_row(g));
  EXPECT_EQ(g.cursor, (GridCell{2, 0}));
  EXPECT_EQ(row_texts(g, 2), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(row_texts(g, 3), (std::vector<std::string>{"Q2", "12,5", "0,04"}));
  ASSERT_TRUE(dialogs::remove_row(g));
  ChartGrid back = dialogs::grid_of(two_series(), Lang::De);
  back.cursor = {2, 0};
  EXPECT_EQ(g, back);

  // A new column left of "Süd" has no colour; "Süd" keeps its own when "Nord" goes.
  g.cursor = {1, 1};
  ASSERT_TRUE(dialogs::add_column(g));
  EXPECT_EQ(g.cursor, (GridCell{0, 2}));
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "Nord", "", "Süd"}));
  g.colours[1] = BLUE;
  g.cursor = {1, 1};
  ASSERT_TRUE(dialogs::remove_column(g));
  EXPECT_EQ(g.cursor, (GridCell{1, 1}));
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "", "Süd"}));
  EXPECT_EQ(g.colours, (std::vector<std::optional<slidora::model::Color>>{BLUE, RED}));

  // The header row and the head column are not rows or columns of data.
  g.cursor = {0, 1};
  EXPECT_FALSE(dialogs::can_remove_row(g));
  EXPECT_FALSE(dialogs::remove_row(g));
  g.cursor = {1, 0};
  EXPECT_FALSE(dialogs::can_remove_column(g));
  EXPECT_FALSE(dialogs::remove_column(g));

  // The last row and column gone, the cursor rests on what is left, then on the corner.
  g.cursor = {2, 2};
  ASSERT_TRUE(dialogs::remove_row(g));
  EXPECT_EQ(g.cursor, (GridCell{1, 2}));
  ASSERT_TRUE(dialogs::remove_row(g));
  EXPECT_EQ(g.cursor, (GridCell{0, 2}));
  ASSERT_TRUE(dialogs::remove_column(g));
  ASSERT_TRUE(dialogs::remove_column(g));
  EXPECT_EQ(g.cursor, (GridCell{0, 0}));
  EXPECT_EQ(dialogs::rows(g) * dialogs::columns(g), 1u);
  // From nothing, a row and a column make a cell to type in.
  ASSERT_TRUE(dialogs::add_row(g));
  EXPECT_EQ(g.cursor, (GridCell{1, 0}));
  ASSERT_TRUE(dialogs::add_column(g));
  EXPECT_EQ(g.cursor, (GridCell{0, 1}));
  EXPECT_EQ(g.values, (std::vector<std::vector<std::string>>{{""}}));
}

TEST(ChartGrid, AddingStopsAtTheLimits) {
  ChartGrid g;
  g.categories.assign(dialogs::MAX_GRID_ROWS, "c");
  g.values.assign(dialogs::MAX_GRID_ROWS, {});
  EXPECT_FALSE(dialogs::add_row(g));
  EXPECT_EQ(g.categories.size(), dialogs::MAX_GRID_ROWS);
  g.names.assign(dialogs::MAX_GRID_COLUMNS, "s");
  g.colours.assign(dialogs::MAX_GRID_COLUMNS, std::nullopt);
  for (auto& row : g.values) row.assign(dialogs::MAX_GRID_COLUMNS, "1");
  EXPECT_FALSE(dialogs::add_column(g));
  EXPECT_EQ(g.names.size(), dialogs::MAX_GRID_COLUMNS);
}

TEST(ChartGrid, NumbersReadAsTheLanguageWritesThem) {
  const struct {
    Lang lang;
    const char* typed;
    std::optional<double> value;
  } cases[] = {
      {Lang::De, "12,5", 12.5},      {Lang::De, "1.234,5", 1234.5},  {Lang::De, "1.234.567", 1234567},
      {Lang::De, " -3 ", -3},        {Lang::De, "+2", 2},            {Lang::De, "1e3", 1000},
      {Lang::De, "1.5", std::nullopt},  // a point that groups nothing
      {Lang::De, "12.34", std::nullopt}, {Lang::De, "1234.567,5", std::nullopt}, {Lang::De, "1,2.3", std::nullopt},
      {Lang::En, "12.5", 12.5},      {Lang::En, "1,234.5", 1234.5},  {Lang::En, "1,5", std::nullopt},
      {Lang::Tr, "12,5", 12.5},      {Lang::Tr, "1.234,5", 1234.5},  {Lang::Pl, "1 234,5", 1234.5},
      {Lang::Pl, "1\u00a0234,5", 1234.5}, {Lang::Pl, "12,5", 12.5},
      {Lang::De, "abc", std::nullopt}, {Lang::De, "", std::nullopt},  {Lang::De, "12,5 kg", std::nullopt},
      {Lang::En, "inf", std::nullopt}, {Lang::En, "nan", std::nullopt}, {Lang::En, "1e400", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dialogs::cell_number(c.typed, c.lang), c.value) << c.typed << " in " << static_cast<int>(c.lang);
}

TEST(ChartGrid, AValueThatDoesNotReadIsNamedAndKeepsTheChart) {
  testsupport::LangGuard lang(Lang::En);
  ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
  dialogs::set_text(g, {2, 2}, "1.5");
  dialogs::set_text(g, {1, 1}, "");  // blank is no problem
  const std::optional<plattform::Error> problem = dialogs::first_problem(g, Lang::De);
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->kind, plattform::ErrorKind::Invalid);
  EXPECT_EQ(problem->key, dialogs::NOT_A_NUMBER);
  EXPECT_EQ(problem->args, (std::vector<std::string>{"2", "2", "1.5"}));
  EXPECT_EQ(problem->message, "Row 2, column 2: “1.5” is not a number.");
  EXPECT_EQ(slidora::i18n::fill(slidora::i18n::t_in(Lang::De, problem->key), {problem->args[0], problem->args[1], problem->args[2]}),
            "Zeile 2, Spalte 2: „1.5“ ist keine Zahl.");
  const auto chart = dialogs::applied(g, two_series(), Lang::De);
  ASSERT_FALSE(chart);
  EXPECT_EQ(chart.error(), *problem);

  // A long text is named by its start, cut between characters.
  dialogs::set_text(g, {2, 2}, std::string(30, 'x') + "äöü");
  dialogs::set_text(g, {1, 2}, std::string(23, 'y') + "äöü");
  EXPECT_EQ(dialogs::first_problem(g, Lang::De)->args[2], std::string(23, 'y') + "…");

  // Blanks before the last value read 0; blanks after it shorten the series.
  ChartGrid b = dialogs::grid_of(two_series(), Lang::En);
  b.cursor = {2, 1};
  ASSERT_TRUE(dialogs::add_row(b));
  dialogs::set_text(b, {1, 1}, " ");
  dialogs::set_text(b, {3, 1}, "4");
  dialogs::set_text(b, {2, 2}, "");
  const auto filled = dialogs::applied(b, two_series(), Lang::En);
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->series[0].values, (std::vector<double>{0, 12.5, 4}));
  EXPECT_EQ(filled->series[1].values, (std::vector<double>{-3}));
  EXPECT_EQ(filled->categories, (std::vector<std::string>{"Q1", "Q2"})) << "a blank head at the end is no category";
}

TEST(ChartGrid, TheTextFormPastedReplacesTheData) {
  // As the chart's text form writes it, also with Windows line ends and a blank line.
  for (const char* text : {"\tNord\tSüd\tWest\nUmsatz\t1,5\t2\t3\nKosten\t4\tx\n",
                           "\tNord\tSüd\tWest\r\nUmsatz\t1,5\t2\t3\r\n\r\nKosten\t4\tx"}) {
    ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
    g.colours = {BLUE, RED};
    g.cursor = {2, 2};
    dialogs::paste(g, text);
    EXPECT_EQ(g.categories, (std::vector<std::string>{"Nord", "Süd", "West"}));
    EXPECT_EQ(g.names, (std::vector<std::string>{"Umsatz", "Kosten"}));
    EXPECT_EQ(g.colours, (std::vector<std::optional<slidora::model::Color>>{BLUE, RED}));
    EXPECT_EQ(g.values, (std::vector<std::vector<std::string>>{{"1,5", "4"}, {"2", "x"}, {"3", ""}}));
    EXPECT_EQ(g.cursor, (GridCell{2, 2}));
    // What does not read stays as typed, and says so.
    ASSERT_TRUE(dialogs::first_problem(g, Lang::De));
    EXPECT_EQ(dialogs::first_problem(g, Lang::De)->args, (std::vector<std::string>{"2", "2", "x"}));
  }
  // The text form of a chart pasted gives the chart's own grid.
  for (Lang lang : {Lang::De, Lang::En}) {
    ChartGrid g;
    g.colours = {std::nullopt, RED};
    dialogs::paste(g, dialogs::chart_text(two_series(), lang));
    ChartGrid want = dialogs::grid_of(two_series(), lang);
    want.cursor = {1, 0};
    EXPECT_EQ(g, want);
  }
  // A semicolon line after a tab header reads as the text form reads it.
  ChartGrid s = dialogs::grid_of(two_series(), Lang::De);
  dialogs::paste(s, "\tA\tB\r\nX;1;2\r\n");
  EXPECT_EQ(s.categories, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(s.names, (std::vector<std::string>{"X"}));
  EXPECT_EQ(s.values, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
}

TEST(ChartGrid, OtherPastedCellsFillTheGridFromTheCursor) {
  ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
  g.cursor = {2, 2};
  dialogs::paste(g, "7\t8\n9\t10\n");
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "Nord", "Süd", ""}));
  EXPECT_EQ(row_texts(g, 2), (std::vector<std::string>{"Q2", "12,5", "7", "8"}));
  EXPECT_EQ(row_texts(g, 3), (std::vector<std::string>{"", "", "9", "10"}));
  EXPECT_EQ(g.colours, (std::vector<std::optional<slidora::model::Color>>{std::nullopt, RED, std::nullopt}));
  EXPECT_EQ(g.cursor, (GridCell{2, 2}));
  // Names pasted along the header row.
  g.cursor = {0, 1};
  dialogs::paste(g, "A\tB");
  EXPECT_EQ(row_texts(g, 0), (std::vector<std::string>{"", "A", "B", ""}));
  EXPECT_FALSE(g.refused);
}

TEST(ChartGrid, APasteBeyondTheLimitsIsLeftOutAndSaidSo) {
  testsupport::LangGuard lang(Lang::En);
  std::string tall;
  for (std::size_t i = 0; i < dialogs::MAX_GRID_ROWS + 1; ++i) tall += "1\n";
  std::string wide = "\t";
  for (std::size_t i = 0; i < dialogs::MAX_GRID_ROWS + 1; ++i) wide += "c\t";
  for (const std::string& text : {tall, wide}) {
    ChartGrid g = dialogs::grid_of(two_series(), Lang::De);
    const ChartGrid before = g;
    dialogs::paste(g, text);
    ASSERT_TRUE(g.refused);
    EXPECT_EQ(g.refused->kind, plattform::ErrorKind::TooLarge);
    EXPECT_EQ(g.refused->message, "Only 1000 rows and 100 columns fit; the pasted data was left out.");
    g.refused.reset();
    EXPECT_EQ(g, before);
  }
}

}  // namespace
