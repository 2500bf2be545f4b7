// The message list's layout kept between frames: asked again with nothing changed it is not
// built again, and after every kind of change to the rows (a load, a further page, an action,
// a pin in place, a new folder), the order or the week it is the layout of the rows as they are.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "postiva/ui/list/layout.h"
#include "postiva/ui/mail_app.h"

namespace list_layout_test {
namespace {

namespace list = postiva::ui::list;
namespace model = postiva::model;
namespace answer = postiva::ui::answer;
namespace backend = postiva::backend;
using postiva::ui::MailApp;

constexpr std::int64_t HOUR = 3'600'000, DAY = 24 * HOUR;

model::Thread row(model::Time now, std::string id, std::int64_t hours_ago) {
  model::Thread t;
  t.id = std::move(id);
  t.date = now - hours_ago * HOUR;
  return t;
}

class KeptLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("TZ", "Europe/Berlin");
    now = postiva::recur::from_local(postiva::recur::LocalTime{date::local_days{date::year{2026} / 1 / 14}}) + 11 * HOUR;
    app = std::make_unique<MailApp>();
    app->mailbox = "p1";
    app->now = now;
    // Two of today, two of yesterday, one older; no worker, so only the immediate changes show.
    app->threads = {row(now, "a", 1), row(now, "b", 2), row(now, "c", 25), row(now, "d", 26), row(now, "e", 24 * 40)};
  }

  // The layout the list draws with this frame, as `list::show` asks for it.
  const list::Layout& kept() const {
    return app->list_layout.of(app->threads, app->threads_changed, list::Groups::at(app->prefs.lang, app->now),
                               app->query.sort);
  }
  // The layout of the rows as they are now, built afresh.
  std::vector<std::size_t> fresh() const {
    return list::Layout::of(app->threads, list::Groups::at(app->prefs.lang, app->now), app->query.sort).headed;
  }

  testsupport::EnvGuard env;
  model::Time now = 0;
  std::unique_ptr<MailApp> app;
};

// The date groups are worked out once a day: the clock running on within the day keeps them,
// the next day or another language works them out again.
TEST_F(KeptLayout, TheDateGroupsAreKeptWhileTheDayLasts) {
  list::KeptLayout& k = app->list_layout;
  EXPECT_EQ(k.groups_at(plattform::Lang::De, now), list::Groups::at(plattform::Lang::De, now));
  // A mark no working out leaves: it stays only while the groups are kept.
  k.today.month = 1;
  EXPECT_EQ(k.groups_at(plattform::Lang::De, now + HOUR).month, 1) << "later the same day";
  EXPECT_EQ(k.groups_at(plattform::Lang::De, now + 12 * HOUR).month, 1) << "the day's last hour";
  EXPECT_EQ(k.groups_at(plattform::Lang::De, now + 13 * HOUR), list::Groups::at(plattform::Lang::De, now + 13 * HOUR))
      << "the next day";
  k.today.month = 1;
  EXPECT_EQ(k.groups_at(plattform::Lang::En, now + 13 * HOUR), list::Groups::at(plattform::Lang::En, now + 13 * HOUR))
      << "another language";
  EXPECT_EQ(k.groups_at(plattform::Lang::En, now - 2 * DAY), list::Groups::at(plattform::Lang::En, now - 2 * DAY))
      << "a clock set back";
}

TEST_F(KeptLayout, BuiltOnceWhileNothingChanges) {
  EXPECT_EQ(kept().headed, (std::vector<std::size_t>{0, 2, 4}));
  const std::uint64_t builds = app->list_layout.builds;
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(kept().headed, (std::vector<std::size_t>{0, 2, 4}));
  EXPECT_EQ(app->list_layout.builds, builds);
  // A later moment of the same day keeps the headings.
  app->now += HOUR;
  kept();
  EXPECT_EQ(app->list_layout.builds, builds);
}

TEST_F(KeptLayout, FollowsEveryKindOfChange) {
  const struct {
    const char* what;
    void (*change)(MailApp&, model::Time);
  } changes[] = {
      // Today's and yesterday's rows fall into last week together.
      {"a week later", [](MailApp& a, model::Time) { a.now += 7 * DAY; }},
      {"a load",
       [](MailApp& a, model::Time t) {
         a.load_list(false);
         a.take(answer::List{backend::Page{{row(t, "x", 30), row(t, "y", 31), row(t, "z", 32), row(t, "w", 33), row(t, "v", 34)}, 1},
                             a.list_generation, false});
       }},
      {"a further page",
       [](MailApp& a, model::Time t) {
         a.load_list(true);
         a.take(answer::List{backend::Page{{row(t, "old", 24 * 60)}, std::nullopt}, a.list_generation, true});
       }},
      {"a pin in place", [](MailApp& a, model::Time) { a.act({a.threads[1].id}, model::verb::Pin{}); }},
      {"an unpin in place", [](MailApp& a, model::Time) { a.act({a.threads[1].id}, model::verb::Unpin{}); }},
      {"an action that takes a row away",
       [](MailApp& a, model::Time) { a.act({a.threads[0].id}, model::verb::Archive{}); }},
      {"another order", [](MailApp& a, model::Time) { a.query.sort = backend::Sort::Oldest; }},
      {"newest first again", [](MailApp& a, model::Time) { a.query.sort = backend::Sort::Newest; }},
      {"another folder", [](MailApp& a, model::Time) { a.select_folder("p1", "archiv"); }},
  };
  kept();
  for (const auto& c : changes) {
    const std::vector<std::size_t> before = kept().headed;
    c.change(*app, now);
    EXPECT_EQ(kept().headed, fresh()) << c.what;
    EXPECT_EQ(kept().rows, app->threads.size()) << c.what;
    EXPECT_NE(kept().headed, before) << c.what << ": the change should move a heading";
  }
}

}  // namespace
}  // namespace list_layout_test
