#include "penmoro/view/input.h"

#include <algorithm>

#include "penmoro/editor/typing.h"
#include "penmoro/view/geometry.h"

namespace penmoro::view {
namespace {

std::size_t chars(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Keys that still reach the editor while the command modifier is held.
bool command_key(penmoro::editor::Key k) {
  using K = penmoro::editor::Key;
  switch (k) {
    case K::Down: case K::Left: case K::Right: case K::Up: case K::Backspace: case K::Enter:
    case K::Delete: case K::Home: case K::End:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<std::string> link_at(const std::vector<penmoro::doc::Para>& paras, std::size_t para, std::size_t offset) {
  if (para >= paras.size()) return std::nullopt;
  std::size_t s = 0;
  for (const penmoro::doc::Run& r : paras[para].runs) {
    const std::size_t n = chars(r.text);
    if (s <= offset && offset < s + n) {
      if (r.format.link) return *r.format.link;
      return std::nullopt;
    }
    s += n;
  }
  return std::nullopt;
}

std::optional<std::string> link_under(const penmoro::layout::Layout& l, const std::vector<penmoro::doc::Para>& paras,
                                      std::uint64_t page, float x, float y, penmoro::doc::Pos hit) {
  // The character under the point lies before or after the nearest caret position.
  for (std::size_t c : {hit.offset, hit.offset - 1}) {
    if (c > hit.offset) break;  // none before offset 0
    const auto a = l.caret(hit.para, c), b = l.caret(hit.para, c + 1);
    if (!a || !b || a->first != page || b->first != page || a->second.y0 != b->second.y0) continue;
    const float x0 = std::min(a->second.x0, b->second.x0), x1 = std::max(a->second.x0, b->second.x0);
    if (x >= x0 && x <= x1 && y >= a->second.y0 && y <= a->second.y1) return link_at(paras, hit.para, c);
  }
  return std::nullopt;
}

std::optional<penmoro::editor::Key> editor_key(plattform::gui::Key k) {
  using G = plattform::gui::Key;
  using K = penmoro::editor::Key;
  switch (k) {
    case G::down: return K::Down;
    case G::left: return K::Left;
    case G::right: return K::Right;
    case G::up: return K::Up;
    case G::escape: return K::Escape;
    case G::tab: return K::Tab;
    case G::backspace: return K::Backspace;
    case G::enter: return K::Enter;
    case G::space: return K::Space;
    case G::insert: return K::Insert;
    case G::delete_: return K::Delete;
    case G::home: return K::Home;
    case G::end: return K::End;
    case G::page_up: return K::PageUp;
    case G::page_down: return K::PageDown;
    default: return std::nullopt;
  }
}

void keyboard(penmoro::doc::Editor& e, const penmoro::layout::Layout& l, const std::vector<plattform::gui::Event>& events,
              plattform::gui::Clipboard* clipboard) {
  using Kind = plattform::gui::Event::Kind;
  for (const plattform::gui::Event& ev : events) {
    switch (ev.kind) {
      case Kind::copy: copy(e, clipboard); break;
      case Kind::cut: cut(e, clipboard); break;
      case Kind::paste: paste(e, ev.text); break;
      case Kind::text:
        if (!ev.text.empty()) penmoro::editor::type_text(e, ev.text);
        break;
      case Kind::key: {
        if (!ev.pressed) break;
        // A clipboard chord acts through the event the loop sends after it: Shift+Delete cuts a
        // selection rather than deleting it, and without one deletes forward as Delete does.
        // The loop sends no paste for an empty clipboard; our own copy of a picture alone is
        // one, and comes back all the same.
        if (const auto chord = plattform::gui::clipboard_chord(ev.key, ev.mods)) {
          if (*chord == Kind::paste) {
            if (auto own = paste_text(e, clipboard); own && own->empty()) paste(e, *own);
            break;
          }
          if (!e.sel.collapsed() || ev.key != plattform::gui::Key::delete_) break;
        }
        const auto k = editor_key(ev.key);
        if (!k) break;
        const bool command = ev.mods.command || ev.mods.ctrl;
        if (command && !command_key(*k)) break;  // the shell's shortcut
        penmoro::editor::key(e, *k, penmoro::editor::Mods{ev.mods.shift, command, ev.mods.alt}, l);
        break;
      }
      case Kind::ime_preedit: e.preedit = ev.text; break;
      case Kind::ime_commit:
        e.preedit.clear();
        if (!ev.text.empty()) penmoro::editor::type_text(e, ev.text);
        break;
      default: break;
    }
  }
}

void keyboard(const ViewState& v, bool modal_open, penmoro::doc::Editor& e, const penmoro::layout::Layout& l,
              const std::vector<plattform::gui::Event>& events, plattform::gui::Clipboard* clipboard) {
  if (!v.focused || modal_open) return;
  keyboard(e, l, events, clipboard);
}

penmoro::doc::Pos clamp_hit(const penmoro::doc::Doc& d, penmoro::doc::Pos p) {
  if (d.body.empty()) return {};
  p.para = std::min(p.para, d.body.size() - 1);
  p.offset = std::min(p.offset, d.body[p.para].len());
  return p;
}

std::optional<std::string> press(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, bool shift, bool command,
                                 const std::optional<std::string>& link, double now) {
  std::optional<std::string> open;
  at = clamp_hit(e.doc, at);
  if (link && command) {
    open = *link;
  } else if (shift) {
    e.sel.caret = at;
  } else {
    e.sel = {at, at};
    if (at.offset > 0 && penmoro::layout::picture_before(e.doc.body[at.para].runs, at.offset))
      e.sel.anchor.offset = at.offset - 1;
  }
  e.typing_format.reset();
  e.goal_x.reset();
  e.history.clear_last_time();
  v.drag_select = true;
  v.blink_start = now;
  return open;
}

void double_click(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, bool on_page, std::uint8_t region,
                  std::uint64_t page, penmoro::doc::Story edited) {
  at = clamp_hit(e.doc, at);
  if (!on_page || region == static_cast<std::uint8_t>(edited)) {
    const auto [a, b] = e.doc.word_at(at.para, at.offset);
    e.sel = {a, b};
    return;
  }
  e.story_page = page;
  v.commands.emplace_back(story_command(region));
}

void triple_click(penmoro::doc::Editor& e, penmoro::doc::Pos at) {
  at = clamp_hit(e.doc, at);
  e.sel = {{at.para, 0}, {at.para, e.doc.body[at.para].len()}};
}

std::vector<penmoro::spell::Stretch> language_stretches(const penmoro::doc::Para& p) {
  std::vector<penmoro::spell::Stretch> out;
  std::size_t end = 0;
  for (const penmoro::doc::Run& r : p.runs) {
    for (unsigned char c : r.text) end += (c & 0xC0) != 0x80;
    const std::string_view tag = r.format.lang ? std::string_view(*r.format.lang) : std::string_view();
    if (!out.empty() && out.back().tag == tag) out.back().end = end;
    else out.push_back(penmoro::spell::Stretch{end, tag});
  }
  return out;
}

std::vector<penmoro::spell::Range> misspelled(penmoro::spell::Speller& speller, const penmoro::doc::Para& p) {
  return speller.errors(p.text(), language_stretches(p));
}

void secondary_click(penmoro::doc::Editor& e, ViewState& v, penmoro::doc::Pos at, penmoro::spell::Speller* speller) {
  at = clamp_hit(e.doc, at);
  const bool inside = !e.sel.collapsed() && e.sel.start() <= at && at <= e.sel.end();
  if (!inside) e.sel = {at, at};
  v.spelling.reset();
  if (speller == nullptr) return;
  const penmoro::doc::Para& para = e.doc.body[at.para];
  const std::string text = para.text();
  const auto stretches = language_stretches(para);
  for (const penmoro::spell::Range& r : speller->errors(text, stretches)) {
    if (r.first <= at.offset && at.offset <= r.second) {
      const std::size_t b = penmoro::spell::byte_offset(text, r.first), end = penmoro::spell::byte_offset(text, r.second);
      Spelling s;
      s.word = text.substr(b, end - b);
      s.start = {at.para, r.first};
      s.end = {at.para, r.second};
      s.suggestions = penmoro::spell::guesses(s.word, speller->lang_at(stretches, r.first).value_or(speller->lang));
      v.spelling = std::move(s);
      return;
    }
  }
}

namespace {

void add_entries(const std::vector<penmoro::editor::MenuEntry>& from, std::vector<menue::Entry>& to,
                 std::vector<penmoro::editor::MenuEntry>& items) {
  using Kind = penmoro::editor::MenuEntry::Kind;
  for (const penmoro::editor::MenuEntry& m : from) {
    switch (m.kind) {
      case Kind::Separator: to.push_back(menue::separator()); break;
      case Kind::Submenu: {
        std::vector<menue::Entry> sub;
        add_entries(m.children, sub, items);
        to.push_back(menue::submenu(m.label, std::move(sub)));
        break;
      }
      case Kind::Label:
      case Kind::Suggestion:
      case Kind::Command:
        to.push_back(menue::item("", m.label, std::nullopt, m.kind != Kind::Label));
        items.push_back(m);
        break;
    }
  }
}

}  // namespace

ContextEntries context_entries(const std::vector<penmoro::editor::MenuEntry>& menu) {
  ContextEntries out;
  add_entries(menu, out.entries, out.items);
  return out;
}

void choose_entry(penmoro::doc::Editor& e, ViewState& v, const penmoro::editor::MenuEntry& item) {
  using Kind = penmoro::editor::MenuEntry::Kind;
  if (item.kind == Kind::Command) {
    v.commands.push_back(item.command);
  } else if (item.kind == Kind::Suggestion && v.spelling) {
    penmoro::editor::choose_suggestion(e, penmoro::editor::SpellingHit{v.spelling->word, v.spelling->start, v.spelling->end, v.spelling->suggestions},
                              item.label);
  }
}

}  // namespace penmoro::view
