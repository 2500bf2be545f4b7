// The show's navigation: every key, clicks, the control bar, kiosk and loop, typed slide
// numbers, blank screens, the end screen, ink, links, auto-advance and the rehearsal's fold.
#include "slidora/ui/show.h"

#include <gtest/gtest.h>

#include <cmath>

namespace slidora::show {
namespace {

namespace gui = plattform::gui;
using gui::Key;

const gui::Rect SCREEN{{0, 0}, {960, 540}};  // the deck at scale 1

slidora::model::Deck deck_of(std::size_t n) {
  slidora::model::Deck d;
  for (std::size_t i = 0; i < n; ++i) {
    slidora::model::Slide s;
    s.id = 100 + i;
    s.shapes.push_back(slidora::model::Shape::geom(1, "box", {100, 100, 200, 100}, "rect"));
    d.slides.push_back(s);
  }
  return d;
}

// Two click steps on the slide.
void add_clicks(slidora::model::Slide& s) {
  slidora::model::Anim a;
  a.shape = 1, a.duration = 1;
  s.anims = {a, a};
}

Input keys(std::initializer_list<Key> ks, gui::Mods mods = {}) {
  Input in;
  for (Key k : ks) in.keys.push_back({k, mods});
  return in;
}

Input click_at(float x, float y) {
  Input in;
  in.pointer = gui::Vec2{x, y};
  in.click = true;
  return in;
}

Show started(const slidora::model::Deck& d, std::size_t from = 0) {
  auto s = start(d, from, false, 0);
  EXPECT_TRUE(s.has_value());
  return s.value_or(Show{});
}

TEST(Show, StartsOnAVisibleSlide) {
  slidora::model::Deck d = deck_of(4);
  d.slides[1].hidden = d.slides[3].hidden = true;
  EXPECT_EQ(started(d, 1).slide, 2u);
  EXPECT_EQ(started(d, 3).slide, 2u);  // none after: the last before
  for (auto& s : d.slides) s.hidden = true;
  EXPECT_FALSE(start(d, 0, false, 0).has_value());
  EXPECT_FALSE(start(deck_of(0), 0, false, 0).has_value());
}

TEST(Show, EveryRowOfTheKeyTable) {
  struct Case {
    const char* name;
    std::vector<KeyPress> presses;
    std::size_t from_slide;
    bool blank_before, at_end_before;
    std::size_t slide;
    bool blank, white, at_end, ends;
  };
  const gui::Mods cmd{.ctrl = true, .command = true};
  std::vector<Case> cases;
  for (Key k : {Key::down, Key::space, Key::page_down, Key::n, Key::right, Key::enter}) {
    cases.push_back({"forward", {{k, {}}}, 1, false, false, 2, false, false, false, false});
    cases.push_back({"forward ends the end screen", {{k, {}}}, 4, false, true, 4, false, false, true, true});
  }
  for (Key k : {Key::down, Key::space, Key::page_down, Key::n, Key::right})
    cases.push_back({"forward turns the blank off", {{k, {}}}, 1, true, false, 1, false, false, false, false});
  for (Key k : {Key::left, Key::up, Key::backspace, Key::page_up, Key::p}) {
    cases.push_back({"back", {{k, {}}}, 2, false, false, 1, false, false, false, false});
    cases.push_back({"back turns the blank off", {{k, {}}}, 2, true, false, 2, false, false, false, false});
    cases.push_back({"back leaves the end screen", {{k, {}}}, 4, false, true, 4, false, false, false, false});
  }
  cases.push_back({"enter on a blank does nothing", {{Key::enter, {}}}, 1, true, false, 1, true, false, false, false});
  cases.push_back({"escape", {{Key::escape, {}}}, 1, false, false, 1, false, false, false, true});
  cases.push_back({"command q", {{Key::q, cmd}}, 1, false, false, 1, false, false, false, true});
  cases.push_back({"q alone", {{Key::q, {}}}, 1, false, false, 1, false, false, false, false});
  cases.push_back({"home", {{Key::home, {}}}, 3, false, false, 0, false, false, false, false});
  cases.push_back({"end", {{Key::end, {}}}, 1, false, false, 4, false, false, false, false});
  for (Key k : {Key::b, Key::period}) {
    cases.push_back({"black", {{k, {}}}, 1, false, false, 1, true, false, false, false});
    cases.push_back({"black toggles off", {{k, {}}, {k, {}}}, 1, false, false, 1, false, false, false, false});
  }
  for (Key k : {Key::w, Key::comma}) cases.push_back({"white", {{k, {}}}, 1, false, false, 1, true, true, false, false});
  cases.push_back({"b on white turns it off", {{Key::w, {}}, {Key::b, {}}}, 1, false, false, 1, false, false, false, false});
  cases.push_back({"digits and enter", {{Key::num3, {}}, {Key::enter, {}}}, 1, false, false, 2, false, false, false, false});
  cases.push_back({"another key clears the digits", {{Key::num3, {}}, {Key::x, {}}, {Key::enter, {}}}, 3, false, false, 4, false, false, false, false});
  cases.push_back({"other key", {{Key::f5, {}}}, 1, false, false, 1, false, false, false, false});

  const slidora::model::Deck d = deck_of(5);
  for (const Case& c : cases) {
    Show s = started(d, c.from_slide);
    s.blank = c.blank_before;
    s.at_end = c.at_end_before;
    Input in;
    in.keys = c.presses;
    const Asked a = frame(s, d, in, SCREEN, 1);
    const std::string name = std::string(c.name) + " key " + std::string(gui::key_name(c.presses.front().key));
    EXPECT_EQ(s.slide, c.slide) << name;
    EXPECT_EQ(s.blank, c.blank) << name;
    if (c.blank) {
      EXPECT_EQ(s.blank_white, c.white) << name;
    }
    EXPECT_EQ(s.at_end, c.at_end) << name;
    EXPECT_EQ(a.end, c.ends) << name;
    EXPECT_FALSE(s.transition.has_value()) << name;
  }
}

TEST(Show, TypedSlideNumbers) {
  slidora::model::Deck d = deck_of(15);
  d.slides[11].hidden = true;
  struct Case {
    std::vector<Key> digits;
    std::size_t slide;
  };
  const Case cases[] = {
      {{Key::num1, Key::num2}, 11},  // hidden or not
      {{Key::num0}, 3},
      {{Key::num1, Key::num6}, 3},
      {{Key::num0, Key::num0, Key::num2}, 1},
      {std::vector<Key>(25, Key::num9), 3},  // beyond 64 bits
  };
  for (const Case& c : cases) {
    slidora::model::Deck with = d;
    with.slides[11].transition.kind = slidora::model::TransitionKind::Fade;
    Show s = started(with, 3);
    for (Key k : c.digits) frame(s, with, keys({k}), SCREEN, 1);
    EXPECT_EQ(s.slide, 3u);
    frame(s, with, keys({Key::enter}), SCREEN, 2);
    EXPECT_EQ(s.slide, c.slide) << c.digits.size();
    EXPECT_TRUE(s.typed.empty());
    EXPECT_FALSE(s.transition.has_value());
  }
}

TEST(Show, StepsTransitionsAndGoingBack) {
  slidora::model::Deck d = deck_of(3);
  add_clicks(d.slides[1]);
  d.slides[1].transition.kind = slidora::model::TransitionKind::Checker;
  d.slides[1].transition.duration = 2;
  Show s = started(d);
  next(s, d, 10);
  EXPECT_EQ(s.slide, 1u);
  ASSERT_TRUE(s.transition.has_value());
  EXPECT_EQ(s.transition->from, 0u);
  EXPECT_DOUBLE_EQ(s.step_start, 12);  // its steps wait for the transition
  next(s, d, 13);
  EXPECT_EQ(s.step, 1u);
  next(s, d, 14);
  next(s, d, 15);
  EXPECT_EQ(s.slide, 2u);
  prev(s, d, 16);  // back to the last step, finished, without a transition
  EXPECT_EQ(s.slide, 1u);
  EXPECT_EQ(s.step, 2u);
  EXPECT_DOUBLE_EQ(s.step_start, 16 - 100);
  EXPECT_FALSE(s.transition.has_value());
  // A broken duration does not push the steps into never.
  d.slides[2].transition.kind = slidora::model::TransitionKind::Fade;
  d.slides[2].transition.duration = std::nanf("");
  next(s, d, 20);
  EXPECT_EQ(s.slide, 2u);
  EXPECT_DOUBLE_EQ(s.step_start, 20);
}

TEST(Show, EndScreenLoopAndKiosk) {
  slidora::model::Deck d = deck_of(3);
  d.slides[0].hidden = true;
  Show s = started(d, 2);
  next(s, d, 1);
  EXPECT_TRUE(s.at_end);
  next(s, d, 2);
  EXPECT_TRUE(s.at_end);
  EXPECT_TRUE(frame(s, d, click_at(500, 500), SCREEN, 3).end);

  d.show.looped = true;
  s = started(d, 2);
  next(s, d, 1);
  EXPECT_FALSE(s.at_end);
  EXPECT_EQ(s.slide, 1u);  // the first visible one

  d.show.looped = false;
  d.show.kiosk = true;
  s = started(d, 1);
  Input in = click_at(500, 500);
  in.secondary_click = true;
  in.keys = {{Key::space, {}}, {Key::enter, {}}, {Key::b, {}}};
  EXPECT_FALSE(frame(s, d, in, SCREEN, 1).end);
  EXPECT_EQ(s.slide, 1u);
  EXPECT_FALSE(s.blank);
  frame(s, d, {}, SCREEN, 6);  // 5 + 1 s must pass
  EXPECT_EQ(s.slide, 1u);
  frame(s, d, {}, SCREEN, 6.01);
  EXPECT_EQ(s.slide, 2u);
  frame(s, d, {}, SCREEN, 12.1);
  EXPECT_EQ(s.slide, 1u);  // wraps
  EXPECT_TRUE(frame(s, d, keys({Key::escape}), SCREEN, 13).end);
}

TEST(Show, AutoAdvanceAfterTheLastStep) {
  slidora::model::Deck d = deck_of(2);
  add_clicks(d.slides[0]);
  d.slides[0].transition.after = 2;
  Show s = started(d);
  frame(s, d, {}, SCREEN, 10);
  EXPECT_EQ(s.slide, 0u);  // click steps still to come
  next(s, d, 10);
  next(s, d, 10);
  frame(s, d, {}, SCREEN, 13);
  EXPECT_EQ(s.slide, 0u);
  frame(s, d, {}, SCREEN, 13.01);
  EXPECT_EQ(s.slide, 1u);
  // A broken wait never stalls a kiosk: it counts as none, and a kiosk waits its 5 s.
  d.slides[1].transition.after = std::nanf("");
  d.show.kiosk = true;
  frame(s, d, {}, SCREEN, 19.1);
  EXPECT_EQ(s.slide, 0u);
  // Without a wait, outside kiosk mode, nothing advances.
  slidora::model::Deck plain = deck_of(2);
  Show p = started(plain);
  frame(p, plain, {}, SCREEN, 1000);
  EXPECT_EQ(p.slide, 0u);
}

TEST(Show, ClicksBlankLinksAndTheBar) {
  slidora::model::Deck d = deck_of(3);
  Show s = started(d);
  s.blank = true;
  frame(s, d, click_at(500, 400), SCREEN, 1);
  EXPECT_FALSE(s.blank);
  EXPECT_EQ(s.slide, 0u);
  frame(s, d, click_at(500, 400), SCREEN, 1);
  EXPECT_EQ(s.slide, 1u);
  Input back;
  back.secondary_click = true;
  frame(s, d, back, SCREEN, 1);
  EXPECT_EQ(s.slide, 0u);

  struct Case {
    std::string link;
    bool opens;
  };
  const Case links[] = {{"https://example.org/a", true}, {"http://example.org", true}, {"mailto:a@example.org", true},
                        {"HTTPS://example.org", true},   {"httpx://evil", false},     {"http:", false},
                        {"/home/a/file.txt", false},     {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                        {"mailto:", false},              {"-http://x", false}};
  for (const Case& c : links) {
    slidora::model::Deck with = d;
    with.slides[0].shapes[0].link = c.link;
    Show t = started(with);
    const Asked a = frame(t, with, click_at(150, 150), SCREEN, 1);
    EXPECT_EQ(a.open.has_value(), c.opens) << c.link;
    EXPECT_EQ(t.slide, c.opens ? 0u : 1u) << c.link;
  }

  // The bar: back, forward, pen, highlighter, laser; only while it shows.
  s = started(d, 1);
  frame(s, d, click_at(24 + 38 + 5, 540 - 40), SCREEN, 1);
  EXPECT_EQ(s.slide, 2u);
  frame(s, d, click_at(24 + 5, 540 - 40), SCREEN, 1);
  EXPECT_EQ(s.slide, 1u);
  // Button 5 is the bar's right edge.
  const std::pair<float, Tool> tools[] = {{24 + 76 + 5, Tool::Pen}, {24 + 114 + 5, Tool::Highlighter}, {24 + 152 + 5, Tool::Laser}, {214, Tool::Laser}};
  for (const auto& [x, tool] : tools) {
    frame(s, d, click_at(x, 540 - 40), SCREEN, 1);
    EXPECT_EQ(s.tool, tool) << x;
    frame(s, d, click_at(x, 540 - 40), SCREEN, 1);
    EXPECT_EQ(s.tool, Tool::None) << x;
  }
  frame(s, d, click_at(24 + 5, 540 - 40), SCREEN, 4.5);  // hidden by now: a plain click
  EXPECT_EQ(s.slide, 2u);
}

TEST(Show, InkToolsAndTheirKeys) {
  const slidora::model::Deck d = deck_of(2);
  Show s = started(d);
  const gui::Mods cmd{.ctrl = true, .command = true};
  frame(s, d, keys({Key::p}, cmd), SCREEN, 1);
  EXPECT_EQ(s.tool, Tool::Pen);
  Input down = click_at(200, 200);
  down.pressed = down.held = true;
  frame(s, d, down, SCREEN, 1);
  Input drag;
  drag.pointer = gui::Vec2{210, 220};
  drag.held = true;
  frame(s, d, drag, SCREEN, 1);
  ASSERT_EQ(s.ink.size(), 1u);
  EXPECT_EQ(s.ink[0].points.size(), 2u);
  EXPECT_EQ(s.slide, 0u);  // clicks draw, not navigate
  // Escape first ends the tool, then the show.
  EXPECT_FALSE(frame(s, d, keys({Key::escape}), SCREEN, 1).end);
  EXPECT_EQ(s.tool, Tool::None);
  frame(s, d, keys({Key::e}, cmd), SCREEN, 1);
  EXPECT_EQ(s.tool, Tool::Eraser);
  frame(s, d, click_at(205, 210), SCREEN, 1);
  EXPECT_TRUE(s.ink.empty());
  frame(s, d, keys({Key::i}, cmd), SCREEN, 1);
  EXPECT_EQ(s.tool, Tool::Highlighter);
  frame(s, d, keys({Key::i}, cmd), SCREEN, 1);
  EXPECT_EQ(s.tool, Tool::None);
  s.ink.push_back({{{1, 1}}, 0, false});
  s.ink.push_back({{{1, 1}}, 1, false});
  frame(s, d, keys({Key::e}), SCREEN, 1);  // E alone clears this slide's strokes
  ASSERT_EQ(s.ink.size(), 1u);
  EXPECT_EQ(s.ink[0].slide, 1u);
  EXPECT_TRUE(frame(s, d, keys({Key::escape}), SCREEN, 1).end);
}

TEST(Show, RehearsalFold) {
  slidora::model::Deck d = deck_of(4);
  add_clicks(d.slides[3]);
  Show s = started(d, 1);
  s.times.emplace();
  jump(s, 2, 10);        // slide 1 for 10 s
  prev(s, d, 13);        // slide 2 for 3 s
  jump(s, 3, 14);        // slide 1 for 1 s
  next(s, d, 20);        // steps of a slide add nothing
  prev(s, d, 21);
  next(s, d, 22);
  next(s, d, 23);
  next(s, d, 24);        // to the end screen
  EXPECT_TRUE(s.at_end);
  const Ended e = end(s, d, 30);
  EXPECT_EQ(e.slide, 3u);
  ASSERT_TRUE(e.rehearsal.has_value());
  const std::vector<Timed> want = {{101, 11}, {102, 3}, {103, 16}};  // the end screen counts to the last slide
  EXPECT_EQ(*e.rehearsal, want);
  EXPECT_FALSE(end(started(d), d, 5).rehearsal.has_value());
}

TEST(Show, Clock) {
  EXPECT_EQ(clock(75 * 60 + 5), "75:05");
  EXPECT_EQ(clock(7.9), "00:07");
  EXPECT_EQ(clock(-3), "00:00");
  EXPECT_EQ(clock(std::nan("")), "00:00");
}

}  // namespace
}  // namespace slidora::show
