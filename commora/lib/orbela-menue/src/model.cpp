// Menu entries, the standard Edit entries, key equivalents, flattening and shortcut labels.

#include "menue/model.h"

#include "appkit/chord.h"

namespace menue {

Entry item(const char* id, std::string label, std::optional<KeyEquivalent> key, bool enabled,
           std::optional<bool> checked) {
  return Entry{Item{id, std::move(label), key, false, enabled, checked, Clip::None, Follows::None}};
}

Entry separator() { return Entry{Separator{}}; }

Entry submenu(std::string title, std::vector<Entry> entries) {
  return Entry{Submenu{std::move(title), std::move(entries)}};
}

std::vector<Entry> standard_edit(plattform::Lang lang, const EditIds& ids) {
  auto keyed = [lang](const char* id, std::string_view label, Key k, bool shift, Clip clip = Clip::None) {
    return Entry{Item{id, word(label, lang), KeyEquivalent{k, shift, false, false}, true, true,
                      std::nullopt, clip, Follows::None}};
  };
  return {
      keyed(ids.undo, "Undo", Key::z, false),
      keyed(ids.redo, "Redo", Key::z, true),
      separator(),
      keyed(ids.cut, "Cut", Key::x, false, Clip::Cut),
      keyed(ids.copy, "Copy", Key::c, false, Clip::Copy),
      keyed(ids.paste, "Paste", Key::v, false, Clip::Paste),
      keyed(ids.select_all, "Select All", Key::a, false),
  };
}

namespace {

bool between(Key k, Key first, Key last) {
  return static_cast<int>(k) >= static_cast<int>(first) && static_cast<int>(k) <= static_cast<int>(last);
}
int offset(Key k, Key first) { return static_cast<int>(k) - static_cast<int>(first); }

// UTF-8 of a character in AppKit's private-use range for function keys.
std::string pua(char32_t c) {
  return std::string{static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

std::optional<std::string> key_equivalent(Key key) {
  if (between(key, Key::a, Key::z)) return std::string(1, static_cast<char>('a' + offset(key, Key::a)));
  if (between(key, Key::num0, Key::num9)) return std::string(1, static_cast<char>('0' + offset(key, Key::num0)));
  if (between(key, Key::f1, Key::f12)) return pua(0xF704 + static_cast<char32_t>(offset(key, Key::f1)));
  switch (key) {
    case Key::up: return pua(0xF700);
    case Key::down: return pua(0xF701);
    case Key::left: return pua(0xF702);
    case Key::right: return pua(0xF703);
    case Key::home: return pua(0xF729);
    case Key::end: return pua(0xF72B);
    case Key::page_up: return pua(0xF72C);
    case Key::page_down: return pua(0xF72D);
    case Key::escape: return std::string("\x1B");
    case Key::tab: return std::string("\t");
    case Key::backspace: return std::string("\b");
    case Key::enter: return std::string("\r");
    case Key::space: return std::string(" ");
    case Key::delete_: return std::string("\x7F");
    case Key::comma: return std::string(",");
    case Key::slash: return std::string("/");
    case Key::minus: return std::string("-");
    case Key::period: return std::string(".");
    case Key::plus: return std::string("+");
    case Key::equals: return std::string("=");
    case Key::semicolon: return std::string(";");
    case Key::left_bracket: return std::string("[");
    case Key::right_bracket: return std::string("]");
    default: return std::nullopt;  // insert and keys the GUI layer does not name
  }
}

void collect(const std::vector<Entry>& entries, std::vector<Chosen>& out) {
  for (const Entry& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v)) {
      out.push_back(Chosen{it->id, it->key, it->as_key, it->clip});
    } else if (const auto* sub = std::get_if<Submenu>(&e.v)) {
      collect(sub->entries, out);
    }
  }
}

std::string shortcut_label(const KeyEquivalent& k, plattform::Lang lang) {
  // Command and Control both become Ctrl on Linux; Option is Alt.
  return appkit::text(appkit::Chord{.key = k.key, .ctrl = true, .shift = k.shift, .alt = k.option}, lang);
}

}  // namespace menue
