// The ribbon's formatting controls in a real window, clicked through the items registry: the
// character letters, wells and spacing box of Home, the anchor toggles, the drawing group's
// wells, the eight designs, the comments and appearance buttons and the contextual tabs' edit
// button. Each one changes the deck in one undo step, or runs the command it names.
#include "window_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "slidora/doc/inspect_page.h"
#include "slidora/i18n/i18n.h"
#include "app/commands.h"
#include "command/ids.h"
#include "look/items.h"
#include "settings/stored_prefs.h"
#include "ribbon/ribbon.h"
#include "testsupport/lang.h"

namespace {

constexpr std::uint64_t BOX = 901;

class RibbonControlsWindow : public SlidoraWindowTest {
 protected:
  // A deck of the design "Klar" with a text box selected, its fill, outline and text known.
  void open() {
    open_app({deck_file("controls.slidora", "Klar")});
    ASSERT_TRUE(loop_);
    a().prefs.ribbon = true;
    settle();
    ASSERT_FALSE(a().start);
    slidora::model::Shape box = slidora::model::Shape::geom(BOX, "Textfeld 1", {100, 100, 300, 80}, "rect");
    box.text = slidora::model::TextBody::plain_text("Hallo", {});
    box.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(10, 20, 30)}};
    box.line = {.color = slidora::model::Color::rgb(1, 2, 3), .width = 0.5f};
    a().doc.deck.slides[0].shapes.push_back(box);
    a().selection = {BOX};
    repaint();
  }
  const slidora::model::Shape& box() { return *a().current_slide().shape(BOX); }
  // Scrolls the ribbon's body sideways until the item lies inside the window; the Home tab is
  // wider than the window the tests open.
  void reveal(const std::string& path) {
    const float width = ImGui::GetIO().DisplaySize.x;
    float step = 240;
    for (int i = 0; i < 20; ++i) {
      const auto r = look::current_item(path);
      if (!r || (r->min.x >= 0 && r->max.x <= width - 20)) return;
      const float before = r->min.x;
      const plattform::gui::Vec2 over{width / 2, testsupport::item("ribbon/tabs/Home").max.y + 40};
      move(over);
      send(plattform::gui::Event::wheel_event({r->max.x > width - 20 ? step : -step, 0}), 2);
      repaint();
      const auto after = look::current_item(path);
      // The wheel's sense is the toolkit's: turn round when the item went the wrong way.
      if (after && (after->min.x - before) * (r->max.x > width - 20 ? 1.0f : -1.0f) > 0) step = -step;
    }
  }
  void click_shown(const std::string& path) {
    reveal(path);
    click_item(path);
  }
  const slidora::model::RunStyle& run_style() { return box().text->paras.at(0).runs.at(0).style; }
};

struct Case {
  std::string tab;                  // the tab clicked first
  std::vector<std::string> clicks;  // then these items, one frame apart
  std::size_t steps;                // undo steps the clicks leave
  std::function<void(app::App&, const slidora::model::Shape&)> check;
};

TEST_F(RibbonControlsWindow, EachNewControlChangesTheDeckInOneStep) {
  open();
  ASSERT_FALSE(HasFailure());
  const std::string home = "ribbon/Home/controls/";
  const std::string shape_tab = "ribbon/Shape Format/controls/";
  const auto first_run = [](const slidora::model::Shape& s) { return s.text->paras.at(0).runs.at(0).style; };
  const slidora::doc::SpacingPreset tight = slidora::doc::spacing_presets()[1];
  const Case cases[] = {
      {"Home", {home + "Superscript"}, 1, [&](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(first_run(s)->baseline, 30); }},
      {"Home", {home + "Subscript"}, 1, [&](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(first_run(s)->baseline, -25); }},
      {"Home", {home + "rb-hl", home + "plain-1"}, 1,
       [&](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(first_run(s)->highlight, slidora::model::Color::rgb(0xFF, 0, 0)); }},
      {"Home", {home + "rb-color", home + "theme-0-4"}, 1,
       [&](app::App&, const slidora::model::Shape& s) {
         EXPECT_EQ(first_run(s)->color, slidora::model::Color(slidora::model::color_kinds::Theme{slidora::model::Slot::Accent1, 0, 255}));
       }},
      {"Home", {home + "rb-spacing", home + std::string(tight.name)}, 1,
       [&](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(first_run(s)->spacing, tight.points); }},
      {"Home", {home + "Middle"}, 1, [](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(s.text->anchor(), slidora::model::Anchor::Middle); }},
      {"Home", {home + "Bottom"}, 1, [](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(s.text->anchor(), slidora::model::Anchor::Bottom); }},
      {"Home", {home + "rb-fill", home + "plain-5"}, 1,
       [](app::App&, const slidora::model::Shape& s) {
         EXPECT_EQ(s.fill, (slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(0x00, 0xB0, 0x50)}}));
       }},
      {"Home", {home + "rb-fill", home + "None"}, 1,
       [](app::App&, const slidora::model::Shape& s) { EXPECT_EQ(s.fill, (slidora::model::Fill{slidora::model::Fill::None{}})); }},
      // A colour on a hairline outline makes it one point wide.
      {"Home", {home + "rb-line", home + "plain-7"}, 1,
       [](app::App&, const slidora::model::Shape& s) {
         EXPECT_EQ(s.line.color, slidora::model::Color::rgb(0x00, 0x70, 0xC0));
         EXPECT_EQ(s.line.width, 1.0f);
       }},
      {"Home", {home + "rb-line", home + "None"}, 1, [](app::App&, const slidora::model::Shape& s) { EXPECT_FALSE(s.line.color); }},
      {"Home", {home + "Format Shape"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.inspector, prefs::InspectorTab::Format); }},
      {"Shape Format", {shape_tab + "rb-fill", shape_tab + "plain-2"}, 1,
       [](app::App&, const slidora::model::Shape& s) {
         EXPECT_EQ(s.fill, (slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(0xFF, 0xC0, 0x00)}}));
       }},
      {"Shape Format", {"ribbon/Shape Format/Format Shape"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.inspector, prefs::InspectorTab::Format); }},
      {"Design", {"ribbon/Design/controls/Nacht"}, 1,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.doc.deck.theme.name, "Nacht"); }},
      // The deck's own design: nothing to do, no step.
      {"Design", {"ribbon/Design/controls/Klar"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.doc.deck.theme.name, "Klar"); }},
      {"Review", {"ribbon/Review/Show Comments"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.inspector, prefs::InspectorTab::Document); }},
      {"View", {"ribbon/View/Dark"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.appearance, prefs::Appearance::Dark); }},
      {"View", {"ribbon/View/Light"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.appearance, prefs::Appearance::Light); }},
      {"View", {"ribbon/View/System"}, 0,
       [](app::App& a, const slidora::model::Shape&) { EXPECT_EQ(a.prefs.appearance, prefs::Appearance::System); }},
  };
  for (const Case& c : cases) {
    const std::string what = c.tab + ": " + c.clicks.back();
    a().prefs.inspector.reset();
    // An appearance other than each button's own.
    a().prefs.appearance = c.clicks.back() == "ribbon/View/Light" ? prefs::Appearance::Dark : prefs::Appearance::Light;
    a().selection = {BOX};
    repaint();
    click_item("ribbon/tabs/" + c.tab);
    repaint();
    const std::size_t before = a().doc.undo.size();
    for (const std::string& path : c.clicks) {
      ASSERT_TRUE(look::current_item(path)) << what << ": " << path << " is not drawn";
      click_shown(path);
      repaint();
    }
    EXPECT_EQ(a().doc.undo.size(), before + c.steps) << what;
    c.check(a(), box());
    if (HasFailure()) {
      shot("ribbon-controls-failed");
      FAIL() << what;
    }
    // Back to the deck as it was, for the next case.
    for (std::size_t i = 0; i < c.steps; ++i) ASSERT_TRUE(a().doc.undo_step()) << what;
  }
  // Superscript twice is none again; the colour well of the text offers no "Keine".
  click_item("ribbon/tabs/Home");
  repaint();
  click_shown(home + "Superscript");
  repaint();
  click_shown(home + "Superscript");
  repaint();
  EXPECT_FALSE(run_style().baseline);
  click_shown(home + "rb-color");
  repaint();
  EXPECT_TRUE(look::current_item(home + "theme-0-0"));
  EXPECT_FALSE(look::current_item(home + "None"));
  // A click beside the open menu closes it; the next reaches the tab row.
  click_item("ribbon/tabs/View");
  repaint();
  EXPECT_FALSE(look::current_item(home + "theme-0-0"));
  click_item("ribbon/tabs/View");
  repaint();
  ASSERT_EQ(a().ribbon.active, 8u);
  click_shown("ribbon/View/Compact Toolbar");
  repaint();
  EXPECT_FALSE(a().prefs.ribbon);
  EXPECT_FALSE(look::current_item("ribbon/tabs/Home"));
}

TEST_F(RibbonControlsWindow, TheChecksFollowTheFirstSelectedShape) {
  open();
  ASSERT_FALSE(HasFailure());
  slidora::model::Shape& s = a().doc.deck.slides[0].shapes.back();
  s.text->set_anchor(slidora::model::Anchor::Bottom);
  s.text->paras[0].runs[0].style.change([&](slidora::model::RunStyle& st) { st.baseline = 30; });
  repaint();
  const std::string home = "ribbon/Home/controls/";
  // Checked: the letter or pictogram takes the accent; the shots show it.
  shot("ribbon-start-hochgestellt-unten");
  // Without text the anchor toggles change nothing, and leave no step.
  slidora::model::Shape plain = slidora::model::Shape::geom(902, "Rechteck 2", {500, 100, 100, 100}, "rect");
  a().doc.deck.slides[0].shapes.push_back(plain);
  a().selection = {902};
  repaint();
  click_shown(home + "Top");
  repaint();
  EXPECT_FALSE(a().current_slide().shape(902)->text);
  EXPECT_EQ(a().current_slide().shape(BOX)->text->anchor(), slidora::model::Anchor::Bottom);
  // Nothing selected: the wells change nothing and leave no step.
  a().selection.clear();
  repaint();
  const std::size_t steps = a().doc.undo.size();
  click_shown(home + "rb-fill");
  repaint();
  click_item(home + "plain-3");
  repaint();
  EXPECT_EQ(a().doc.undo.size(), steps);
  EXPECT_EQ(a().current_slide().shape(BOX)->fill, (slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(10, 20, 30)}}));
}

TEST_F(RibbonControlsWindow, TheEditButtonIsNamedByTheKindAndChartsEditTheirData) {
  open();
  ASSERT_FALSE(HasFailure());
  a().commands.emplace_back(command::CHART_COLUMN);
  repaint();
  ASSERT_EQ(a().selection.size(), 1u);
  ASSERT_EQ(ribbon::selected_kind(a().current_slide(), a().selection), ribbon::Selected::Chart);
  click_item("ribbon/tabs/Chart Design");
  repaint();
  EXPECT_FALSE(look::current_item("ribbon/Chart Design/Format Shape"));
  click_item("ribbon/Chart Design/Edit Data");
  repaint();
  ASSERT_TRUE(a().dialog);
  const auto* data = std::get_if<dialogs::ChartData>(&*a().dialog);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->shape, a().selection.front());
}

// Looks: each tab's groups in both languages, for a person to check that nothing is cut and
// the ribbon keeps its height.
TEST_F(RibbonControlsWindow, ShotsOfTheTabsInBothLanguages) {
  open();
  ASSERT_FALSE(HasFailure());
  const float height = testsupport::item("slide").min.y;
  testsupport::LangGuard guard;
  for (const char* lang : {"de", "en"}) {
    a().set_lang(std::string_view(lang) == "de" ? plattform::Lang::De : plattform::Lang::En);
    for (const char* tab : {"Home", "Design", "Review", "View", "Shape Format"}) {
      a().selection = {BOX};
      repaint();
      click_item(std::string("ribbon/tabs/") + tab);
      repaint();
      EXPECT_EQ(testsupport::item("slide").min.y, height) << tab;
      shot(std::string("ribbon-") + tab + "-" + lang);
    }
  }
}

// The darkest pixel of a region, as the sum of its channels.
int darkest(const plattform::gui::Image& image, plattform::gui::Rect r) {
  int least = 3 * 255;
  for (int y = std::max(0, static_cast<int>(r.min.y)); y < std::min(image.height, static_cast<int>(r.max.y)); ++y)
    for (int x = std::max(0, static_cast<int>(r.min.x)); x < std::min(image.width, static_cast<int>(r.max.x)); ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      least = std::min(least, p[0] + p[1] + p[2]);
    }
  return least;
}

// The ribbon asks the dispatcher whether a button's command runs; Cut runs with or without a
// selection (a text field takes it then), so it is drawn as dark as Paste beside it both times.
TEST_F(RibbonControlsWindow, CutIsOfferedWithOrWithoutASelection) {
  open();
  ASSERT_FALSE(HasFailure());
  click_item("ribbon/tabs/Home");
  const auto path = [](std::string_view name) {
    for (const std::string& p : look::items_under("ribbon/Home"))
      if (p.ends_with(std::string("/") + std::string(name))) return p;
    return std::string();
  };
  const std::string cut = path("Cut"), paste = path("Paste");
  ASSERT_FALSE(cut.empty());
  ASSERT_FALSE(paste.empty());
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "a shape selected" : "nothing selected");
    a().selection.clear();
    if (selected) a().selection = {BOX};
    repaint();
    EXPECT_TRUE(command::kit().status(a(), command::EDIT_CUT).enabled);
    const plattform::gui::Image& image = shot(selected ? "ribbon-cut-with-selection" : "ribbon-cut-without-selection");
    const int cut_dark = darkest(image, testsupport::item(cut)), paste_dark = darkest(image, testsupport::item(paste));
    EXPECT_LE(std::abs(cut_dark - paste_dark), 30);
  }
}

}  // namespace
