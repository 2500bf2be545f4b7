// The rules editor and the connect card on the demonstration office: every condition and action
// through the engine's records and back, the fields that keep a rule from being sent, the
// list's edits, run-now, categories, and connecting with the password only in the job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "postiva/ui/settings/settings.h"
#include "postiva/ui/theme.h"

namespace settings_rules_test {
namespace {

using namespace postiva;
using namespace postiva::ui;
using settings::State;
using settings_fixture::World;
using Ops = std::vector<std::string>;
namespace c = model::condition;
namespace a = model::rule_action;

TEST(SettingsRules, EveryConditionAndActionGoesToTheServiceAndComesBack) {
  World w;
  State s = State::make(*w.app);
  settings::new_rule(s);
  model::Rule& r = s.rules.back();
  r.name = "Alles";
  r.stop = true;
  r.conditions = settings::condition_menu();
  for (model::Condition& k : r.conditions)
    if (std::string* t = settings::condition_text(k)) *t = "wert";
  r.actions = settings::action_menu(*w.app, s);
  std::get<a::Forward>(r.actions[5]).address = "buero@brandt-bau.example";
  ASSERT_EQ(r.conditions.size(), 8u);
  ASSERT_EQ(r.actions.size(), 7u);
  EXPECT_EQ(std::get<a::Move>(r.actions[0]).folder, settings::offered_folders(*w.app, s).front().key);
  const model::Rule sent = r;
  ASSERT_TRUE(settings::save_all(*w.app, s));
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.log->ops(), Ops{"rules"});
  model::Rule back = w.mailbox(0).rules.back();
  back.id.clear();
  EXPECT_EQ(back, sent);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.app->toasts.back().text, "Regeln gespeichert");
}

TEST(SettingsRules, AFieldThatWouldCatchEveryMailKeepsTheRuleFromBeingSent) {
  using F = settings::Problem::Field;
  struct Case {
    model::Condition condition;
    model::RuleAction action;
    F field;
  };
  const Case cases[] = {
      {c::From{" "}, a::Delete{}, F::ConditionText},
      {c::Subject{""}, a::Flag{}, F::ConditionText},
      {c::Important{}, a::Forward{""}, F::ForwardAddress},
      {c::Important{}, a::Forward{"kein-adresse"}, F::ForwardAddress},
      {c::Text{"Angebot"}, a::Move{""}, F::MoveTarget},
  };
  for (const Case& k : cases) {
    World w;
    State s = State::make(*w.app);
    settings::new_rule(s);
    s.rules.back().conditions = {k.condition};
    s.rules.back().actions = {k.action};
    s.editing.reset();
    EXPECT_FALSE(settings::save_all(*w.app, s));
    EXPECT_FALSE(settings::run_rules(*w.app, s));
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].field, k.field);
    EXPECT_EQ(s.problems[0].rule, s.rules.size() - 1);
    EXPECT_EQ(s.editing, s.rules.size() - 1) << "the faulty rule's editor opens";
    EXPECT_EQ(s.tab, settings::Tab::Rules);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.log->ops(), Ops{});
  }
}

TEST(SettingsRules, IncompleteRulesStayHereButAreNotSentAndRunNowSavesFirst) {
  World w;
  State s = State::make(*w.app);
  settings::new_rule(s);  // no action: never sent, blocks nothing
  s.rules.back().conditions = {c::From{""}};
  ASSERT_TRUE(settings::run_rules(*w.app, s));
  EXPECT_FALSE(s.rules_changed);
  ASSERT_TRUE(w.settle());
  const auto calls = w.log->seen();
  ASSERT_EQ(w.log->ops(), (Ops{"rules", "run"}));
  EXPECT_EQ(calls[0].rules.size(), 1u) << "only the sample's complete rule";
  EXPECT_EQ(w.app->toasts.back().text, "Regeln angewendet");
  EXPECT_EQ(s.rules.size(), 2u);

  World refused;
  refused.log->refuse = {"rules"};
  State r = State::make(*refused.app);
  ASSERT_TRUE(settings::run_rules(*refused.app, r));
  ASSERT_TRUE(refused.settle());
  EXPECT_EQ(refused.log->ops(), Ops{"rules"}) << "not run when the save failed";
}

TEST(SettingsRules, TheListsEditsCloseTheEditor) {
  State s;
  for (const char* n : {"a", "b", "c"}) {
    settings::new_rule(s);
    s.rules.back().name = n;
  }
  EXPECT_EQ(s.editing, 2u);
  EXPECT_TRUE(s.rules.back().enabled);
  EXPECT_FALSE(s.rules.back().stop);
  settings::toggle_editor(s, 0);
  EXPECT_EQ(s.editing, 0u);
  settings::toggle_editor(s, 0);
  EXPECT_EQ(s.editing, std::nullopt);
  settings::toggle_editor(s, 1);
  settings::swap_rules(s, 0);
  EXPECT_EQ(s.rules[0].name, "b");
  EXPECT_EQ(s.editing, std::nullopt);
  settings::toggle_editor(s, 1);
  settings::delete_rule(s, 2);
  EXPECT_EQ(s.editing, std::nullopt);
  EXPECT_EQ(s.rules.size(), 2u);
  settings::swap_rules(s, 1);  // the last has nothing after it
  EXPECT_EQ(s.rules[1].name, "a");
  s.rules[0].name = "   ";
  EXPECT_EQ(settings::rule_title(plattform::Lang::De, s.rules[0]), "Neue Regel");
  EXPECT_EQ(settings::rule_title(plattform::Lang::En, s.rules[0]), "New rule");
}

TEST(SettingsRules, OnlyArchiveJunkTrashAndOwnFoldersAreOffered) {
  World w;
  State s = State::make(*w.app);
  for (const settings::Offered& f : settings::offered_folders(*w.app, s)) {
    const model::Folder* folder = w.mailbox(0).folder(f.key);
    ASSERT_NE(folder, nullptr);
    EXPECT_TRUE(folder->role == model::Role::Archive || folder->role == model::Role::Junk ||
                folder->role == model::Role::Trash || folder->role == model::Role::Custom)
        << f.key;
  }
  EXPECT_FALSE(settings::offered_folders(*w.app, s).empty());
  s.mailbox = "gone";
  EXPECT_TRUE(settings::offered_folders(*w.app, s).empty());
  EXPECT_EQ(std::get<a::Move>(settings::action_menu(*w.app, s)[0]).folder, "");
}

TEST(SettingsCategories, AddingChecksTheNameAndWalksTheColours) {
  State s;
  s.categories = {{"Kunde", 0}, {"Privat", 1}, {"Äpfel", 2}};
  struct Case {
    const char* name;
    bool can;
  } cases[] = {{"kunde", false}, {"  PRIVAT ", false}, {"   ", false}, {"äpfel", true}, {"Neu", true}};
  for (const Case& k : cases) {
    s.new_category = k.name;
    EXPECT_EQ(settings::can_add_category(s), k.can) << k.name;
  }
  s.new_category = " Neu ";
  settings::add_category(s);
  EXPECT_EQ(s.categories.back(), (model::Category{"Neu", 3}));
  EXPECT_EQ(theme::category(3).strong, plattform::gui::Color::rgb(0xA2, 0x44, 0x2C));
  EXPECT_TRUE(s.new_category.empty());
  EXPECT_TRUE(s.categories_changed);
  settings::delete_category(s, 0);
  s.new_category = "Noch eine";
  settings::add_category(s);
  EXPECT_EQ(s.categories.back().color, 3) << "the count before adding, so two may share a colour";
}

TEST(SettingsConnect, DetectionOncePerAddressWhenTheFieldIsLeft) {
  World w;
  w.app->settings = State::make(*w.app);
  State& s = *w.app->settings;
  s.connect_email = "Anna@GMX.example";
  settings::detection_step(*w.app, s, true, true);  // typing: nothing asked
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), Ops{});
  settings::detection_step(*w.app, s, false, false);
  settings::detection_step(*w.app, s, false, false);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), Ops{"detect"});
  ASSERT_TRUE(s.detected);
  EXPECT_TRUE(s.detected->allowed);
  EXPECT_FALSE(settings::can_connect(s)) << "no password yet";
  // An answer for the same address in other letter cases is taken; another address's is not.
  settings::detected(*w.app, "anna@gmx.example", model::Detected{.provider = "GMX", .allowed = true});
  EXPECT_EQ(s.detected->provider, "GMX");
  settings::detected(*w.app, "bert@gmx.example", model::Detected{});
  EXPECT_EQ(s.detected->provider, "GMX");
  s.connect_email = "keine adresse";
  settings::detection_step(*w.app, s, false, true);
  EXPECT_FALSE(s.detected);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.log->ops(), Ops{"detect"}) << "an address that does not parse asks nothing";
}

TEST(SettingsConnect, ThePasswordLeavesTheCardWithTheJobAndCancelForgetsIt) {
  World w;
  w.app->settings = State::make(*w.app);
  State& s = *w.app->settings;
  s.connect_open = true;
  s.connect_email = "anna@gmx.example";
  s.detected = model::Detected{.provider = "gmx.example", .allowed = true};
  s.connect_password = "geheim";
  ASSERT_TRUE(settings::can_connect(s));
  settings::connect(*w.app, s);
  EXPECT_TRUE(s.connect_password.empty());
  EXPECT_TRUE(s.connect_busy);
  EXPECT_FALSE(settings::can_connect(s));
  ASSERT_TRUE(w.settle());
  const auto calls = w.log->seen();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].password, "geheim");
  EXPECT_FALSE(w.app->settings->connect_open) << "success closes the card";
  EXPECT_TRUE(w.app->settings->connect_email.empty());
  EXPECT_EQ(w.app->toasts.back().text, "Postfach verbunden. Die E-Mails werden jetzt geholt.");

  s.connect_open = true;
  s.connect_password = "vertippt";
  s.connect_error = backend::failed("alt");
  settings::cancel_connect(s);
  EXPECT_FALSE(s.connect_open);
  EXPECT_TRUE(s.connect_password.empty());
  EXPECT_FALSE(s.connect_error);

  // Microsoft: no password, and only with the Microsoft connection in Orbela.
  s.detected = model::Detected{.provider = "Microsoft 365", .allowed = true, .microsoft = true};
  EXPECT_FALSE(settings::can_connect(s));
  s.detected->microsoft_connected = true;
  EXPECT_TRUE(settings::can_connect(s));
}

TEST(SettingsConnect, AFailureStaysInTheCard) {
  World w;
  w.log->refuse = {"connect"};
  w.app->settings = State::make(*w.app);
  State& s = *w.app->settings;
  s.connect_open = true;
  s.connect_email = "anna@gmx.example";
  s.detected = model::Detected{.provider = "gmx.example", .allowed = true};
  s.connect_password = "geheim";
  settings::connect(*w.app, s);
  ASSERT_TRUE(w.settle());
  EXPECT_FALSE(s.connect_busy);
  EXPECT_TRUE(s.connect_open);
  ASSERT_TRUE(s.connect_error);
  EXPECT_EQ(w.app->error_text(*s.connect_error), "Der Dienst lehnt ab.");
}

}  // namespace
}  // namespace settings_rules_test
