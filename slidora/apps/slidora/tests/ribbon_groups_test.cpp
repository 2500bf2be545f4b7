// The ribbon's own groups without a window: the transition gallery's table, every entry of
// every tab walked to a command of the window's table, and the number fields' texts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "command/ids.h"
#include "gallery/table_picker.h"
#include "gallery/transitions.h"
#include "inspector/anim_page.h"
#include "slidora/i18n/i18n.h"
#include "ribbon/groups.h"
#include "ribbon/ribbon.h"
#include "testsupport/lang.h"

namespace {

using slidora::model::TransitionKind;

// What the gallery and the animation effects show in English, row by row.
TEST(RibbonGroups, TransitionsAndEffectsInEnglish) {
  const testsupport::LangGuard english{plattform::Lang::En};
  std::vector<std::string> shown;
  for (const auto& c : gallery::transition_cells()) shown.emplace_back(slidora::i18n::t(c.label));
  EXPECT_EQ(shown, (std::vector<std::string>{"None", "Fade", "Push", "Wipe", "Split", "Reveal", "Cover",
                                             "Zoom", "Dissolve", "Flip", "Cut", "Flash", "Random Bars", "Blinds",
                                             "Checkerboard", "Comb", "Circle", "Diamond", "Doors", "Window", "Gallery"}));
  shown.clear();
  for (int e = 0; e < 12; ++e) shown.emplace_back(slidora::i18n::t(inspector::effect_key(static_cast<slidora::model::Effect>(e))));
  EXPECT_EQ(shown, (std::vector<std::string>{"Appear", "Fade", "Fly In", "Float In", "Wipe", "Zoom", "Grow/Shrink",
                                             "Spin", "Pulse", "Bounce", "Split", "Teeter"}));
}

TEST(RibbonGroups, TheTransitionGalleryHoldsEveryKindOnceInItsOwnOrder) {
  const auto cells = gallery::transition_cells();
  ASSERT_EQ(cells.size(), 21u);
  std::set<TransitionKind> kinds;
  for (const auto& c : cells) {
    EXPECT_TRUE(kinds.insert(c.kind).second) << c.label;
    EXPECT_FALSE(slidora::i18n::t(c.label).empty());
  }
  // Only the fifth to seventh cells leave the kinds' own order.
  const std::vector<TransitionKind> fifth_to_seventh{cells[4].kind, cells[5].kind, cells[6].kind};
  EXPECT_EQ(fifth_to_seventh, (std::vector{TransitionKind::Split, TransitionKind::Reveal, TransitionKind::Cover}));
  EXPECT_EQ(cells[4].label, "Split");
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (i < 4 || i > 6) {
      EXPECT_EQ(static_cast<std::size_t>(cells[i].kind), i) << cells[i].label;
    }
  EXPECT_EQ(cells[9].label, "Flip");
  EXPECT_EQ(cells[20].kind, TransitionKind::Gallery);
  EXPECT_EQ(cells.size() / gallery::TRANSITIONS_PER_ROW, 3u);
}

// Every button of every tab reaches a command the window knows; the groups that once asked
// for the nearest command (the transition gallery, the timing column, the animation buttons,
// the size fields and the font pickers) now have their own controls or their own command.
TEST(RibbonGroups, EveryEntryReachesAKnownCommandAndNoStandInIsLeft) {
  std::vector<const ribbon::Tab*> tabs = ribbon::tab_list(ribbon::Selected::None);
  for (const auto kind : {ribbon::Selected::Shape, ribbon::Selected::Picture, ribbon::Selected::Table, ribbon::Selected::Chart})
    tabs.push_back(ribbon::context_tab(kind));
  const auto group = [](const ribbon::Tab& tab, std::string_view title) -> const ribbon::Group* {
    for (const ribbon::Group& g : tab.groups)
      if (g.title == title) return &g;
    return nullptr;
  };
  for (const ribbon::Tab* tab : tabs) {
    for (const ribbon::Group& g : tab->groups) {
      EXPECT_TRUE(!g.entries.empty() || g.content != nullptr) << tab->name << "/" << g.title;
      for (const ribbon::Entry& e : g.entries) {
        EXPECT_NE(command::kit().find(e.id), nullptr) << tab->name << "/" << e.name;
        // The inspector's toggle stood in for the transition gallery.
        EXPECT_STRNE(e.id, command::VIEW_ANIMATE) << tab->name << "/" << e.name;
      }
    }
  }
  const ribbon::Tab& transitions = ribbon::fixed_tabs()[4];
  ASSERT_EQ(transitions.name, "Transitions");
  ASSERT_EQ(transitions.groups.size(), 3u);
  EXPECT_EQ(transitions.groups[0].title, "Preview");
  ASSERT_EQ(transitions.groups[0].entries.size(), 1u);
  EXPECT_STREQ(transitions.groups[0].entries[0].id, command::PLAY_CURRENT);
  const ribbon::Group* gallery = group(transitions, "Transition to This Slide");
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(gallery->content, &ribbon::transition_gallery_group);
  ASSERT_EQ(gallery->entries.size(), 1u);
  EXPECT_EQ(gallery->entries[0].label, "Effect Options…");
  EXPECT_STREQ(gallery->entries[0].id, command::INSPECTOR_ANIMATE);
  const ribbon::Group* timing = group(transitions, "Timing");
  ASSERT_NE(timing, nullptr);
  EXPECT_EQ(timing->content, &ribbon::timing_group);

  const ribbon::Tab& animations = ribbon::fixed_tabs()[5];
  ASSERT_EQ(animations.name, "Animations");
  const ribbon::Group* animation = group(animations, "Animation");
  ASSERT_NE(animation, nullptr);
  std::vector<std::string_view> labels;
  for (const ribbon::Entry& e : animation->entries) {
    labels.push_back(e.label);
    // Both open the format panel's animation page; neither adds an effect by itself.
    EXPECT_STREQ(e.id, command::INSPECTOR_ANIMATE) << e.label;
  }
  EXPECT_EQ(labels, (std::vector<std::string_view>{"Add Animation", "Animation Pane"}));
  ASSERT_NE(group(animations, "Preview"), nullptr);
  EXPECT_EQ(group(animations, "Preview")->entries.data(), transitions.groups[0].entries.data());

  EXPECT_EQ(group(ribbon::fixed_tabs()[0], "Font")->content, &ribbon::font_group);
  for (const auto kind : {ribbon::Selected::Shape, ribbon::Selected::Picture, ribbon::Selected::Table, ribbon::Selected::Chart}) {
    const ribbon::Group* size = group(*ribbon::context_tab(kind), "Size");
    ASSERT_NE(size, nullptr) << ribbon::context_tab(kind)->name;
    EXPECT_EQ(size->content, &ribbon::size_group);
  }
}

TEST(RibbonGroups, NumberFieldsShowTheLanguagesDecimalSign) {
  struct Case {
    plattform::Lang lang;
    float value;
    std::optional<std::uint16_t> decimals;
    std::string_view unit;
    std::string shown;
  };
  const Case cases[] = {
      {plattform::Lang::De, 0.7f, 2, "", "0,70"},
      {plattform::Lang::En, 0.7f, 2, "", "0.70"},
      {plattform::Lang::De, 10, 2, "", "10,00"},
      {plattform::Lang::De, 5, std::nullopt, "", "5"},
      {plattform::Lang::De, 12.5f, std::nullopt, "", "12,5"},
      {plattform::Lang::De, 200, 1, " pt", "200,0 pt"},
      {plattform::Lang::En, 84.26f, 1, " pt", "84.3 pt"},
  };
  for (const Case& c : cases) {
    const testsupport::LangGuard lang(c.lang);
    EXPECT_EQ(ribbon::number_text(c.value, c.decimals, c.unit), c.shown) << c.value;
  }
}

TEST(RibbonGroups, TheTablePickerCountsCellsFromItsCorner) {
  struct Case {
    ImVec2 offset;
    gallery::TableSize size;
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}},       {{-30, -5}, {1, 1}},      {{19.9f, 19.9f}, {1, 1}}, {{20, 20}, {2, 2}},
      {{85, 45}, {3, 5}},     {{199, 159}, {8, 10}},    {{400, 300}, {8, 10}},    {{5, 1e9f}, {8, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gallery::table_size_at(c.offset), c.size) << c.offset.x << "," << c.offset.y;
  const testsupport::LangGuard lang(plattform::Lang::De);
  EXPECT_EQ(gallery::table_heading(std::nullopt), "Tabelle einfügen");
  EXPECT_EQ(gallery::table_heading(gallery::TableSize{0, 0}), "Tabelle einfügen");
  // Columns first, as the grid reads.
  EXPECT_EQ(gallery::table_heading(gallery::TableSize{3, 5}), "Tabelle 5 x 3");
}

}  // namespace
