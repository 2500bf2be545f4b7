// Written and read again: random workbooks come back equal on every field the file keeps.
#include <gtest/gtest.h>

#include <random>

#include "cellaro/kern/xlsx/layout.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/write_layout.h"
#include "write_pkg.h"

namespace cellaro::kern::xlsx {
namespace {

using Rng = std::mt19937_64;

template <class T>
const T& pick(Rng& rng, const std::vector<T>& v) {
  return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(rng)];
}
bool coin(Rng& rng, double p = 0.5) { return std::bernoulli_distribution(p)(rng); }
std::uint32_t upto(Rng& rng, std::uint32_t n) {
  return std::uniform_int_distribution<std::uint32_t>(0, n)(rng);
}
Rgb colour(Rng& rng) {
  return Rgb{static_cast<std::uint8_t>(upto(rng, 255)), static_cast<std::uint8_t>(upto(rng, 255)),
             static_cast<std::uint8_t>(upto(rng, 255))};
}

const std::vector<std::string> kTexts = {
    "plain", "a & b < c > d", "say \"hi\"", "it's", "tab\there", "two\nlines", "_x0041_",
    "Grüße € ığüşöç Łódź", "  spaced  ", "", "=not a formula", "0123", "Cellaro: note",
    "\x01" "ctl", "#N/A text",
};

Value random_value(Rng& rng) {
  switch (upto(rng, 4)) {
    case 0: return Value::number(pick(rng, std::vector<double>{0, 1, -2.5, 1e20, 1.0 / 3, 45000.75, -1e-12, 123456789.125}));
    case 1: return Value::text(pick(rng, kTexts));
    case 2: return Value::boolean(coin(rng));
    case 3: return Value::error(static_cast<CellError::Kind>(upto(rng, CellError::Calc)));
    default: return Value::number(static_cast<double>(upto(rng, 1000)));
  }
}

Style random_style(Rng& rng) {
  Style s;
  if (coin(rng, 0.6)) return s;
  s.bold = coin(rng);
  s.italic = coin(rng);
  s.underline = coin(rng, 0.2);
  s.strike = coin(rng, 0.2);
  s.wrap = coin(rng, 0.2);
  s.align = static_cast<std::uint8_t>(upto(rng, 3));
  s.valign = static_cast<std::uint8_t>(upto(rng, 2));
  if (coin(rng, 0.3)) s.size = pick(rng, std::vector<float>{9, 14.5f, 20});
  if (coin(rng, 0.3)) s.font = Text(pick(rng, std::vector<std::string>{"Arial", "Liberation Serif", "A&B"}));
  if (coin(rng, 0.3)) s.color = colour(rng);
  if (coin(rng, 0.3)) s.fill = colour(rng);
  if (coin(rng, 0.3))
    s.format = Text(pick(rng, std::vector<std::string>{"0.00", "DD.MM.YYYY", "yyyy-mm-dd", "#,##0.00 \"€\"", "0%", "@"}));
  if (coin(rng, 0.3)) s.borders.bottom = BorderLine{static_cast<std::uint8_t>(upto(rng, 5)), colour(rng)};
  if (coin(rng, 0.2)) s.borders.left = BorderLine{0, Rgb{}};
  return s;
}

Look random_look(Rng& rng) {
  Look l;
  if (coin(rng)) l.fill = colour(rng);
  if (coin(rng)) l.color = colour(rng);
  l.bold = coin(rng);
  return l;
}

Workbook random_book(Rng& rng) {
  Workbook wb;
  std::uint32_t sheets = 1 + upto(rng, 2);
  for (std::uint32_t i = 0; i < sheets; ++i) {
    Sheet sh(Text(pick(rng, std::vector<std::string>{"Data", "Q 1", "Ünits", "Sum-mary"}) + std::to_string(i)));
    for (int k = 0, n = static_cast<int>(upto(rng, 40)); k < n; ++k) {
      std::uint32_t r = upto(rng, 30), c = upto(rng, 8);
      Cell cell;
      cell.style = random_style(rng);
      if (coin(rng, 0.2)) {
        std::string f = pick(rng, std::vector<std::string>{"=1+2", "=SUM(A1:B2)", "=IF(A1>0,\"p\",\"n\")",
                                                           "=XLOOKUP(1,A1:A3,B1:B3)", "=LET(x,2,x*3)",
                                                           "=\"t\"&\"u\"", "=1/0", "=TRUE"});
        cell.input = *Formula::parse(f, Notation::english());
      } else if (coin(rng, 0.9)) {
        cell.input = random_value(rng);
      }
      sh.put(r, c, cell);
    }
    // A spilling formula far from the random cells.
    if (coin(rng, 0.3)) sh.put(40, 0, Cell{*Formula::parse("=SEQUENCE(3)", Notation::english()), PLAIN});
    for (int k = 0, n = static_cast<int>(upto(rng, 3)); k < n; ++k) sh.widths.set(upto(rng, 10), static_cast<float>(10 + upto(rng, 200)));
    for (int k = 0, n = static_cast<int>(upto(rng, 3)); k < n; ++k) {
      std::uint32_t r = upto(rng, 35);
      bool automatic = coin(rng);
      sh.heights.set(r, static_cast<float>(automatic ? 23 + upto(rng, 60) : 5 + upto(rng, 80)));
      if (automatic) sh.auto_rows.insert(r);
    }
    if (coin(rng, 0.3)) sh.hidden_rows.insert(upto(rng, 35));
    if (coin(rng, 0.3)) sh.hidden_cols.insert(upto(rng, 10));
    if (coin(rng, 0.3)) sh.notes.set({upto(rng, 30), upto(rng, 8)}, Text(pick(rng, kTexts)));
    if (coin(rng, 0.3)) sh.links.set({upto(rng, 30), upto(rng, 8)}, Text(coin(rng) ? "#" + std::string(sh.name.view()) + "!A1" : "https://example.org/a?b=1&c=2"));
    if (coin(rng, 0.3)) sh.merges.push_back({50, 0, 51, 1});
    if (coin(rng, 0.3)) sh.merges.push_back({52, 2, 52, 4});
    if (coin(rng, 0.5)) {
      Area a{0, 0, 9, 1};
      switch (upto(rng, 5)) {
        case 0: sh.rules.push_back({rule::Compare{Text(pick(rng, std::vector<std::string>{"<", ">", "=", ">=", "<=", "<>"})), 2.5, 0, random_look(rng)}, a}); break;
        case 1: sh.rules.push_back({rule::Compare{Text("between"), -1, 7, random_look(rng)}, a}); break;
        // Readers take the rule's text attribute as it stands, without "_xHHHH_" decoding,
        // so control characters are left out here.
        case 2: sh.rules.push_back({rule::Contains{Text(pick(rng, std::vector<std::string>{"plain", "a & b < c", "say \"hi\"", "_x0041_", "tab\there", "Grüße"})), random_look(rng)}, a}); break;
        case 3: sh.rules.push_back({rule::Top{1 + upto(rng, 20), random_look(rng), coin(rng)}, a}); break;
        case 4: sh.rules.push_back({rule::ColorScale{colour(rng), coin(rng) ? std::optional<Rgb>(colour(rng)) : std::nullopt, colour(rng)}, a}); break;
        default: sh.rules.push_back({rule::DataBar{colour(rng)}, a}); break;
      }
    }
    if (coin(rng, 0.5)) {
      Validation v;
      v.area = {upto(rng, 5), 3, 10, 3};
      if (coin(rng, 0.3)) v.source = Text("=$A$1:$A$5");
      else
        for (int k = 0, n = 1 + static_cast<int>(upto(rng, 3)); k < n; ++k)
          v.values.push_back(Text(pick(rng, std::vector<std::string>{"yes", "no", "say \"x\"", "1,5", "", std::string(300, 'w')})));
      sh.validations.push_back(v);
    }
    sh.frozen_rows = coin(rng, 0.2) ? upto(rng, 3) : 0;
    sh.frozen_cols = coin(rng, 0.2) ? upto(rng, 3) : 0;
    sh.gridlines = coin(rng, 0.8);
    sh.right_to_left = coin(rng, 0.2);
    if (coin(rng, 0.3)) {
      Table t{Text("T" + std::to_string(i)), {60, 0, 63, 1}};
      t.style = static_cast<std::uint8_t>(upto(rng, 9));
      t.footer_rows = upto(rng, 1);
      t.banded = coin(rng);
      t.at = coin(rng) ? std::optional<Point>(Point{10.5f, 20}) : std::nullopt;
      sh.put(60, 0, Cell{Value::text("Name"), PLAIN});
      sh.put(60, 1, Cell{Value::text("Amount"), PLAIN});
      sh.tables.push_back(t);
    }
    if (coin(rng, 0.3)) {
      Chart c{static_cast<ChartKind>(upto(rng, 7)), {0, 0, 4, 2}, Text(pick(rng, kTexts)), coin(rng), coin(rng), {upto(rng, 10), upto(rng, 5)}};
      c.size = {300, 200.5f};
      sh.charts.push_back(c);
    }
    if (coin(rng, 0.2)) sh.texts.push_back(TextBox{Text("box & text"), {1, 2}, 150, 11, true});
    wb.sheets.push_back(std::move(sh));
  }
  // A filter on the first sheet over a column without user-hidden rows.
  if (coin(rng, 0.4)) {
    Sheet& sh = wb.sheets[0];
    const std::vector<std::string> words = {"apple", "pear", "plum"};
    sh.put(70, 5, Cell{Value::text("Fruit"), PLAIN});
    for (std::uint32_t r = 71; r < 80; ++r) sh.put(r, 5, Cell{Value::text(pick(rng, words)), PLAIN});
    std::vector<Text> hidden;
    for (std::uint32_t r = 71; r < 80 && hidden.empty(); ++r)
      if (coin(rng, 0.3) || r == 79) hidden.push_back(std::get<Value>(sh.input(r, 5)).str());
    sh.filter = Filter{{{0, hidden}}, {70, 5, 79, 5}};
    for (std::uint32_t r = 71; r < 80; ++r) sh.hidden_rows.erase(r);
  }
  if (coin(rng, 0.5)) wb.names.emplace_back(Text("Rate"), *Formula::parse("=0.25", Notation::english()));
  return wb;
}

void expect_same(const Workbook& a, const Workbook& b, std::uint64_t seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  ASSERT_EQ(a.sheets.size(), b.sheets.size());
  EXPECT_TRUE(b.unkept.empty());
  ASSERT_EQ(a.names.size(), b.names.size());
  for (std::size_t i = 0; i < a.names.size(); ++i) {
    EXPECT_EQ(a.names[i].first, b.names[i].first);
    EXPECT_EQ(a.names[i].second.text, b.names[i].second.text);
  }
  for (std::size_t i = 0; i < a.sheets.size(); ++i) {
    const Sheet& x = a.sheets[i];
    const Sheet& y = b.sheets[i];
    SCOPED_TRACE("sheet " + std::string(x.name.view()));
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.cells.size(), y.cells.size());
    for (auto it = x.cells.begin(); it != x.cells.end(); ++it) {
      const Cell* other = y.cell(it.key().row, it.key().col);
      std::string at = it.key().a1();
      if (!other) {
        ADD_FAILURE() << "lost cell " << at;
        continue;
      }
      EXPECT_TRUE((*it).value.input == other->input) << at;
      EXPECT_TRUE((*it).value.style == other->style) << at;
    }
    EXPECT_TRUE(x.widths == y.widths);
    EXPECT_TRUE(x.heights == y.heights);
    EXPECT_TRUE(x.auto_rows == y.auto_rows);
    EXPECT_TRUE(x.hidden_rows == y.hidden_rows);
    EXPECT_TRUE(x.hidden_cols == y.hidden_cols);
    EXPECT_TRUE(x.notes == y.notes);
    EXPECT_TRUE(x.links == y.links);
    EXPECT_EQ(x.merges, y.merges);
    EXPECT_EQ(x.tables, y.tables);
    EXPECT_EQ(x.charts, y.charts);
    EXPECT_EQ(x.texts, y.texts);
    EXPECT_EQ(x.validations, y.validations);
    EXPECT_EQ(x.rules, y.rules);
    if (x.rules.size() == y.rules.size())
      for (std::size_t k = 0; k < x.rules.size(); ++k) {
        const auto* p = std::get_if<rule::Contains>(&x.rules[k].kind);
        const auto* q = std::get_if<rule::Contains>(&y.rules[k].kind);
        if (p && q) {
          EXPECT_EQ(p->text.str(), q->text.str());
        }
      }
    EXPECT_EQ(x.filter, y.filter);
    EXPECT_EQ(x.frozen_rows, y.frozen_rows);
    EXPECT_EQ(x.frozen_cols, y.frozen_cols);
    EXPECT_EQ(x.gridlines, y.gridlines);
    EXPECT_EQ(x.right_to_left, y.right_to_left);
  }
}

TEST(XlsxWriteRoundTrip, RandomWorkbooksComeBackEqual) {
  LangScope en(Lang::En);
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    Rng rng(seed);
    Workbook wb = random_book(rng);
    Calc calc = eval::recalc(wb, Calc{}, Clock{45000.25, 42});
    auto bytes = xlsx::write(wb, calc);
    ASSERT_TRUE(bytes.has_value()) << bytes.error();
    auto back = xlsx::read(*bytes);
    ASSERT_TRUE(back.has_value()) << back.error();
    // The list validations the worksheet cannot hold come from the layout part.
    auto pkg = testing::unzip(*bytes);
    apply_layout_validations(back->sheets, pkg["cellaro/layout.json"]);
    expect_same(wb, *back, seed);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace cellaro::kern::xlsx
