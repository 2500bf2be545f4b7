// A table's entries: what the surfaces read of every record, in order, found by id.
#include <gtest/gtest.h>

#include <string_view>

#include "appkit/entry.h"

namespace entry_test {

struct State {};
enum class Icon { bold, save };

using Command = appkit::Command<State, Icon>;
using plattform::gui::Key;

void nothing(State&, plattform::gui::Context&, std::string_view) {}
bool never(const State&) { return false; }

const Command ENTRY_ROWS[] = {
    {.id = "file.save", .label = "Save", .context = "native", .icon = Icon::save,
     .keys = appkit::global(appkit::ctrl(Key::s)), .words = {.de = "sichern", .en = "store", .tr = "kaydet", .pl = "zapisz"},
     .run = nothing},
    {.id = "fmt.bold", .label = "Bold", .icon = Icon::bold, .keys = {appkit::ctrl(Key::b), appkit::ctrl_shift(Key::f)},
     .run = nothing, .enabled = never},
    {.id = "fmt.bold", .label = "Bold again", .run = nothing},
    {.id = "chart.pie"},
};

TEST(CommandEntries, EveryRecordInOrderWithWhatSurfacesRead) {
  const appkit::Entries<Icon> entries{std::span<const Command>(ENTRY_ROWS)};
  ASSERT_EQ(entries.rows().size(), std::size(ENTRY_ROWS));
  for (std::size_t i = 0; i < std::size(ENTRY_ROWS); ++i) {
    const Command& c = ENTRY_ROWS[i];
    const appkit::Entry<Icon>& e = entries.rows()[i];
    EXPECT_EQ(std::string_view(e.id), c.id);
    EXPECT_EQ(std::string_view(e.label), c.label);
    EXPECT_EQ(std::string_view(e.context), c.context);
    EXPECT_EQ(e.icon, c.icon);
    ASSERT_EQ(e.keys.size(), c.keys.size());
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      EXPECT_TRUE(e.keys[k].same_keys(c.keys[k]));
      EXPECT_EQ(e.keys[k].global, c.keys[k].global);
    }
    EXPECT_EQ(e.words.de, c.words.de);
    EXPECT_EQ(e.words.en, c.words.en);
    EXPECT_EQ(e.words.tr, c.words.tr);
    EXPECT_EQ(e.words.pl, c.words.pl);
  }
}

TEST(CommandEntries, FoundByIdTheFirstOfTwoWins) {
  const appkit::Entries<Icon> entries{std::span<const Command>(ENTRY_ROWS)};
  EXPECT_EQ(entries.find("file.save"), &entries.rows()[0]);
  EXPECT_EQ(entries.find("fmt.bold"), &entries.rows()[1]);
  EXPECT_EQ(entries.find("chart.pie"), &entries.rows()[3]);
  EXPECT_EQ(entries.find("chart."), nullptr);
  EXPECT_EQ(entries.find(""), nullptr);
}

}  // namespace entry_test
