// Text editing through the canvas keys and the formatting commands, on a window's state:
// which events the canvas takes, typing with AltGr, the editing keys, and the commands on the
// edited text and on selected shapes.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/commands.h"
#include "canvas/gesture.h"
#include "canvas/pointer.h"
#include "canvas/text.h"
#include "command/command.h"
#include "slidora/model/layout.h"
#include "testsupport/env.h"
#include "testsupport/lang.h"

namespace {

namespace gui = plattform::gui;
using gui::Event;
using gui::Key;

constexpr gui::Mods NONE{};
constexpr gui::Mods CTRL{.ctrl = true, .command = true};
constexpr gui::Mods ALTGR_AS_CTRL_ALT{.alt = true, .ctrl = true, .command = true};
constexpr gui::Mods SHIFT{.shift = true};

Event text(std::string t, gui::Mods m = {}) {
  Event e = Event::text_event(std::move(t));
  e.mods = m;
  return e;
}
Event key(Key k, gui::Mods m = {}) { return Event::key_event(k, true, m); }

class CanvasText : public testing::Test {
 protected:
  CanvasText() {
    env_.set("ORBELA_SPRACHE", "de");
    a.doc = slidora::doc::Doc(slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00"));
    a.start.reset();
    slidora::model::Slide& s = a.doc.deck.slides.front();
    s.shapes.push_back(slidora::model::Shape::geom(900, "Rechteck", {100, 100, 300, 120}, "rect"));
  }
  canvas::Editing ed() { return {a.doc, 0, a.selection, a.edit}; }
  void send(const std::vector<Event>& events) { (void)canvas::keys(ed(), events, {}, 1.0); }
  canvas::KeysAsked send_keys(const std::vector<Event>& events) { return canvas::keys(ed(), events, {}, 1.0); }
  std::string shown() {
    const slidora::model::TextBody* body = a.edit ? slidora::doc::edit_body(a.current_slide(), *a.edit) : nullptr;
    return body ? body->plain() : std::string("<none>");
  }

  testsupport::EnvGuard env_;
  testsupport::LangGuard lang_;
  app::App a;
  gui::Context ctx_{[] {}};
};

TEST_F(CanvasText, TheCanvasTakesTextAndEditingKeysButNotShortcuts) {
  struct Case {
    Event e;
    bool editing;
    std::size_t selected;
    bool taken;
  };
  const Case cases[] = {
      {text("ł", ALTGR_AS_CTRL_ALT), true, 1, true},  // AltGr typing
      {text("b", CTRL), true, 1, false},
      {text("a"), false, 1, true},                    // opens the selected shape
      {text("a"), false, 0, false},
      {text("a"), false, 2, false},
      {key(Key::enter), false, 1, true},
      {key(Key::enter), false, 0, false},
      {key(Key::escape), false, 0, true},
      {key(Key::left, SHIFT), true, 1, true},
      {key(Key::a, CTRL), true, 1, true},
      {key(Key::b, CTRL), true, 1, false},
      {key(Key::left), false, 1, true},                // nudges
      {key(Key::page_down), false, 0, true},
      {key(Key::home), false, 1, false},
      {key(Key::delete_), false, 1, true},             // deletes the selected shape
      {key(Key::backspace), false, 2, true},
      {key(Key::delete_), false, 0, false},
      {key(Key::delete_, CTRL), false, 1, false},
      {Event::key_event(Key::left, false), true, 1, false},  // releases stay with the toolkit
  };
  for (const Case& c : cases)
    EXPECT_EQ(canvas::takes(c.e, c.editing, c.selected), c.taken)
        << c.e.text << " " << static_cast<int>(c.e.key) << " " << c.editing;
}

TEST_F(CanvasText, TypingIntoASelectedShapeOpensItAndTheKeysEditIt) {
  a.selection = {900};
  send({text("Z"), text("ó"), text("ł"), text("w", CTRL), text("ć", ALTGR_AS_CTRL_ALT)});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(shown(), "Zółć");
  EXPECT_EQ(a.edit->caret, 4u);

  send({key(Key::left), key(Key::left, SHIFT), text("İ")});
  EXPECT_EQ(shown(), "Zóİć");
  send({key(Key::home), key(Key::delete_), text("ß"), key(Key::end), key(Key::backspace)});
  EXPECT_EQ(shown(), "ßóİ");
  send({key(Key::enter), text("ı"), key(Key::enter, SHIFT), text("s")});
  EXPECT_EQ(shown(), "ßóİ\nı\u2028s");
  send({key(Key::a, CTRL)});
  EXPECT_EQ(a.edit->anchor, 0u);
  EXPECT_EQ(a.edit->caret, 7u);

  // Escape ends editing and drops what the frame brought after it.
  send({key(Key::escape), text("x")});
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.current_slide().shape(900)->text->plain(), "ßóİ\nı\u2028s");
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{900});
}

// Shift+Delete is the system's cut, whose event follows the key: the key itself deletes neither
// the selected shape nor the edited text, so the cut has them to take.
TEST_F(CanvasText, ShiftDeleteLeavesTheCutItsShapeAndText) {
  a.selection = {900};
  const std::size_t shapes = a.current_slide().shapes.size();
  send({key(Key::delete_, SHIFT)});
  EXPECT_EQ(a.current_slide().shapes.size(), shapes);
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{900});
  send({text("Q"), text("u")});
  ASSERT_TRUE(a.edit);
  send({key(Key::left, SHIFT), key(Key::delete_, SHIFT)});
  EXPECT_EQ(shown(), "Qu");
  send({key(Key::delete_, NONE), key(Key::home), key(Key::delete_)});
  EXPECT_EQ(shown(), "");
}

TEST_F(CanvasText, WithoutAnEditedTextTheKeysNudgeSelectAndStepThroughSlides) {
  slidora::model::templates::add_slide(a.doc.deck, a.doc.deck.layouts[1].id, 1);
  slidora::model::Slide& s = a.doc.deck.slides.front();
  const slidora::model::Rect was = s.shape(900)->frame;
  a.selection = {900};
  const auto t0 = a.doc.clock();
  a.doc.clock = [t0] { return t0; };
  EXPECT_FALSE(send_keys({key(Key::right), key(Key::down, SHIFT), key(Key::left)}).slide);
  EXPECT_EQ(s.shape(900)->frame.x, was.x);
  EXPECT_EQ(s.shape(900)->frame.y, was.y + 10);
  EXPECT_EQ(a.doc.undo.size(), 1u);  // nudges close together are one step

  s.shapes.back().locked = true;
  send_keys({key(Key::up)});
  EXPECT_EQ(s.shape(900)->frame.y, was.y + 10);

  // Tab goes round the slide's shapes; shift goes back.
  send_keys({key(Key::tab)});
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{s.shapes.front().id});
  send_keys({key(Key::tab, SHIFT)});
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{900});

  send_keys({key(Key::escape)});
  EXPECT_TRUE(a.selection.empty());
  EXPECT_EQ(send_keys({key(Key::right)}).slide, std::optional<std::size_t>(1));
  EXPECT_EQ(send_keys({key(Key::page_up)}).slide, std::nullopt);  // no slide before the first
  EXPECT_EQ(send_keys({key(Key::page_down), key(Key::page_down)}).slide, std::optional<std::size_t>(1));
}

TEST_F(CanvasText, TabGoesFromCellToCellSelectingItsText) {
  slidora::model::Shape shape = slidora::model::Shape::geom(950, "Tabelle", {50, 300, 400, 100}, "rect");
  slidora::model::Table t;
  t.cols = {200, 200};
  t.rows.resize(2);
  for (auto& row : t.rows) row.cells.resize(2);
  t.rows[0].cells[1].text = slidora::model::TextBody::plain_text("Çay", {});
  t.rows[1].cells[0].text = slidora::model::TextBody::plain_text("Tee", {});
  t.rows[1].cells[1].col_span = 0;  // covered
  shape.kind.v = t;
  a.doc.deck.slides.front().shapes.push_back(shape);
  a.edit = slidora::doc::start_edit(a.doc.deck.slides.front(), a.selection, 950, slidora::doc::CellTarget{0, 0}, true, 0);
  send({text("ą"), key(Key::tab)});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{0, 1}));
  EXPECT_EQ(a.edit->anchor, 0u);
  EXPECT_EQ(a.edit->caret, 3u);
  send({text("Kahve"), key(Key::tab)});
  EXPECT_EQ(a.edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{1, 0}));  // the last drawn cell
  send({key(Key::tab, SHIFT)});
  EXPECT_EQ(a.edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{0, 1}));
  const auto& cells = std::get<slidora::model::Table>(a.current_slide().shape(950)->kind.v).rows;
  EXPECT_EQ(cells[0].cells[0].text.plain(), "ą");
  EXPECT_EQ(cells[0].cells[1].text.plain(), "Kahve");
  EXPECT_EQ(cells.size(), 2u);
  EXPECT_EQ(canvas::next_cell(std::get<slidora::model::Table>(shape.kind.v), {0, 0}, true), std::nullopt);
}

TEST_F(CanvasText, TabInTheLastCellAddsARowAndGoesIntoItsFirstCell) {
  slidora::model::Shape shape = slidora::model::Shape::geom(950, "Tabelle", {50, 300, 400, 100}, "rect");
  slidora::model::Table t;
  t.cols = {200, 200};
  t.rows.resize(2);
  for (auto& row : t.rows) {
    row.height = 50;
    row.cells.resize(2);
  }
  t.rows[1].cells[1].col_span = 0;  // covered: the last drawn cell is the row's first
  shape.kind.v = t;
  a.doc.deck.slides.front().shapes.push_back(shape);
  a.edit = slidora::doc::start_edit(a.doc.deck.slides.front(), a.selection, 950, slidora::doc::CellTarget{1, 0}, true, 0);
  send({text("Tee")});
  const std::size_t steps = a.doc.undo.size();
  send({key(Key::tab, SHIFT), key(Key::tab)});  // back and forth adds nothing
  EXPECT_EQ(a.doc.undo.size(), steps);
  send({key(Key::tab), text("Su")});
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{2, 0}));
  const slidora::model::Shape* grown = a.current_slide().shape(950);
  const auto& rows = std::get<slidora::model::Table>(grown->kind.v).rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].cells[0].text.plain(), "Tee");  // the text stays in the cell it was typed in
  EXPECT_EQ(rows[2].cells[0].text.plain(), "Su");
  EXPECT_EQ(rows[2].cells.size(), 2u);
  EXPECT_EQ(rows[2].cells[1].col_span, 1u);
  EXPECT_EQ(grown->frame.h, 150.0f);
  EXPECT_EQ(a.doc.undo.size(), steps + 2);  // the row, then the typing in it

  // Shift+Tab in the first cell adds nothing.
  a.edit = slidora::doc::start_edit(a.doc.deck.slides.front(), a.selection, 950, slidora::doc::CellTarget{0, 0}, true, 0);
  send({key(Key::tab, SHIFT)});
  EXPECT_EQ(std::get<slidora::model::Table>(a.current_slide().shape(950)->kind.v).rows.size(), 3u);
  EXPECT_EQ(a.edit->target, slidora::doc::EditTarget(slidora::doc::CellTarget{0, 0}));
}

TEST_F(CanvasText, DeleteAndBackspaceDeleteTheSelectedShapesInOneStep) {
  slidora::model::Slide& s = a.doc.deck.slides.front();
  s.shapes.push_back(slidora::model::Shape::geom(901, "Ellipse", {10, 10, 50, 50}, "ellipse"));
  s.shapes.push_back(slidora::model::Shape::geom(902, "Dreieck", {70, 10, 50, 50}, "triangle"));
  struct Case {
    Key key;
    std::vector<std::uint64_t> selected;
  };
  const Case cases[] = {{Key::delete_, {900, 902}}, {Key::backspace, {901}}};
  for (const Case& c : cases) {
    const std::size_t steps = a.doc.undo.size();
    const std::size_t before = s.shapes.size();
    a.selection = c.selected;
    send({key(c.key)});
    EXPECT_EQ(s.shapes.size(), before - c.selected.size()) << static_cast<int>(c.key);
    for (const std::uint64_t id : c.selected) EXPECT_EQ(s.shape(id), nullptr) << id;
    EXPECT_TRUE(a.selection.empty());
    EXPECT_EQ(a.doc.undo.size(), steps + 1);
  }
  // Nothing selected: nothing goes.
  const std::size_t left = s.shapes.size();
  send({key(Key::delete_), key(Key::backspace)});
  EXPECT_EQ(s.shapes.size(), left);
}

TEST_F(CanvasText, ASecondaryPressKeepsASelectionItHitsAndEndsEditing) {
  slidora::model::Slide& s = a.doc.deck.slides.front();
  const std::uint64_t other = s.shapes.front().id;
  const canvas::View view{{10, 20}, 0.5f};
  const auto at = [&](std::uint64_t id) {
    const slidora::model::Rect& f = s.shape(id)->frame;
    return gui::Vec2{10 + (f.x + f.w / 2) * 0.5f, 20 + (f.y + f.h / 2) * 0.5f};
  };
  ASSERT_EQ(canvas::shape_at(s, {(at(900).x - 10) / 0.5f, (at(900).y - 20) / 0.5f}, 0.5f), std::optional<std::uint64_t>(900));
  a.selection = {other, 900};
  a.edit = slidora::doc::start_edit(s, a.selection, 900, slidora::doc::BodyTarget{}, true, 0);
  a.selection = {other, 900};
  canvas::secondary_press(ed(), view, at(900));
  EXPECT_FALSE(a.edit);
  EXPECT_EQ(a.selection, (std::vector<std::uint64_t>{other, 900}));
  a.selection = {900};
  canvas::secondary_press(ed(), view, at(other));
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{other});
  canvas::secondary_press(ed(), view, {5000, 5000});
  EXPECT_TRUE(a.selection.empty());
}

TEST_F(CanvasText, ThePointerShowsTheTextCursorOverTheEditedShapeAndResizeArrowsOverHandles) {
  // Shape 900 spans (100, 100) to (400, 220) in points; at zoom 0.5 from (10, 20) that is
  // (60, 70) to (210, 130) on the screen.
  const canvas::View view{{10, 20}, 0.5f};
  using canvas::HoverCursor;
  const struct {
    bool editing;
    gui::Vec2 screen;
    std::optional<HoverCursor> cursor;
  } cases[] = {
      {true, {135, 100}, HoverCursor::Text},   // inside the edited shape
      {true, {62, 72}, HoverCursor::Text},     // its corner is still the shape, not a handle
      {true, {400, 400}, std::nullopt},         // off it
      {false, {60, 70}, HoverCursor::NwSe},    // top-left handle
      {false, {210, 100}, HoverCursor::Ew},    // right-middle handle
      {false, {135, 100}, std::nullopt},        // the body of a selected shape
  };
  for (const auto& c : cases) {
    a.selection = {900};
    a.edit.reset();
    if (c.editing) a.edit = slidora::doc::start_edit(a.doc.deck.slides.front(), a.selection, 900, slidora::doc::BodyTarget{}, true, 0);
    EXPECT_EQ(canvas::hover_cursor(ed(), view, c.screen), c.cursor) << c.editing << " " << c.screen.x << "," << c.screen.y;
  }
}

TEST_F(CanvasText, CopyCutAndPasteWhileEditing) {
  const auto clip = [](Event::Kind kind, std::string t = {}) {
    Event e;
    e.kind = kind;
    e.text = std::move(t);
    return e;
  };
  a.selection = {900};
  send({text("Kaşık çatal")});
  EXPECT_FALSE(send_keys({clip(Event::Kind::copy)}).copy);  // nothing selected
  send({key(Key::left, SHIFT), key(Key::left, SHIFT), key(Key::left, SHIFT), key(Key::left, SHIFT),
        key(Key::left, SHIFT)});
  EXPECT_EQ(send_keys({clip(Event::Kind::copy)}).copy, std::optional<std::string>("çatal"));
  EXPECT_EQ(shown(), "Kaşık çatal");
  EXPECT_EQ(send_keys({clip(Event::Kind::cut)}).copy, std::optional<std::string>("çatal"));
  EXPECT_EQ(shown(), "Kaşık ");
  send({clip(Event::Kind::paste, "bıçak\nwidelec")});
  EXPECT_EQ(shown(), "Kaşık bıçak\nwidelec");
  send({clip(Event::Kind::paste, "slidora-shapes:{\"shapes\":[]}")});  // shapes are never typed
  EXPECT_EQ(shown(), "Kaşık bıçak\nwidelec");
  EXPECT_TRUE(canvas::takes(clip(Event::Kind::paste, "x"), true, 1));
  EXPECT_FALSE(canvas::takes(clip(Event::Kind::paste, "x"), false, 1));  // shapes are pasted elsewhere
}

TEST_F(CanvasText, SelectAllTakesTheEditedTextElseEveryShapeOfTheSlide) {
  slidora::model::Slide& s = a.doc.deck.slides.front();
  slidora::model::Shape group = slidora::model::Shape::geom(910, "Gruppe", {0, 0, 10, 10}, "rect");
  group.kind.v = slidora::model::Kind::Group{{slidora::model::Shape::geom(911, "Kreis", {0, 0, 10, 10}, "ellipse")}};
  s.shapes.push_back(group);
  std::vector<std::uint64_t> top;
  for (const slidora::model::Shape& shape : s.shapes) top.push_back(shape.id);
  a.selection = {900};
  a.run(ctx_, command::EDIT_SELECT_ALL);
  EXPECT_EQ(a.selection, top);  // the group, not its members
  EXPECT_FALSE(a.edit);

  a.selection = {900};
  send({text("Ağaç dalı")});
  send({key(Key::left)});
  a.run(ctx_, command::EDIT_SELECT_ALL);
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->anchor, 0u);
  EXPECT_EQ(a.edit->caret, 9u);
  EXPECT_EQ(a.selection, std::vector<std::uint64_t>{900});
}

TEST_F(CanvasText, EnterOnALineOpensNothing) {
  slidora::model::Slide& s = a.doc.deck.slides.front();
  s.shapes.push_back(slidora::model::Shape::geom(901, "Linie", {0, 0, 100, 0}, "line"));
  a.selection = {901};
  send({key(Key::enter), text("x")});
  EXPECT_FALSE(a.edit);
  EXPECT_FALSE(s.shapes.back().text);
}

TEST_F(CanvasText, TheFormattingCommandsWorkOnTheEditedTextAndOnSelectedShapes) {
  a.selection = {900};
  send({text("Gżegżółka")});
  send({key(Key::left, SHIFT), key(Key::left, SHIFT), key(Key::left, SHIFT)});
  a.run(ctx_, command::FMT_BOLD);
  const slidora::model::TextBody& body = *a.current_slide().shape(900)->text;
  ASSERT_EQ(body.paras[0].runs.size(), 2u);
  EXPECT_EQ(body.paras[0].runs[1].text, "łka");
  EXPECT_EQ(body.paras[0].runs[1].style->bold, true);
  const auto& table = command::kit();
  EXPECT_TRUE(table.find(command::FMT_BOLD)->checked(a));

  a.run(ctx_, command::FMT_RIGHT);
  EXPECT_EQ(a.current_slide().shape(900)->text->paras[0].align(), slidora::model::Align::Right);
  a.run(ctx_, command::FMT_INDENT_MORE);
  EXPECT_EQ(a.current_slide().shape(900)->text->paras[0].level(), 1);
  a.run(ctx_, command::FMT_BIGGER);
  EXPECT_EQ(a.current_slide().shape(900)->text->paras[0].runs[1].style->size, 20.0f);

  // Not editing: the whole text of the selected shape.
  a.edit.reset();
  a.run(ctx_, command::FMT_ITALIC);
  for (const slidora::model::Run& r : a.current_slide().shape(900)->text->paras[0].runs) EXPECT_EQ(r.style->italic, true);
  a.run(ctx_, command::FMT_UNDERLINE);
  a.run(ctx_, command::FMT_CENTER);
  EXPECT_EQ(a.current_slide().shape(900)->text->paras[0].align(), slidora::model::Align::Center);

  // Nothing selected and nothing edited: the commands are off.
  a.selection.clear();
  EXPECT_FALSE(table.find(command::FMT_BOLD)->enabled(a));
}

TEST_F(CanvasText, UndoWhileEditingKeepsTheCaretInTheText) {
  a.selection = {900};
  send({text("Kış")});
  ASSERT_EQ(a.edit->caret, 3u);
  ASSERT_TRUE(a.doc.undo_step());
  a.tidy();
  ASSERT_TRUE(a.edit);
  EXPECT_EQ(a.edit->caret, 0u);
  EXPECT_EQ(a.edit->anchor, 0u);
  a.doc.deck.slides.front().shapes.pop_back();
  a.tidy();
  EXPECT_FALSE(a.edit);
}

TEST(FitText, GrowingBoxesFollowTheirTextAndShrinkingTextsStepTheirScale) {
  struct Case {
    slidora::model::Autofit fit;
    float scale, frame_h, text_pt, rect_h;
    bool changed;
    float to_scale, to_frame_h;
  };
  // Insets 3.6 pt above and below: 7.2 pt in all.
  const Case cases[] = {
      {slidora::model::Autofit::Resize, 1, 50, 60, 50, true, 1, 67.2f},
      {slidora::model::Autofit::Resize, 1, 50, 43.1f, 50, false, 1, 50},     // 0.3 pt off: stays
      {slidora::model::Autofit::Resize, 1, 50, 43.6f, 50, true, 1, 50.8f},  // 0.8 pt off: follows
      {slidora::model::Autofit::Resize, 1, 50, 1, 50, true, 1, 12},          // never below 12 pt
      {slidora::model::Autofit::Shrink, 1, 50, 60, 50, true, 0.94f, 50},     // overflows: one step down
      {slidora::model::Autofit::Shrink, 0.3f, 50, 60, 50, false, 0.3f, 50},  // the floor
      {slidora::model::Autofit::Shrink, 0.5f, 50, 30, 50, true, 0.5f / 0.94f, 50},  // room again: one step up
      {slidora::model::Autofit::Shrink, 0.97f, 50, 30, 50, true, 1, 50},     // up to 1
      {slidora::model::Autofit::Shrink, 0.8f, 50, 40, 50, false, 0.8f, 50},  // between: stays
      {slidora::model::Autofit::None, 1, 50, 500, 50, false, 1, 50},
  };
  for (const Case& c : cases) {
    slidora::model::Shape s = slidora::model::Shape::geom(1, "Text", {0, 0, 200, c.frame_h}, "rect");
    s.text = slidora::model::TextBody{};
    s.text->set_autofit(c.fit);
    s.text->set_scale(c.scale);
    EXPECT_EQ(canvas::fit_text(s, c.text_pt, c.rect_h), c.changed) << c.text_pt << " " << c.scale;
    EXPECT_FLOAT_EQ(s.text->scale(), c.to_scale) << c.text_pt << " " << c.scale;
    EXPECT_FLOAT_EQ(s.frame.h, c.to_frame_h) << c.text_pt << " " << c.scale;
  }
}

}  // namespace
