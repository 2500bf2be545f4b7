// The cloud list's and the account button's small rules: change times, the arguments of a
// window for a cloud file and their reading back, initials and the hover text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/start.h"
#include "orbela/list.h"
#include "orbela/panel.h"

namespace orbela {
namespace {

TEST(OrbelaList, ChangeTimesAreCutToTheMinute) {
  struct Case {
    std::string in, want;
  };
  const Case cases[] = {
      {"2026-01-02T10:20:30Z", "2026-01-02 10:20"},
      {"2026-01-02T10:20", "2026-01-02 10:20"},
      {"2026-01-02", "2026-01-02"},
      {"", ""},
      // A cut inside a character keeps the whole time.
      {"2026-01-02T10:2\xC3\xA4xyz", "2026-01-02 10:2\xC3\xA4xyz"},
      {"2026-01-02T10:20\xC3\xA4", "2026-01-02 10:20"},
  };
  for (const Case& c : cases) EXPECT_EQ(short_time(c.in), c.want) << c.in;
}

TEST(OrbelaList, AWindowForACloudFileReadsItsArgumentsBack) {
  struct Case {
    Choice choice;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {{Remote{"abc", "Budget", "", 7}}, {"--orbela", "abc", "7", "Budget"}},
      {{Remote{"s-1", "Von Eva.xlsx", "x", 2, "Eva", konto::dateien::Right::Edit}},
       {"--orbela", "s-1", "2", "Von Eva.xlsx", "bearbeiten", "Eva"}},
      {{Remote{"s-2", "Lesen.xlsx", "", 1, "Ben", konto::dateien::Right::View}},
       {"--orbela", "s-2", "1", "Lesen.xlsx", "ansehen", "Ben"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(spawn_args(c.choice), c.args);
    auto back = app::cloud_args(c.args);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->id, c.choice.file.id);
    EXPECT_EQ(back->version, c.choice.file.version);
    EXPECT_EQ(back->name, c.choice.file.name);
    EXPECT_EQ(back->owner, c.choice.file.owner);
    EXPECT_EQ(back->right, c.choice.file.right);
  }
}

TEST(OrbelaPanel, Initials) {
  struct Case {
    std::string name, email, want;
  };
  const Case cases[] = {
      {"Ada Lovelace", "ada@example.org", "AL"},
      {"  ada  ", "x@y", "A"},
      {"", "anna-lena.berg@example.org", "AL"},
      {"   ", "max_mustermann@example.org", "MM"},
      {"émile zola", "", "ÉZ"},
      {"", "solo", "S"},
      {"Grace Brewster Hopper", "", "GB"},
      {"ßeta", "", "SS"},  // full upper-casing may grow
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(initials(c.name, c.email), c.want) << c.name << " / " << c.email;
}

TEST(OrbelaPanel, TheButtonNamesTheAccountOrAsksToSignIn) {
  plattform::set_interface_lang(plattform::Lang::De);
  konto::Status out;
  EXPECT_EQ(button_tip(out), "Bei Orbela anmelden");
  konto::Status signing{konto::Status::Kind::SigningIn, true, {}};
  EXPECT_EQ(button_tip(signing), "Bei Orbela anmelden");
  konto::Status in{konto::Status::Kind::SignedIn, false, {"u-1", "ada@example.org", "Ada"}};
  EXPECT_EQ(button_tip(in), "Orbela: ada@example.org");
}

}  // namespace
}  // namespace orbela
