// The dialogs whose field takes the keyboard when they open answer a click with the pointer on
// their buttons and hits, the field empty or filled: the link, the section name, the command
// search and find.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "search/command_search.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class DialogClicksWindow : public SlidoraWindowTest {
 protected:
  void start() {
    open_app({"--neu", "Klar"});
    ASSERT_TRUE(loop_);
    run(4);
  }
  void command(const std::string& id) {
    a().commands.push_back(id);
    repaint(6);
  }
};

TEST_F(DialogClicksWindow, TheLinkDialogsButtonsAnswerAClick) {
  start();
  ASSERT_FALSE(a().doc.deck.slides[0].shapes.empty());
  const std::uint64_t id = a().doc.deck.slides[0].shapes[0].id;
  const struct {
    std::optional<std::string> before;
    const char* typed;
    const char* button;
    std::optional<std::string> after;
  } cases[] = {
      {std::nullopt, "zelmar.de", "dialog/OK", "https://zelmar.de"},
      {std::nullopt, "", "dialog/Abbrechen", std::nullopt},
      {std::nullopt, "zelmar.de", "dialog/Abbrechen", std::nullopt},
      {"https://alt.de", "", "dialog/Link entfernen", std::nullopt},
      {"https://alt.de", "", "dialog/OK", "https://alt.de"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after typing \"" + c.typed + "\"");
    a().doc.deck.slides[0].shapes[0].link = c.before;
    a().selection = {id};
    command(command::INSERT_LINK);
    ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::Link>(*a().dialog));
    if (*c.typed != 0) type(c.typed);
    click_item(c.button);
    EXPECT_FALSE(a().dialog) << "the click did not reach the button";
    EXPECT_EQ(a().doc.deck.slides[0].shapes[0].link, c.after);
    a().dialog.reset();
    repaint(4);
  }
}

TEST_F(DialogClicksWindow, TheSectionNameDialogsButtonsAnswerAClick) {
  start();
  const struct {
    const char* typed;
    const char* button;
    const char* after;
  } cases[] = {
      {"Einleitung", "dialog/Umbenennen", "Einleitung"},
      {"", "dialog/Abbrechen", "Neuer Abschnitt"},
      {"Schluss", "dialog/Abbrechen", "Neuer Abschnitt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " after typing \"" + c.typed + "\"");
    a().doc.deck.sections.clear();
    command(command::SLIDE_SECTION);
    ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::RenameSection>(*a().dialog));
    ASSERT_EQ(a().doc.deck.sections.size(), 1u);
    const std::string made = a().doc.deck.sections[0].name;
    EXPECT_EQ(made, "Neuer Abschnitt");
    if (*c.typed != 0) {
      // The name the dialog opens with is selected: typing replaces it.
      type(c.typed);
      EXPECT_EQ(std::get<dialogs::RenameSection>(*a().dialog).name, c.typed);
    }
    click_item(c.button);
    EXPECT_FALSE(a().dialog) << "the click did not reach the button";
    EXPECT_EQ(a().doc.deck.sections[0].name, c.after);
    a().dialog.reset();
    repaint(4);
  }
}

TEST_F(DialogClicksWindow, AClickOnAHitOfTheCommandSearchRunsIt) {
  start();
  command(command::HELP_SEARCH);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  type("Gitternetz");
  EXPECT_EQ(std::get<dialogs::CommandQuery>(*a().dialog).query, "Gitternetz");
  const std::vector<search::Hit> found = search::find("Gitternetz");
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(found[0].id, command::VIEW_GRID);
  const bool grid = a().prefs.grid;
  click_item("dialog/hit/0");
  repaint(4);
  EXPECT_FALSE(a().dialog) << "the click did not reach the hit";
  EXPECT_NE(a().prefs.grid, grid);
}

TEST_F(DialogClicksWindow, FindClosesOnAClickWithItsFieldEmptyOrFilled) {
  for (const char* typed : {"", "Folie"}) {
    SCOPED_TRACE(std::string("after typing \"") + typed + "\"");
    start();
    command(command::EDIT_FIND);
    ASSERT_TRUE(a().find);
    if (*typed != 0) type(typed);
    EXPECT_EQ(a().find->needle, typed);
    click_item("find/Schließen");
    EXPECT_FALSE(a().find) << "the click did not reach the button";
  }
}

}  // namespace
