// The ribbon's own controls in a real window: the transition gallery and the timing column
// edit the current slide (one undo step per click or drag), the animation buttons open the
// format panel's animation page, the size fields and the font pickers change the selection,
// and the tell-me button opens the command search.
#include "window_fixture.h"

#include <chrono>
#include <memory>
#include <string>

#include "gallery/table_picker.h"
#include "gallery/transitions.h"
#include "look/items.h"
#include "settings/stored_prefs.h"

namespace {

namespace gui = plattform::gui;

class RibbonGroupsWindow : public SlidoraWindowTest {
 protected:
  // A deck of `slides` slides with the ribbon shown on `tab`.
  void open_on(const std::string& tab, std::size_t slides = 1) {
    open_app({deck_file("band.slidora", "Klar", slides)});
    ASSERT_TRUE(loop_);
    a().prefs.ribbon = true;
    settle();
    ASSERT_FALSE(a().start);
    click_item("ribbon/tabs/" + tab);
    repaint();
  }
  bool shown(const std::string& path) {
    look::forget_items();
    run(2);
    return look::item(path).has_value();
  }
  // A press on the item, the pointer moved right in steps of `step` points, then let go.
  void drag(const std::string& path, int steps, float step) {
    const gui::Vec2 at = testsupport::centre(testsupport::item(path));
    move(at);
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1), 2);
    for (int i = 1; i <= steps; ++i) move({at.x + step * static_cast<float>(i), at.y});
    send(gui::Event::button_event(gui::PointerButton::primary, false, {at.x + step * static_cast<float>(steps), at.y}, 1), 3);
  }
  // A click with Ctrl held to type into the field (all of its text selected), the text, then Enter.
  void type_into(const std::string& path, const std::string& text) {
    const gui::Vec2 at = testsupport::centre(testsupport::item(path));
    const gui::Mods ctrl{.ctrl = true, .command = true};
    move(at);
    send(gui::Event::button_event(gui::PointerButton::primary, true, at, 1, ctrl), 1);
    // Let go with Ctrl up: the toolkit types nothing while Ctrl is held.
    send(gui::Event::button_event(gui::PointerButton::primary, false, at, 1), 2);
    type(text);
    key(gui::Key::enter);
    run(2);
  }
  // The document's clock, moved by the test.
  std::shared_ptr<slidora::doc::Instant> fake_clock() {
    auto now = std::make_shared<slidora::doc::Instant>(std::chrono::steady_clock::now());
    a().doc.clock = [now] { return *now; };
    return now;
  }
};

constexpr const char* TRANS = "ribbon/Transitions/controls/";

TEST_F(RibbonGroupsWindow, EveryGalleryCellSetsOnlyTheKindInOneStep) {
  open_on("Transitions", 2);
  ASSERT_FALSE(HasFailure());
  a().doc.deck.slides[1].transition = {.kind = slidora::model::TransitionKind::Fade, .dir = slidora::model::Dir::Up, .duration = 1.25f,
                                       .on_click = false, .after = 3.0f};
  a().current = 1;
  const slidora::model::Transition first = a().doc.deck.slides[0].transition;
  repaint();
  shot("ribbon-uebergaenge");
  const slidora::model::Transition before = a().doc.deck.slides[1].transition;
  std::size_t steps = a().doc.undo.size();
  for (const gallery::TransitionCell& c : gallery::transition_cells()) {
    click_item(TRANS + std::string(c.label));
    slidora::model::Transition expected = before;
    expected.kind = c.kind;
    EXPECT_EQ(a().doc.deck.slides[1].transition, expected) << c.label;
    EXPECT_EQ(a().doc.undo.size(), ++steps) << c.label;
  }
  EXPECT_EQ(a().doc.deck.slides[0].transition, first);
  // The selected cell still takes its step; undo brings back the one before.
  click_item(TRANS + std::string("Gallery"));
  EXPECT_EQ(a().doc.undo.size(), ++steps);
  ASSERT_TRUE(a().doc.undo_step());
  ASSERT_TRUE(a().doc.undo_step());
  EXPECT_EQ(a().doc.deck.slides[1].transition.kind, slidora::model::TransitionKind::Window);
  repaint();
  shot("ribbon-uebergaenge-fenster");
}

TEST_F(RibbonGroupsWindow, TimingFieldsTakeDraggedAndTypedValuesOneStepAGesture) {
  open_on("Transitions", 3);
  ASSERT_FALSE(HasFailure());
  a().doc.deck.slides[0].transition = {.kind = slidora::model::TransitionKind::Push, .duration = 0.7f};
  repaint();
  auto now = fake_clock();
  const std::string dauer = TRANS + std::string("Duration");
  ASSERT_TRUE(shown(dauer));

  // One drag, however long it takes, is one step; each point adds 0.05 s.
  drag(dauer, 8, 5);
  const float dragged = a().doc.deck.slides[0].transition.duration;
  EXPECT_GT(dragged, 0.7f + 0.5f);
  EXPECT_LE(dragged, 10.0f);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  *now += std::chrono::seconds(3);
  drag(dauer, 2, 5);
  EXPECT_GT(a().doc.deck.slides[0].transition.duration, dragged);
  EXPECT_EQ(a().doc.undo.size(), 2u);

  // Typed with a decimal comma; held within 0.1 to 10.
  *now += std::chrono::seconds(3);
  type_into(dauer, "1,5");
  EXPECT_FLOAT_EQ(a().doc.deck.slides[0].transition.duration, 1.5f);
  EXPECT_EQ(a().doc.undo.size(), 3u);
  *now += std::chrono::seconds(3);
  type_into(dauer, "25");
  EXPECT_FLOAT_EQ(a().doc.deck.slides[0].transition.duration, 10.0f);
  *now += std::chrono::seconds(3);
  type_into(dauer, "1,5");
  shot("ribbon-uebergaenge-dauer");

  // "Bei Mausklick" turns the click off; the kind stays.
  *now += std::chrono::seconds(3);
  click_item(TRANS + std::string("Bei Mausklick"));
  EXPECT_FALSE(a().doc.deck.slides[0].transition.on_click);
  EXPECT_EQ(a().doc.deck.slides[0].transition.kind, slidora::model::TransitionKind::Push);

  // "Nach" starts at five seconds, also after an earlier value; cleared, the field goes.
  const std::string seconds = TRANS + std::string("Nach-Sekunden");
  EXPECT_FALSE(shown(seconds));
  click_item(TRANS + std::string("Nach"));
  EXPECT_EQ(a().doc.deck.slides[0].transition.after, 5.0f);
  ASSERT_TRUE(shown(seconds));
  *now += std::chrono::seconds(3);
  type_into(seconds, "12,5");
  EXPECT_EQ(a().doc.deck.slides[0].transition.after, 12.5f);
  click_item(TRANS + std::string("Nach"));
  EXPECT_FALSE(a().doc.deck.slides[0].transition.after);
  EXPECT_FALSE(shown(seconds));
  click_item(TRANS + std::string("Nach"));
  EXPECT_EQ(a().doc.deck.slides[0].transition.after, 5.0f);

  // "Auf alle anwenden": every slide gets all five settings, one step.
  *now += std::chrono::seconds(3);
  const std::size_t steps = a().doc.undo.size();
  click_item("ribbon/Transitions/controls/Apply To All");
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
  for (const slidora::model::Slide& s : a().doc.deck.slides) EXPECT_EQ(s.transition, a().doc.deck.slides[0].transition);
  EXPECT_FLOAT_EQ(a().doc.deck.slides[2].transition.duration, 1.5f);
  EXPECT_FALSE(a().doc.deck.slides[2].transition.on_click);
}

TEST_F(RibbonGroupsWindow, AnimationButtonsAndEffectOptionsOpenTheAnimationPage) {
  open_on("Animations");
  ASSERT_FALSE(HasFailure());
  shot("ribbon-animationen");
  const auto animations = [&] {
    std::size_t n = 0;
    for (const slidora::model::Slide& s : a().doc.deck.slides) n += s.anims.size();
    return n;
  };
  for (const char* button : {"ribbon/Animations/Add Animation", "ribbon/Animations/Animation Pane"}) {
    a().prefs.inspector = prefs::InspectorTab::Format;
    repaint();
    click_item(button);
    EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Animate) << button;
    // Shown again, it stays.
    click_item(button);
    EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Animate) << button;
  }
  EXPECT_EQ(animations(), 0u);
  EXPECT_TRUE(a().doc.undo.empty());
  click_item("ribbon/tabs/Transitions");
  repaint();
  a().prefs.inspector.reset();
  repaint();
  click_item("ribbon/Transitions/Effect Options");
  EXPECT_EQ(a().prefs.inspector, prefs::InspectorTab::Animate);
  EXPECT_TRUE(a().doc.undo.empty());
}

TEST_F(RibbonGroupsWindow, SizeFieldsResizeTheSelectionKeepingTheLock) {
  open_on("Home");
  ASSERT_FALSE(HasFailure());
  slidora::model::Slide& slide = a().doc.deck.slides[0];
  slide.shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
  slidora::model::Shape picture = slidora::model::Shape::geom(902, "Bild 2", {400, 100, 160, 120}, "rect");
  picture.kind.v = slidora::model::Kind::Picture{};
  slide.shapes.push_back(picture);
  a().selection = {901};
  repaint();
  click_item("ribbon/tabs/Shape Format");
  repaint();
  auto now = fake_clock();
  const std::string height = "ribbon/Shape Format/controls/Height";
  const std::string width = "ribbon/Shape Format/controls/Width";
  ASSERT_TRUE(shown(height));
  shot("ribbon-formformat-groesse");

  // A shape's lock is off: only the height changes, one step for the drag.
  drag(height, 6, 6);
  const slidora::model::Rect& r = a().current_slide().shape(901)->frame;
  EXPECT_GT(r.h, 100);
  EXPECT_EQ(r.w, 200);
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.y, 100);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  *now += std::chrono::seconds(3);
  type_into(width, "250,5");
  EXPECT_FLOAT_EQ(a().current_slide().shape(901)->frame.w, 250.5f);
  EXPECT_EQ(a().doc.undo.size(), 2u);

  // A picture keeps its proportions: the width follows a typed height.
  a().selection = {902};
  repaint();
  click_item("ribbon/tabs/Picture Format");
  repaint();
  *now += std::chrono::seconds(3);
  type_into("ribbon/Picture Format/controls/Height", "240");
  const slidora::model::Rect& p = a().current_slide().shape(902)->frame;
  EXPECT_FLOAT_EQ(p.h, 240);
  EXPECT_FLOAT_EQ(p.w, 320);
  EXPECT_EQ(a().doc.undo.size(), 3u);
  // The format panel's lock, turned off, is the ribbon's too.
  a().inspector.format.aspect_lock = false;
  *now += std::chrono::seconds(3);
  type_into("ribbon/Picture Format/controls/Width", "100");
  EXPECT_FLOAT_EQ(a().current_slide().shape(902)->frame.w, 100);
  EXPECT_FLOAT_EQ(a().current_slide().shape(902)->frame.h, 240);
}

TEST_F(RibbonGroupsWindow, FontPickersSetTheSelectionsFontAndSize) {
  open_on("Home");
  ASSERT_FALSE(HasFailure());
  slidora::model::Slide& slide = a().doc.deck.slides[0];
  slidora::model::Shape box = slidora::model::Shape::geom(901, "Textfeld 1", {100, 100, 300, 80}, "rect");
  box.text = slidora::model::TextBody::plain_text("Hallo", {});
  slide.shapes.push_back(box);
  a().selection = {901};
  repaint();
  const auto first_run = [&] { return a().current_slide().shape(901)->text->paras.at(0).runs.at(0).style; };
  auto now = fake_clock();
  type_into("ribbon/Home/controls/Schriftgrad", "24");
  EXPECT_EQ(first_run()->size, 24.0f);
  EXPECT_EQ(a().doc.undo.size(), 1u);
  // Held within 1 to 400 points.
  for (const auto& [typed, size] : {std::pair{"0", 1.0f}, std::pair{"500", 400.0f}, std::pair{"24", 24.0f}}) {
    *now += std::chrono::seconds(3);
    type_into("ribbon/Home/controls/Schriftgrad", typed);
    EXPECT_EQ(first_run()->size, size) << typed;
  }
  ASSERT_EQ(a().doc.undo.size(), 4u);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(a().doc.undo_step());

  click_item("ribbon/Home/controls/rb-font");
  repaint();
  shot("ribbon-start-schriftart");
  click_item("ribbon/Home/controls/heading-font");
  EXPECT_EQ(first_run()->font, "+mj-lt");
  EXPECT_EQ(a().doc.undo.size(), 2u);
}

TEST_F(RibbonGroupsWindow, TheTellMeButtonOpensTheCommandSearch) {
  open_on("Home");
  ASSERT_FALSE(HasFailure());
  ASSERT_FALSE(a().dialog);
  const gui::Rect button = testsupport::item("ribbon/tabs/Tell Me");
  EXPECT_GE(button.max.x - button.min.x, 180);
  EXPECT_GT(button.min.x, testsupport::item("ribbon/tabs/View").max.x);
  click_item("ribbon/tabs/Tell Me");
  repaint();
  ASSERT_TRUE(a().dialog);
  EXPECT_TRUE(std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  shot("ribbon-was-moechten-sie-tun");
}

TEST_F(RibbonGroupsWindow, TheTellMeButtonInEnglish) {
  env_.set("ORBELA_SPRACHE", "en");
  open_on("Home");
  ASSERT_FALSE(HasFailure());
  EXPECT_GE(testsupport::item("ribbon/tabs/Tell Me").max.x - testsupport::item("ribbon/tabs/Tell Me").min.x, 180);
  shot("ribbon-tell-me-en");
}

TEST_F(RibbonGroupsWindow, TheTablePickerInsertsTheSizePointedAt) {
  open_on("Insert");
  ASSERT_FALSE(HasFailure());
  const std::size_t shapes = a().current_slide().shapes.size();
  click_item("ribbon/Insert/Table");
  repaint();
  ASSERT_TRUE(shown("tblpick/grid"));
  EXPECT_FALSE(a().table_pick);
  // The third row's fifth cell.
  const gui::Rect grid = testsupport::item("tblpick/grid");
  move({grid.min.x + 4 * 20 + 8, grid.min.y + 2 * 20 + 8});
  EXPECT_EQ(a().table_pick, (gallery::TableSize{3, 5}));
  shot("ribbon-tabelle-auswahl");
  click({grid.min.x + 4 * 20 + 8, grid.min.y + 2 * 20 + 8});
  repaint();
  ASSERT_EQ(a().current_slide().shapes.size(), shapes + 1);
  const auto* table = std::get_if<slidora::model::Table>(&a().current_slide().shapes.back().kind.v);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows.size(), 3u);
  EXPECT_EQ(table->cols.size(), 5u);
  EXPECT_FALSE(shown("tblpick/grid"));
  EXPECT_EQ(a().doc.undo.size(), 1u);

  // Opened again, it remembers the size; its button opens the dialog at four by four.
  click_item("ribbon/Insert/Table");
  repaint();
  ASSERT_TRUE(shown("tblpick/custom"));
  EXPECT_EQ(a().table_pick, (gallery::TableSize{3, 5}));
  click_item("tblpick/custom");
  repaint();
  ASSERT_TRUE(a().dialog);
  const auto* dialog = std::get_if<dialogs::TableSize>(&*a().dialog);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->rows, 4u);
  EXPECT_EQ(dialog->columns, 4u);
  EXPECT_EQ(a().current_slide().shapes.size(), shapes + 1);
}

TEST_F(RibbonGroupsWindow, TheShapeGalleryInsertsTheShapeByItsPreset) {
  open_on("Home");
  ASSERT_FALSE(HasFailure());
  const std::size_t shapes = a().current_slide().shapes.size();
  click_item("ribbon/Home/Shapes");
  repaint();
  ASSERT_TRUE(shown("shapes/homePlate"));
  std::size_t offered = 0;
  for (const std::string& path : look::items_under("shapes/")) offered += path.find('/', 7) == std::string::npos ? 1 : 0;
  EXPECT_EQ(offered, 52u);
  move(testsupport::centre(testsupport::item("shapes/homePlate")));
  shot("ribbon-formen");
  click_item("shapes/homePlate");
  repaint();
  EXPECT_FALSE(shown("shapes/homePlate"));
  ASSERT_EQ(a().current_slide().shapes.size(), shapes + 1);
  const slidora::model::Shape& s = a().current_slide().shapes.back();
  const auto* geom = std::get_if<slidora::model::Kind::Geom>(&s.kind.v);
  ASSERT_NE(geom, nullptr);
  EXPECT_EQ(geom->preset, "homePlate");
  EXPECT_EQ(s.name, "Richtungspfeil " + std::to_string(s.id));
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{s.id});
  EXPECT_EQ(a().doc.undo.size(), 1u);

  // The Insert tab offers the same gallery.
  click_item("ribbon/tabs/Insert");
  repaint();
  click_item("ribbon/Insert/Shapes");
  repaint();
  ASSERT_TRUE(shown("shapes/line"));
  click_item("shapes/line");
  repaint();
  EXPECT_EQ(a().current_slide().shapes.back().frame.w, 200);
  EXPECT_EQ(a().current_slide().shapes.back().frame.h, 0);
  EXPECT_EQ(a().doc.undo.size(), 2u);
}

}  // namespace

namespace {

// "Bildschirme" holds the checkbox "Referentenansicht verwenden", ticked while the presenter
// view is on; each click flips the preference once and saves it.
TEST_F(RibbonGroupsWindow, TheMonitorsGroupsCheckboxFlipsThePresenterView) {
  open_on("Slide Show");
  ASSERT_FALSE(HasFailure());
  a().prefs.presenter_view = false;
  repaint();
  const std::string box = "ribbon/Slide Show/controls/Referentenansicht verwenden";
  ASSERT_TRUE(shown(box));
  EXPECT_FALSE(shown("ribbon/Slide Show/Presenter View"));
  shot("ribbon-bildschirme");
  click_item(box);
  run(2);
  EXPECT_TRUE(a().prefs.presenter_view);
  EXPECT_TRUE(prefs::load(app::data_dir()).presenter_view);
  repaint();
  shot("ribbon-bildschirme-an");
  click_item(box);
  run(2);
  EXPECT_FALSE(a().prefs.presenter_view);
}

}  // namespace
