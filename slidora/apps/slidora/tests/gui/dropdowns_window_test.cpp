// The drop-downs in the window: each opens under its button in the ribbon or the compact row,
// a click on an entry runs its command and closes the menu, the view options show their marks.
#include "window_fixture.h"

#include "command/ids.h"
#include "look/items.h"
#include "menu/dropdowns.h"
#include "plattform/gui/inspect.h"
#include <array>

namespace {

class DropdownsWindow : public SlidoraWindowTest {
 protected:
  // Opens the drop-down from the button at `button`; it lies under the button.
  void open_from(const std::string& button, menus::Drop d) {
    click_item(button);
    repaint();
    ASSERT_EQ(a().drop.open, d);
    const std::string scope = "drop/" + std::string(menus::drop_scope(d)) + "/";
    const auto rows = look::items_under(scope);
    ASSERT_FALSE(rows.empty()) << scope;
    const auto b = testsupport::item(button);
    plattform::gui::Rect top = testsupport::item(rows.front());
    for (const std::string& r : rows)
      if (testsupport::item(r).min.y < top.min.y) top = testsupport::item(r);
    EXPECT_GE(top.min.y, b.max.y) << rows.front() << " at " << a().drop.at.y << " button " << b.min.y << "-" << b.max.y;
    EXPECT_LT(top.min.y, b.max.y + 40);
    EXPECT_NEAR(top.min.x, b.min.x, 20);
  }
};

TEST_F(DropdownsWindow, RibbonMenusOpenUnderTheirButtonsAndRunTheChosenEntry) {
  open_app({deck_file("menus.slidora", "Klar", 2)});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  click_item("ribbon/tabs/Design");
  repaint();
  open_from("ribbon/Design/Slide Size", menus::Drop::SlideSize);
  shot("dropdown-slide-size");
  click_item("drop/slide-size/A4 Landscape");
  repaint();
  EXPECT_EQ(a().doc.deck.width, 842.0f);
  EXPECT_EQ(a().doc.deck.height, 595.0f);
  EXPECT_FALSE(a().drop.open);
  EXPECT_TRUE(look::items_under("drop/slide-size/").empty() || !ImGui::IsPopupOpen("drop-down", ImGuiPopupFlags_AnyPopupId));

  click_item("ribbon/tabs/Insert");
  repaint();
  open_from("ribbon/Insert/Chart", menus::Drop::Chart);
  click_item("drop/chart/Pie");
  repaint();
  ASSERT_EQ(a().selection.size(), 1u);
  const slidora::model::Shape* chart = a().current_slide().shape(a().selection[0]);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(std::get<slidora::model::Chart>(chart->kind.v).kind, slidora::model::ChartKind::Pie);

  // The selection's tab holds the drawing group too, nearer the left edge than Home's.
  click_item("ribbon/tabs/Chart Design");
  repaint();
  const std::uint64_t id = a().selection[0];
  open_from("ribbon/Chart Design/Arrange", menus::Drop::Arrange);
  click_item("drop/arrange/Send to Back");
  repaint();
  EXPECT_EQ(a().current_slide().shapes.front().id, id);

  open_from("ribbon/Chart Design/Rotate", menus::Drop::Rotate);
  shot("dropdown-rotate");
  click_item("drop/rotate/Rotate Left 90°");
  repaint();
  EXPECT_FLOAT_EQ(a().current_slide().shape(id)->rot, 270);
}

TEST_F(DropdownsWindow, CompactRowMenusAndTheViewOptions) {
  open_app({deck_file("menus.slidora", "Klar", 2)});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = false;
  a().prefs.navigator = true;
  a().prefs.guides = true;
  settle();
  open_from("toolbar/View", menus::Drop::View);
  shot("dropdown-view-options");
  click_item("drop/view/Light Table");
  repaint();
  EXPECT_TRUE(a().sorter);
  open_from("toolbar/View", menus::Drop::View);
  click_item("drop/view/Slide Only");
  repaint();
  EXPECT_FALSE(a().sorter);
  EXPECT_FALSE(a().prefs.navigator);

  open_from("toolbar/Zoom", menus::Drop::Zoom);
  click_item(std::string("drop/zoom/") + command::VIEW_ZOOM_TO + "150");
  repaint();
  EXPECT_EQ(a().zoom.fixed, 1.5f);
  open_from("toolbar/Zoom", menus::Drop::Zoom);
  click_item("drop/zoom/Fit");
  repaint();
  EXPECT_FALSE(a().zoom.fixed);

  open_from("toolbar/Chart", menus::Drop::ChartRow);
  shot("dropdown-compact-chart");
  click_item("drop/chart-row/Scatter");
  repaint();
  ASSERT_EQ(a().selection.size(), 1u);
  EXPECT_EQ(std::get<slidora::model::Chart>(a().current_slide().shape(a().selection[0])->kind.v).kind, slidora::model::ChartKind::Scatter);

  open_from("toolbar/Media", menus::Drop::Media);
  click_item("drop/media/Slide Number");
  repaint();
  bool numbered = false;
  for (const slidora::model::Shape& s : a().current_slide().shapes) numbered = numbered || (s.text && s.text->plain() == "‹#›");
  EXPECT_TRUE(numbered);
}

TEST_F(DropdownsWindow, LayoutAndLineSpacingOpenFromHomeAndRunTheirEntries) {
  open_app({deck_file("layout-menue.slidora", "Klar", 1)});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  const auto& layouts = a().doc.deck.layouts;
  ASSERT_GE(layouts.size(), 2u);
  const std::uint64_t other = a().current_slide().layout == layouts[0].id ? layouts[1].id : layouts[0].id;
  open_from("ribbon/Home/Layout", menus::Drop::Layout);
  shot("dropdown-layout");
  click_item("drop/layout/" + command::with_arg(command::SLIDE_SET_LAYOUT, std::to_string(other)));
  repaint();
  EXPECT_EQ(a().current_slide().layout, other);
  EXPECT_FALSE(a().drop.open);

  // Spacing every paragraph of the selected shapes.
  std::vector<std::uint64_t> with_text;
  for (const slidora::model::Shape& s : a().current_slide().shapes)
    if (s.text) with_text.push_back(s.id);
  ASSERT_FALSE(with_text.empty());
  a().selection = with_text;
  repaint();
  open_from("ribbon/Home/Line Spacing", menus::Drop::LineSpacing);
  shot("dropdown-line-spacing");
  click_item("drop/line-spacing/" + command::with_arg(command::PARA_LINE_SPACING, "1.5"));
  repaint();
  for (const std::uint64_t id : with_text)
    for (const slidora::model::Para& p : a().current_slide().shape(id)->text->paras) EXPECT_FLOAT_EQ(p.line_spacing(), 1.5f);
}

}  // namespace

namespace {

// A drop-down closed with Escape leaves the next click to what lies under it: the menu strip's
// "Ablage" opens at once, and a ribbon tab is chosen at once.
TEST_F(DropdownsWindow, TheClickAfterEscapeClosedADropDownIsNotLost) {
  open_app({deck_file("escape.slidora", "Klar", 1)});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  click_item("ribbon/tabs/Design");
  repaint();
  open_from("ribbon/Design/Slide Size", menus::Drop::SlideSize);
  key(plattform::gui::Key::escape);
  repaint();
  shot("dropdown-after-escape");
  EXPECT_EQ(plattform::gui::open_popups(), 0);
  EXPECT_FALSE(a().drop.open);
  const auto file = a().menu_bar.rect("Ablage");
  ASSERT_TRUE(file);
  click(testsupport::centre(*file));
  repaint();
  shot("dropdown-escape-then-file");
  EXPECT_TRUE(a().menu_bar.open()) << "the first click after Escape opens the menu";

  key(plattform::gui::Key::escape);
  repaint();
  open_from("ribbon/Design/Slide Size", menus::Drop::SlideSize);
  key(plattform::gui::Key::escape);
  repaint();
  click_item("ribbon/tabs/Insert");
  repaint();
  EXPECT_TRUE(look::current_item("ribbon/Insert/Chart")) << "the first click after Escape chooses the tab";
}

}  // namespace

namespace {

// An armed pen shows pressed on the Draw tab; Escape, another slide or another tool puts it
// away, and the click that follows selects again.
TEST_F(DropdownsWindow, AnArmedPenShowsPressedAndEscapeOrASlideChangePutsItAway) {
  open_app({deck_file("stift.slidora", "Klar", 2)});
  ASSERT_TRUE(loop_);
  a().prefs.ribbon = true;
  settle();
  click_item("ribbon/tabs/Draw");
  repaint();
  const auto fill_of = [&](const std::string& button) {
    const plattform::gui::Rect r = testsupport::item(button);
    const std::uint8_t* p = last_shot_.pixel(static_cast<int>(r.min.x) + 3, static_cast<int>(r.min.y) + 3);
    return std::array<std::uint8_t, 3>{p[0], p[1], p[2]};
  };
  shot("ink-off");
  const auto plain = fill_of("ribbon/Draw/Highlighter");
  click_item("ribbon/Draw/Highlighter");
  move({5, 600});  // the pointer off the button: its look is its own, not the hover's
  repaint();
  ASSERT_EQ(a().ink, std::optional<std::uint8_t>{3});
  shot("ink-highlighter-armed");
  EXPECT_NE(fill_of("ribbon/Draw/Highlighter"), plain) << "the armed tool shows pressed";
  EXPECT_EQ(fill_of("ribbon/Draw/Pen"), plain);

  // Escape puts it away; a click on the title then selects it.
  key(plattform::gui::Key::escape);
  repaint();
  EXPECT_FALSE(a().ink);
  shot("ink-after-escape");
  EXPECT_EQ(fill_of("ribbon/Draw/Highlighter"), plain);
  a().selection.clear();
  click_item("slide");  // the title placeholder lies under the slide's middle
  EXPECT_EQ(a().selection.size(), 1u) << "the click after Escape selects";

  // Another pen takes its place; another slide puts it away.
  click_item("ribbon/Draw/Highlighter");
  click_item("ribbon/Draw/Pen");
  EXPECT_EQ(a().ink, std::optional<std::uint8_t>{0});
  click_item("navigator/2");
  repaint();
  EXPECT_EQ(a().current, 1u);
  EXPECT_FALSE(a().ink);
}

}  // namespace
