// The keyboard layer of a window: shortcuts to command ids, cursor movement, typing into
// cells, the keys that finish an edit, and the clipboard events.
#include <algorithm>
#include <utility>

#include <imgui/imgui.h>

#include "app/app.h"
#include "command/command.h"
#include "command/ids.h"
#include "plattform/gui/items.h"

namespace app {

namespace gui = plattform::gui;
using gui::Event;
using gui::Key;

namespace {

enum class Class { None, Typing, Moving };

Class class_of(const Event& e) {
  switch (e.kind) {
    case Event::Kind::paste:
    case Event::Kind::text:
    case Event::Kind::ime_preedit:
    case Event::Kind::ime_commit:
      return Class::Typing;
    case Event::Kind::key:
      if (!e.pressed) return Class::None;
      switch (e.key) {
        case Key::up: case Key::down: case Key::left: case Key::right:
        case Key::escape: case Key::tab: case Key::enter:
          return Class::Moving;
        default:
          return Class::None;
      }
    default:
      return Class::None;
  }
}

bool printable(std::string_view s) {
  // Control characters: 0 to 31, 127, and the C1 range 128 to 159 (U+0080..U+009F, which
  // UTF-8 writes as C2 80..C2 9F).
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 32 || c == 127) continue;
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F) {
      ++i;
      continue;
    }
    return true;
  }
  return false;
}

// The grid draws a right-to-left sheet mirrored: Left and Right keep their direction on
// screen, so Right goes to the column before.
bool leftwards_on(const App& a) { return a.view == View::Grid && a.doc.current().right_to_left; }

// Exact modifiers: Ctrl, Shift and Alt as given, AltGr not held.
bool mods_are(const gui::Mods& m, bool ctrl, bool shift, bool alt) {
  return m.ctrl == ctrl && m.shift == shift && m.alt == alt && !m.altgr;
}

// Removes and reports the first press of `key` with exactly these modifiers.
bool take(gui::RawInput& in, Key key, bool ctrl, bool shift, bool alt) {
  for (auto it = in.events.begin(); it != in.events.end(); ++it) {
    if (it->kind == Event::Kind::key && it->pressed && it->key == key && mods_are(it->mods, ctrl, shift, alt)) {
      in.events.erase(it);
      return true;
    }
  }
  return false;
}

// Whether a key press runs something rather than typing: a chord of the keyboard layer, a
// menu shortcut, the application menu's settings and quit, or a clipboard chord. (Any press
// with Ctrl types nothing anyway.)
bool shortcut_press(const Event& e) {
  if (e.kind != Event::Kind::key || !e.pressed || e.mods.altgr) return false;
  if (command::commands().by_key(e, appkit::Layer::all).command != nullptr) return true;
  if (!e.mods.ctrl) return false;
  switch (e.key) {
    case Key::comma: case Key::q: case Key::c: case Key::x: case Key::v: case Key::insert:
      return true;
    default:
      return false;
  }
}

void pop_char(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

}  // namespace

// ---- Filters over the raw input -------------------------------------------------------------

void App::filter(gui::RawInput& raw) {
  input_filtered = true;
  std::vector<Event>& events = raw.events;
  // This frame's share: no more than the widgets take in one frame, so that they and the
  // keyboard layer see each event in the same frame; and typed text never together with the
  // key that commits it.
  std::size_t cut = gui::frame_share(events);
  Class last = Class::None;
  for (std::size_t i = 0; i < cut; ++i) {
    Class c = class_of(events[i]);
    if (c == Class::None) continue;
    if (last != Class::None && c != last) {
      cut = i;
      break;
    }
    last = c;
  }
  // Lone releases: an input method can swallow the press of Enter or Tab. Only the kept
  // events count here; the rest are looked at once, in the frame that keeps them.
  for (std::size_t i = 0; i < cut; ++i) {
    Event& e = events[i];
    if (e.kind != Event::Kind::key || (e.key != Key::tab && e.key != Key::enter)) continue;
    bool& down = e.key == Key::tab ? tab_down : enter_down;
    if (e.pressed) {
      down = true;
    } else if (down) {
      down = false;
    } else {
      // The press goes first; the release, seen again next frame, then finds it.
      events.insert(events.begin() + static_cast<std::ptrdiff_t>(i), Event::key_event(e.key, true, e.mods, false));
      down = true;
      cut = i + 1;
      break;
    }
  }
  if (cut < events.size()) {
    queued_events.insert(queued_events.end(), events.begin() + static_cast<std::ptrdiff_t>(cut), events.end());
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(cut), events.end());
    if (ctx != nullptr) ctx->request_repaint(ctx->current_viewport());
  }
  // A key a shortcut uses, and any press with Ctrl, types nothing: the text of the same press
  // goes, also when it comes a frame later.
  appkit::drop_chord_text(events, drop_text, shortcut_press);
}

// ---- The frame's keys ------------------------------------------------------------------------

void App::keys(gui::Context& ctx) {
  KeyEnv env;
  env.time = ctx.time();
  const bool had_edit = edit.has_value();
  if (ImGui::GetCurrentContext() != nullptr) {
    const ImGuiID field = gui::active_text_field();
    // The field active now, not the toolkit's flag from the last frame: a field left with
    // Enter there (the name box) would otherwise swallow the keys typed right after it.
    env.field_focused = field != 0 && field != editor_ids[0] && field != editor_ids[1];
  }
  // An open menu of the strip walks with the arrow keys and Enter: the sheet does not move.
  if (menu_bar.open()) env.field_focused = true;
  handle_keys(ctx, ctx.input(), env);
  editor_active = false;  // the editors drawn after this report their focus again
  if (had_edit && !edit && ImGui::GetCurrentContext() != nullptr) {
    // The grid takes the next keys: no editor field keeps the focus.
    if (gui::is_active(editor_ids[0]) || gui::is_active(editor_ids[1])) gui::clear_active();
  }
}

void App::handle_keys(gui::Context& ctx, gui::RawInput& in, const KeyEnv& env) {
  if (!input_filtered) filter(in);
  input_filtered = false;
  if (presenting || env.sharing_open) return;

  // ---- Keys while a cell edit is open ----
  if (edit) {
    bool changed_text = false;
    if (!editor_active) {
      // The editor field takes the focus only in its next frame: keep what is typed meanwhile.
      bool took = false;
      for (auto it = in.events.begin(); it != in.events.end();) {
        if ((it->kind == Event::Kind::text || it->kind == Event::Kind::ime_commit) && printable(it->text)) {
          edit->text += it->text;
          edit->fresh = true;
          changed_text = took = true;
          it = in.events.erase(it);
        } else if (it->kind == Event::Kind::key && it->pressed && it->key == Key::backspace) {
          pop_char(edit->text);
          edit->fresh = true;
          changed_text = true;
          it = in.events.erase(it);
        } else {
          ++it;
        }
      }
      // The toolkit has these characters queued too; a field it activates in this frame
      // starts from the text that already holds them.
      if (took && ImGui::GetCurrentContext() != nullptr) ImGui::GetIO().InputQueueCharacters.resize(0);
    }
    if (take(in, Key::escape, false, false, false)) {
      cancel_edit();
    } else if (take(in, Key::f4, false, false, false)) {
      edit->text = toggle_absolute(edit->text);
      edit->fresh = true;
    } else if (take(in, Key::enter, false, false, true)) {
      edit->text += '\n';
      edit->fresh = true;
    } else if (take(in, Key::enter, true, false, false)) {
      commit_all();
    } else if (take(in, Key::enter, false, true, false)) {
      commit(-1, 0);
    } else if (take(in, Key::enter, false, false, false)) {
      commit(1, 0);
    } else if (take(in, Key::tab, false, true, false)) {
      commit(0, -1);
    } else if (take(in, Key::tab, false, false, false)) {
      commit(0, 1);
    } else if (edit->typed && !edit->point) {
      const int ahead = leftwards_on(*this) ? -1 : 1;
      if (take(in, Key::down, false, false, false)) commit(1, 0);
      else if (take(in, Key::up, false, false, false)) commit(-1, 0);
      else if (take(in, Key::left, false, false, false)) commit(0, -ahead);
      else if (take(in, Key::right, false, false, false)) commit(0, ahead);
    }
    if (edit) {
      bool typed = changed_text;
      for (const Event& e : in.events)
        if (e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit ||
            (e.kind == Event::Kind::key && e.pressed && e.key == Key::backspace))
          typed = true;
      if (typed) edit->point.reset();
    }
    return;
  }

  const bool dialog_blocks = dialog && !std::holds_alternative<dialogs::Find>(*dialog);
  if (env.field_focused || rename || dialog_blocks) return;

  // ---- Events outside the editor ----
  bool skip_text = false;
  bool typing_opened = false;
  // Extending moves the selection's far corner; the active cell stays where it started.
  auto end_of = [&](bool extend) -> cellaro::kern::Pos& { return extend ? doc.sel.anchor : doc.sel.cursor; };
  auto go = [&](cellaro::kern::Pos p, bool extend) {
    end_of(extend) = p;
    if (!extend) doc.sel.anchor = p;
    doc.object = std::monostate{};
    grid.reveal = true;
  };
  auto move = [&](std::int64_t dr, std::int64_t dc, bool extend) {
    const cellaro::kern::Pos from = end_of(extend);
    std::int64_t r = std::int64_t{from.row} + dr;
    std::int64_t c = std::int64_t{from.col} + dc;
    if (r < 0 || r > cellaro::kern::addr::LAST_ROW || c < 0 || c > cellaro::kern::addr::LAST_COL) return;
    go({static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)}, extend);
  };
  const bool has_object = !std::holds_alternative<std::monostate>(doc.object);

  for (std::size_t i = 0; i < in.events.size(); ++i) {
    const Event e = in.events[i];
    switch (e.kind) {
      case Event::Kind::copy: copy(ctx, false); continue;
      case Event::Kind::cut: copy(ctx, true); continue;
      case Event::Kind::paste: paste(e.text, env.time); continue;
      case Event::Kind::text:
      case Event::Kind::ime_commit: {
        if (skip_text) {
          skip_text = false;
          continue;
        }
        if (!printable(e.text)) continue;
        if (edit) {
          edit->text += e.text;
        } else if (!has_object) {
          start_edit(e.text, false);
          typing_opened = true;
        }
        continue;
      }
      case Event::Kind::key: break;
      default: continue;
    }
    if (!e.pressed) continue;
    skip_text = false;  // only the text of the press that ran a shortcut goes
    const gui::Mods& m = e.mods;
    if (m.altgr) continue;  // AltGr types characters; it steers nothing

    if (e.key == Key::f2 && !m.shift && !m.alt) {
      start_edit(std::nullopt, false);
      skip_text = true;
      continue;
    }
    if (const command::Command* s = command::keyboard_command(e)) {
      run(ctx, s->id);
      skip_text = true;
      continue;
    }
    const bool extend = m.shift;
    switch (e.key) {
      case Key::up: case Key::down: case Key::left: case Key::right: {
        std::int64_t dr = e.key == Key::up ? -1 : e.key == Key::down ? 1 : 0;
        std::int64_t dc = e.key == Key::left ? -1 : e.key == Key::right ? 1 : 0;
        if (leftwards_on(*this)) dc = -dc;
        if (m.ctrl) {
          const cellaro::kern::Pos from = end_of(extend);
          auto [r, c] = doc.jump(from.row, from.col, dr, dc);
          go({r, c}, extend);
        } else {
          move(dr, dc, extend);
        }
        break;
      }
      case Key::page_up: case Key::page_down: {
        std::int64_t dr = e.key == Key::page_up ? -25 : 25;
        if (m.alt) {
          const cellaro::kern::Pos from = end_of(extend);
          auto [r, c] = doc.jump(from.row, from.col, dr, 0);
          go({r, c}, extend);
        } else {
          move(dr, 0, extend);
        }
        break;
      }
      case Key::home:
        if (m.ctrl) go({0, 0}, extend);
        else go({end_of(extend).row, 0}, extend);
        break;
      case Key::end:
        if (m.ctrl) {
          auto used = doc.current().used();
          go(used ? cellaro::kern::Pos{used->r1, used->c1} : cellaro::kern::Pos{0, 0}, extend);
        }
        break;
      case Key::tab: {  // Shift gives the direction here; it never extends
        if (!doc.sel.single()) {
          walk(doc.sel, 0, m.shift ? -1 : 1);
          grid.reveal = true;
          break;
        }
        const cellaro::kern::Pos from = doc.sel.cursor;
        move(0, m.shift ? -1 : 1, false);
        go(tab_target(from, 0, m.shift ? -1 : 1, doc.sel.cursor), false);
        break;
      }
      case Key::enter: {
        if (m.ctrl || m.alt) break;
        std::int64_t dr = m.shift ? -1 : 1;
        if (!doc.sel.single()) {
          walk(doc.sel, dr, 0);
          grid.reveal = true;
          break;
        }
        const cellaro::kern::Pos from = doc.sel.cursor;
        move(dr, 0, false);
        go(tab_target(from, dr, 0, doc.sel.cursor), false);
        break;
      }
      case Key::backspace: case Key::delete_:
        if (m.ctrl || m.alt) break;
        // Shift+Delete is the system's cut, which follows as its own event: clearing first
        // would leave the cut nothing to move.
        if (e.key == Key::delete_ && m.shift) break;
        run(ctx, has_object ? command::OBJ_DELETE : command::EDIT_CLEAR);
        break;
      case Key::escape:
        if (has_object) doc.object = std::monostate{};
        else if (clip && clip->cells.cut) clip->cells.cut = false;
        break;
      default:
        break;
    }
  }
  std::erase_if(in.events, [&](const Event& e) {
    return e.kind == Event::Kind::copy || e.kind == Event::Kind::cut || e.kind == Event::Kind::paste ||
           (typing_opened && (e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit));
  });
}

}  // namespace app
