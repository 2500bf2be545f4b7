// Choices of the menu strip and their delivery to the active window.
#include "menue/leiste.h"

#include <cctype>
#include <mutex>
#include <utility>

#include <SDL.h>

namespace menue {

std::atomic<bool> OWN_ABOUT{false};

namespace {

std::atomic<const Register*> REGISTER{nullptr};
std::atomic<ClipboardReader> CLIPBOARD{nullptr};

// Choices not yet taken by a window, in the order chosen.
std::mutex CHOSEN_LOCK;
std::vector<Chosen> CHOSEN;

bool laeuft() {
  const Register* r = REGISTER.load();
  return r != nullptr && r->laeuft();
}

bool ist_aktiv(ViewportId id) {
  const Register* r = REGISTER.load();
  return r == nullptr || r->ist_aktiv(id);
}

std::optional<std::string> system_clipboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
  char* t = SDL_GetClipboardText();
  if (t == nullptr) return std::nullopt;
  std::string s(t);
  SDL_free(t);
  return s;
}

std::string lf_only(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    out += s[i];
  }
  return out;
}

plattform::gui::Event clip_event(plattform::gui::Event::Kind kind, std::string text = {}) {
  plattform::gui::Event e;
  e.kind = kind;
  e.text = std::move(text);
  return e;
}

}  // namespace

void verbinde(const Register* r) { REGISTER.store(r); }

void set_clipboard_reader(ClipboardReader reader) { CLIPBOARD.store(reader); }

std::optional<std::string> clipboard_text() {
  ClipboardReader r = CLIPBOARD.load();
  return r != nullptr ? r() : system_clipboard();
}

void chosen(const Chosen& c) {
  std::lock_guard lock(CHOSEN_LOCK);
  CHOSEN.push_back(c);
}

void chosen_fixed(const char* id) { chosen(Chosen{id, std::nullopt, false}); }

namespace {

void shortcuts_of(const std::vector<Entry>& entries, std::vector<std::pair<KeyEquivalent, Chosen>>& out) {
  for (const Entry& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v)) {
      // The toolkit turns the clipboard keys into clipboard events itself: a shortcut of its
      // own would run the item a second time.
      if (it->key && it->enabled && !it->as_key && it->clip == Clip::None)
        out.emplace_back(*it->key, Chosen{it->id, it->key, false});
    } else if (const auto* sub = std::get_if<Submenu>(&e.v)) {
      shortcuts_of(sub->entries, out);
    }
  }
}

}  // namespace

void MenuBar::remember(const Bar& bar) {
  if (bar.revision != 0) {
    if (bar.revision == shown_revision_) return;
    shown_hash_.reset();
  } else {
    std::uint64_t h = hash(bar);
    if (shown_hash_ == h) return;
    shown_hash_ = h;
  }
  shown_revision_ = bar.revision;
  counts_.clear();
  labels_.clear();
  for (std::size_t m = 0; m < bar.menus.size(); ++m) {
    std::vector<Chosen> in;
    collect(bar.menus[m].entries, in);
    counts_.push_back(in.size());
    labels_.push_back(bar.menus[m].title + "##m" + std::to_string(m));
  }
  help_ = word("Help", bar.lang);
  items_.clear();
  titles_ = {bar.name};
  for (const Menu& m : bar.menus) titles_.push_back(m.title);
  if (!bar.help.empty()) titles_.push_back(word("Help", bar.lang));
  for (const Menu& m : bar.menus) collect(m.entries, items_);
  collect(bar.help, items_);
  std::vector<std::pair<KeyEquivalent, Chosen>> keys;
  if (bar.settings) keys.emplace_back(KeyEquivalent{Key::comma}, Chosen{APP_SETTINGS, std::nullopt, false});
  keys.emplace_back(KeyEquivalent{Key::q}, Chosen{APP_QUIT, std::nullopt, false});
  for (const Menu& m : bar.menus) shortcuts_of(m.entries, keys);
  shortcuts_of(bar.help, keys);
  shortcuts_.clear();
  for (auto& [k, c] : keys) shortcuts_.push_back(Shortcut{k, std::move(c)});
}

// Without a global bar nothing turns a menu item's shortcut into its command: the window's
// own key presses are matched against the shown bar here.
bool MenuBar::shortcut(const plattform::gui::Event& e, std::vector<std::string>& ids) const {
  using plattform::gui::Event;
  if (e.kind != Event::Kind::key || !e.pressed || e.repeat || !e.mods.command || e.mods.altgr) return false;
  for (const Shortcut& s : shortcuts_) {
    if (s.key.key != e.key || s.key.shift != e.mods.shift || s.key.option != e.mods.alt) continue;
    if (s.chosen.id == APP_QUIT && laeuft())
      REGISTER.load()->beenden();
    else
      ids.push_back(s.chosen.id);
    return true;
  }
  return false;
}

// F10 opens the first menu, as a system menu bar does on Linux; Alt with the first letter of
// a menu's title opens that menu. The toolkit's keyboard navigation then moves through them.
bool MenuBar::menu_key(const plattform::gui::Event& e) {
  using plattform::gui::Event;
  using plattform::gui::Key;
  if (e.kind != Event::Kind::key || !e.pressed || e.repeat || e.mods.altgr || e.mods.ctrl || e.mods.shift) return false;
  if (e.key == Key::f10 && !e.mods.alt) {
    to_open_ = 0;
    return true;
  }
  // Left and Right step from menu to menu while one opened from the keyboard is open.
  if (keyboard_ && open_now_ && shown_menu_ && !e.mods.alt && (e.key == Key::left || e.key == Key::right) &&
      !titles_.empty()) {
    const std::size_t n = titles_.size();
    to_open_ = (*shown_menu_ + (e.key == Key::right ? 1 : n - 1)) % n;
    return true;
  }
  if (!e.mods.alt || e.key < Key::a || e.key > Key::z) return false;
  const char letter = static_cast<char>('a' + (static_cast<int>(e.key) - static_cast<int>(Key::a)));
  for (std::size_t i = 0; i < titles_.size(); ++i) {
    const std::string& t = titles_[i];
    if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) == letter) {
      to_open_ = i;
      return true;
    }
  }
  return false;
}

std::vector<std::string> MenuBar::input(plattform::gui::Context& ctx, ViewportId id,
                                        plattform::gui::RawInput& raw) {
  using plattform::gui::Event;
  std::vector<std::string> ids;
  // The key release of a consumed shortcut stays: widgets only act on presses. The text that
  // the same press produced ("-" of Ctrl+-) goes with it, also when it comes a frame later;
  // the system sends it before the key's release, so any key event ends the wait.
  bool drop_text = drop_text_;
  std::erase_if(raw.events, [&](const Event& e) {
    if (shortcut(e, ids) || menu_key(e)) {
      drop_text = true;
      return true;
    }
    if (e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit) return std::exchange(drop_text, false);
    if (e.kind == Event::Kind::key) drop_text = false;
    return false;
  });
  drop_text_ = drop_text;
  // In an open menu Enter chooses the highlighted item; the toolkit's navigation takes Space.
  if (keyboard_ && open_now_)
    for (Event& e : raw.events)
      if (e.kind == Event::Kind::key && e.key == plattform::gui::Key::enter) e.key = plattform::gui::Key::space;
  // Releases of the keystrokes chosen last frame.
  for (Event& e : pending_) raw.events.push_back(std::move(e));
  pending_.clear();
  if (ist_aktiv(id)) {
    std::vector<Chosen> taken;
    {
      std::lock_guard lock(CHOSEN_LOCK);
      taken.swap(CHOSEN);
    }
    for (Chosen& c : taken) {
      if (c.as_key && c.key) {
        if (c.clip == Clip::Copy) {
          raw.events.push_back(clip_event(Event::Kind::copy));
        } else if (c.clip == Clip::Cut) {
          raw.events.push_back(clip_event(Event::Kind::cut));
        } else if (c.clip == Clip::Paste) {
          std::string text = lf_only(clipboard_text().value_or(""));
          if (!text.empty()) raw.events.push_back(clip_event(Event::Kind::paste, std::move(text)));
        } else {
          // Command is Ctrl on Linux; the Control flag adds nothing further.
          plattform::gui::Mods m;
          m.alt = c.key->option;
          m.ctrl = true;
          m.shift = c.key->shift;
          m.command = true;
          raw.events.push_back(Event::key_event(c.key->key, true, m));
          pending_.push_back(Event::key_event(c.key->key, false, m));
        }
      } else if (c.id == APP_QUIT && laeuft()) {
        REGISTER.load()->beenden();
      } else {
        ids.push_back(std::move(c.id));
      }
    }
  }
  if (!pending_.empty() || to_open_) ctx.request_repaint(id);
  return ids;
}

}  // namespace menue
