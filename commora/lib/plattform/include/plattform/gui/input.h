// The raw input of one window and frame: ordered events the program may read and consume
// before the widgets see them. Logical keys follow the keyboard layout, so shortcuts match
// the letters printed on the keys.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "plattform/gui/basics.h"

namespace plattform::gui {

enum class Key {
  unknown,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  num0, num1, num2, num3, num4, num5, num6, num7, num8, num9,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  escape, tab, backspace, enter, space, insert, delete_, home, end, page_up, page_down,
  left, right, up, down,
  minus, plus, equals, comma, period, slash, semicolon, backquote, left_bracket, right_bracket,
};

std::string_view key_name(Key key);

// Command is the shortcut modifier: Ctrl on Linux. Option is Alt. AltGr is neither.
struct Mods {
  bool alt = false;
  bool ctrl = false;
  bool shift = false;
  bool command = false;
  bool altgr = false;

  bool none() const { return !alt && !ctrl && !shift && !command; }
  bool operator==(const Mods&) const = default;
};

enum class PointerButton { primary, secondary, middle, extra1, extra2 };

struct Event {
  enum class Kind {
    key,           // key, pressed, repeat, mods
    text,          // typed text
    ime_preedit,   // text: current composition, empty when it ends
    ime_commit,    // text: committed composition
    pointer_moved, // pos
    pointer_button,// button, pressed, clicks, pos, mods
    pointer_gone,  // the pointer left the window
    wheel,         // delta in points by which the content moves (positive: down, right)
    zoom,          // factor: Command + wheel or a pinch
    copy,
    cut,
    paste,         // text
    focus,         // pressed: gained (true) or lost
    file_dropped,  // text: path
  };
  Kind kind = Kind::key;
  Key key = Key::unknown;
  bool pressed = false;
  bool repeat = false;
  Mods mods;
  std::string text;
  PointerButton button = PointerButton::primary;
  int clicks = 0;
  Vec2 pos{0, 0};
  Vec2 delta{0, 0};
  float factor = 1.0f;

  static Event key_event(Key k, bool down, Mods m = {}, bool rep = false);
  static Event text_event(std::string t);
  static Event moved(Vec2 p);
  static Event button_event(PointerButton b, bool down, Vec2 p, int clicks = 1, Mods m = {});
  static Event wheel_event(Vec2 d, Mods m = {});
};

struct RawInput {
  std::vector<Event> events;  // in arrival order; erase what the program consumes
  Mods mods;                  // modifiers held at the start of the frame
  std::optional<Vec2> pointer;
  double time = 0;            // seconds since the loop started
  Rect screen_rect;           // the window's inner area in points

  // True and removes the event when a key press with exactly these modifiers is present.
  bool consume_key(Mods mods, Key key);
};

// The clipboard event a key chord asks for (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Insert,
// Shift+Delete, Shift+Insert); none for any other chord. The loop adds that event after the
// key, a paste only when the clipboard holds text.
std::optional<Event::Kind> clipboard_chord(Key key, const Mods& m);

// How many of the events, from the first, the widgets take in one frame. They keep only the
// state at a frame's end, so a second change of the same key or button, a move after a
// button change, or text after a key press waits for the next frame; the keys that only
// type (no modifier) never wait. The loop hands the program's code of a frame the same
// share, so that it and the widgets see each event in the same frame.
std::size_t frame_share(const std::vector<Event>& events);
// What of it the widgets take in one frame: the frame's share, and only up to a change of the
// modifiers after a key they watch went down. The widgets read the modifiers as the last event
// left them, so Control let go in the frame of Control+Enter waits for the next frame, or they
// would see Enter alone and type it.
std::size_t imgui_share(const std::vector<Event>& events);

}  // namespace plattform::gui
