// Chords: how they are written, which presses match them, and that a chord never types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appkit/chord.h"

namespace {

using appkit::Chord;
using plattform::Lang;
using plattform::gui::Event;
using plattform::gui::Key;
using plattform::gui::Mods;

Mods mods(bool ctrl, bool shift = false, bool alt = false, bool altgr = false) {
  Mods m;
  m.ctrl = ctrl;
  m.command = ctrl;
  m.shift = shift;
  m.alt = alt;
  m.altgr = altgr;
  return m;
}

TEST(ChordText, FollowsTheOneShortcutRule) {
  const struct {
    Chord chord;
    Lang lang;
    std::string_view text;
  } cases[] = {
      {appkit::ctrl(Key::g), Lang::De, "Strg+G"},
      {appkit::ctrl(Key::g), Lang::En, "Ctrl+G"},
      {appkit::ctrl_shift(Key::z), Lang::De, "Strg+Umschalt+Z"},
      {appkit::ctrl_alt(Key::minus), Lang::De, "Strg+Alt+-"},
      {appkit::ctrl_shift(Key::period), Lang::En, "Ctrl+>"},
      {appkit::ctrl(Key::space), Lang::De, "Strg+Leertaste"},
      {appkit::ctrl(Key::page_up), Lang::De, "Strg+Bild auf"},
      {appkit::shift(Key::f2), Lang::De, "Umschalt+F2"},
      {appkit::plain(Key::f9), Lang::En, "F9"},
      {appkit::alt(Key::equals), Lang::En, "Alt+="},
      {Chord{.ctrl = true, .glyph = "]"}, Lang::En, "Ctrl+]"},
  };
  for (const auto& c : cases) EXPECT_EQ(appkit::text(c.chord, c.lang), c.text) << c.text;
}

TEST(ChordMatch, NeedsTheKeyAndExactlyItsModifiers) {
  const struct {
    Chord chord;
    Event press;
    bool match;
  } cases[] = {
      {appkit::ctrl(Key::s), Event::key_event(Key::s, true, mods(true)), true},
      {appkit::ctrl(Key::s), Event::key_event(Key::s, false, mods(true)), false},  // a release
      {appkit::ctrl(Key::s), Event::key_event(Key::s, true, mods(true, true)), false},
      {appkit::ctrl(Key::s), Event::key_event(Key::s, true, mods(false)), false},
      {appkit::ctrl(Key::s), Event::key_event(Key::s, true, mods(true, false, false, true)), false},  // AltGr
      {appkit::ctrl_shift(Key::equals), Event::key_event(Key::equals, true, mods(true, true)), true},
      {Chord{.key = Key::f9, .any = true}, Event::key_event(Key::f9, true, mods(true, true)), true},
      {Chord{.ctrl = true, .glyph = "]"}, Event::key_event(Key::unknown, true, mods(true)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(appkit::matches(c.chord, c.press), c.match) << appkit::text(c.chord, Lang::En);
}

std::vector<std::string> texts(const std::vector<Event>& events) {
  std::vector<std::string> out;
  for (const Event& e : events)
    if (e.kind == Event::Kind::text) out.push_back(e.text);
  return out;
}

TEST(ChordText, APressWithCtrlOrThatRanACommandTypesNothing) {
  // Ctrl+- and Ctrl+. type nothing; F7 ran a command; AltGr+Q types "@"; a plain key types.
  std::vector<Event> events = {
      Event::key_event(Key::minus, true, mods(true)),     Event::text_event("-"),
      Event::key_event(Key::minus, false, mods(true)),    Event::key_event(Key::period, true, mods(true)),
      Event::text_event("."),                             Event::key_event(Key::f7, true, mods(false)),
      Event::text_event("x"),                             Event::key_event(Key::q, true, mods(false, false, false, true)),
      Event::text_event("@"),                             Event::key_event(Key::a, true, mods(false)),
      Event::text_event("a"),
  };
  bool waiting = false;
  appkit::drop_chord_text(events, waiting, [](const Event& e) { return e.key == Key::f7; });
  EXPECT_EQ(texts(events), (std::vector<std::string>{"@", "a"}));
  EXPECT_EQ(events.size(), 8u);  // every key event stays
  EXPECT_FALSE(waiting);
}

TEST(ChordText, TheTextOfAPressMayComeInTheNextFrame) {
  std::vector<Event> first = {Event::key_event(Key::equals, true, mods(true))};
  bool waiting = false;
  appkit::drop_chord_text(first, waiting, [](const Event&) { return false; });
  EXPECT_TRUE(waiting);
  std::vector<Event> second = {Event::text_event("="), Event::text_event("b")};
  appkit::drop_chord_text(second, waiting, [](const Event&) { return false; });
  EXPECT_EQ(texts(second), (std::vector<std::string>{"b"}));
}

}  // namespace
