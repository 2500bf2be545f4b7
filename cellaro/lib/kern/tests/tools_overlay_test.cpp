// Conditional-format overlays: rule statistics over the clipped rule area, looks laid in
// rule order, colour scales, data bars and colour mixing.
#include <gtest/gtest.h>

#include "cellaro/kern/tools.h"
#include "sheet_helper.h"

namespace cellaro::kern {
namespace {

using testing::Book;

constexpr Rgb OVERLAY_RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb BLUE{0, 0, 255};
constexpr Rgb OVERLAY_WHITE{255, 255, 255};

Area overlay_area(std::string_view a1) { return *Area::parse(a1); }

// Column A from row 1 holds the typed texts; the rule covers A1:A100.
tools::Overlays run_overlays(const std::vector<const char*>& cells, std::vector<RuleKind> kinds,
                    const char* draw = "A1:Z100") {
  Book m;
  for (std::size_t i = 0; i < cells.size(); ++i) m.set("A" + std::to_string(i + 1), cells[i]);
  for (RuleKind& k : kinds) m.wb.sheets[0].rules.push_back(Rule{std::move(k), overlay_area("A1:A100")});
  m.recalc();
  return tools::overlays(m.wb, m.calc, 0, overlay_area(draw));
}

std::optional<Rgb> fill_of(const tools::Overlays& o, std::uint32_t row) {
  auto it = o.find({row, 0});
  return it == o.end() ? std::nullopt : it->second.fill;
}

float bar(const tools::Overlays& o, std::uint32_t row) {
  auto it = o.find({row, 0});
  return it == o.end() || !it->second.bar ? -1.0f : it->second.bar->first;
}

TEST(ToolsOverlay, Mix) {
  EXPECT_EQ(tools::mix(OVERLAY_RED, BLUE, 0), OVERLAY_RED);
  EXPECT_EQ(tools::mix(OVERLAY_RED, BLUE, 1), BLUE);
  EXPECT_EQ(tools::mix(Rgb{0, 0, 0}, Rgb{1, 3, 255}, 0.5f), (Rgb{1, 2, 128}));
  EXPECT_EQ(tools::mix(Rgb{0, 0, 0}, OVERLAY_WHITE, 2.0f), OVERLAY_WHITE);
  EXPECT_EQ(tools::mix(OVERLAY_WHITE, Rgb{0, 0, 0}, 2.0f), (Rgb{0, 0, 0}));
}

TEST(ToolsOverlay, CompareAndLooks) {
  const Look red{OVERLAY_RED, std::nullopt, false};
  const Look blue_bold{BLUE, GREEN, true};
  auto o = run_overlays({"5", "15", "x", "'5", "", "10"},
               {rule::Compare{Text(">"), 4, 0, red}, rule::Compare{Text(">="), 10, 0, blue_bold},
                rule::Compare{Text("between"), 12, 6, Look{std::nullopt, OVERLAY_RED, false}}});
  EXPECT_EQ(fill_of(o, 0), OVERLAY_RED);
  EXPECT_EQ(fill_of(o, 1), BLUE) << "the later rule's fill wins";
  EXPECT_TRUE(o.at({1, 0}).bold);
  EXPECT_EQ(o.at({1, 0}).color, GREEN);
  EXPECT_FALSE(o.contains({2, 0}));
  EXPECT_FALSE(o.contains({3, 0})) << "a text that reads as a number is no number";
  EXPECT_FALSE(o.contains({4, 0}));
  EXPECT_EQ(o.at({5, 0}).color, OVERLAY_RED) << "between 6 and 12, bounds in either order";
  EXPECT_EQ(o.size(), 3u);
}

TEST(ToolsOverlay, ContainsAndDuplicates) {
  const Look look{OVERLAY_RED, std::nullopt, false};
  auto o = run_overlays({"Apple", "apple", "pear", "", "", "Pineapple"}, {rule::Duplicates{look}});
  EXPECT_EQ(fill_of(o, 0), OVERLAY_RED);
  EXPECT_EQ(fill_of(o, 1), OVERLAY_RED);
  EXPECT_EQ(o.size(), 2u) << "empty cells are never duplicates";
  o = run_overlays({"Apple", "apple", "pear", "", "", "PineAPPLE"}, {rule::Contains{Text("APP"), look}});
  EXPECT_EQ(o.size(), 3u);
  EXPECT_EQ(fill_of(o, 5), OVERLAY_RED);
  o = run_overlays({"a", "", "b"}, {rule::Contains{Text(""), look}});
  EXPECT_EQ(o.size(), 3u) << "the empty text is in every cell within the used area";
}

TEST(ToolsOverlay, Top) {
  const Look look{OVERLAY_RED, std::nullopt, false};
  auto o = run_overlays({"5", "9", "9", "1"}, {rule::Top{2, look, false}});
  EXPECT_EQ(o.size(), 2u);
  EXPECT_TRUE(o.contains({1, 0}) && o.contains({2, 0}));
  o = run_overlays({"5", "9", "9", "1"}, {rule::Top{0, look, false}});
  EXPECT_EQ(o.size(), 2u) << "count 0 acts as 1; ties included";
  o = run_overlays({"5", "9", "9", "1"}, {rule::Top{2, look, true}});
  EXPECT_EQ(o.size(), 2u);
  EXPECT_TRUE(o.contains({0, 0}) && o.contains({3, 0}));
  o = run_overlays({"5", "9"}, {rule::Top{50, look, true}});
  EXPECT_EQ(o.size(), 2u) << "count cut to the number of values";
}

TEST(ToolsOverlay, ColorScale) {
  auto o = run_overlays({"1", "2", "3", "4"}, {rule::ColorScale{OVERLAY_RED, OVERLAY_WHITE, BLUE}});
  EXPECT_EQ(fill_of(o, 0), OVERLAY_RED);
  EXPECT_EQ(fill_of(o, 2), OVERLAY_WHITE) << "the midpoint is the upper middle value";
  EXPECT_EQ(fill_of(o, 3), BLUE);
  EXPECT_EQ(fill_of(o, 1), tools::mix(OVERLAY_RED, OVERLAY_WHITE, 0.5f));
  o = run_overlays({"1", "3"}, {rule::ColorScale{OVERLAY_RED, std::nullopt, BLUE}});
  EXPECT_EQ(fill_of(o, 0), OVERLAY_RED);
  EXPECT_EQ(fill_of(o, 1), BLUE);
  o = run_overlays({"7", "7", "x"}, {rule::ColorScale{OVERLAY_RED, std::nullopt, BLUE}});
  EXPECT_TRUE(o.empty()) << "equal numbers give no fill";
}

TEST(ToolsOverlay, DataBar) {
  auto o = run_overlays({"-5", "5", "0"}, {rule::DataBar{GREEN}});
  EXPECT_FLOAT_EQ(bar(o, 0), 0.0f);
  EXPECT_FLOAT_EQ(bar(o, 1), 1.0f);
  EXPECT_FLOAT_EQ(bar(o, 2), 0.5f);
  EXPECT_EQ(o.at({1, 0}).bar->second, GREEN);
  o = run_overlays({"2", "4"}, {rule::DataBar{GREEN}});
  EXPECT_FLOAT_EQ(bar(o, 0), 0.5f);
  EXPECT_FLOAT_EQ(bar(o, 1), 1.0f);
  o = run_overlays({"0", "0"}, {rule::DataBar{GREEN}});
  EXPECT_FLOAT_EQ(bar(o, 0), 0.0f) << "a zero-length bar is still a bar";
}

TEST(ToolsOverlay, AreasAndDrawing) {
  const Look look{OVERLAY_RED, std::nullopt, false};
  Book m;
  m.set("A1", "1");
  m.set("A2", "2");
  m.set("A3", "3");
  Sheet& s = m.wb.sheets[0];
  s.rules.push_back(Rule{rule::Compare{Text(">"), 0, 0, look}, overlay_area("A5:A9")});
  m.recalc();
  EXPECT_TRUE(tools::overlays(m.wb, m.calc, 0, overlay_area("A1:Z99")).empty()) << "beyond the used area";
  s.rules = {Rule{rule::Top{1, look, false}, overlay_area("A1:A1048576")}};
  // The statistics see the whole rule area; only the drawn cells come back.
  auto o = tools::overlays(m.wb, m.calc, 0, overlay_area("A1:A2"));
  EXPECT_TRUE(o.empty());
  o = tools::overlays(m.wb, m.calc, 0, overlay_area("A2:A3"));
  EXPECT_EQ(o.size(), 1u);
  EXPECT_TRUE(o.contains({2, 0}));
  EXPECT_TRUE(tools::overlays(Workbook::new_(), Calc{}, 0, overlay_area("A1:C3")).empty());
}

}  // namespace
}  // namespace cellaro::kern
