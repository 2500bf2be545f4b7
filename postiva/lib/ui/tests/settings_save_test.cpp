// The settings window's copies and their saves on the demonstration office: what a fresh state
// holds, one save per changed copy in the order asked and one at a time, the checks that keep a
// faulty field in the window, and refused saves that come back into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "postiva/ui/compose/compose.h"
#include "postiva/ui/settings/settings.h"

namespace settings_save_test {
namespace {

using namespace postiva;
using namespace postiva::ui;
using settings::State;
using settings_fixture::World;
using Ops = std::vector<std::string>;

TEST(SettingsState, OpensOnTheListsMailboxOrTheFirst) {
  World w;
  w.app->mailbox = "p2";
  State s = State::make(*w.app);
  EXPECT_EQ(s.mailbox, "p2");
  EXPECT_EQ(s.tab, settings::Tab::General);
  EXPECT_EQ(s.categories, w.app->start->categories);
  EXPECT_EQ(s.rules, w.mailbox(1).rules);
  w.app->mailbox = "gone";
  s = State::make(*w.app);
  EXPECT_EQ(s.mailbox, "p1");
  EXPECT_EQ(s.signature, w.mailbox(0).signature);
  EXPECT_FALSE(s.signature_changed || s.rules_changed || s.absence_changed || s.categories_changed);
  // An id the account does not have changes nothing.
  s.signature = "edited";
  s.pick_mailbox(*w.app, "p9");
  EXPECT_EQ(s.mailbox, "p1");
  EXPECT_EQ(s.signature, "edited");
  w.app->start.reset();
  EXPECT_EQ(State::make(*w.app).mailbox, "");
}

TEST(SettingsSave, NothingChangedSendsNothing) {
  World w;
  for (int i = 0; i < 2; ++i) {
    State s = State::make(*w.app);
    EXPECT_TRUE(settings::save_all(*w.app, s));
  }
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), Ops{});
}

TEST(SettingsSave, OnlyTheCategoriesGoAndTheListReloadsAfter) {
  World w;
  State s = State::make(*w.app);
  s.new_category = "Gutachten";
  settings::add_category(s);
  ASSERT_TRUE(settings::save_all(*w.app, s));
  EXPECT_FALSE(s.categories_changed);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), Ops{"categories"});
  EXPECT_EQ(w.app->start->categories.back().name, "Gutachten");
  EXPECT_TRUE(w.app->toasts.empty()) << "the categories save says nothing";
}

TEST(SettingsSave, AnotherMailboxSavesTheFirstOnesEditsUnderItsId) {
  World w;
  State s = State::make(*w.app);
  s.signature = "Viele Grüße";
  s.signature_changed = true;
  ASSERT_TRUE(settings::save_all(*w.app, s));
  s.pick_mailbox(*w.app, "p2");
  EXPECT_EQ(s.signature, w.mailbox(1).signature);
  EXPECT_FALSE(s.signature_changed);
  ASSERT_TRUE(w.settle());
  const auto calls = w.log->seen();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].mailbox, "p1");
  EXPECT_EQ(w.mailbox(0).signature, "Viele Grüße");
}

TEST(SettingsSave, QuickSavesGoOutInOrderOneAtATimeAndTheLastWins) {
  World w;
  w.log->hold();
  for (const char* text : {"erste", "zweite", "dritte"}) {
    State s = State::make(*w.app);
    s.signature = text;
    s.signature_changed = true;
    s.absence.subject = text;
    s.absence.text = text;
    s.absence_changed = true;
    ASSERT_TRUE(settings::save_all(*w.app, s));
  }
  ASSERT_TRUE(testsupport::eventually([&] {
    w.frame();
    std::lock_guard g(w.log->m);
    return w.log->waiting == 1;
  }));
  w.log->open();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), (Ops{"signature", "absence", "signature", "absence", "signature", "absence"}));
  EXPECT_EQ(w.log->most_inside, 1) << "one save at the service at a time";
  EXPECT_EQ(w.mailbox(0).signature, "dritte");
  EXPECT_EQ(w.mailbox(0).absence.subject, "dritte");
}

TEST(SettingsSave, ARefusedSaveComesBackIntoTheWindowAndGoesOutAgain) {
  World w;
  w.log->refuse = {"signature"};
  State s = State::make(*w.app);
  s.signature = "Neue Signatur";
  s.signature_changed = true;
  ASSERT_TRUE(settings::save_all(*w.app, s));
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.app->settings_saving.refused.size(), 1u);
  ASSERT_FALSE(w.app->toasts.empty());
  EXPECT_TRUE(w.app->toasts.back().alert);

  State again = State::make(*w.app);
  EXPECT_EQ(again.signature, "Neue Signatur") << "the typed text is not lost";
  EXPECT_TRUE(again.signature_changed) << "closing tries again";
  // Another mailbox and back keeps it too.
  again.pick_mailbox(*w.app, "p2");
  again.pick_mailbox(*w.app, "p1");
  EXPECT_EQ(again.signature, "Neue Signatur");

  w.log->refuse.clear();
  ASSERT_TRUE(settings::save_all(*w.app, again));
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.app->settings_saving.refused.empty());
  EXPECT_EQ(w.mailbox(0).signature, "Neue Signatur");
  EXPECT_FALSE(State::make(*w.app).signature_changed);
}

TEST(SettingsSave, ARefusalWhileTheWindowIsOpenRaisesTheFlagAgain) {
  World w;
  w.log->refuse = {"rules"};
  w.app->settings = State::make(*w.app);
  settings::new_rule(*w.app->settings);
  w.app->settings->rules.back().conditions = {model::condition::Subject{"Rechnung"}};
  w.app->settings->rules.back().actions = {model::rule_action::Flag{}};
  State copy = *w.app->settings;
  ASSERT_TRUE(settings::save_all(*w.app, *w.app->settings));
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.app->settings->rules_changed);
  EXPECT_EQ(w.app->settings->rules, copy.rules);
}

TEST(SettingsSave, AbsenceTogglesSayOnOrOffAndThePeriodComesFromTheTexts) {
  World w;
  State s = State::make(*w.app);
  s.absence.on = true;
  s.absence.text = "Ich bin ab dem 20. Juli wieder da.";
  s.absence_from = "03.07.2026 09:05";
  s.absence_until = "";
  s.absence_changed = true;
  ASSERT_TRUE(settings::save_all(*w.app, s));
  ASSERT_TRUE(w.settle());
  auto calls = w.log->seen();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].absence.from, compose::parse_time("03.07.2026 09:05"));
  EXPECT_EQ(calls[0].absence.until, std::nullopt);
  ASSERT_FALSE(w.app->toasts.empty());
  EXPECT_EQ(w.app->toasts.back().text, "Abwesenheitsnotiz eingeschaltet");
  State off = State::make(*w.app);
  EXPECT_EQ(off.absence_from, "03.07.2026 09:05") << "the loaded start is shown as typed";
  off.absence.on = false;
  off.absence_changed = true;
  ASSERT_TRUE(settings::save_all(*w.app, off));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.app->toasts.back().text, "Abwesenheitsnotiz ausgeschaltet");
}

TEST(SettingsSave, AMistypedPeriodKeepsTheWindowOnItsField) {
  struct Case {
    const char *from, *until;
    std::vector<settings::Problem::Field> fields;
  };
  using F = settings::Problem::Field;
  const Case cases[] = {
      {"03.07.2026 09:05", "31.02.2026 17:00", {F::AbsenceUntil}},
      {"3.7.2026", "", {F::AbsenceFrom}},
      {"morgen", "übermorgen", {F::AbsenceFrom, F::AbsenceUntil}},
      {"", "2026-07-10 25:00", {F::AbsenceUntil}},
      // Two-digit years from 70 on and four-digit years before 2000 are no period.
      {"03.07.75 09:05", "10.07.1999 17:00", {F::AbsenceFrom, F::AbsenceUntil}},
  };
  for (const Case& c : cases) {
    World w;
    State s = State::make(*w.app);
    s.tab = settings::Tab::General;
    s.absence.on = true;
    s.absence_from = c.from;
    s.absence_until = c.until;
    s.absence_changed = true;
    EXPECT_FALSE(settings::save_all(*w.app, s)) << c.from << " / " << c.until;
    std::vector<F> seen;
    for (const auto& p : s.problems) seen.push_back(p.field);
    EXPECT_EQ(seen, c.fields) << c.from << " / " << c.until;
    EXPECT_EQ(s.tab, settings::Tab::Absence);
    EXPECT_TRUE(s.absence_changed) << "nothing was sent";
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.log->ops(), Ops{});
  }
}

TEST(SettingsTime, ReadsTheTypedFormsAndNothingElse) {
  const auto at = compose::parse_time("24.12.2026 18:30");
  ASSERT_TRUE(at);
  EXPECT_EQ(settings::period_text(*at), "24.12.2026 18:30");
  EXPECT_EQ(compose::parse_time("24.12.26 18:30"), at);
  EXPECT_EQ(compose::parse_time("2026-12-24 18:30"), at);
  EXPECT_EQ(compose::parse_time("  24.12.2026  18:30 "), at);
  for (const char* bad : {"", "24.12.2026", "24.12.2026 18", "24.12.2026 24:00", "24.12.2026 18:60", "29.02.2027 10:00",
                          "24-12-2026 18:30", "24.12.226 18:30", "2026-12-24T18:30", "24.12.2026 18:30 Uhr", "123.1.2026 10:00"})
    EXPECT_EQ(compose::parse_time(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace settings_save_test
