// Dates, list times and date groups in Berlin's zone (weeks across both daylight-saving
// changes, midnight, the change of year), file sizes, folder names and initials.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "testsupport/env.h"
#include "postiva/ui/dates.h"

namespace dates_test {
namespace {

using plattform::Lang;
namespace text = postiva::ui::text;
using text::Time;

class Dates : public ::testing::Test {
 protected:
  void SetUp() override { env.set("TZ", "Europe/Berlin"); }
  testsupport::EnvGuard env;
};

// The instant of a wall-clock time in the zone.
Time at(int y, unsigned m, unsigned d, int h = 0, int min = 0, int ms = 0) {
  using namespace std::chrono;
  const auto day = date::local_days{date::year{y} / date::month{m} / date::day{d}};
  return postiva::recur::from_local(postiva::recur::LocalTime{day + hours{h} + minutes{min} + milliseconds{ms}});
}

struct Seen {
  Time t;
  Lang lang;
  std::string_view want;
};

TEST_F(Dates, ListTimesAroundMidnightAndAWeekAcrossTheSpringChange) {
  // Tuesday 31 March 2026; summer time began on Sunday the 29th.
  const Time now = at(2026, 3, 31, 12);
  const Seen cases[] = {
      {at(2026, 3, 31, 0), Lang::De, "00:00"},
      {at(2026, 3, 31, 23, 59), Lang::En, "23:59"},
      {at(2026, 3, 31) - 1, Lang::De, "Mo 23:59"},
      {at(2026, 3, 31) - 1, Lang::Tr, "Pzt 23:59"},
      {at(2026, 3, 29, 3, 5), Lang::Pl, "Nd 03:05"},
      {at(2026, 3, 25, 0), Lang::De, "Mi 00:00"},
      {at(2026, 3, 25, 0), Lang::En, "Wed 00:00"},
      {at(2026, 3, 25) - 1, Lang::De, "24.03."},
      {at(2026, 3, 25) - 1, Lang::En, "24 Mar"},
      {at(2026, 3, 25) - 1, Lang::Tr, "24.03"},
      {at(2026, 3, 25) - 1, Lang::Pl, "24.03"},
      // Seven local days back, though less than seven times 24 hours.
      {at(2026, 3, 24, 23, 30), Lang::De, "24.03."},
      {at(2026, 4, 2, 9, 5), Lang::De, "02.04."},
      {at(2025, 12, 20, 9), Lang::De, "20.12.2025"},
      {at(2025, 12, 20, 9), Lang::En, "20 Dec 2025"},
  };
  for (const Seen& c : cases) EXPECT_EQ(text::list_time(c.lang, c.t, now), c.want) << c.t;
}

TEST_F(Dates, ListTimesAcrossTheYearChange) {
  const Time now = at(2026, 1, 2, 10);
  EXPECT_EQ(text::list_time(Lang::De, at(2025, 12, 31, 18), now), "Mi 18:00");
  EXPECT_EQ(text::list_time(Lang::De, at(2025, 12, 20, 18), now), "20.12.2025");
  EXPECT_EQ(text::list_time(Lang::Pl, at(2025, 12, 20, 18), now), "20.12.2025");
  EXPECT_EQ(text::list_time(Lang::En, at(2026, 1, 2, 0), now), "00:00");
}

struct Grouped {
  Time t;
  std::string_view want;
};

void expect_groups(Time now, std::initializer_list<Grouped> cases) {
  for (const Grouped& c : cases) EXPECT_EQ(text::group(Lang::En, c.t, now), c.want) << c.t;
}

TEST_F(Dates, GroupsOnATuesdayAfterTheSpringChange) {
  expect_groups(at(2026, 3, 31, 12), {{at(2026, 4, 5), "Today"},
                                      {at(2026, 3, 31, 0), "Today"},
                                      {at(2026, 3, 31) - 1, "Yesterday"},
                                      {at(2026, 3, 30, 0), "Yesterday"},
                                      {at(2026, 3, 30) - 1, "Last week"},
                                      {at(2026, 3, 23, 0), "Last week"},
                                      {at(2026, 3, 22, 23, 30), "This month"},
                                      {at(2026, 3, 1), "This month"},
                                      {at(2026, 2, 28, 23), "Older"}});
}

TEST_F(Dates, GroupsOnASundayAndAMonday) {
  // The Sunday of the spring change: this week reaches back to Monday's midnight.
  expect_groups(at(2026, 3, 29, 20), {{at(2026, 3, 28, 10), "Yesterday"},
                                      {at(2026, 3, 23, 0), "This week"},
                                      {at(2026, 3, 23) - 1, "Last week"},
                                      {at(2026, 3, 16, 0), "Last week"},
                                      {at(2026, 3, 16) - 1, "This month"}});
  // On a Monday the week starts today and last Sunday is yesterday.
  expect_groups(at(2026, 3, 30, 9), {{at(2026, 3, 30, 0), "Today"},
                                     {at(2026, 3, 29, 1), "Yesterday"},
                                     {at(2026, 3, 29) - 1, "Last week"},
                                     {at(2026, 3, 23, 0), "Last week"},
                                     {at(2026, 3, 23) - 1, "This month"}});
  // The autumn change: the Sunday of 25 hours is yesterday's neighbour in last week.
  expect_groups(at(2025, 10, 28, 12), {{at(2025, 10, 27, 0), "Yesterday"},
                                       {at(2025, 10, 26, 23, 30), "Last week"},
                                       {at(2025, 10, 20, 0), "Last week"},
                                       {at(2025, 10, 20) - 1, "This month"},
                                       {at(2025, 9, 30, 23), "Older"}});
}

TEST_F(Dates, GroupsInEveryLanguage) {
  const Time now = at(2026, 3, 31, 12);
  EXPECT_EQ(text::group(Lang::De, now, now), "Heute");
  EXPECT_EQ(text::group(Lang::Tr, at(2026, 3, 30, 8), now), "Dün");
  EXPECT_EQ(text::group(Lang::Pl, at(2026, 3, 25, 8), now), "W zeszłym tygodniu");
  EXPECT_EQ(text::group(Lang::De, at(2025, 3, 25, 8), now), "Älter");
}

TEST_F(Dates, ShortLongAndSpanDates) {
  const Time t = at(2026, 1, 5, 9, 5);
  EXPECT_EQ(text::date(Lang::En, t), "5 Jan 2026");
  EXPECT_EQ(text::date(Lang::De, t), "05.01.2026");
  EXPECT_EQ(text::date(Lang::Pl, t), "05.01.2026");
  EXPECT_EQ(text::date_time(Lang::De, t), "Mo, 05.01.2026, 09:05");
  EXPECT_EQ(text::date_time(Lang::En, t), "Mon, 5 Jan 2026, 09:05");
  EXPECT_EQ(text::date_time(Lang::Tr, t), "Pzt, 05.01.2026, 09:05");

  const text::LocalDate monday{2026, 1, 5};
  EXPECT_EQ(text::date_long(Lang::De, monday), "Montag, 5. Januar 2026");
  EXPECT_EQ(text::date_long(Lang::En, monday), "Monday, 5 January 2026");
  EXPECT_EQ(text::date_long(Lang::Tr, monday), "5 Ocak 2026 Pazartesi");
  EXPECT_EQ(text::date_long(Lang::Pl, monday), "Poniedziałek, 5 stycznia 2026");

  const text::LocalDate oct6{2025, 10, 6}, oct12{2025, 10, 12}, sep29{2025, 9, 29}, oct5{2025, 10, 5};
  EXPECT_EQ(text::days(Lang::De, oct6, oct12), "6. – 12. Oktober 2025");
  EXPECT_EQ(text::days(Lang::En, oct6, oct12), "6. – 12. October 2025");
  EXPECT_EQ(text::days(Lang::Tr, oct6, oct12), "6-12 Ekim 2025");
  EXPECT_EQ(text::days(Lang::Pl, oct6, oct12), "6-12 października 2025");
  EXPECT_EQ(text::days(Lang::De, sep29, oct5), "29. September – 5. Oktober 2025");
  EXPECT_EQ(text::days(Lang::Tr, sep29, oct5), "29 Eylül - 5 Ekim 2025");
  EXPECT_EQ(text::days(Lang::Pl, sep29, oct5), "29 września - 5 października 2025");
  EXPECT_EQ(text::days(Lang::De, {2025, 12, 29}, {2026, 1, 4}), "29. Dezember – 4. Januar 2026");
}

TEST_F(Dates, ATimeOutsideTheCalendarShowsToday) {
  // Today read before and after, so that a run across midnight holds too.
  for (const Time outside : {std::numeric_limits<Time>::max(), std::numeric_limits<Time>::min()}) {
    const std::string before = text::date(Lang::De, postiva::model::now());
    const std::string got = text::date(Lang::De, outside);
    const std::string after = text::date(Lang::De, postiva::model::now());
    EXPECT_TRUE(got == before || got == after) << got;
  }
  EXPECT_FALSE(text::list_time(Lang::De, std::numeric_limits<Time>::min(), postiva::model::now()).empty());
  // Read as now, it lies in this month.
  EXPECT_EQ(text::group(Lang::En, std::numeric_limits<Time>::min(), postiva::model::now()), "This month");
}

TEST(Sizes, BinaryUnitsWithTheLanguagesDecimalMark) {
  const std::tuple<std::uint64_t, Lang, std::string_view> cases[] = {
      {0, Lang::De, "0 B"},
      {1023, Lang::De, "1023 B"},
      {1024, Lang::En, "1 KB"},
      {1025, Lang::De, "2 KB"},
      {1'048'575, Lang::De, "1024 KB"},
      {1'048'576, Lang::En, "1.0 MB"},
      {1'048'576, Lang::De, "1,0 MB"},
      {1'572'864, Lang::Tr, "1,5 MB"},
      {1'572'864, Lang::Pl, "1,5 MB"},
      {1'073'741'824, Lang::En, "1.0 GB"},
      {5'905'580'032, Lang::De, "5,5 GB"},
      {std::numeric_limits<std::uint64_t>::max(), Lang::De, "17179869184,0 GB"},
  };
  for (const auto& [bytes, lang, want] : cases) EXPECT_EQ(text::size(bytes, lang), want) << bytes;
}

TEST(Folders, RoleNamesAndTheUsersOwn) {
  postiva::model::Folder f;
  f.role = postiva::model::Role::Custom;
  f.name = "Projekte";
  for (Lang l : plattform::ALL_LANGS) EXPECT_EQ(text::folder(l, f), "Projekte");
  f.name.clear();
  EXPECT_EQ(text::folder(Lang::Tr, f), "");
  f.role = postiva::model::Role::Archive;
  EXPECT_EQ(text::folder(Lang::De, f), "Archiv");
  EXPECT_EQ(text::folder(Lang::Tr, f), "Arşiv");
  EXPECT_EQ(text::folder(Lang::Pl, f), "Archiwum");
  f.role = postiva::model::Role::Inbox;
  EXPECT_EQ(text::folder(Lang::Pl, f), "Skrzynka odbiorcza");
  f.role = postiva::model::Role::Junk;
  EXPECT_EQ(text::folder(Lang::En, f), "Junk");
}

TEST(Initials, NamesAddressesMarksAndScripts) {
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"Anna Maria Schmidt", "", "AS"},
      {"anna", "", "A"},
      {"(Team) Nord", "", "N"},
      {"", "max.mustermann@example.org", "MM"},
      {"  \t", "anna_berg-lund@x.de", "AL"},
      {"-", "", "?"},
      {"", "--@example.org", "?"},
      {"", "", "?"},
      {"", "nobody", "N"},
      {"ßara weiß", "", "SSW"},
      {"ılgın İnce", "", "Iİ"},
      {"şule çelik", "", "ŞÇ"},
      {"łucja żak", "", "ŁŻ"},
      {"E\u0301mile Zola", "", "E\u0301Z"},
      {"\u0301x Bob", "", "B"},
      {"李 小龍", "", "李小"},
      {"דוד לוי", "", "דל"},
      {"3M Team", "", "3T"},
      {"Anna\u00a0Berg", "", "AB"},
      {"\xff\xfe", "zoe@x", "?"},
  };
  for (const auto& [name, address, want] : cases) EXPECT_EQ(text::initials(name, address), want) << name;
}

// Asked again, in any order, each person keeps their own initials: also names and addresses
// whose bytes run together the same way, and more people than are kept at once.
TEST(Initials, AskedAgainEachPersonKeepsTheirOwn) {
  using namespace std::string_view_literals;
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      {"", "anna.berg@x.de", "AB"},
      {"a", "nna.berg@x.de", "A"},
      {"anna", ".berg@x.de", "A"},
      {"Kai\0Berg"sv, "", "K"},
      {"Kai", "\0Berg"sv, "K"},
      {"", "", "?"},
      {"Zoe Lind", "", "ZL"},
  };
  for (int round = 0; round < 3; ++round)
    for (const auto& [name, address, want] : cases) EXPECT_EQ(text::initials(name, address), want) << name << " " << address;
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "Person" + std::to_string(i) + " X" + std::to_string(i % 7);
    EXPECT_EQ(text::initials(name, ""), "PX");
  }
  for (const auto& [name, address, want] : cases) EXPECT_EQ(text::initials(name, address), want) << name << " " << address;
}

// What a view keeps of a person's initials: written when the person is new or changed.
TEST(Initials, KeptWhileThePersonStaysTheSame) {
  text::KeptInitials kept;
  EXPECT_EQ(kept.of("Anna Berg", "anna@x.de"), "AB");
  kept.initials = "kept";
  EXPECT_EQ(kept.of("Anna Berg", "anna@x.de"), "kept") << "the same person";
  EXPECT_EQ(kept.of("Anna Lind", "anna@x.de"), "AL") << "another name";
  EXPECT_EQ(kept.of("", "zoe.lind@x.de"), "ZL") << "another address";
  kept.initials = "kept";
  EXPECT_EQ(kept.of("", "kai.berg@x.de"), "KB") << "another address alone";
}

}  // namespace
}  // namespace dates_test
