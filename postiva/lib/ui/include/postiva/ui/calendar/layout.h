// The calendar views' arithmetic without a window: overlap lanes, the time grid's geometry and
// its drags, the all-day band's rows, and which events a month cell or agenda day lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/gui/basics.h"
#include "postiva/ui/calendar/state.h"

namespace postiva::ui::calendar {

using plattform::gui::Rect;
using plattform::gui::Vec2;

// [SECTION] Lanes

// Where one event of a column sits: its lane from the left and how many lanes its group of
// chained overlaps needs.
struct Placement {
  std::size_t index = 0;
  std::size_t lane = 0;
  std::size_t count = 1;
  bool operator==(const Placement&) const = default;
};

// One placement per event, indexed like the input. Every event holds its lane for at least 20
// minutes; at equal starts the longer one goes left; equal events keep their order.
std::vector<Placement> lanes(std::span<const model::Event* const> events);

// [SECTION] Time grid

inline constexpr float GUTTER = 54;       // the hour labels' strip
inline constexpr float RIGHT_GAP = 10;    // empty at the right of the last column
inline constexpr float HOUR_HEIGHT = 48;  // points per hour
inline constexpr float GRID_HEIGHT = 24 * HOUR_HEIGHT;
inline constexpr Time QUARTER_MS = 900'000;
inline constexpr Time HALF_HOUR_MS = 1'800'000;

// The columns of the day, work-week and week views: where they lie and the instants that bound
// them (n + 1 local midnights, so a column on a clock change is 23 or 25 hours long).
struct Grid {
  float left = 0;  // the area's left edge
  float top = 0;   // the grid's top (the hour 00:00)
  float width = 0; // the area's width
  std::vector<Time> days;

  Grid(float left, float top, float width, LocalDate first, int count);
  int columns() const noexcept { return static_cast<int>(days.size()) - 1; }
  float column_width() const noexcept;
  float column_left(int column) const noexcept;
  // The y of `t` in `column`: elapsed time since that column's midnight.
  float y(int column, Time t) const noexcept;
  // The column under x, clamped to the shown ones (the gutter counts as the first).
  int column_at(float x) const noexcept;
  // Quarter hours since midnight nearest to y, 0 to 96.
  static std::int64_t quarter(float y_in_grid) noexcept;
  // The grid's time under a point of a column, snapped to the quarter hour.
  Time snapped(int column, float y) const noexcept;
};

// The working band, from the preferences' whole hours: start at most 23, end 1 for 0, else at
// most 24.
std::uint32_t work_start(std::uint32_t day_start) noexcept;
std::uint32_t work_end(std::uint32_t day_end) noexcept;
// The scroll offset that puts half an hour before the working day at the top.
float first_scroll(std::uint32_t day_start) noexcept;

// The scroll offset of a grid `height` points high, now at `scroll`, that shows the hour from
// `top` (points below 00:00): unchanged when the hour is in sight, else with half an hour above it.
float reveal_scroll(float scroll, float height, float top) noexcept;

// A box's rectangle for lane `lane` of `count` in a column [x, x + w) over [day, next).
Rect box_rect(const Grid& g, int column, Time start, Time end, std::size_t lane, std::size_t count);

// Whether an event is shown in the all-day band rather than as a box (all day, or 24 hours or more).
bool in_band(const model::Event& e) noexcept;
// Whether an event meets [from, to); one of zero length counts as one millisecond long.
bool meets(const model::Event& e, Time from, Time to) noexcept;

// A chip of the all-day band: its first and last column and its event's index in the list.
struct Chip {
  int first = 0, last = 0;
  std::size_t index = 0;
  bool operator==(const Chip&) const = default;
};
// The band's rows, in list order: each chip takes the first row where it clashes with none.
std::vector<std::vector<Chip>> band_rows(std::span<const model::Event> band, std::span<const Time> days);
// The band's height for that many rows: 24 a row and 6 more, at most 128.
float band_height(std::size_t rows) noexcept;

// What the grid asks for a new event: start, end, all day.
struct NewEvent {
  Time start = 0, end = 0;
  bool all_day = false;
  bool operator==(const NewEvent&) const = default;
};

// Drawing a range over free time: the press, each pointer move, the release.
void range_begin(State& s, const Grid& g, Vec2 at);
void range_follow(State& s, const Grid& g, Vec2 at);
std::optional<NewEvent> range_end(State& s);
// A double click on the grid: the hour from the half hour under the pointer.
NewEvent double_click_hour(const Grid& g, Vec2 at);
// A double click on the band: the whole day under the pointer.
NewEvent double_click_day(const Grid& g, float x);

// Whether the user may drag an event: not an invitation, in a writable loaded calendar.
bool editable(const model::Event& e, std::span<const model::Calendar> calendars) noexcept;
// Moving or resizing a box: the press at `at` on a box shown from `box_start` to `box_end`,
// each move, and the release, which gives the changed event when its times changed.
void event_begin(State& s, const Grid& g, const model::Event& e, Time box_start, Time box_end, Vec2 at, bool resize);
void event_follow(State& s, const Grid& g, Vec2 at);
std::optional<model::Event> event_end(State& s);

// [SECTION] Day lists

// The events meeting [from, to), all-day events first, then by start; ties keep the order.
std::vector<const model::Event*> day_events(std::span<const model::Event> events, Time from, Time to);

// A month cell's rows: events drawn and the count a more-line shows (0: none).
struct CellRows {
  std::size_t shown = 0;
  std::size_t more = 0;
  bool operator==(const CellRows&) const = default;
};
// Rows that fit a cell of that height below its day number: (height − 30) / 21, at least 0.
std::size_t month_max_rows(float cell_height) noexcept;
CellRows month_rows(std::size_t events, std::size_t max_rows) noexcept;

}  // namespace postiva::ui::calendar
