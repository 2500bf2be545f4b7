// Popups in the dark look are opaque: the symbol popup hides the ruler it lies over.
#include <gtest/gtest.h>

#include "look/widgets.h"
#include "plattform/gui/inspect.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class PopupLookWindow : public PenmoroWindowTest {};

gui::Vec2 at(std::string_view key) {
  const auto r = look::drawn(key);
  EXPECT_TRUE(r) << key;
  if (!r) return {-100, -100};
  return {(r->first.x + r->second.x) / 2, (r->first.y + r->second.y) / 2};
}

TEST_F(PopupLookWindow, TheSymbolPopupHidesTheRulerInTheDarkLook) {
  penmoro::settings::Settings s = settings();
  s.appearance = penmoro::settings::Appearance::Dark;
  open_app(make(app::Launch{app::Launch::Blank{}}, s));
  if (!loop_) return;
  run(4);
  click(at("tab:Insert"));
  click(at("Symbol"));
  run(4);
  const gui::Image img = shot("penmoro-popup-symbol-dark");
  const auto popup = gui::top_popup();
  ASSERT_TRUE(popup);
  // A spot of the popup's right margin over the ruler and one over the page below it show the
  // same background when nothing shows through.
  const int x = static_cast<int>(popup->max.x) - 3;
  const auto* over_ruler = img.pixel(x, 192);
  const auto* over_page = img.pixel(x, static_cast<int>(popup->max.y) - 20);
  ASSERT_GT(popup->max.y, 240);
  ASSERT_LT(popup->min.y, 186);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(over_ruler[c], over_page[c]) << "channel " << c;
}

}  // namespace
