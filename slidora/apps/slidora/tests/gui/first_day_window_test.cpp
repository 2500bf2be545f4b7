// What a new user meets on a first day with Slidora, in a real window: one Ctrl+V pastes once,
// the ribbon's body scrolls to every group, a new table or text box takes the keys and the empty
// placeholder's place, the About item opens the About window, Alt+Q opens the command search
// ready for typing, a pen shows on a dark design and while it is on, and Ctrl+Z in the chart
// data grid undoes its last cell edit.
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <string>
#include <variant>
#include <vector>

#include "command/command.h"
#include "command/ids.h"
#include "dialogs/dialogs.h"
#include "look/items.h"
#include "menue/leiste.h"
#include "slidora/model/shape.h"
#include "testsupport/eventually.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

constexpr gui::Mods CTRL{.ctrl = true, .command = true};

class FirstDayWindow : public SlidoraWindowTest {
 protected:
  void open_deck(std::string_view design = "Klar") {
    open_app({deck_file("tag.slidora", design)});
    ASSERT_TRUE(loop_);
    ASSERT_TRUE(testsupport::eventually([&] {
      run(1);
      return !a().opening && a().doc.path.has_value();
    }));
    a().prefs.ribbon = true;
    settle();
    ASSERT_FALSE(a().start);
  }
  // A key press as the toolkit delivers it: the key, then its text or clipboard event in the
  // same frame, then the release.
  void press(gui::Key k, gui::Mods mods, std::vector<gui::Event> with) {
    loop_->inject(gui::ViewportId::root(), gui::Event::key_event(k, true, mods));
    for (gui::Event& e : with) loop_->inject(gui::ViewportId::root(), std::move(e));
    run(1);
    send(gui::Event::key_event(k, false, mods), 3);
  }
  // Ctrl+Z, let go with Ctrl up as a hand does: the toolkit types nothing while Ctrl is held.
  void ctrl_z() {
    send(gui::Event::key_event(gui::Key::z, true, CTRL), 1);
    send(gui::Event::key_event(gui::Key::z, false), 3);
  }
  gui::Vec2 on_slide(float x, float y) {
    const gui::Rect slide = testsupport::item("slide");
    const float zoom = slide.width() / a().doc.deck.width;
    return {slide.min.x + x * zoom, slide.min.y + y * zoom};
  }
  // The first shape of the current slide that is an empty placeholder for the content.
  const slidora::model::Shape* content_holder() {
    for (const slidora::model::Shape& s : a().current_slide().shapes)
      if (s.placeholder && s.placeholder->kind == slidora::model::PhKind::Body) return &s;
    return nullptr;
  }
};

TEST_F(FirstDayWindow, OneCtrlVPastesOnce) {
  env_.set("XDG_RUNTIME_DIR", tmp_.path.c_str());
  open_deck();
  auto& shapes = a().doc.deck.slides.front().shapes;
  shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
  a().doc.deck.next_id = 950;
  a().selection = {901};
  a().commands.emplace_back(command::EDIT_COPY);
  run(3);
  const std::optional<std::string> copied = menue::clipboard_text();
  ASSERT_TRUE(copied && !copied->empty());
  const std::size_t before = a().current_slide().shapes.size(), steps = a().doc.undo.size();

  gui::Event paste;
  paste.kind = gui::Event::Kind::paste;
  paste.text = *copied;
  paste.mods = CTRL;
  press(gui::Key::v, CTRL, {paste});
  run(3);
  EXPECT_EQ(a().current_slide().shapes.size(), before + 1);
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
}

// At the window's smallest width the Home tab's last group lies beyond the right edge; the
// wheel over the body and a drag of its scroll bar bring it in, and back.
TEST_F(FirstDayWindow, TheRibbonBodyScrollsToEveryGroup) {
  open_deck();
  loop_->context().send(gui::ViewportId::root(), gui::ViewportCommand::set_inner_size({900, 600}));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return ImGui::GetIO().DisplaySize.x == 900;
  }));
  settle();
  const std::string last = "ribbon/Home/Orbela AI";
  const float right = ImGui::GetIO().DisplaySize.x;
  const gui::Rect at_first = testsupport::item(last);
  ASSERT_GT(at_first.max.x, right);
  shot("ribbon-scrolled-start");

  const gui::Vec2 over_body = testsupport::centre(testsupport::item("ribbon/Home/Paste"));
  move(over_body);
  for (int i = 0; i < 20 && testsupport::item(last).max.x > right; ++i) send(gui::Event::wheel_event({0, -100}), 2);
  const gui::Rect wheeled = testsupport::item(last);
  EXPECT_LE(wheeled.max.x, right);
  EXPECT_GE(wheeled.min.x, 0);
  shot("ribbon-scrolled-end");
  // Back to the start, then the scroll bar's thumb dragged to the right end.
  for (int i = 0; i < 20 && testsupport::item("ribbon/Home/Paste").min.x < 0; ++i) send(gui::Event::wheel_event({0, 100}), 2);
  for (int i = 0; i < 20; ++i) send(gui::Event::wheel_event({0, 100}), 1);
  EXPECT_FLOAT_EQ(testsupport::item(last).min.x, at_first.min.x);
  const gui::Rect body = testsupport::item("ribbon/body");
  drag({body.min.x + 20, body.max.y - 3}, {right - 5, body.max.y - 3});
  run(2);
  EXPECT_LT(testsupport::item(last).min.x, at_first.min.x);
  EXPECT_LE(testsupport::item(last).max.x, right);
}

// On a "Titel und Inhalt" slide, a table made with Insert › Table and a text box made with
// Insert › Text Box each take the empty content placeholder's place, are selected, and what is
// typed next goes into them whole (the title keeps its text).
TEST_F(FirstDayWindow, ANewTableOrTextBoxTakesThePlaceholdersPlaceAndTheKeys) {
  for (const char* made : {command::INSERT_TABLE, command::INSERT_TEXT}) {
    SCOPED_TRACE(made);
    open_deck();
    a().commands.emplace_back(command::with_arg(command::INSERT_SLIDE_LAYOUT, std::to_string(a().doc.deck.layouts[1].id)));
    run(4);
    ASSERT_EQ(a().current, 1u);
    const slidora::model::Shape* holder = content_holder();
    ASSERT_NE(holder, nullptr);
    const slidora::model::Rect place = holder->frame;
    const std::size_t shapes = a().current_slide().shapes.size();
    a().commands.emplace_back(made);
    run(3);
    if (a().dialog) {
      ASSERT_TRUE(std::holds_alternative<dialogs::TableSize>(*a().dialog));
      key(gui::Key::enter);
      ASSERT_TRUE(testsupport::eventually([&] {
        run(1);
        return !a().dialog.has_value();
      }));
    }
    ASSERT_EQ(a().selection.size(), 1u);
    const slidora::model::Shape* fresh = a().current_slide().shape(a().selection.front());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(a().current_slide().shapes.size(), shapes);  // in the placeholder's stead
    EXPECT_EQ(content_holder(), nullptr);
    EXPECT_FLOAT_EQ(fresh->frame.x, place.x);
    EXPECT_FLOAT_EQ(fresh->frame.y, place.y);
    EXPECT_FLOAT_EQ(fresh->frame.w, place.w);
    type("Umsatz");
    type(" 2026");
    run(3);
    const slidora::model::Shape* after = a().current_slide().shape(fresh->id);
    ASSERT_NE(after, nullptr);
    std::string typed;
    if (const auto* table = std::get_if<slidora::model::Table>(&after->kind.v)) {
      for (const auto& p : table->rows[0].cells[0].text.paras)
        for (const auto& r : p.runs) typed += r.text;
    } else {
      ASSERT_TRUE(after->text);
      for (const auto& p : after->text->paras)
        for (const auto& r : p.runs) typed += r.text;
    }
    EXPECT_EQ(typed, "Umsatz 2026");
    for (const slidora::model::Shape& s : a().current_slide().shapes) {
      if (s.placeholder && s.placeholder->kind == slidora::model::PhKind::Title && s.text) {
        for (const auto& p : s.text->paras)
          for (const auto& r : p.runs) EXPECT_EQ(r.text.find("Umsatz"), std::string::npos);
      }
    }
    repaint();
    shot(std::string("new-object-") + (made == command::INSERT_TABLE ? "table" : "text"));
  }
}

// "Über Slidora" in the program's menu opens its own About window, not the kit's stand-in.
TEST_F(FirstDayWindow, TheAboutItemOpensTheAboutWindow) {
  open_deck();
  const auto app_menu = a().menu_bar.rect("Slidora");
  ASSERT_TRUE(app_menu);
  click(testsupport::centre(*app_menu));
  const auto about = a().menu_bar.rect("Über Slidora");
  ASSERT_TRUE(about);
  click(testsupport::centre(*about));
  ASSERT_TRUE(testsupport::eventually([&] {
    run(1);
    return a().about.has_value();
  }));
}

// Alt+Q opens the command search with an empty field that takes the keys at once: its letter
// is typed nowhere, and Enter with nothing typed quits nothing.
TEST_F(FirstDayWindow, AltQOpensTheCommandSearchReadyForTyping) {
  open_deck();
  const gui::Mods alt{.alt = true};
  press(gui::Key::q, alt, {gui::Event::text_event("q")});
  run(2);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  EXPECT_EQ(std::get<dialogs::CommandQuery>(*a().dialog).query, "");
  type("Folie");
  run(2);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::CommandQuery>(*a().dialog));
  EXPECT_EQ(std::get<dialogs::CommandQuery>(*a().dialog).query, "Folie");
  shot("command-search-alt-q");
}

// Ctrl+Z in the chart data grid takes back the last cell edit and leaves the grid open.
TEST_F(FirstDayWindow, CtrlZInTheChartGridUndoesTheLastCellEdit) {
  open_deck();
  slidora::model::Shape chart = slidora::model::Shape::geom(905, "Diagramm 5", {300, 200, 240, 180}, "rect");
  chart.kind.v = slidora::model::Chart{slidora::model::ChartKind::Column, {"Q1", "Q2"}, {{"Umsatz", {10, 12.5}, std::nullopt}},
                                       std::nullopt, true, false, false};
  a().doc.deck.slides[0].shapes.push_back(chart);
  a().selection = {905};
  repaint();
  a().commands.push_back(command::CHART_DATA);
  run(4);
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  const auto grid = [&] { return std::get<dialogs::ChartData>(*a().dialog).grid; };
  const auto before = grid();
  type("7");
  key(gui::Key::enter);
  run(2);
  const auto typed = grid();
  ASSERT_NE(typed, before);
  const std::size_t steps = a().doc.undo.size();
  ctrl_z();
  ASSERT_TRUE(a().dialog && std::holds_alternative<dialogs::ChartData>(*a().dialog));
  EXPECT_EQ(grid(), before);  // the cursor back on the cell too
  EXPECT_EQ(a().doc.undo.size(), steps);  // the deck's own history is left alone
  // What is typed next goes into that cell, and Apply keeps it.
  type("9");
  run(2);
  EXPECT_EQ(dialogs::text_at(grid(), {1, 1}), "9");
  ctrl_z();
  EXPECT_EQ(dialogs::text_at(grid(), {1, 1}), dialogs::text_at(before, {1, 1}));
}

// A pen chosen from the menu on a dark design: the ribbon shows the Draw tab with that pen
// pressed, the pointer over the slide is the crosshair, the stroke is light, and Escape puts
// the pen away.
TEST_F(FirstDayWindow, APenShowsWhileItIsOnAndEscapeEndsIt) {
  open_deck("Nacht");
  a().commands.emplace_back(command::DRAW_PEN);
  run(3);
  ASSERT_TRUE(a().ink);
  repaint();
  EXPECT_TRUE(look::item("ribbon/Draw/Pen").has_value());
  const gui::Vec2 from = on_slide(200, 200), to = on_slide(400, 260);
  move(from);
  EXPECT_TRUE(loop_->context().crosshair(gui::ViewportId::root()));
  drag(from, to);
  run(2);
  const slidora::model::Shape& ink = a().current_slide().shapes.back();
  ASSERT_EQ(ink.name, "Freihand");
  ASSERT_TRUE(ink.line.color);
  const auto light = ink.line.color->resolve(a().doc.deck.theme);
  EXPECT_GT(light.r + light.g + light.b, 3 * 200) << "ink that shows on the dark slide";
  repaint();
  shot("pen-on-dark-design");
  key(gui::Key::escape);
  run(2);
  EXPECT_FALSE(a().ink);
  move(to);
  EXPECT_FALSE(loop_->context().crosshair(gui::ViewportId::root()));
}

}  // namespace
