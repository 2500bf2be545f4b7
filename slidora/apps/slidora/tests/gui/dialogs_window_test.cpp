// Dialogs as a user meets them: the command search (typing filters the hits, the arrow keys
// move the highlight, Escape runs nothing, Enter runs the highlighted command) and the link.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command/command.h"
#include "dialogs/dialogs.h"
#include "search/command_search.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class DialogsWindow : public SlidoraWindowTest {
 protected:
  // Ctrl+Shift+P, and the modifiers let go.
  void open_search() {
    key(gui::Key::p, gui::Mods{.ctrl = true, .shift = true});
    send(gui::Event::key_event(gui::Key::unknown, false, {}));
    run(3);
  }
};

TEST_F(DialogsWindow, TheCommandSearchRunsWhatIsTypedAndHighlighted) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  open_search();
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  type("folie");
  key(gui::Key::down);
  run(2);
  const auto& q = std::get<dialogs::CommandQuery>(*a().dialog);
  EXPECT_EQ(q.query, "folie");
  EXPECT_EQ(q.selected, 1u);
  shot("befehlssuche");
  const std::vector<search::Hit> hits = search::find("folie");
  ASSERT_GE(hits.size(), 2u);
  EXPECT_TRUE(testsupport::item("dialog/hit/1").width() > 0);

  // Escape runs nothing; the shortcut opens an empty search again.
  key(gui::Key::escape);
  run(2);
  EXPECT_FALSE(a().dialog);
  open_search();
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  EXPECT_EQ(std::get<dialogs::CommandQuery>(*a().dialog).query, "");
  type("Gitternetz");
  const bool grid = a().prefs.grid;
  const std::vector<search::Hit> found = search::find("Gitternetz");
  ASSERT_FALSE(found.empty());
  ASSERT_EQ(found[0].id, command::VIEW_GRID);
  key(gui::Key::enter);
  run(4);
  EXPECT_FALSE(a().dialog);
  EXPECT_NE(a().prefs.grid, grid);
}

// Ctrl+K opens the link of the selected shape; Enter in the field stores what was typed.
TEST_F(DialogsWindow, TheLinkDialogStoresTheTypedAddress) {
  open_app({"--neu", "Klar"});
  ASSERT_TRUE(loop_);
  run(4);
  ASSERT_FALSE(a().doc.deck.slides[0].shapes.empty());
  const std::uint64_t id = a().doc.deck.slides[0].shapes[0].id;
  a().selection = {id};
  repaint();
  key(gui::Key::k, gui::Mods{.ctrl = true});
  send(gui::Event::key_event(gui::Key::unknown, false, {}));
  run(3);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::Link>(*a().dialog));
  type("zelmar.de");
  run(2);
  shot("link");
  key(gui::Key::enter);
  run(3);
  EXPECT_FALSE(a().dialog);
  EXPECT_EQ(a().doc.deck.slides[0].shapes[0].link, "https://zelmar.de");
  EXPECT_TRUE(a().doc.dirty);
}

}  // namespace
