// The navigator's view state in the window: a drop among cards with folded slides left out
// lands by the cards' slide indices, the strip's width stays between its limits, a fold toggles
// by the section's first slide without touching the document.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "navigator/navigator.h"
#include "testsupport/env.h"
#include "testsupport/files.h"
#include "testsupport/lang.h"

namespace {

using navigator::Card;

TEST(NavigatorFolds, ADropAmongShownCardsLandsAtTheSlideIndexNotTheCardsPlace) {
  // Slides 0 and 1 folded away: the column shows slides 2, 3 and 4.
  std::vector<Card> column;
  for (std::size_t i = 2; i < 5; ++i) column.push_back({i, {{36, 16 + 100.0f * static_cast<float>(i - 2)}, {188, 98 + 100.0f * static_cast<float>(i - 2)}}});
  EXPECT_EQ(navigator::drop_in_column(column, 10), 0u);
  EXPECT_EQ(navigator::drop_in_column(column, 60), 3u);   // below slide 2's centre: after it
  EXPECT_EQ(navigator::drop_in_column(column, 300), 5u);  // below the last: the end
  EXPECT_EQ(navigator::drop_move(3, navigator::drop_in_column(column, 300)), (std::pair<std::size_t, std::size_t>{3, 4}));

  std::vector<Card> grid{{4, {{24, 24}, {244, 148}}}, {7, {{270, 24}, {490, 148}}}};
  EXPECT_EQ(navigator::drop_in_grid(grid, {400, 60}), 8u);  // right half of slide 7's card
  EXPECT_EQ(navigator::drop_in_grid(grid, {300, 60}), 5u);  // its left half: after slide 4
}

class NavigatorView : public testing::Test {
 protected:
  NavigatorView() { env_.set("ORBELA_SPRACHE", "de"); }
  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  testsupport::TempDir tmp_{"slidora-navigator-view"};
};

TEST_F(NavigatorView, TheWidthStaysWithinItsLimitsAndAFoldLeavesTheDocumentAlone) {
  app::App a = app::App::with_args({}, tmp_.path / "Slidora");
  a.start.reset();
  EXPECT_FLOAT_EQ(a.navigator_width, navigator::DEFAULT_WIDTH);
  const struct {
    float dx;
    float width;
  } steps[] = {{30, 226}, {500, 320}, {-20, 300}, {-1000, 140}, {0, 140}};
  for (const auto& s : steps) {
    navigator::Asked asked;
    asked.width_dx = s.dx;
    app::take_navigator(a, asked);
    EXPECT_FLOAT_EQ(a.navigator_width, s.width) << s.dx;
  }
  const std::uint64_t changes = a.doc.changes;
  navigator::Asked fold;
  fold.fold = 42;
  app::take_navigator(a, fold);
  EXPECT_EQ(a.folded_sections, std::vector<std::uint64_t>{42});
  app::take_navigator(a, fold);
  EXPECT_TRUE(a.folded_sections.empty());
  EXPECT_EQ(a.doc.changes, changes);
  EXPECT_TRUE(a.doc.undo.empty());
}

}  // namespace
