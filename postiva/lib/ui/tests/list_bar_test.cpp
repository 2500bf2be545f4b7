// The top bar and filter row without a window: title, search width, the selection bar's
// buttons for mixed targets, and the chips of the drafts folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postiva/ui/list/bar.h"
#include "postiva/ui/theme.h"

namespace list_bar_test {
namespace {

using plattform::Lang;
namespace list = postiva::ui::list;
namespace model = postiva::model;

model::Thread row(std::string id, bool flagged, model::Count unread) {
  model::Thread t;
  t.id = std::move(id);
  t.flagged = flagged;
  t.unread = unread;
  return t;
}

TEST(ListBar, Title) {
  model::Start start;
  model::Mailbox box;
  box.id = "m1";
  box.folders = {{"eingang", model::Role::Inbox, "Inbox", 0, 0}};
  start.mailboxes = {box};
  EXPECT_EQ(list::title(Lang::De, start, "m1", "eingang", false), "Posteingang");
  EXPECT_EQ(list::title(Lang::De, start, "m1", "eingang", true), "Suche");
  EXPECT_EQ(list::title(Lang::En, start, "m1", "archiv", false), "Mail");
  EXPECT_EQ(list::title(Lang::De, start, "m2", "eingang", false), "E-Mail");
  EXPECT_EQ(list::title(Lang::De, std::nullopt, "m1", "eingang", false), "E-Mail");
}

TEST(ListBar, SearchWidth) {
  EXPECT_EQ(list::search_width(100), 160);
  EXPECT_EQ(list::search_width(489), 160);
  EXPECT_EQ(list::search_width(600), 270);
  EXPECT_EQ(list::search_width(711), 380);
  EXPECT_EQ(list::search_width(2000), 380);
}

TEST(ListBar, EnabledOnlyWithASelectionOutsideSearchAndDrafts) {
  EXPECT_TRUE(list::bar_enabled({"a"}, false, "eingang"));
  EXPECT_FALSE(list::bar_enabled({}, false, "eingang"));
  EXPECT_FALSE(list::bar_enabled({"a"}, true, "eingang"));
  EXPECT_FALSE(list::bar_enabled({"a"}, false, "entwuerfe"));
  EXPECT_TRUE(list::deletes_for_good("papierkorb"));
  EXPECT_FALSE(list::deletes_for_good("spam"));  // to the trash, as the Delete key does
  EXPECT_FALSE(list::deletes_for_good("archiv"));
}

TEST(ListBar, FlagAndReadButtonsFollowTheTargets) {
  const std::vector<model::Thread> rows = {row("a", true, 0), row("b", false, 0), row("c", false, 2)};
  const struct {
    std::vector<std::string> ids;
    const char* flag;
    model::Verb flag_verb;
    const char* read;
    model::Verb read_verb;
  } cases[] = {
      {{"a", "b"}, "Markierung entfernen", model::verb::Unflag{}, "Als ungelesen markieren", model::verb::MarkUnread{}},
      {{"b", "c"}, "Markieren", model::verb::Flag{}, "Als gelesen markieren", model::verb::MarkRead{}},
      {{"gone"}, "Markieren", model::verb::Flag{}, "Als ungelesen markieren", model::verb::MarkUnread{}},
  };
  for (const auto& c : cases) {
    const auto bar = list::selection_bar(Lang::De, rows, c.ids);
    EXPECT_EQ(bar[4].label, c.flag);
    EXPECT_EQ(bar[4].verb, c.flag_verb);
    EXPECT_EQ(bar[4].colour, c.flag_verb == model::Verb{model::verb::Unflag{}} ? postiva::ui::theme::AMBER
                                                                               : postiva::ui::theme::SECONDARY);
    EXPECT_EQ(bar[5].label, c.read);
    EXPECT_EQ(bar[5].verb, c.read_verb);
  }
  const auto bar = list::selection_bar(Lang::En, rows, std::vector<std::string>{"a"});
  EXPECT_EQ(bar[0].does, list::Does::more);
  EXPECT_EQ(bar[1].does, list::Does::snooze);
  EXPECT_EQ(bar[2].does, list::Does::category);
  EXPECT_EQ(bar[3].does, list::Does::move);
  EXPECT_EQ(bar[6].verb, model::Verb{model::verb::Archive{}});
  EXPECT_EQ(bar[7].verb, model::Verb{model::verb::Delete{}});
  EXPECT_EQ(bar[7].label, "Delete");
}

TEST(ListBar, FilterChips) {
  EXPECT_EQ(list::filter_choices("eingang").size(), 5u);
  ASSERT_EQ(list::filter_choices("entwuerfe").size(), 1u);
  EXPECT_EQ(list::filter_choices("entwuerfe")[0], model::Filter::All);
  EXPECT_EQ(list::filter_position("eingang", model::Filter::ToMe), 4u);
  EXPECT_EQ(list::filter_position("entwuerfe", model::Filter::UnreadOnly), std::nullopt);
  EXPECT_EQ(list::filter_label(Lang::De, model::Filter::WithAttachment), "Mit Anhang");
  EXPECT_EQ(list::filter_label(Lang::En, model::Filter::WithAttachment), "Attachments");
  EXPECT_EQ(list::sort_label(Lang::En, postiva::backend::Sort::Sender), "By sender");
}

}  // namespace
}  // namespace list_bar_test
