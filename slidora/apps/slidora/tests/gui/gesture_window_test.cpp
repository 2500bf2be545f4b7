// The pointer's gestures in a real window: a drag moves the shape under it in one undo step, a
// marquee selects what it encloses, a corner handle resizes, Alt-drag leaves a copy, and the one
// selected shape shows its handles and turning dot.
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <mutex>

#include "command/ids.h"
#include "slidora/model/exchange_clipboard.h"
#include "plattform/files.h"
#include "plattform/gui/loop.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class GestureWindow : public SlidoraWindowTest {
 protected:
  gui::Vec2 on_screen(float x, float y) {
    const gui::Rect slide = testsupport::item("slide");
    zoom_ = slide.width() / a().doc.deck.width;
    return {slide.min.x + x * zoom_, slide.min.y + y * zoom_};
  }
  // Press at one slide point, move through a few steps to another, release.
  void drag(slidora::model::Point from, slidora::model::Point to, gui::Mods mods = {}) {
    const gui::Vec2 p = on_screen(from.x, from.y), q = on_screen(to.x, to.y);
    move(p);
    send(gui::Event::button_event(gui::PointerButton::primary, true, p, 1, mods), 2);
    for (int i = 1; i <= 4; ++i) move({p.x + (q.x - p.x) * i / 4, p.y + (q.y - p.y) * i / 4});
    send(gui::Event::button_event(gui::PointerButton::primary, false, q, 1, mods), 3);
  }
  void open_with_boxes() {
    open_app({deck_file("gesten.slidora", "Klar")});
    ASSERT_TRUE(loop_);
    settle();
    auto& shapes = a().doc.deck.slides.front().shapes;
    shapes.clear();
    shapes.push_back(slidora::model::Shape::geom(901, "Rechteck 1", {100, 100, 200, 100}, "rect"));
    shapes.push_back(slidora::model::Shape::geom(902, "Rechteck 2", {500, 300, 100, 100}, "ellipse"));
    for (auto& s : shapes) s.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0x4a, 0x90, 0xd9)};
    a().doc.deck.next_id = 950;
    a().prefs.guides = false;
    a().selection.clear();
    repaint(4);
  }
  float zoom_ = 1;
};

// Clicking twice opens the shape's text on the word under the pointer; a third click takes the
// whole paragraph, without its end.
TEST_F(GestureWindow, ADoubleClickSelectsAWordAndATripleClickItsParagraph) {
  open_with_boxes();
  a().doc.deck.slides.front().shapes.front().text =
      slidora::model::TextBody::plain_text("Eins zwei\nDrei vier", slidora::model::RunStyle{});
  repaint(4);
  const gui::Vec2 p = on_screen(200, 150);
  move(p);
  const auto press = [&](int clicks) {
    send(gui::Event::button_event(gui::PointerButton::primary, true, p, clicks), 2);
    send(gui::Event::button_event(gui::PointerButton::primary, false, p, clicks), 2);
  };
  press(1);
  press(2);
  ASSERT_TRUE(a().edit);
  const std::size_t word = a().edit->hi() - a().edit->lo();
  EXPECT_EQ(word, 4u);
  press(3);
  ASSERT_TRUE(a().edit);
  const std::pair<std::size_t, std::size_t> got{a().edit->lo(), a().edit->hi()};
  EXPECT_TRUE(got == (std::pair<std::size_t, std::size_t>{0, 9}) || got == (std::pair<std::size_t, std::size_t>{10, 19}))
      << got.first << ".." << got.second;
  EXPECT_TRUE(a().doc.undo.empty());
}

// One click into an empty title placeholder starts typing there; a placeholder that holds text
// and a shape that is no placeholder are only selected.
TEST_F(GestureWindow, AClickIntoAnEmptyPlaceholderStartsTypingAtOnce) {
  open_app({deck_file("platzhalter.slidora", "Klar")});
  ASSERT_TRUE(loop_);
  settle();
  const auto& shapes = a().doc.deck.slides.front().shapes;
  ASSERT_GE(shapes.size(), 2u);
  const auto centre_of = [&](std::size_t i) {
    const slidora::model::Rect f = shapes[i].frame;
    return slidora::model::Point{f.x + f.w / 2, f.y + f.h / 2};
  };
  const auto click_at = [&](slidora::model::Point p) {
    const gui::Vec2 s = on_screen(p.x, p.y);
    move(s);
    send(gui::Event::button_event(gui::PointerButton::primary, true, s, 1), 2);
    send(gui::Event::button_event(gui::PointerButton::primary, false, s, 1), 2);
  };
  const std::uint64_t title = shapes[0].id;
  ASSERT_TRUE(shapes[0].placeholder && shapes[0].text);
  click_at(centre_of(0));
  ASSERT_TRUE(a().edit);
  EXPECT_EQ(a().edit->shape, title);
  EXPECT_EQ(a().edit->caret, 0u);
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{title});
  type("Hallo");
  repaint(2);
  EXPECT_EQ(a().current_slide().shape(title)->text->plain(), "Hallo");
  // Holding text now, the title is only selected by the next click; so is a plain shape.
  key(gui::Key::escape);
  repaint(2);
  a().selection.clear();
  click_at(centre_of(0));
  EXPECT_FALSE(a().edit);
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{title});
}

TEST_F(GestureWindow, DragMarqueeResizeAndAltCopy) {
  open_with_boxes();
  const std::size_t steps = a().doc.undo.size();

  drag({200, 150}, {260, 190});
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{901});
  EXPECT_NEAR(a().current_slide().shape(901)->frame.x, 160, 1.5);
  EXPECT_NEAR(a().current_slide().shape(901)->frame.y, 140, 1.5);
  EXPECT_EQ(a().doc.undo.size(), steps + 1);

  // A marquee from the empty corner round both shapes selects both and changes nothing.
  drag({20, 20}, {700, 500});
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{901, 902}));
  EXPECT_EQ(a().doc.undo.size(), steps + 1);

  // The one selected shape shows its handles and turning dot.
  // A click on a selected shape keeps the selection (to drag all of it); one on the empty
  // slide clears it.
  click(on_screen(550, 350));
  EXPECT_EQ(a().selection, (std::vector<std::uint64_t>{901, 902}));
  click(on_screen(800, 100));
  EXPECT_TRUE(a().selection.empty());
  click(on_screen(550, 350));
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{902});
  repaint(4);
  shot("gesture-handles");
  const auto accent = look::Palette::of(false, false).accent;
  const auto near = [&](gui::Vec2 p, look::Color c) {
    const std::uint8_t* px =
        &last_shot_.rgba[(static_cast<std::size_t>(p.y) * last_shot_.width + static_cast<std::size_t>(p.x)) * 4];
    return std::abs(px[0] - c.r) + std::abs(px[1] - c.g) + std::abs(px[2] - c.b) < 90;
  };
  // The turning dot 22 px above the top edge: white inside, ringed in the accent, and a
  // handle at each corner.
  const gui::Vec2 dot{on_screen(550, 300).x, on_screen(550, 300).y - 22};
  EXPECT_TRUE(near(dot, look::Color::rgb(255, 255, 255)));
  int ring = 0;
  for (int dx = -8; dx <= 8; ++dx) ring += near({dot.x + static_cast<float>(dx), dot.y}, accent) ? 1 : 0;
  EXPECT_GE(ring, 2);
  const gui::Vec2 corner = on_screen(600, 400);
  EXPECT_TRUE(near(corner, look::Color::rgb(255, 255, 255)));
  int edge = 0;
  for (int dx = 2; dx <= 7; ++dx) edge += near({corner.x + static_cast<float>(dx), corner.y}, accent) ? 1 : 0;
  EXPECT_GE(edge, 1);

  // The bottom-right corner pulled out with shift keeps the circle round.
  drag({600, 400}, {700, 430}, gui::Mods{.shift = true});
  const slidora::model::Rect r = a().current_slide().shape(902)->frame;
  EXPECT_NEAR(r.w, 200, 2);
  EXPECT_NEAR(r.h, 200, 2);
  EXPECT_EQ(a().doc.undo.size(), steps + 2);

  // Alt-drag leaves a copy with a fresh id where the shape was.
  drag({200, 180}, {200, 380}, gui::Mods{.alt = true});
  const auto& shapes = a().current_slide().shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[0].id, 951u);
  EXPECT_NEAR(shapes[0].frame.y, 140, 1.5);
  EXPECT_NEAR(a().current_slide().shape(901)->frame.y, 340, 1.5);
  EXPECT_EQ(a().doc.undo.size(), steps + 3);
}

TEST_F(GestureWindow, TheTurningDotTurnsWithRightAngleAndShiftSnaps) {
  open_with_boxes();
  const std::size_t steps = a().doc.undo.size();
  click(on_screen(200, 150));
  ASSERT_EQ(a().selection, std::vector<std::uint64_t>{901});
  // The dot sits 22 px above the middle of the top edge; the centre is (200, 150).
  const float up = 22 / zoom_;
  const float deg = 57.29578f;
  const auto around = [&](float degrees) {
    const float rad = (degrees - 90) / deg;
    return slidora::model::Point{200 + 150 * std::cos(rad), 150 + 150 * std::sin(rad)};
  };
  drag({200, 100 - up}, around(88));
  EXPECT_NEAR(a().current_slide().shape(901)->rot, 90, 0.01);
  // Turned, the dot lies right of the centre; 127 degrees in 15-degree steps give 120.
  drag({250 + up, 150}, around(127), gui::Mods{.shift = true});
  EXPECT_NEAR(a().current_slide().shape(901)->rot, 120, 0.01);
  EXPECT_EQ(a().doc.undo.size(), steps + 2);
}

TEST_F(GestureWindow, ALinesEndIsDraggedAlone) {
  open_with_boxes();
  a().doc.deck.slides.front().shapes.push_back(slidora::model::Shape::geom(903, "Linie", {100, 450, 300, 40}, "line"));
  a().selection = {903};
  repaint(4);
  const std::size_t steps = a().doc.undo.size();
  drag({400, 490}, {400, 400});
  const slidora::model::Shape& line = *a().current_slide().shape(903);
  EXPECT_NEAR(line.frame.x, 100, 1.5);
  EXPECT_NEAR(line.frame.y, 400, 1.5);
  EXPECT_NEAR(line.frame.w, 300, 1.5);
  EXPECT_NEAR(line.frame.h, 50, 1.5);
  EXPECT_TRUE(line.flip_v);
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
}

TEST_F(GestureWindow, CopiedShapesPasteThroughTheExchangeDocumentDuplicateAndDelete) {
  env_.set("XDG_RUNTIME_DIR", tmp_.path.c_str());
  open_with_boxes();
  const std::size_t steps = a().doc.undo.size();
  a().selection = {901};
  a().commands.emplace_back(command::EDIT_COPY);
  run(3);
  // What another process knows of the copy: the pasteboard text and the exchange document.
  {
    std::lock_guard lock(slidora::model::exchange::CLIPBOARD_HISTORY.mutex);
    slidora::model::exchange::CLIPBOARD_HISTORY.entries.clear();
  }
  a().selection.clear();
  a().commands.emplace_back(command::EDIT_PASTE);
  run(3);
  const auto& shapes = a().current_slide().shapes;
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{shapes[2].id});
  EXPECT_EQ(shapes[2].frame, (slidora::model::Rect{112, 112, 200, 100}));
  EXPECT_EQ(a().doc.undo.size(), steps + 1);

  key(gui::Key::d, gui::Mods{.ctrl = true});
  ASSERT_EQ(a().current_slide().shapes.size(), 4u);
  EXPECT_EQ(a().current_slide().shapes[3].frame, (slidora::model::Rect{124, 124, 200, 100}));
  a().commands.emplace_back(command::EDIT_DELETE);
  run(3);
  EXPECT_EQ(a().current_slide().shapes.size(), 3u);
  EXPECT_TRUE(a().selection.empty());
  EXPECT_EQ(a().doc.undo.size(), steps + 3);
}

TEST_F(GestureWindow, APictureComesInThroughTheFileDialog) {
  open_with_boxes();
  auto scripted = std::make_unique<gui::ScriptedDialogs>();
  gui::ScriptedDialogs& dialogs = *scripted;
  a().dialogs = std::move(scripted);
  const std::filesystem::path png = tmp_.path / "Foto.PNG";
  ASSERT_TRUE(gui::write_png(gui::Image::filled(400, 200, 220, 60, 40, 255), png.string()));
  const std::filesystem::path broken = tmp_.path / "kaputt.png";
  ASSERT_TRUE(plattform::atomic_write(broken, "kein Bild"));
  const std::size_t steps = a().doc.undo.size();

  dialogs.answers.push_back({png});
  a().commands.emplace_back(command::INSERT_PICTURE);
  run(3);
  const auto& shapes = a().current_slide().shapes;
  ASSERT_EQ(shapes.size(), 3u);
  const auto* pic = std::get_if<slidora::model::Kind::Picture>(&shapes[2].kind.v);
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(pic->media.ends_with(".png"));
  // 0.75 pt a pixel; the slide's middle is taken by the ellipse, so beside both boxes.
  const slidora::model::Rect f = shapes[2].frame;
  EXPECT_EQ(f.w, 300);
  EXPECT_EQ(f.h, 150);
  for (const slidora::model::Rect box : {slidora::model::Rect{100, 100, 200, 100}, slidora::model::Rect{500, 300, 100, 100}})
    EXPECT_FALSE(f.x < box.x + box.w && box.x < f.x + f.w && f.y < box.y + box.h && box.y < f.y + f.h)
        << f.x << "," << f.y << " covers " << box.x << "," << box.y;
  EXPECT_GE(f.x, 0);
  EXPECT_LE(f.x + f.w, a().doc.deck.width);
  EXPECT_GE(f.y, 0);
  EXPECT_LE(f.y + f.h, a().doc.deck.height);
  EXPECT_EQ(a().selection, std::vector<std::uint64_t>{shapes[2].id});
  EXPECT_EQ(a().doc.undo.size(), steps + 1);
  repaint(4);
  shot("picture-inserted");

  // A double click on an empty picture placeholder asks for the picture to fill it.
  slidora::model::Shape holder = slidora::model::Shape::geom(904, "Bildplatzhalter", {40, 300, 200, 200}, "rect");
  holder.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Picture, 1};
  a().doc.deck.slides.front().shapes.insert(a().doc.deck.slides.front().shapes.begin(), holder);
  repaint(4);
  dialogs.answers.push_back({png});
  click(on_screen(60, 480), 2);
  run(3);
  const slidora::model::Shape& filled = a().current_slide().shapes.front();
  ASSERT_TRUE(std::holds_alternative<slidora::model::Kind::Picture>(filled.kind.v));
  EXPECT_EQ(filled.frame, (slidora::model::Rect{40, 300, 200, 200}));
  EXPECT_EQ(a().doc.undo.size(), steps + 2);
  a().doc.deck.slides.front().shapes.erase(a().doc.deck.slides.front().shapes.begin());

  // Cancelled, or no picture: nothing changes; the refusal is a message.
  a().commands.emplace_back(command::INSERT_PICTURE);
  run(3);
  dialogs.answers.push_back({broken});
  a().commands.emplace_back(command::INSERT_PICTURE);
  run(3);
  EXPECT_EQ(a().current_slide().shapes.size(), 3u);
  EXPECT_EQ(a().doc.undo.size(), steps + 2);
  ASSERT_TRUE(a().dialog);
  EXPECT_TRUE(std::holds_alternative<dialogs::Message>(*a().dialog));
}

}  // namespace
