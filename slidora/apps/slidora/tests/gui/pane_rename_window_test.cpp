// Renaming a shape in the selection pane: a double click on its name opens a field, Enter
// keeps the trimmed name as one undo step, Escape and a blank name keep the old one.
#include "window_fixture.h"

#include <fstream>
#include <sstream>

#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"

namespace {

namespace gui = plattform::gui;

class PaneRenameWindow : public SlidoraWindowTest {
 protected:
  // The bottom row: the slide's first shape.
  std::string first_row() { return "selection/rows/" + slidora::i18n::shape_name(a().current_slide().shapes.front().name); }
  void start_renaming() {
    click_item(first_row(), 2);
    repaint();
  }
};

TEST_F(PaneRenameWindow, EnterKeepsTheTrimmedNameAsOneStepThatSurvivesSaveAndOpen) {
  open_app({deck_file("namen.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  a().selection_pane = true;
  settle();
  const std::uint64_t id = a().current_slide().shapes.front().id;
  const std::size_t steps = a().doc.undo.size();
  start_renaming();
  ASSERT_TRUE(a().pane_rename);
  EXPECT_EQ(a().pane_rename->id, id);
  ASSERT_TRUE(look::item("selection/rows/rename"));
  // The field starts with the whole name chosen, so typing replaces it.
  type("  Überschrift oben ");
  ASSERT_TRUE(a().pane_rename);
  EXPECT_EQ(a().pane_rename->text, "  Überschrift oben ");
  shot("pane-renaming");
  EXPECT_EQ(a().doc.undo.size(), steps);  // typing alone changes nothing yet
  key(gui::Key::enter);
  repaint();
  EXPECT_FALSE(a().pane_rename);
  EXPECT_EQ(a().current_slide().shapes.front().name, "Überschrift oben");
  EXPECT_EQ(a().doc.undo.size(), steps + 1);

  a().commands.emplace_back(command::FILE_SAVE);
  repaint();
  std::ifstream in(a().doc.path.value(), std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const auto loaded = slidora::model::file::load(bytes.str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->slides.at(0).shapes.front().name, "Überschrift oben");

  a().commands.emplace_back(command::EDIT_UNDO);
  repaint();
  EXPECT_NE(a().current_slide().shapes.front().name, "Überschrift oben");
}

TEST_F(PaneRenameWindow, EscapeOrABlankNameKeepsTheOldName) {
  open_app({deck_file("namen.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  a().selection_pane = true;
  settle();
  const std::string old = a().current_slide().shapes.front().name;
  const std::size_t steps = a().doc.undo.size();
  const struct {
    const char* typed;
    gui::Key ends_with;
  } cases[] = {{"Anders", gui::Key::escape}, {"   ", gui::Key::enter}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    start_renaming();
    ASSERT_TRUE(a().pane_rename);
    type(c.typed);
    key(c.ends_with);
    repaint();
    EXPECT_FALSE(a().pane_rename);
    EXPECT_EQ(a().current_slide().shapes.front().name, old);
    EXPECT_EQ(a().doc.undo.size(), steps);
  }
}

}  // namespace
