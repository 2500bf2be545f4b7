// SDL to our events, and our events to Dear ImGui.
#include "sdl_input.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <string>

#include <imgui/imgui.h>

#include "plattform/gui/items.h"

namespace plattform::gui {

Key key_from_sdl(SDL_Keycode code) {
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::a) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::f1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE: return Key::escape;
    case SDLK_TAB: return Key::tab;
    case SDLK_BACKSPACE: return Key::backspace;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::enter;
    case SDLK_SPACE: return Key::space;
    case SDLK_INSERT: return Key::insert;
    case SDLK_DELETE: return Key::delete_;
    case SDLK_HOME: return Key::home;
    case SDLK_END: return Key::end;
    case SDLK_PAGEUP: return Key::page_up;
    case SDLK_PAGEDOWN: return Key::page_down;
    case SDLK_LEFT: return Key::left;
    case SDLK_RIGHT: return Key::right;
    case SDLK_UP: return Key::up;
    case SDLK_DOWN: return Key::down;
    case SDLK_MINUS: case SDLK_KP_MINUS: return Key::minus;
    case SDLK_PLUS: case SDLK_KP_PLUS: return Key::plus;
    case SDLK_EQUALS: return Key::equals;
    case SDLK_COMMA: return Key::comma;
    case SDLK_PERIOD: return Key::period;
    case SDLK_SLASH: return Key::slash;
    case SDLK_SEMICOLON: return Key::semicolon;
    case SDLK_BACKQUOTE: return Key::backquote;
    case SDLK_LEFTBRACKET: return Key::left_bracket;
    case SDLK_RIGHTBRACKET: return Key::right_bracket;
    default: return Key::unknown;
  }
}

// AltGr (right Alt or the mode switch on X11) types characters; it must not read as Alt,
// nor, together with Ctrl as some layouts report it, as Ctrl+Alt.
Mods mods_from_sdl(uint16_t m) {
  Mods out;
  out.altgr = (m & (KMOD_RALT | KMOD_MODE)) != 0;
  out.alt = (m & KMOD_LALT) != 0;
  out.ctrl = (m & KMOD_CTRL) != 0;
  if (out.altgr && (m & KMOD_CTRL) == KMOD_LCTRL && !out.alt) out.ctrl = false;
  out.shift = (m & KMOD_SHIFT) != 0;
  out.command = out.ctrl;
  return out;
}

std::optional<PointerButton> button_from_sdl(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return PointerButton::primary;
    case SDL_BUTTON_RIGHT: return PointerButton::secondary;
    case SDL_BUTTON_MIDDLE: return PointerButton::middle;
    case SDL_BUTTON_X1: return PointerButton::extra1;
    case SDL_BUTTON_X2: return PointerButton::extra2;
    default: return std::nullopt;
  }
}

namespace {

constexpr float points_per_wheel_step = 50.0f;

}  // namespace

std::optional<Event::Kind> clipboard_chord(Key key, const Mods& m) {
  bool only_command = m.command && !m.alt && !m.shift && !m.altgr;
  bool only_shift = m.shift && !m.command && !m.alt && !m.altgr;
  if (only_command && key == Key::c) return Event::Kind::copy;
  if (only_command && key == Key::x) return Event::Kind::cut;
  if (only_command && key == Key::v) return Event::Kind::paste;
  if (only_command && key == Key::insert) return Event::Kind::copy;
  if (only_shift && key == Key::delete_) return Event::Kind::cut;
  if (only_shift && key == Key::insert) return Event::Kind::paste;
  return std::nullopt;
}

void translate_sdl_event(const SDL_Event& ev, bool& composing, const std::function<std::string()>& paste_text,
                         std::vector<Event>& out) {
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key key = key_from_sdl(ev.key.keysym.sym);
      Mods mods = mods_from_sdl(ev.key.keysym.mod);
      bool down = ev.type == SDL_KEYDOWN;
      out.push_back(Event::key_event(key, down, mods, ev.key.repeat != 0));
      if (down) {
        if (auto kind = clipboard_chord(key, mods)) {
          Event c;
          c.kind = *kind;
          c.mods = mods;
          if (*kind == Event::Kind::paste) {
            c.text = paste_text ? paste_text() : std::string();
            if (c.text.empty()) break;
          }
          out.push_back(std::move(c));
        }
      }
      break;
    }
    case SDL_TEXTINPUT: {
      Event e = Event::text_event(ev.text.text);
      if (composing) {
        e.kind = Event::Kind::ime_commit;
        composing = false;
      }
      out.push_back(std::move(e));
      break;
    }
    case SDL_TEXTEDITING: {
      Event e;
      e.kind = Event::Kind::ime_preedit;
      e.text = ev.edit.text;
      composing = !e.text.empty();
      out.push_back(std::move(e));
      break;
    }
    case SDL_MOUSEMOTION:
      out.push_back(Event::moved({static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      auto b = button_from_sdl(ev.button.button);
      if (!b) break;
      out.push_back(Event::button_event(*b, ev.type == SDL_MOUSEBUTTONDOWN,
                                        {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)},
                                        ev.button.clicks, mods_from_sdl(static_cast<uint16_t>(SDL_GetModState()))));
      break;
    }
    case SDL_MOUSEWHEEL: {
      Mods mods = mods_from_sdl(static_cast<uint16_t>(SDL_GetModState()));
      // SDL counts x toward the right of the document (X11 button 7, a touchpad swiped
      // left); the content then moves left.
      float x = -ev.wheel.preciseX, y = ev.wheel.preciseY;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        x = -x;
        y = -y;
      }
      if (mods.command && y != 0) {
        Event z;
        z.kind = Event::Kind::zoom;
        z.factor = std::pow(1.1f, y);
        z.mods = mods;
        out.push_back(z);
      } else {
        if (mods.shift && x == 0) std::swap(x, y);  // Shift turns the wheel sideways
        out.push_back(Event::wheel_event({x * points_per_wheel_step, y * points_per_wheel_step}, mods));
      }
      break;
    }
    case SDL_DROPFILE: {
      Event e;
      e.kind = Event::Kind::file_dropped;
      if (ev.drop.file) e.text = ev.drop.file;
      out.push_back(std::move(e));
      break;
    }
    default:
      break;
  }
}

// [SECTION] Dear ImGui

void setup_imgui_keymap(ImGuiIO& io) {
  auto k = [](Key key) { return static_cast<int>(key); };
  io.KeyMap[ImGuiKey_Tab] = k(Key::tab);
  io.KeyMap[ImGuiKey_LeftArrow] = k(Key::left);
  io.KeyMap[ImGuiKey_RightArrow] = k(Key::right);
  io.KeyMap[ImGuiKey_UpArrow] = k(Key::up);
  io.KeyMap[ImGuiKey_DownArrow] = k(Key::down);
  io.KeyMap[ImGuiKey_PageUp] = k(Key::page_up);
  io.KeyMap[ImGuiKey_PageDown] = k(Key::page_down);
  io.KeyMap[ImGuiKey_Home] = k(Key::home);
  io.KeyMap[ImGuiKey_End] = k(Key::end);
  io.KeyMap[ImGuiKey_Insert] = k(Key::insert);
  io.KeyMap[ImGuiKey_Delete] = k(Key::delete_);
  io.KeyMap[ImGuiKey_Backspace] = k(Key::backspace);
  io.KeyMap[ImGuiKey_Space] = k(Key::space);
  io.KeyMap[ImGuiKey_Enter] = k(Key::enter);
  io.KeyMap[ImGuiKey_Escape] = k(Key::escape);
  io.KeyMap[ImGuiKey_KeyPadEnter] = k(Key::enter);
  io.KeyMap[ImGuiKey_A] = k(Key::a);
  io.KeyMap[ImGuiKey_C] = k(Key::c);
  io.KeyMap[ImGuiKey_V] = k(Key::v);
  io.KeyMap[ImGuiKey_X] = k(Key::x);
  io.KeyMap[ImGuiKey_Y] = k(Key::y);
  io.KeyMap[ImGuiKey_Z] = k(Key::z);
}

namespace {

// The toolkit reads only a point as the decimal sign and drops a comma, so "1,5" typed
// into a number would become 15 in a German, Turkish or Polish window.
std::string comma_as_point(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

}  // namespace

std::optional<int> primary_press_clicks(std::span<const Event> events) {
  std::optional<int> clicks;
  for (const Event& e : events)
    if (e.kind == Event::Kind::pointer_button && e.pressed && e.button == PointerButton::primary) clicks = e.clicks;
  return clicks;
}

size_t feed_imgui(ImGuiIO& io, const std::vector<Event>& events) {
  auto set_mods = [&](const Mods& m) {
    io.KeyCtrl = m.ctrl;
    io.KeyShift = m.shift;
    io.KeyAlt = m.alt;
    io.KeySuper = false;
  };
  const size_t fed = imgui_share(events);
  for (size_t i = 0; i < fed; ++i) {
    const Event& e = events[i];
    switch (e.kind) {
      case Event::Kind::pointer_button:
        io.MousePos = e.pos;
        io.MouseDown[static_cast<int>(e.button)] = e.pressed;
        set_mods(e.mods);
        break;
      case Event::Kind::pointer_moved:
        io.MousePos = e.pos;
        break;
      case Event::Kind::pointer_gone:
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
      case Event::Kind::key:
        if (e.key != Key::unknown) io.KeysDown[static_cast<int>(e.key)] = e.pressed;
        set_mods(e.mods);
        break;
      case Event::Kind::text:
      case Event::Kind::ime_commit:
        io.AddInputCharactersUTF8(typing_a_number() ? comma_as_point(e.text).c_str() : e.text.c_str());
        break;
      case Event::Kind::wheel:
        io.MouseWheel += e.delta.y / 50.0f;
        io.MouseWheelH += e.delta.x / 50.0f;  // the toolkit's positive is leftward too
        break;
      case Event::Kind::focus:
        io.AddFocusEvent(e.pressed);
        note_window_focus(e.pressed);
        break;
      default:
        break;  // zoom, clipboard and drops are for the program
    }
  }
  return fed;
}

}  // namespace plattform::gui
