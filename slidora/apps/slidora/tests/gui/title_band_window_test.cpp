// The title band in the window: an edit shows "Bearbeitet" right of the name, which moves
// 50 pt left; a save takes the state away and centres the name again.
#include "window_fixture.h"

#include "command/ids.h"
#include "look/items.h"

namespace {

class TitleBandWindow : public SlidoraWindowTest {};

TEST_F(TitleBandWindow, AnEditShowsTheUnsavedStateAndASaveClearsIt) {
  open_app({deck_file("stand.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  look::forget_items();  // what earlier windows of this process noted
  repaint();
  ASSERT_FALSE(a().doc.dirty);
  const auto centre_of = [](const plattform::gui::Rect& r) { return (r.min.x + r.max.x) / 2; };
  const float middle = centre_of(testsupport::item("title"));
  EXPECT_NEAR(centre_of(testsupport::item("title/name")), middle, 1);
  EXPECT_FALSE(look::item("title/state"));

  a().commands.emplace_back(command::SLIDE_DUPLICATE);
  look::forget_items();
  repaint();
  ASSERT_TRUE(a().doc.dirty);
  ASSERT_TRUE(look::item("title/state"));
  EXPECT_NEAR(centre_of(testsupport::item("title/name")), middle - 50, 1);
  EXPECT_GT(testsupport::item("title/state").min.x, testsupport::item("title/name").max.x);
  shot("title-band-edited");

  a().commands.emplace_back(command::FILE_SAVE);
  look::forget_items();
  repaint();
  EXPECT_FALSE(a().doc.dirty);
  EXPECT_FALSE(look::item("title/state"));
  EXPECT_NEAR(centre_of(testsupport::item("title/name")), middle, 1);
}

}  // namespace
