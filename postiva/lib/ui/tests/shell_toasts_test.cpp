// The sending toast's countdown: whole seconds left of the undo period, never below 0.
#include "postiva/ui/shell/toasts.h"

#include <gtest/gtest.h>

namespace postiva::ui::shell {
namespace {

TEST(SendingToast, CountsTheWholeSecondsLeftDown) {
  // Queued at 100 s with an undo period of 5 s.
  const std::pair<double, std::uint64_t> rows[] = {{100.0, 5}, {100.01, 5}, {100.99, 5}, {101.0, 4}, {101.5, 4},
                                                   {103.2, 2}, {104.99, 1}, {105.0, 0}, {130.0, 0}};
  for (const auto& [now, left] : rows) EXPECT_EQ(seconds_left(5, 100.0, now), left) << now;
  EXPECT_EQ(seconds_left(0, 100.0, 100.0), 0u);
}

// The stack never lies over an open editor's controls: beside an editor on the right, above one
// at the bottom, and above the send row of one that fills the page; without an editor it stays
// at the bottom centre.
TEST(ToastStack, KeepsOffAnOpenEditorsControls) {
  using plattform::gui::Rect;
  const Rect window{{0, 0}, {1440, 900}};
  struct Case {
    const char* name;
    std::optional<Rect> editor;
    bool beside;  // the whole editor stays clear, not only its send row
  };
  const Case cases[] = {
      {"no editor", std::nullopt, true},
      {"editor on the right", Rect{{612, 52}, {1440, 900}}, true},
      {"editor at the bottom", Rect{{232, 430}, {1440, 900}}, true},
      {"editor filling the page", Rect{{232, 52}, {1440, 900}}, false},
      {"editor on the right of a narrow list", Rect{{420, 52}, {1440, 900}}, false},
  };
  for (const Case& c : cases) {
    const plattform::gui::Vec2 a = toast_anchor(window, c.editor);
    // Three toasts of two lines each, and the rise of the slide-in.
    const Rect stack{{a.x - 190, a.y - 3 * 62}, {a.x + 190, a.y + 14}};
    auto meets = [&](const Rect& r) {
      return stack.min.x < r.max.x && r.min.x < stack.max.x && stack.min.y < r.max.y && r.min.y < stack.max.y;
    };
    EXPECT_TRUE(stack.min.x >= window.min.x && stack.max.x <= window.max.x && stack.max.y <= window.max.y) << c.name;
    if (!c.editor) {
      EXPECT_FLOAT_EQ(a.x, 720) << c.name;
      EXPECT_FLOAT_EQ(a.y, 872) << c.name;
      continue;
    }
    const Rect send_row{{c.editor->min.x, c.editor->max.y - 14 - 16 - 52}, c.editor->max};
    EXPECT_FALSE(meets(send_row)) << c.name;
    if (c.beside) {
      EXPECT_FALSE(meets(*c.editor)) << c.name;
    }
  }
}

}  // namespace
}  // namespace postiva::ui::shell
