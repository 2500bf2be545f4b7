// The interface fonts in a real window: an empty window bakes only the few fonts its first
// frames draw with, a size drawn later is baked between frames without moving the fonts
// handed out before, and a window drawn with it looks as if every font had been baked at start.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>
#include <vector>

#include "dialogs/ui.h"
#include "theme/fonts.h"
#include "window_fixture.h"

namespace app {
namespace {

namespace gui = plattform::gui;
using theme::Family;

class FontsWindow : public WindowTest {
 protected:
  static cellaro::doc::Doc empty() { return cellaro::doc::Doc::new_(cellaro::kern::Workbook::new_()); }

  // Every interface font asked for, as drawing code would, and baked in the next frame.
  void bake_everything() {
    for (const theme::Baked& b : theme::baked_sizes()) theme::font(b.family, b.size);
    repaint(2);
    ASSERT_EQ(theme::baked_count(), static_cast<int>(theme::baked_sizes().size()));
  }

  // Pixels that differ between two shots of the same size; every pixel when the sizes differ.
  static long differing(const gui::Image& a, const gui::Image& b) {
    if (a.width != b.width || a.height != b.height) return static_cast<long>(a.width) * a.height + 1;
    long n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
  }
};

TEST_F(FontsWindow, AnEmptyWindowDrawsWithTheStartFontsAlone) {
  open_window(empty());
  const int start = static_cast<int>(theme::start_sizes().size());
  ASSERT_LT(start, static_cast<int>(theme::baked_sizes().size()));
  EXPECT_EQ(theme::baked_count(), start);
  run(1);
  EXPECT_EQ(theme::baked_count(), start);
  EXPECT_FALSE(theme::fonts_wanted());
  run(11);
  EXPECT_EQ(theme::baked_count(), start);
  EXPECT_FALSE(theme::fonts_wanted());
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, start);
}

TEST_F(FontsWindow, ASizeIsBakedWhenFirstAskedAndFontsHandedOutStay) {
  start(empty());
  // A font the start did not bake.
  const theme::Baked* later = nullptr;
  for (const theme::Baked& b : theme::baked_sizes()) {
    bool at_start = false;
    for (const theme::Baked& s : theme::start_sizes()) at_start |= s.family == b.family && s.size == b.size;
    if (!at_start) later = &b;
  }
  ASSERT_NE(later, nullptr);
  const int before = theme::baked_count();
  ImFont* body = theme::font(Family::Regular, theme::METRICS.body);
  ASSERT_NE(body, nullptr);
  const ImFontGlyph* w = body->FindGlyphNoFallback('W');
  ASSERT_NE(w, nullptr);
  const float w_advance = w->AdvanceX;

  // Asked for in a frame: something near stands in, and the font is wanted.
  ImFont* stand_in = theme::font(later->family, later->size);
  ASSERT_NE(stand_in, nullptr);
  EXPECT_TRUE(theme::fonts_wanted());

  repaint(1);
  ImFont* baked = theme::font(later->family, later->size);
  EXPECT_EQ(theme::baked_count(), before + 1);
  EXPECT_FALSE(theme::fonts_wanted());
  ASSERT_NE(baked, stand_in);
  EXPECT_TRUE(baked->IsLoaded());
  EXPECT_EQ(baked->FontSize, later->size);
  EXPECT_NE(baked->FindGlyphNoFallback('W'), nullptr);
  // The font handed out before is the same object, rebuilt with its glyphs in the new atlas.
  EXPECT_EQ(theme::font(Family::Regular, theme::METRICS.body), body);
  EXPECT_EQ(body->FontSize, theme::METRICS.body);
  ASSERT_NE(body->FindGlyphNoFallback('W'), nullptr);
  EXPECT_EQ(body->FindGlyphNoFallback('W')->AdvanceX, w_advance);
  EXPECT_NE(ImGui::GetIO().Fonts->TexID, nullptr);
}

// Nothing else asks for a frame: the one that drew with a stand-in asks for the next.
TEST_F(FontsWindow, AFrameDrawnWithAStandInIsFollowedByOneWithTheFont) {
  start(empty());
  run(6);
  const int before = theme::baked_count();
  app().inspector = true;
  app().inspector_state.tab = 2;  // its page draws a size the start did not bake
  repaint(1);
  ASSERT_TRUE(theme::fonts_wanted());
  const std::uint64_t frames = loop_->frames(gui::ViewportId::root());
  run(4);
  EXPECT_GT(loop_->frames(gui::ViewportId::root()), frames);
  EXPECT_FALSE(theme::fonts_wanted());
  EXPECT_GT(theme::baked_count(), before);
}

// The about window (a window of its own) and a page of the inspector in the main window draw
// sizes the start does not bake: after their first frames they look as with every font baked at start.
TEST_F(FontsWindow, WindowsOfOtherSizesLookAsWithEveryFontBaked) {
  const gui::ViewportId root = gui::ViewportId::root();
  struct Case {
    const char* name;
    void (*show)(App&);
    void (*hide)(App&);
    bool own_window;
  };
  const Case cases[] = {
      {"about", [](App& a) { a.about_open = true; }, [](App& a) { a.about_open = false; }, true},
      {"inspector", [](App& a) { a.inspector = true; a.inspector_state.tab = 2; }, [](App& a) { a.inspector = false; }, false},
  };
  auto shots = [&](const char* when, bool lazy) {
    std::vector<gui::Image> out;
    for (const Case& c : cases) {
      const int before = theme::baked_count();
      c.show(app());
      repaint(8);
      const gui::ViewportId id = c.own_window ? ui::child_id(c.name, root) : root;
      EXPECT_TRUE(loop_->native_window_id(id)) << c.name;
      shot(std::string("fonts_") + c.name + "_" + when, id);
      out.push_back(last_shot_);
      if (lazy) {
        EXPECT_GT(theme::baked_count(), before) << c.name << " draws only sizes baked before";
      }
      c.hide(app());
      repaint(6);
    }
    return out;
  };
  start(empty());
  const std::vector<gui::Image> lazy = shots("baked_when_asked", true);

  start(empty());
  bake_everything();
  const std::vector<gui::Image> eager = shots("all_baked", false);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(differing(lazy[i], eager[i]), 0) << cases[i].name;
}

}  // namespace
}  // namespace app
