// Shortcut texts for Linux: the modifiers as words joined with "+", and the glyph shortcuts of
// texts written in the other platform's style read back into chords and written the same way.
#include "appkit/keys.h"

#include <algorithm>
#include <array>
#include <optional>

namespace appkit::keys {

namespace {

using plattform::Lang;
using plattform::gui::Key;

constexpr plattform::TextRow word_row(std::string_view en, std::string_view de, std::string_view tr, std::string_view pl) {
  return {en, de, en, tr, pl};
}

// German as Cellaro writes its keys; Esc, Tab, Alt and the arrows read the same everywhere.
constexpr std::array<plattform::TextRow, 11> WORDS{{
    word_row("Ctrl", "Strg", "Ctrl", "Ctrl"),
    word_row("Shift", "Umschalt", "Shift", "Shift"),
    word_row("Enter", "Eingabe", "Enter", "Enter"),
    word_row("Space", "Leertaste", "Ara Çubuğu", "Spacja"),
    word_row("Backspace", "Rücktaste", "Backspace", "Backspace"),
    word_row("Del", "Entf", "Del", "Del"),
    word_row("Ins", "Einfg", "Ins", "Ins"),
    word_row("Home", "Pos1", "Home", "Home"),
    word_row("End", "Ende", "End", "End"),
    word_row("Page Up", "Bild auf", "Page Up", "Page Up"),
    word_row("Page Down", "Bild ab", "Page Down", "Page Down"),
}};

struct Glyph {
  std::string_view glyph, key;
};

// Key glyphs that may follow the modifiers, with the key they stand for.
constexpr std::array<Glyph, 20> KEY_GLYPHS{{
    {"↩", "Enter"}, {"⏎", "Enter"}, {"⌤", "Enter"}, {"⌫", "Backspace"}, {"⌦", "Del"},
    {"⇥", "Tab"},   {"⎋", "Esc"},   {"␣", "Space"}, {"⇞", "Page Up"},   {"⇟", "Page Down"},
    {"↖", "Home"},  {"↘", "End"},   {"←", "←"},     {"→", "→"},         {"↑", "↑"},
    {"↓", "↓"},     {"⏴", "←"},     {"⏵", "→"},     {"⏶", "↑"},         {"⏷", "↓"},
}};

constexpr std::string_view COMMAND = "⌘", CONTROL = "⌃", SHIFT = "⇧", OPTION = "⌥";

// Punctuation that is a key wherever it follows the modifiers.
constexpr std::string_view KEY_MARKS = "<>[]{}-+=/\\`'|";
// Punctuation that also ends a sentence: a key only at the end or before a closing bracket,
// so that "click with ⌘, then" keeps its comma.
constexpr std::string_view SENTENCE_MARKS = ",.;:?!";

bool ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
// An ASCII letter or the first byte of a longer UTF-8 character ("Klick", "Öffnen").
bool word_start(char c) { return ascii_letter(c) || static_cast<unsigned char>(c) >= 0xC0; }

// The key after the modifiers: its name and the bytes it takes; none when prose follows.
struct Found {
  std::string name;
  std::size_t used = 0;
};

std::optional<Found> key_after(std::string_view rest) {
  if (rest.empty()) return std::nullopt;
  for (const Glyph& g : KEY_GLYPHS)
    if (rest.starts_with(g.glyph)) return Found{std::string(g.key), g.glyph.size()};
  const char c = rest[0];
  if (c == 'F' && rest.size() > 1 && ascii_digit(rest[1])) {
    std::size_t n = 1;
    while (n < rest.size() && n < 3 && ascii_digit(rest[n])) ++n;
    return Found{std::string(rest.substr(0, n)), n};
  }
  if (ascii_letter(c)) {
    std::size_t n = 1;
    while (n < rest.size() && ascii_letter(rest[n])) ++n;
    std::string name(rest.substr(0, n));
    if (n == 1 && c >= 'a') name[0] = static_cast<char>(c - 'a' + 'A');
    return Found{std::move(name), n};
  }
  if (ascii_digit(c)) return Found{std::string(1, c), 1};
  if (KEY_MARKS.find(c) != std::string_view::npos) return Found{std::string(1, c), 1};
  if (SENTENCE_MARKS.find(c) != std::string_view::npos && (rest.size() == 1 || rest[1] == ')' || rest[1] == ']'))
    return Found{std::string(1, c), 1};
  return std::nullopt;
}

}  // namespace

std::span<const plattform::TextRow> words() { return WORDS; }

std::string_view word(std::string_view english, Lang lang) {
  for (const plattform::TextRow& r : WORDS)
    if (r.key == english) return r.in(lang);
  return english;
}

std::string text(const Chord& chord, Lang lang) {
  std::string out;
  auto add = [&](std::string_view w) {
    if (!out.empty()) out += '+';
    out += w;
  };
  // "<" and ">" are typed with Shift already; naming it again would read as a second key.
  const bool shifted_mark = chord.key == "<" || chord.key == ">";
  if (chord.ctrl) add(word("Ctrl", lang));
  if (chord.shift && !shifted_mark) add(word("Shift", lang));
  if (chord.alt) add("Alt");
  if (!chord.key.empty()) add(word(chord.key, lang));
  return out;
}

std::string_view name(Key key) {
  switch (key) {
    case Key::escape: return "Esc";
    case Key::backspace: return "Backspace";
    case Key::insert: return "Ins";
    case Key::delete_: return "Del";
    case Key::page_up: return "Page Up";
    case Key::page_down: return "Page Down";
    case Key::left: return "←";
    case Key::right: return "→";
    case Key::up: return "↑";
    case Key::down: return "↓";
    default: return plattform::gui::key_name(key);
  }
}

Chord chord(Key key, bool ctrl, bool shift, bool alt) {
  Chord c{ctrl, shift, alt, name(key)};
  if (shift && key == Key::comma) c.key = "<";
  if (shift && key == Key::period) c.key = ">";
  return c;
}

bool has_glyph(std::string_view text) {
  return std::ranges::any_of(std::array{COMMAND, CONTROL, SHIFT, OPTION},
                             [&](std::string_view g) { return text.find(g) != std::string_view::npos; });
}

std::string rewrite(std::string_view text, Lang lang) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    Chord c;
    std::size_t j = i;
    for (bool more = true; more && j < text.size();) {
      const std::string_view rest = text.substr(j);
      more = false;
      for (auto [glyph, flag] : {std::pair{COMMAND, &c.ctrl}, std::pair{CONTROL, &c.ctrl}, std::pair{SHIFT, &c.shift},
                                 std::pair{OPTION, &c.alt}})
        if (rest.starts_with(glyph)) {
          *flag = true;
          j += glyph.size();
          more = true;
          break;
        }
    }
    if (j == i) {
      out += text[i++];
      continue;
    }
    const std::string_view rest = text.substr(j);
    // "⌘-click": the hyphen ties the modifier to the word that follows.
    if (rest.size() > 1 && rest[0] == '-' && word_start(rest[1])) {
      out += appkit::keys::text(c, lang) + "+";
      i = j + 1;
      continue;
    }
    const std::optional<Found> key = key_after(rest);
    if (key) c.key = key->name;
    out += appkit::keys::text(c, lang);
    i = j + (key ? key->used : 0);
  }
  return out;
}

}  // namespace appkit::keys
