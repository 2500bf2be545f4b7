// A key chord as the command table stores it: a toolkit key with the modifiers that must be
// held. The one text rule for shortcuts (keys.h) writes it; a key press matches it; and a press
// with Ctrl, or one that ran a command, types nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/input.h"
#include "plattform/lang.h"

namespace appkit {

using plattform::gui::Key;

struct Chord {
  Key key = Key::unknown;
  bool ctrl = false;          // the command modifier
  bool shift = false;
  bool alt = false;           // the option key (left Alt); AltGr never matches
  bool global = false;        // also while a text field other than the document has the focus
  bool any = false;           // the modifiers do not matter (F9)
  std::string_view glyph{};   // a key the toolkit does not name: shown as this, never pressed

  // Whether two chords are pressed alike: what the keymap tests check for clashes. Test hook.
  constexpr bool same_keys(const Chord& o) const {
    return key == o.key && ctrl == o.ctrl && shift == o.shift && alt == o.alt && any == o.any && glyph == o.glyph;
  }
};

// Builders for readable tables: ctrl(Key::s), ctrl(Key::z).with_shift().
constexpr Chord plain(Key k) { return Chord{.key = k}; }
constexpr Chord ctrl(Key k) { return Chord{.key = k, .ctrl = true}; }
constexpr Chord ctrl_shift(Key k) { return Chord{.key = k, .ctrl = true, .shift = true}; }
constexpr Chord ctrl_alt(Key k) { return Chord{.key = k, .ctrl = true, .alt = true}; }
constexpr Chord shift(Key k) { return Chord{.key = k, .shift = true}; }
constexpr Chord alt(Key k) { return Chord{.key = k, .alt = true}; }
constexpr Chord global(Chord c) {
  c.global = true;
  return c;
}

// The chords of one command, the first one shown; a handful at most, kept in the record.
class Chords {
 public:
  static constexpr std::size_t MAX = 4;
  constexpr Chords() = default;
  constexpr Chords(Chord c) : at_{c}, n_(1) {}  // NOLINT: a lone chord reads as the list
  constexpr Chords(std::initializer_list<Chord> list) {
    for (const Chord& c : list) {
      if (n_ == MAX) break;
      at_[n_++] = c;
    }
  }
  constexpr const Chord* begin() const { return at_.data(); }
  constexpr const Chord* end() const { return at_.data() + n_; }
  constexpr std::size_t size() const { return n_; }
  constexpr bool empty() const { return n_ == 0; }
  constexpr const Chord& front() const { return at_[0]; }
  constexpr const Chord& operator[](std::size_t i) const { return at_[i]; }

 private:
  std::array<Chord, MAX> at_{};
  std::uint8_t n_ = 0;
};

// "Ctrl+Shift+S", "Strg+>", "F7": the chord in the words of the language.
std::string text(const Chord& chord, plattform::Lang lang);

// Whether the event is a press of the chord's key with its modifiers.
bool matches(const Chord& chord, const plattform::gui::Event& e);

// Whether a key press is a chord that never types: Ctrl held (AltGr, which types, not).
bool ctrl_press(const plattform::gui::Event& e);

// Removes the typed text of key presses that `runs` reports (the shortcuts of this frame) and
// of every Ctrl press; the presses stay. The system sends a press's text after it and before
// the next key event; `waiting` carries a press whose text has not come yet into the next call.
template <class Runs>
void drop_chord_text(std::vector<plattform::gui::Event>& events, bool& waiting, Runs&& runs);

}  // namespace appkit

namespace appkit {

template <class Runs>
void drop_chord_text(std::vector<plattform::gui::Event>& events, bool& waiting, Runs&& runs) {
  using plattform::gui::Event;
  std::erase_if(events, [&](const Event& e) {
    if (e.kind == Event::Kind::key) {
      // Any key event ends the wait; a press starts the next one.
      waiting = e.pressed && (ctrl_press(e) || runs(e));
      return false;
    }
    if (e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit) {
      const bool drop = waiting;
      waiting = false;
      return drop;
    }
    return false;
  });
}

}  // namespace appkit
