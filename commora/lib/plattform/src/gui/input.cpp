// Input events: constructors, key names and consumption helpers.
#include "plattform/gui/input.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

namespace plattform::gui {

Event Event::key_event(Key k, bool down, Mods m, bool rep) {
  Event e;
  e.kind = Kind::key;
  e.key = k;
  e.pressed = down;
  e.mods = m;
  e.repeat = rep;
  return e;
}

Event Event::text_event(std::string t) {
  Event e;
  e.kind = Kind::text;
  e.text = std::move(t);
  return e;
}

Event Event::moved(Vec2 p) {
  Event e;
  e.kind = Kind::pointer_moved;
  e.pos = p;
  return e;
}

Event Event::button_event(PointerButton b, bool down, Vec2 p, int clicks, Mods m) {
  Event e;
  e.kind = Kind::pointer_button;
  e.button = b;
  e.pressed = down;
  e.pos = p;
  e.clicks = clicks;
  e.mods = m;
  return e;
}

Event Event::wheel_event(Vec2 d, Mods m) {
  Event e;
  e.kind = Kind::wheel;
  e.delta = d;
  e.mods = m;
  return e;
}

bool RawInput::consume_key(Mods m, Key key) {
  auto same = [&](const Mods& a) {
    return a.alt == m.alt && a.ctrl == m.ctrl && a.shift == m.shift && a.command == m.command;
  };
  auto it = std::find_if(events.begin(), events.end(), [&](const Event& e) {
    return e.kind == Event::Kind::key && e.pressed && e.key == key && same(e.mods);
  });
  if (it == events.end()) return false;
  events.erase(it);
  return true;
}

std::string_view key_name(Key key) {
  static constexpr std::array<std::string_view, 74> names = {
      "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
      "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
      "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
      "Escape", "Tab", "Backspace", "Enter", "Space", "Insert", "Delete", "Home", "End", "PageUp",
      "PageDown", "Left", "Right", "Up", "Down", "-", "+", "=", ",", ".", "/", ";", "`", "[", "]"};
  auto i = static_cast<size_t>(key);
  return i < names.size() ? names[i] : "Unknown";
}

namespace {

// A key that only types: the widgets take its character from the text event and watch the
// key itself only with a modifier, so its presses and releases need no frame of their own.
bool typing_key(const Event& e) {
  if (e.mods.ctrl || e.mods.alt || e.mods.command) return false;
  return (e.key >= Key::a && e.key <= Key::num9) || e.key == Key::space ||
         (e.key >= Key::minus && e.key <= Key::right_bracket);
}

// The share of a frame; with `hold_modifiers`, also up to a change of the modifiers after a
// watched key went down.
std::size_t share_of(const std::vector<Event>& events, bool hold_modifiers) {
  std::set<int> buttons_changed;
  std::set<int> keys_changed;
  bool key_pressed = false;  // a key the widgets watch went down in this frame
  std::optional<Mods> pressed_with;  // the modifiers it went down with
  std::size_t taken = 0;
  for (const Event& e : events) {
    const bool sets_mods = e.kind == Event::Kind::key || e.kind == Event::Kind::pointer_button;
    if (hold_modifiers && sets_mods && pressed_with && !(e.mods == *pressed_with)) return taken;
    switch (e.kind) {
      case Event::Kind::pointer_button: {
        const int b = static_cast<int>(e.button);
        if (b >= 5 || buttons_changed.count(b)) return taken;
        buttons_changed.insert(b);
        break;
      }
      case Event::Kind::pointer_moved:
      case Event::Kind::pointer_gone:
        if (!buttons_changed.empty()) return taken;
        break;
      case Event::Kind::key:
        if (e.key != Key::unknown && !typing_key(e)) {
          const int k = static_cast<int>(e.key);
          if (keys_changed.count(k) && !(e.pressed && e.repeat)) return taken;
          keys_changed.insert(k);
          key_pressed = key_pressed || e.pressed;
          if (e.pressed && !pressed_with) pressed_with = e.mods;
        }
        break;
      case Event::Kind::text:
      case Event::Kind::ime_commit:
        // A text field takes a frame's characters before its keys: text after a key waits.
        if (key_pressed) return taken;
        break;
      default:
        break;
    }
    ++taken;
  }
  return taken;
}

}  // namespace

std::size_t frame_share(const std::vector<Event>& events) { return share_of(events, false); }

std::size_t imgui_share(const std::vector<Event>& events) { return share_of(events, true); }

}  // namespace plattform::gui
