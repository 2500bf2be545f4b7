// The running slide show of a window without a window: where it stands, the ink, the blank
// screen, the typed slide number and the rehearsal; and what one frame's input does to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/input.h"

namespace slidora::show {

enum class Tool : std::uint8_t { None, Pen, Highlighter, Eraser, Laser };

struct Ink {
  std::vector<std::pair<float, float>> points;  // slide points
  std::size_t slide = 0;
  bool highlighter = false;
};

struct Running {
  std::size_t from = 0;  // the slide left
  double t0 = 0;
};

struct Show {
  std::optional<Running> transition;
  std::vector<Ink> ink;
  std::string typed;  // digits of a slide number
  std::optional<std::vector<std::pair<std::size_t, double>>> times;  // rehearsal visits
  bool blank = false;
  bool blank_white = false;
  double slide_start = 0;
  std::size_t slide = 0;
  std::size_t step = 0;
  double step_start = 0;
  double show_start = 0;
  double last_move = 0;
  std::pair<float, float> last_pos{0, 0};
  bool windowed = false;
  bool at_end = false;
  Tool tool = Tool::None;
};

struct KeyPress {
  plattform::gui::Key key = plattform::gui::Key::unknown;
  plattform::gui::Mods mods;
};

// One frame's input as the show reads it.
struct Input {
  std::vector<KeyPress> keys;  // in event order
  std::optional<plattform::gui::Vec2> pointer;
  bool click = false;            // primary released as a click
  bool secondary_click = false;
  bool pressed = false;          // primary went down this frame
  bool held = false;
};

// What a frame asks of the window.
struct Asked {
  bool end = false;
  std::optional<std::string> open;  // a link to open
};

// A slide's rehearsed time, in the order of the first visit.
struct Timed {
  std::uint64_t slide = 0;  // id
  float seconds = 0;
  bool operator==(const Timed&) const = default;
};

// What ending a show leaves.
struct Ended {
  std::size_t slide = 0;  // the editor's slide from now on
  std::optional<std::vector<Timed>> rehearsal;
};

// How long the control bar and the cursor stay after the pointer last moved.
inline constexpr double BAR_SECONDS = 3;
inline constexpr double CURSOR_SECONDS = 2;
// The wait of a kiosk slide without its own.
inline constexpr float KIOSK_WAIT = 5;

// A show from the first visible slide at or after `from`, else the last before it; none when
// every slide is hidden or there is none.
std::optional<Show> start(const slidora::model::Deck& deck, std::size_t from, bool windowed, double now);

void next(Show& s, const slidora::model::Deck& deck, double now);
void prev(Show& s, const slidora::model::Deck& deck, double now);
void jump(Show& s, std::size_t slide, double now);

// The slide rectangle: the deck centred in `content` as large as it fits; its scale.
plattform::gui::Rect slide_rect(const slidora::model::Deck& deck, const plattform::gui::Rect& content, float* scale);
// The control bar on the screen, and whether it shows (for a while after the pointer moved).
plattform::gui::Rect bar_rect(const plattform::gui::Rect& content);
bool bar_visible(const Show& s, double now);

// Whether a show link may be opened: an http, https or mailto address by its parsed scheme.
bool openable(std::string_view link);

// Runs one frame's input: ink keys, kiosk, the control bar, pointer, clicks, keys and
// auto-advance.
Asked frame(Show& s, const slidora::model::Deck& deck, Input in, const plattform::gui::Rect& content, double now);

// Ends the show: the slide the editor returns to and the folded rehearsal.
Ended end(const Show& s, const slidora::model::Deck& deck, double now);

// The rehearsal's visits as times per slide id, in the order of the first visit.
std::vector<Timed> fold(const std::vector<std::pair<std::size_t, double>>& visits, const slidora::model::Deck& deck);

// "MM:SS": whole minutes, not wrapped at an hour.
std::string clock(double seconds);

// The first slide after `slide` that is not hidden.
std::optional<std::size_t> next_visible(const slidora::model::Deck& deck, std::size_t slide);

// Whether the screen must be drawn again next frame to keep the show moving (a transition,
// a running animation, an auto-advance clock).
bool moving(const Show& s, const slidora::model::Deck& deck, double now);

}  // namespace slidora::show
