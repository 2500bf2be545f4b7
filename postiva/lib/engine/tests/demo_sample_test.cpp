// The demonstration store's sample office and its empty start: counts, unread mail, the flagged,
// pinned and failed threads, previews, the draft, calendars and where the events fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "postiva/engine/demo.h"
#include "wall.h"
#include "plattform/utf8.h"
#include "print.h"
#include "testsupport/env.h"

namespace postiva::demo {
namespace {

using backend::ListQuery;

std::map<std::string, int> per_folder(State& s, std::string_view mailbox) {
  std::map<std::string, int> out;
  for (const auto& st : s.messages) {
    if (st.message.mailbox_id == mailbox) ++out[st.message.folder];
  }
  return out;
}

const model::Folder& folder(const model::Start& start, std::string_view mailbox, std::string_view key) {
  for (const auto& m : start.mailboxes) {
    if (m.id == mailbox) return *m.folder(key);
  }
  throw std::runtime_error("no such mailbox");
}

TEST(DemoSample, HoldsTheMessagesDraftCalendarsAndEventsInTheirFolders) {
  auto demo = Demo::sample();
  {
    auto s = demo->open();
    EXPECT_EQ(s->messages.size(), 34u);
    EXPECT_EQ(per_folder(s.state, "p1"), (std::map<std::string, int>{{"eingang", 25}, {"gesendet", 3}, {"archiv", 1},
                                                                      {"spam", 1}, {"papierkorb", 1}, {"o-projekte", 1}}));
    EXPECT_EQ(per_folder(s.state, "p2"), (std::map<std::string, int>{{"eingang", 2}}));
    EXPECT_EQ(s->drafts.size(), 1u);
    EXPECT_EQ(s->calendars.size(), 3u);
    EXPECT_EQ(s->events.size(), 11u);
    EXPECT_EQ(s->categories.size(), 6u);
    EXPECT_TRUE(s->news.empty());
    for (std::size_t i = 0; i < s->messages.size(); ++i) EXPECT_EQ(s->messages[i].message.id, "m" + std::to_string(i + 1));
  }
  const auto inbox = demo->threads("p1", "eingang", {});
  ASSERT_TRUE(inbox);
  EXPECT_EQ(inbox->threads.size(), 22u);
  EXPECT_FALSE(inbox->next);

  const auto start = demo->start();
  ASSERT_TRUE(start);
  EXPECT_EQ(folder(*start, "p1", "eingang").total, 25u);
  EXPECT_EQ(folder(*start, "p1", "eingang").unread, 2u);
  EXPECT_EQ(folder(*start, "p1", "spam").unread, 1u);
  EXPECT_EQ(folder(*start, "p1", "entwuerfe").total, 1u);
  EXPECT_EQ(folder(*start, "p1", "markiert").total, 1u);
  EXPECT_EQ(folder(*start, "p1", "o-lieferanten").total, 0u);
  EXPECT_EQ(folder(*start, "p2", "eingang").unread, 1u);
  EXPECT_EQ(start->mailboxes[0].used_bytes, 1'405'091'840u);
  EXPECT_EQ(start->mailboxes[1].used_bytes, 0u);
  EXPECT_EQ(start->attachment_limit, 26'214'400u);
  EXPECT_EQ(start->upload_limit, 26'214'400u);
  EXPECT_EQ(start->recipient_limit, 100u);
}

TEST(DemoSample, UnreadFlaggedPinnedAndFailedAreTheMessagesTheStoryNames) {
  auto demo = Demo::sample();
  {
    auto s = demo->open();
    std::vector<std::string> unread;
    for (const auto& st : s->messages) {
      if (!st.message.read) unread.push_back(st.message.id);
    }
    EXPECT_EQ(unread, (std::vector<std::string>{"m3", "m4", "m30", "m33"}));
  }
  const auto flagged = demo->threads("p1", "markiert", {});
  ASSERT_TRUE(flagged);
  ASSERT_EQ(flagged->threads.size(), 1u);
  EXPECT_EQ(flagged->threads[0].id, "t-stahl");

  const auto inbox = demo->threads("p1", "eingang", {});
  ASSERT_TRUE(inbox);
  EXPECT_EQ(inbox->threads.front().id, "t-amt");  // the pinned thread comes first
  EXPECT_TRUE(inbox->threads.front().pinned);
  const auto sent = demo->threads("p1", "gesendet", {});
  ASSERT_TRUE(sent);
  for (const auto& t : sent->threads) EXPECT_EQ(t.error, t.id == "t-unzustellbar") << t.id;
}

TEST(DemoSample, ThreadsHaveTheirMessagesAndPreviewsCollapseWhiteSpace) {
  const Wall wall;
  auto demo = Demo::sample(wall.clock());
  const auto hours = demo->thread("p1", "t-stunden", "eingang");
  ASSERT_TRUE(hours);
  ASSERT_EQ(hours->size(), 3u);
  const model::Time now = wall.now();
  const model::Time hour = 3'600'000;
  EXPECT_EQ(now - (*hours)[0].date, 72 * hour);
  EXPECT_EQ(now - (*hours)[2].date, 68 * hour);

  const auto client = demo->thread("p1", "t-lindner", "eingang");
  ASSERT_TRUE(client);
  ASSERT_EQ(client->size(), 3u);
  EXPECT_EQ((*client)[1].folder, "gesendet");

  auto s = demo->open();
  const auto& m6 = s->messages[5].message;
  EXPECT_TRUE(m6.preview.starts_with("Sehr geehrte Damen und Herren, für die Bearbeitung")) << m6.preview;
  EXPECT_LE(plattform::decode_utf8(m6.preview).size(), 140u);
}

TEST(DemoSample, EveryAttachmentDownloadsTheSameTwentyBytes) {
  auto demo = Demo::sample();
  const auto bytes = demo->attachment("m1", "a2");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "%PDF-1.4\n% Beispiel\n");
  const auto body = demo->body("m1");
  ASSERT_TRUE(body);
  ASSERT_EQ(body->attachments.size(), 2u);
  EXPECT_EQ(body->attachments[0].size, 842113u);
  EXPECT_FALSE(demo->attachment("m1", "a3"));
}

TEST(DemoSample, EventsFallOnTheirDaysOfThisWeek) {
  const Wall wall;
  auto demo = Demo::sample(wall.clock());
  auto s = demo->open();
  const auto today = local_date(wall.now());
  const date::sys_days monday = date::sys_days{today} - date::days{date::weekday{date::sys_days{today}}.iso_encoding() - 1};
  auto find = [&](std::string_view id) {
    return *std::find_if(s->events.begin(), s->events.end(), [&](const auto& e) { return e.id == id; });
  };
  EXPECT_EQ(find("e-abnahme").start, day_at(date::year_month_day{monday}, 4, 600));  // Friday 10:00
  EXPECT_EQ(find("e-lieferung").start, day_at(date::year_month_day{monday}, 3, 420));  // Thursday 07:00
  EXPECT_EQ(find("e-jourfixe").start, day_at(date::year_month_day{monday}, -28, 480));
  const auto fair = find("e-messe");
  EXPECT_TRUE(fair.all_day);
  EXPECT_EQ(fair.end, day_at(date::year_month_day{monday}, 11, 0));
  EXPECT_EQ(find("e-besprechung").start, s->messages[3].message.invite->start);
}

TEST(DemoStore, LocalDatesAndDayTimesFollowTheZoneNotUtc) {
  testsupport::EnvGuard env;
  env.set("TZ", "Europe/Berlin");
  const auto utc = [](int y, unsigned m, unsigned d, int h, int mi) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               (date::sys_days{date::year{y} / m / d} + std::chrono::hours{h} + std::chrono::minutes{mi}).time_since_epoch())
        .count();
  };
  // Half past midnight in Berlin is still the day before in UTC.
  EXPECT_EQ(local_date(utc(2026, 6, 1, 22, 30)), date::year{2026} / 6 / 2);
  EXPECT_EQ(local_date(utc(2026, 6, 1, 21, 59)), date::year{2026} / 6 / 1);
  // 10:00 keeps its clock time on both sides of the change in October; minutes carry into days.
  EXPECT_EQ(day_at(date::year{2026} / 10 / 24, 0, 600), utc(2026, 10, 24, 8, 0));
  EXPECT_EQ(day_at(date::year{2026} / 10 / 24, 1, 600), utc(2026, 10, 25, 9, 0));
  EXPECT_EQ(day_at(date::year{2026} / 10 / 24, 0, 1440 + 600), utc(2026, 10, 25, 9, 0));
  EXPECT_EQ(day_at(date::year{2026} / 10 / 24, 0, -60), utc(2026, 10, 23, 21, 0));
}

TEST(DemoStore, AForkSeesEveryChangeOfTheOtherHandles) {
  auto demo = Demo::sample();
  auto other = demo->fork();
  ASSERT_TRUE(other->act(model::Action{"p1", "eingang", {"t-lindner"}, {}, model::verb::MarkRead{}}));
  auto s = demo->open();
  EXPECT_TRUE(s->messages[2].message.read);
  EXPECT_EQ(s->mailboxes[0].folder("eingang")->unread, 1u);
}

TEST(DemoStore, AnEmptyStoreHasTheUserOneMailboxSixCategoriesAndOneCalendar) {
  auto demo = Demo::empty();
  auto s = demo->open();
  EXPECT_EQ(s->me.id, "u1");
  ASSERT_EQ(s->mailboxes.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& f : s->mailboxes[0].folders) keys.push_back(f.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"eingang", "markiert", "entwuerfe", "gesendet", "archiv", "spam",
                                            "papierkorb"}));
  ASSERT_EQ(s->categories.size(), 6u);
  EXPECT_EQ(s->categories[5], (model::Category{"Dringend", 5}));
  EXPECT_EQ(s->calendars.at(0).id, "k1");
  EXPECT_EQ(s->id("x"), "x1");
}

}  // namespace
}  // namespace postiva::demo
