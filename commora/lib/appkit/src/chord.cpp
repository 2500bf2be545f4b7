// Chord texts and matching, and the rule that a chord never types.
#include "appkit/chord.h"

#include "appkit/keys.h"

namespace appkit {

std::string text(const Chord& chord, plattform::Lang lang) {
  keys::Chord c = keys::chord(chord.key, chord.ctrl, chord.shift, chord.alt);
  if (!chord.glyph.empty()) c.key = chord.glyph;
  return keys::text(c, lang);
}

bool matches(const Chord& chord, const plattform::gui::Event& e) {
  if (e.kind != plattform::gui::Event::Kind::key || !e.pressed || e.mods.altgr) return false;
  if (!chord.glyph.empty() || chord.key == Key::unknown || chord.key != e.key) return false;
  if (chord.any) return true;
  const bool ctrl = e.mods.ctrl || e.mods.command;
  return chord.ctrl == ctrl && chord.shift == e.mods.shift && chord.alt == e.mods.alt;
}

bool ctrl_press(const plattform::gui::Event& e) {
  return e.kind == plattform::gui::Event::Kind::key && e.pressed && !e.mods.altgr && (e.mods.ctrl || e.mods.command);
}

}  // namespace appkit
