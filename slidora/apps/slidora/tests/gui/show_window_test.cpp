// The slide show in a real window: it takes the whole window, keys and clicks move through
// it, the blank screen, the end, the editor back on the show's slide, the rehearsal's times,
// and the presenter window beside it.
#include <gtest/gtest.h>

#include <algorithm>

#include "command/ids.h"
#include "window_fixture.h"

namespace {

namespace gui = plattform::gui;

class ShowWindow : public SlidoraWindowTest {
 protected:
  // Four slides with titles, notes, a transition into the second and a hidden third.
  std::string show_deck() {
    slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
    for (std::size_t i = 1; i < 4; ++i) slidora::model::templates::add_slide(deck, deck.layouts[1].id, i);
    for (std::size_t i = 0; i < deck.slides.size(); ++i) {
      deck.slides[i].notes = "Notiz zu Folie " + std::to_string(i + 1) + ": Zahlen nennen, dann zur Frage überleiten.";
      for (slidora::model::Shape& s : deck.slides[i].shapes)
        if (s.text) s.text->set_plain("Folie " + std::to_string(i + 1));
    }
    deck.slides[1].transition.kind = slidora::model::TransitionKind::Checker;
    deck.slides[1].transition.duration = 0.2f;
    deck.slides[2].hidden = true;
    const auto p = tmp_.path / "show.slidora";
    EXPECT_TRUE(slidora::model::file::save_to(p, deck));
    return p.string();
  }

  void start(const char* id) {
    a().commands.emplace_back(id);
    run(4);
  }

  std::size_t slide() const { return const_cast<ShowWindow*>(this)->a().show ? const_cast<ShowWindow*>(this)->a().show->slide : 99; }
};

TEST_F(ShowWindow, KeysMoveThroughTheShowAndEscapeReturnsToTheEditor) {
  open_app({show_deck()});
  ASSERT_TRUE(loop_);
  run(6);
  start(command::PLAY_START);
  ASSERT_TRUE(a().show);
  EXPECT_FALSE(a().show->windowed);
  run(4);
  EXPECT_EQ(loop_->context().viewport_info(gui::ViewportId::root())->fullscreen, true);
  move({400, 300});
  const gui::Image first = (shot("show-bar"), last_shot_);
  ASSERT_GT(first.width, 0);
  // The control bar at the bottom left over the slide's black surround, then the slide.
  const gui::Rect bar{{24, static_cast<float>(first.height) - 58}, {214, static_cast<float>(first.height) - 22}};
  EXPECT_GT(testsupport::colours(first, bar), 2u);
  EXPECT_GT(testsupport::colours(first, {{0, 0}, {static_cast<float>(first.width), static_cast<float>(first.height)}}), 4u);

  key(gui::Key::space);
  run(20);  // the checker transition
  EXPECT_EQ(slide(), 1u);
  shot("show-second");
  key(gui::Key::right);
  EXPECT_EQ(slide(), 3u);  // the hidden one is passed over
  key(gui::Key::right);
  ASSERT_TRUE(a().show);
  EXPECT_TRUE(a().show->at_end);
  shot("show-end");
  key(gui::Key::left);
  EXPECT_FALSE(a().show->at_end);

  // Typed numbers reach hidden slides; B blanks, a click only turns the blank off.
  key(gui::Key::num3);
  key(gui::Key::enter);
  EXPECT_EQ(slide(), 2u);
  key(gui::Key::b);
  EXPECT_TRUE(a().show->blank);
  const gui::Image blank = (shot("show-blank"), last_shot_);
  EXPECT_EQ(testsupport::colours(blank, {{300, 100}, {static_cast<float>(blank.width) - 300, 300}}), 1u);
  click({600, 300});
  EXPECT_FALSE(a().show->blank);
  EXPECT_EQ(slide(), 2u);

  // The pen draws under a crosshair; back to the arrow, the toolkit's pointer returns.
  EXPECT_FALSE(loop_->context().crosshair(gui::ViewportId::root()));
  key(gui::Key::p, gui::Mods{.ctrl = true, .command = true});
  ASSERT_EQ(a().show->tool, slidora::show::Tool::Pen);
  move({500, 320});
  EXPECT_TRUE(loop_->context().crosshair(gui::ViewportId::root()));
  key(gui::Key::a, gui::Mods{.ctrl = true, .command = true});
  move({510, 320});
  EXPECT_FALSE(loop_->context().crosshair(gui::ViewportId::root()));

  key(gui::Key::escape);
  EXPECT_FALSE(a().show);
  EXPECT_EQ(a().current, 2u);
  EXPECT_FALSE(a().start);
  run(4);
  EXPECT_EQ(loop_->context().viewport_info(gui::ViewportId::root())->fullscreen, false);
}

TEST_F(ShowWindow, ARehearsalLeavesItsTimesPerSlide) {
  open_app({show_deck()});
  ASSERT_TRUE(loop_);
  run(6);
  start(command::PLAY_REHEARSE);
  ASSERT_TRUE(a().show);
  ASSERT_TRUE(a().show->times);
  shot("rehearsal");
  key(gui::Key::space);
  key(gui::Key::left);
  key(gui::Key::escape);
  EXPECT_FALSE(a().show);
  ASSERT_TRUE(a().rehearsal);
  ASSERT_EQ(a().rehearsal->size(), 2u);
  EXPECT_EQ((*a().rehearsal)[0].slide, a().doc.deck.slides[0].id);
  EXPECT_EQ((*a().rehearsal)[1].slide, a().doc.deck.slides[1].id);
  // The window asks whether to keep the times; Enter keeps them as the slides' own.
  ASSERT_TRUE(a().dialog);
  ASSERT_TRUE(std::holds_alternative<dialogs::RehearsalFinished>(*a().dialog));
  repaint(4);
  shot("rehearsal-finished");
  key(gui::Key::enter);
  EXPECT_FALSE(a().dialog);
  EXPECT_TRUE(a().doc.deck.slides[0].transition.after);
}

TEST_F(ShowWindow, ThePresenterWindowShowsBesideAFullShowOnly) {
  open_app({show_deck()});
  ASSERT_TRUE(loop_);
  run(6);
  a().prefs.presenter_view = true;
  const gui::ViewportId presenter = gui::ViewportId::derive("presenter", gui::ViewportId::root().value);
  auto open = [&] {
    const auto v = loop_->context().viewports();
    return std::find(v.begin(), v.end(), presenter) != v.end();
  };
  start(command::VIEW_READING);
  run(4);
  EXPECT_FALSE(open());  // not beside a show in the window
  key(gui::Key::escape);
  start(command::PLAY_START);
  run(6);
  ASSERT_TRUE(open());
  key(gui::Key::space);
  run(20);
  const gui::Image image = (shot("presenter", presenter), last_shot_);
  ASSERT_GT(image.width, 0);
  // The current slide on the left, the next one and the notes on the right.
  EXPECT_GT(testsupport::ink(image, {{20, 60}, {0.6f * static_cast<float>(image.width) - 20, 300}}, gui::Color::rgb(24, 24, 24)), 0.3);
  EXPECT_GT(testsupport::ink(image, {{0.6f * static_cast<float>(image.width) + 20, 60}, {static_cast<float>(image.width) - 20, 200}}, gui::Color::rgb(24, 24, 24)), 0.1);
  // Closing it switches the presenter view off for this window, and it stays away.
  loop_->context().send(presenter, gui::ViewportCommand::of(gui::ViewportCommand::Kind::close));
  run(6);
  EXPECT_FALSE(a().prefs.presenter_view);
  EXPECT_FALSE(open());
  ASSERT_TRUE(a().show);
  key(gui::Key::escape);
  run(4);
  EXPECT_FALSE(open());
}

TEST_F(ShowWindow, LinksOpenOnlyWebAndMailAddresses) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-17 09:00:00");
  slidora::model::templates::add_slide(deck, deck.layouts[1].id, 1);
  const slidora::model::Rect whole{0, 0, deck.width, deck.height};
  slidora::model::Shape web = slidora::model::Shape::geom(9001, "web", whole, "rect");
  web.link = "https://example.org/vortrag";
  deck.slides[0].shapes.push_back(web);
  slidora::model::Shape file = slidora::model::Shape::geom(9002, "file", whole, "rect");
  file.link = "file:///etc/passwd";
  deck.slides[1].shapes.push_back(file);
  const auto path = tmp_.path / "links.slidora";
  ASSERT_TRUE(slidora::model::file::save_to(path, deck));
  open_app({path.string()});
  ASSERT_TRUE(loop_);
  run(6);
  auto browser = std::make_shared<gui::RecordingLauncher>();
  a().launcher = browser;
  start(command::PLAY_START);
  ASSERT_TRUE(a().show);
  click({900, 500});
  EXPECT_EQ(browser->urls, std::vector<std::string>{"https://example.org/vortrag"});
  EXPECT_EQ(slide(), 0u);  // the click stays on the slide
  key(gui::Key::space);
  EXPECT_EQ(slide(), 1u);
  click({900, 500});  // a file link advances instead
  EXPECT_EQ(browser->urls.size(), 1u);
  EXPECT_TRUE(a().show->at_end);
}

}  // namespace

namespace {

namespace gui = plattform::gui;

class ShowAlone : public SlidoraWindowTest {
 protected:
  // Frames until `done` holds, at most 120.
  bool until(const std::function<bool()>& done) {
    for (int i = 0; i < 120 && !done(); ++i) run(1);
    return done();
  }
  std::size_t slide() { return a().show ? a().show->slide : 99; }
};

TEST_F(ShowAlone, TheShowWindowShowsTheSlideWithoutTheMenuStrip) {
  // All black slides: whatever else the show window shows at its top is the editor's chrome.
  slidora::model::Deck deck = slidora::model::templates::new_deck("Klar", "", "2026-12-19 09:00:00");
  slidora::model::templates::add_slide(deck, deck.layouts[6].id, 1);
  for (slidora::model::Slide& s : deck.slides) {
    s.background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(0, 0, 0)}};
    s.shapes.clear();
  }
  const auto path = tmp_.path / "black.slidora";
  ASSERT_TRUE(slidora::model::file::save_to(path, deck));
  open_app({path.string()});
  ASSERT_TRUE(loop_);
  run(6);
  a().commands.emplace_back(command::PLAY_START);
  ASSERT_TRUE(until([&] { return a().show.has_value(); }));
  run(6);
  shot("show-alone");
  const gui::Image image = last_shot_;
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(testsupport::ink(image, {{0, 0}, {static_cast<float>(image.width), 80}}, gui::Color::rgb(0, 0, 0)), 0.0);
  // Still nothing after a move to the next slide.
  key(gui::Key::right);
  ASSERT_TRUE(until([&] { return slide() == 1; }));
  run(4);
  shot("show-alone-2");
  EXPECT_EQ(testsupport::ink(last_shot_, {{0, 0}, {static_cast<float>(last_shot_.width), 80}}, gui::Color::rgb(0, 0, 0)), 0.0);
}

TEST_F(ShowAlone, ThePresentersKeysMoveTheShow) {
  slidora::model::Deck deck = slidora::model::templates::new_deck("Nacht", "", "2026-12-19 09:00:00");
  for (std::size_t i = 1; i < 4; ++i) slidora::model::templates::add_slide(deck, deck.layouts[1].id, i);
  for (std::size_t i = 0; i < deck.slides.size(); ++i) {
    deck.slides[i].notes = "Notiz zu Folie " + std::to_string(i + 1);
    for (slidora::model::Shape& s : deck.slides[i].shapes)
      if (s.text) s.text->set_plain("Folie " + std::to_string(i + 1));
  }
  deck.slides[2].hidden = true;
  const auto path = tmp_.path / "keys.slidora";
  ASSERT_TRUE(slidora::model::file::save_to(path, deck));
  open_app({path.string()});
  ASSERT_TRUE(loop_);
  run(6);
  a().prefs.presenter_view = true;
  const gui::ViewportId presenter = gui::ViewportId::derive("presenter", gui::ViewportId::root().value);
  a().commands.emplace_back(command::PLAY_START);
  ASSERT_TRUE(until([&] {
    const auto v = loop_->context().viewports();
    return std::find(v.begin(), v.end(), presenter) != v.end();
  }));
  ASSERT_EQ(slide(), 0u);
  struct Step {
    gui::Key key;
    std::size_t slide;
  } steps[] = {
      {gui::Key::right, 1}, {gui::Key::right, 3},  // the hidden third slide is passed
      {gui::Key::left, 1},  {gui::Key::space, 3},  {gui::Key::page_up, 1},
      {gui::Key::down, 3},  {gui::Key::up, 1},     {gui::Key::home, 0},
      {gui::Key::end, 3},
  };
  for (const Step& s : steps) {
    key(s.key, {}, presenter);
    EXPECT_TRUE(until([&] { return slide() == s.slide; })) << "after key " << static_cast<int>(s.key) << ": " << slide();
  }
  key(gui::Key::left, {}, presenter);
  ASSERT_TRUE(until([&] { return slide() == 1; }));
  run(4);
  shot("presenter-after-keys", presenter);
  ASSERT_GT(last_shot_.width, 0);
  // A typed slide number, then Escape, from the presenter window.
  key(gui::Key::num4, {}, presenter);
  key(gui::Key::enter, {}, presenter);
  EXPECT_TRUE(until([&] { return slide() == 3; }));
  key(gui::Key::escape, {}, presenter);
  EXPECT_TRUE(until([&] { return !a().show; }));
  EXPECT_EQ(a().current, 3u);
}

}  // namespace
