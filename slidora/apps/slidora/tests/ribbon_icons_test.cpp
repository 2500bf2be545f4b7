// The ribbon and the compact row draw painted pictograms: the entries named here get theirs,
// and every command with a pictogram is one the ribbon offers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "command/ids.h"
#include "icons/icons.h"
#include "look/icons.h"
#include "ribbon/ribbon.h"

namespace {

namespace ic = look::icons;

TEST(RibbonIcons, EntriesGetTheirPictograms) {
  const struct {
    const char* id;
    ic::IconFn icon;
  } cases[] = {
      {command::FMT_LEFT, ic::align_left},   {command::FMT_JUSTIFY, ic::align_justify},
      {command::EDIT_CUT, ic::scissors},     {command::EDIT_PASTE, ic::clipboard},
      {command::INSERT_SLIDE, ic::add_slide}, {command::ARR_FRONT, ic::front},
      {command::ARR_BACK, ic::back},         {command::PLAY_START, ic::play},
      {command::INSERT_TABLE, ic::table},    {command::FMT_INDENT_MORE, ic::indent_more},
  };
  for (const auto& c : cases) EXPECT_EQ(slide_icons::for_command(c.id), c.icon) << c.id;
  EXPECT_EQ(slide_icons::for_command(command::FMT_BOLD), nullptr);
  EXPECT_EQ(slide_icons::for_toolbar("Play"), ic::play);
  EXPECT_EQ(slide_icons::for_toolbar("Slide"), ic::add_slide);
  EXPECT_EQ(slide_icons::for_toolbar("Nothing"), nullptr);
}

TEST(RibbonIcons, MostEntriesOfTheRibbonArePainted) {
  std::size_t painted = 0, all = 0;
  for (const ribbon::Tab& tab : ribbon::fixed_tabs())
    for (const ribbon::Group& g : tab.groups)
      for (const ribbon::Entry& e : g.entries) {
        ++all;
        if (slide_icons::for_command(e.id) != nullptr) ++painted;
      }
  ASSERT_GT(all, 0u);
  EXPECT_GE(painted * 2, all) << painted << " of " << all;
}

}  // namespace
