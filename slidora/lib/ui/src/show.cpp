// Navigation of the show: moves between click steps and slides, keys, clicks, ink, auto-advance,
// the end and the rehearsal's visits.
#include "slidora/ui/show.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "slidora/ui/hit.h"
#include "slidora/ui/show_anim.h"
#include "slidora/ui/transition.h"

namespace slidora::show {

namespace gui = plattform::gui;
using gui::Key;

namespace {

bool visible(const slidora::model::Deck& deck, std::size_t i) { return i < deck.slides.size() && !deck.slides[i].hidden; }

// The last visible slide before `slide`.
std::optional<std::size_t> prev_visible(const slidora::model::Deck& deck, std::size_t slide) {
  for (std::size_t i = std::min(slide, deck.slides.size()); i-- > 0;)
    if (visible(deck, i)) return i;
  return std::nullopt;
}

std::optional<std::size_t> first_visible(const slidora::model::Deck& deck) {
  for (std::size_t i = 0; i < deck.slides.size(); ++i)
    if (visible(deck, i)) return i;
  return std::nullopt;
}

void record(Show& s, double now) {
  if (s.times) s.times->push_back({s.slide, now - s.slide_start});
  s.slide_start = now;
}

std::size_t steps_of(const slidora::model::Deck& deck, std::size_t slide) {
  return slide < deck.slides.size() ? timeline(deck.slides[slide]).steps : 1;
}

bool is_any(Key k, std::initializer_list<Key> keys) { return std::find(keys.begin(), keys.end(), k) != keys.end(); }

std::optional<int> digit(Key k) {
  if (k >= Key::num0 && k <= Key::num9) return static_cast<int>(k) - static_cast<int>(Key::num0);
  return std::nullopt;
}

// Command-letter tool switches and Escape for an active tool; gives whether the press is used.
bool ink_key(Show& s, const KeyPress& p) {
  if (p.key == Key::escape && s.tool != Tool::None) {
    s.tool = Tool::None;
    return true;
  }
  if (p.mods.command) {
    Tool t = Tool::None;
    switch (p.key) {
      case Key::a: s.tool = Tool::None; return true;
      case Key::p: t = Tool::Pen; break;
      case Key::i: t = Tool::Highlighter; break;
      case Key::e: t = Tool::Eraser; break;
      case Key::l: t = Tool::Laser; break;
      default: return false;
    }
    s.tool = s.tool == t ? Tool::None : t;
    return true;
  }
  if (p.key == Key::e) {
    std::erase_if(s.ink, [&](const Ink& k) { return k.slide == s.slide; });
    return true;
  }
  return false;
}

void choose(Show& s, Tool t) { s.tool = s.tool == t ? Tool::None : t; }

void erase_at(Show& s, float x, float y) {
  std::erase_if(s.ink, [&](const Ink& k) {
    if (k.slide != s.slide) return false;
    return std::any_of(k.points.begin(), k.points.end(), [&](const auto& p) { return std::hypot(p.first - x, p.second - y) < 12; });
  });
}

// The topmost shape with a link hit at a slide point.
const std::string* link_at(const slidora::model::Slide& slide, float x, float y) {
  for (auto it = slide.shapes.rbegin(); it != slide.shapes.rend(); ++it)
    if (it->link && !it->hidden && slidora::paint::hit(*it, x, y, 2)) return &*it->link;
  return nullptr;
}

// Forward: blank off first, the end screen ends, else the next step or slide.
void forward(Show& s, const slidora::model::Deck& deck, double now, Asked& asked) {
  if (s.blank) s.blank = false;
  else if (s.at_end) asked.end = true;
  else next(s, deck, now);
}

void typed_jump(Show& s, const slidora::model::Deck& deck, double now) {
  std::uint64_t n = 0;
  const auto [end, ec] = std::from_chars(s.typed.data(), s.typed.data() + s.typed.size(), n);
  const bool ok = ec == std::errc{} && end == s.typed.data() + s.typed.size();
  s.typed.clear();
  if (ok && n >= 1 && n <= deck.slides.size()) jump(s, static_cast<std::size_t>(n - 1), now);
}

void key(Show& s, const slidora::model::Deck& deck, const KeyPress& p, double now, Asked& asked) {
  if (!digit(p.key) && p.key != Key::enter) s.typed.clear();
  if (p.key == Key::escape) {
    asked.end = true;
  } else if (p.key == Key::q) {
    if (p.mods.command) asked.end = true;
  } else if (is_any(p.key, {Key::down, Key::space, Key::page_down, Key::n, Key::right})) {
    forward(s, deck, now, asked);
  } else if (is_any(p.key, {Key::left, Key::up, Key::backspace, Key::page_up, Key::p})) {
    if (s.blank) s.blank = false;
    else prev(s, deck, now);
  } else if (p.key == Key::enter) {
    if (!s.typed.empty()) typed_jump(s, deck, now);
    else if (!s.blank) forward(s, deck, now, asked);
  } else if (p.key == Key::home) {
    if (auto f = first_visible(deck)) jump(s, *f, now);
  } else if (p.key == Key::end) {
    if (auto l = prev_visible(deck, deck.slides.size())) jump(s, *l, now);
  } else if (is_any(p.key, {Key::b, Key::period})) {
    s.blank = !s.blank, s.blank_white = false;
  } else if (is_any(p.key, {Key::w, Key::comma})) {
    s.blank = !s.blank, s.blank_white = true;
  } else if (auto d = digit(p.key)) {
    s.typed.push_back(static_cast<char>('0' + *d));
  }
}

std::optional<float> wait_of(const slidora::model::Deck& deck, const slidora::model::Slide& slide) {
  std::optional<float> wait = slide.transition.after;
  if (wait && !std::isfinite(*wait)) wait = std::nullopt;  // a broken time is no time
  if (!wait && deck.show.kiosk) wait = KIOSK_WAIT;
  return wait;
}

}  // namespace

std::optional<std::size_t> next_visible(const slidora::model::Deck& deck, std::size_t slide) {
  for (std::size_t i = slide + 1; i < deck.slides.size(); ++i)
    if (visible(deck, i)) return i;
  return std::nullopt;
}

std::optional<Show> start(const slidora::model::Deck& deck, std::size_t from, bool windowed, double now) {
  std::optional<std::size_t> target;
  for (std::size_t i = from; i < deck.slides.size() && !target; ++i)
    if (visible(deck, i)) target = i;
  if (!target) target = prev_visible(deck, from);
  if (!target) return std::nullopt;
  Show s;
  s.slide_start = s.step_start = s.show_start = s.last_move = now;
  s.slide = *target;
  s.windowed = windowed;
  return s;
}

void jump(Show& s, std::size_t slide, double now) {
  record(s, now);
  s.transition.reset();
  s.slide = slide;
  s.step = 0;
  s.step_start = now;
  s.at_end = false;
}

void next(Show& s, const slidora::model::Deck& deck, double now) {
  if (s.at_end) return;
  if (s.step + 1 < steps_of(deck, s.slide)) {
    ++s.step;
    s.step_start = now;
    return;
  }
  std::optional<std::size_t> found = next_visible(deck, s.slide);
  if (!found) {
    if (!deck.show.looped && !deck.show.kiosk) {
      s.at_end = true;
      return;
    }
    found = first_visible(deck);
    if (!found) return;
  }
  const slidora::model::Transition& tr = deck.slides[*found].transition;
  record(s, now);
  s.transition.reset();
  if (tr.kind != slidora::model::TransitionKind::None) s.transition = Running{s.slide, now};
  s.slide = *found;
  s.step = 0;
  const float duration = std::isfinite(tr.duration) ? std::max(tr.duration, 0.0f) : 0.0f;
  s.step_start = now + (tr.kind != slidora::model::TransitionKind::None ? duration : 0.0f);
  s.at_end = false;
}

void prev(Show& s, const slidora::model::Deck& deck, double now) {
  if (s.at_end) {
    s.at_end = false;
    return;
  }
  if (s.step > 0) {
    --s.step;
    s.step_start = now - 100;
    return;
  }
  if (s.slide == 0) return;
  const std::optional<std::size_t> found = prev_visible(deck, s.slide);
  if (!found) return;
  record(s, now);
  s.transition.reset();
  s.slide = *found;
  s.step = steps_of(deck, *found) - 1;
  s.step_start = now - 100;
  s.at_end = false;
}

gui::Rect slide_rect(const slidora::model::Deck& deck, const gui::Rect& content, float* scale) {
  const float w = deck.width > 0 ? deck.width : 1, h = deck.height > 0 ? deck.height : 1;
  const float k = std::max(0.0f, std::min(content.width() / w, content.height() / h));
  if (scale != nullptr) *scale = k;
  const gui::Vec2 size{w * k, h * k};
  const gui::Vec2 at{content.min.x + (content.width() - size.x) / 2, content.min.y + (content.height() - size.y) / 2};
  return gui::Rect::from_size(at, size);
}

gui::Rect bar_rect(const gui::Rect& content) {
  return {{content.min.x + 24, content.max.y - 58}, {content.min.x + 214, content.max.y - 22}};
}

bool bar_visible(const Show& s, double now) { return now - s.last_move < BAR_SECONDS; }

bool openable(std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  for (char c : link.substr(0, colon)) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    if (!ok) return false;
    scheme.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  const std::string_view rest = link.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
  return scheme == "mailto" && !rest.empty();
}

Asked frame(Show& s, const slidora::model::Deck& deck, Input in, const gui::Rect& content, double now) {
  Asked asked;
  std::erase_if(in.keys, [&](const KeyPress& p) { return ink_key(s, p); });
  const bool kiosk = deck.show.kiosk;
  if (kiosk) {
    std::erase_if(in.keys, [](const KeyPress& p) { return p.key != Key::escape; });
    in.click = in.secondary_click = false;
  }
  if (!kiosk && in.pointer && in.click && bar_visible(s, now)) {
    const gui::Rect bar = bar_rect(content);
    if (in.pointer->x >= bar.min.x && in.pointer->x <= bar.max.x && in.pointer->y >= bar.min.y &&
        in.pointer->y <= bar.max.y) {
      in.click = false;
      switch (static_cast<int>(std::floor((in.pointer->x - bar.min.x) / 38))) {
        case 0: prev(s, deck, now); break;
        case 1: next(s, deck, now); break;
        case 2: choose(s, Tool::Pen); break;
        case 3: choose(s, Tool::Highlighter); break;
        default: choose(s, Tool::Laser); break;
      }
    }
  }
  if (in.pointer && std::pair{in.pointer->x, in.pointer->y} != s.last_pos) {
    s.last_pos = {in.pointer->x, in.pointer->y};
    s.last_move = now;
  }
  float scale = 1;
  const gui::Rect r = slide_rect(deck, content, &scale);
  std::optional<std::pair<float, float>> at;
  if (in.pointer && scale > 0) at = std::pair{(in.pointer->x - r.min.x) / scale, (in.pointer->y - r.min.y) / scale};

  if ((s.tool == Tool::Pen || s.tool == Tool::Highlighter) && at) {
    if (in.pressed) s.ink.push_back({{*at}, s.slide, s.tool == Tool::Highlighter});
    else if (in.held && !s.ink.empty()) s.ink.back().points.push_back(*at);
  } else if (s.tool == Tool::Eraser && in.click && at) {
    erase_at(s, at->first, at->second);
  } else if (in.click && s.tool != Tool::Pen && s.tool != Tool::Highlighter) {
    if (s.blank) s.blank = false;
    else if (s.at_end) asked.end = true;
    else {
      const std::string* link = at && s.slide < deck.slides.size() ? link_at(deck.slides[s.slide], at->first, at->second) : nullptr;
      if (link != nullptr && openable(*link)) asked.open = *link;
      else next(s, deck, now);
    }
  }
  if (in.secondary_click) prev(s, deck, now);
  for (const KeyPress& p : in.keys) key(s, deck, p, now, asked);

  if (!s.at_end && s.slide < deck.slides.size()) {
    const slidora::model::Slide& slide = deck.slides[s.slide];
    const std::optional<float> wait = wait_of(deck, slide);
    if (wait && s.step + 1 >= timeline(slide).steps && now - s.step_start > static_cast<double>(*wait) + 1) next(s, deck, now);
  }
  return asked;
}

Ended end(const Show& s, const slidora::model::Deck& deck, double now) {
  Ended e;
  e.slide = deck.slides.empty() ? 0 : std::min(deck.slides.size() - 1, s.slide);
  if (s.times) {
    auto visits = *s.times;
    visits.push_back({s.slide, now - s.slide_start});
    e.rehearsal = fold(visits, deck);
  }
  return e;
}

std::vector<Timed> fold(const std::vector<std::pair<std::size_t, double>>& visits, const slidora::model::Deck& deck) {
  std::vector<Timed> out;
  for (const auto& [index, seconds] : visits) {
    if (index >= deck.slides.size()) continue;
    const std::uint64_t id = deck.slides[index].id;
    auto it = std::find_if(out.begin(), out.end(), [&](const Timed& t) { return t.slide == id; });
    if (it != out.end()) it->seconds += static_cast<float>(seconds);
    else out.push_back({id, static_cast<float>(seconds)});
  }
  return out;
}

std::string clock(double seconds) {
  const double whole = std::isfinite(seconds) ? std::max(0.0, std::floor(seconds)) : 0.0;
  const auto total = static_cast<unsigned long long>(std::min(whole, 1e15));
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02llu:%02llu", total / 60, total % 60);
  return buf;
}

bool moving(const Show& s, const slidora::model::Deck& deck, double now) {
  if (s.slide >= deck.slides.size() || s.at_end || s.blank) return false;
  const slidora::model::Slide& slide = deck.slides[s.slide];
  if (s.transition && progress(slide.transition.duration, s.transition->t0, now) < 1) return true;
  if (step_running(slide, s.step, static_cast<float>(now - s.step_start))) return true;
  return wait_of(deck, slide).has_value();
}

}  // namespace slidora::show
