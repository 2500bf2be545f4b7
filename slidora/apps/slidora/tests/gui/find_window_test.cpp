// The find-and-replace dialog in a real window: typed texts, "Alle ersetzen" and its message.
#include <gtest/gtest.h>

#include "window_fixture.h"

#include "command/ids.h"

namespace {

class FindWindow : public SlidoraWindowTest {};

TEST_F(FindWindow, ReplaceAllFromTheDialog) {
  open_app({deck_file("suchen.slidora", "Klar", 1)});
  ASSERT_TRUE(loop_);
  settle();
  slidora::model::Deck& deck = a().doc.deck;
  deck.slides[0].shapes.push_back(slidora::model::templates::text_box(deck, {100, 100, 400, 60}, "banana"));
  a().commands.push_back(command::EDIT_REPLACE);
  repaint(6);
  ASSERT_TRUE(a().find);
  type("a");  // the empty search field takes the keys
  click(testsupport::centre(testsupport::item("find/replacement")));
  type("aa");
  repaint();
  EXPECT_EQ(a().find->needle, "a");
  EXPECT_EQ(a().find->replacement, "aa");
  click(testsupport::centre(testsupport::item("find/Alle ersetzen")));
  EXPECT_EQ(a().doc.deck.slides[0].shapes.back().text->plain(), "baanaanaa");
  EXPECT_EQ(a().find->message, "3 ersetzt.");
  EXPECT_EQ(a().doc.undo.size(), 1u);
  repaint();
  shot("ersetzen");
  click(testsupport::centre(testsupport::item("find/Schließen")));
  EXPECT_FALSE(a().find);
}

}  // namespace
