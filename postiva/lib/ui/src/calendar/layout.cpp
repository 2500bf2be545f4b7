// Overlap lanes, the time grid's geometry, its two drags, the all-day band's rows and the
// event lists of month cells and agenda days.
#include "postiva/ui/calendar/layout.h"
#include "layout_internal.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace postiva::ui::calendar {

namespace {

constexpr Time LANE_LEAST_MS = 1'200'000;  // every event holds its lane at least 20 minutes

}  // namespace

// [SECTION] Lanes

std::vector<Placement> lanes(std::span<const model::Event* const> events) {
  std::vector<std::size_t> order(events.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const model::Event& x = *events[a];
    const model::Event& y = *events[b];
    if (x.start != y.start) return x.start < y.start;
    return x.start - x.end < y.start - y.end;
  });
  std::vector<Placement> out(events.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {i, 0, 1};

  std::vector<Time> open;  // the end of each open lane
  std::vector<std::size_t> members;
  Time group_end = INT64_MIN;
  auto close = [&] {
    for (std::size_t m : members) out[m].count = std::max<std::size_t>(open.size(), 1);
    members.clear();
    open.clear();
  };
  for (std::size_t i : order) {
    const Time s = events[i]->start;
    const Time e = std::max(events[i]->end, s + LANE_LEAST_MS);
    if (s >= group_end) close();
    std::size_t lane = 0;
    while (lane < open.size() && open[lane] > s) ++lane;
    if (lane == open.size()) open.push_back(e);
    open[lane] = e;
    out[i].lane = lane;
    members.push_back(i);
    group_end = std::max(group_end, e);
  }
  close();
  return out;
}

// [SECTION] Time grid

Grid::Grid(float left_edge, float grid_top, float area_width, LocalDate first, int count)
    : left(left_edge), top(grid_top), width(area_width) {
  days.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) days.push_back(midnight(add_days(first, i)));
}

float Grid::column_width() const noexcept {
  const int n = std::max(columns(), 1);
  return (width - GUTTER - RIGHT_GAP) / static_cast<float>(n);
}

float Grid::column_left(int column) const noexcept {
  return left + GUTTER + static_cast<float>(column) * column_width();
}

float Grid::y(int column, Time t) const noexcept {
  const Time d = days[static_cast<std::size_t>(std::clamp(column, 0, std::max(columns() - 1, 0)))];
  return top + static_cast<float>(static_cast<double>(t - d) / static_cast<double>(HOUR_MS) * HOUR_HEIGHT);
}

int Grid::column_at(float x) const noexcept {
  const float w = column_width();
  if (!(w > 0)) return 0;
  const float c = std::floor((x - left - GUTTER) / w);
  if (!(c >= 0)) return 0;
  return static_cast<int>(std::min(c, static_cast<float>(std::max(columns() - 1, 0))));
}

std::int64_t Grid::quarter(float y_in_grid) noexcept {
  const double q = std::round(static_cast<double>(y_in_grid) / HOUR_HEIGHT * 4.0);  // half away from zero
  if (!(q >= 0)) return 0;
  return static_cast<std::int64_t>(std::min(q, 96.0));
}

Time Grid::snapped(int column, float y_pos) const noexcept {
  return days[static_cast<std::size_t>(column)] + quarter(y_pos - top) * QUARTER_MS;
}

std::uint32_t work_start(std::uint32_t day_start) noexcept { return std::min<std::uint32_t>(day_start, 23); }
std::uint32_t work_end(std::uint32_t day_end) noexcept { return day_end == 0 ? 1 : std::min<std::uint32_t>(day_end, 24); }

float first_scroll(std::uint32_t day_start) noexcept {
  return std::max((static_cast<float>(work_start(day_start)) - 0.5f) * HOUR_HEIGHT, 0.0f);
}

float reveal_scroll(float scroll, float height, float top) noexcept {
  if (top >= scroll && top + HOUR_HEIGHT <= scroll + height) return scroll;
  const float most = std::max(GRID_HEIGHT - height, 0.0f);
  return std::clamp(top - 0.5f * HOUR_HEIGHT, 0.0f, most);
}

Rect box_rect(const Grid& g, int column, Time start, Time end, std::size_t lane, std::size_t count) {
  const Time d = g.days[static_cast<std::size_t>(column)];
  const Time e = g.days[static_cast<std::size_t>(column) + 1];
  const float x = g.column_left(column);
  const float lane_width = (g.column_width() - 5) / static_cast<float>(std::max<std::size_t>(count, 1));
  const float top = g.y(column, std::max(start, d));
  const float bottom = std::max(g.y(column, std::min(end, e)), top + 18);
  return {{x + 2 + static_cast<float>(lane) * lane_width, top + 1},
          {x + 2 + static_cast<float>(lane + 1) * lane_width - 2, bottom - 1}};
}

bool in_band(const model::Event& e) noexcept { return e.all_day || e.end - e.start >= DAY_MS; }

bool meets(const model::Event& e, Time from, Time to) noexcept { return e.start < to && std::max(e.end, e.start + 1) > from; }

std::vector<std::vector<Chip>> band_rows(std::span<const model::Event> band, std::span<const Time> days) {
  std::vector<std::vector<Chip>> rows;
  const int n = static_cast<int>(days.size()) - 1;
  if (n < 1) return rows;
  for (std::size_t k = 0; k < band.size(); ++k) {
    const model::Event& e = band[k];
    if (!(e.end > days.front() && e.start < days.back())) continue;
    int first = n - 1;
    for (int i = 0; i < n; ++i)
      if (e.start < days[static_cast<std::size_t>(i) + 1]) {
        first = i;
        break;
      }
    int last = first;
    for (int j = n - 1; j >= 0; --j)
      if (e.end > days[static_cast<std::size_t>(j)]) {
        last = j;
        break;
      }
    auto free = [&](const std::vector<Chip>& row) {
      return std::none_of(row.begin(), row.end(), [&](const Chip& c) { return last >= c.first && first <= c.last; });
    };
    auto row = std::find_if(rows.begin(), rows.end(), free);
    if (row == rows.end()) row = rows.insert(rows.end(), std::vector<Chip>{});
    row->push_back({first, last, k});
  }
  return rows;
}

float band_height(std::size_t rows) noexcept {
  return std::min(static_cast<float>(std::max<std::size_t>(rows, 1)) * 24 + 6, 128.0f);
}

std::size_t band_visible_rows(float height) noexcept {
  std::size_t r = 0;
  while (25 + 24 * static_cast<float>(r) <= height) ++r;
  return r;
}

void range_begin(State& s, const Grid& g, Vec2 at) {
  if (!(at.x > g.left + GUTTER)) return;
  const Time d = g.days[static_cast<std::size_t>(g.column_at(at.x))];
  const Time a = d + Grid::quarter(at.y - g.top) * QUARTER_MS;
  s.range_drag = RangeDrag{d, a, a + HALF_HOUR_MS};
}

void range_follow(State& s, const Grid& g, Vec2 at) {
  if (!s.range_drag) return;
  s.range_drag->end = s.range_drag->column_day + Grid::quarter(at.y - g.top) * QUARTER_MS;
}

std::optional<NewEvent> range_end(State& s) {
  if (!s.range_drag) return std::nullopt;
  const RangeDrag r = *s.range_drag;
  s.range_drag.reset();
  const Time start = std::min(r.anchor, r.end);
  const Time finish = std::max({r.anchor, r.end, start + HALF_HOUR_MS});
  return NewEvent{start, finish, false};
}

NewEvent double_click_hour(const Grid& g, Vec2 at) {
  const Time d = g.days[static_cast<std::size_t>(g.column_at(at.x))];
  const auto halves = static_cast<std::int64_t>(std::floor((at.y - g.top) / HOUR_HEIGHT * 2));
  const Time start = d + halves * HALF_HOUR_MS;
  return {start, start + HOUR_MS, false};
}

NewEvent double_click_day(const Grid& g, float x) {
  const auto d = static_cast<std::size_t>(g.column_at(x));
  return {g.days[d], g.days[d + 1], true};
}

bool editable(const model::Event& e, std::span<const model::Calendar> calendars) noexcept {
  if (e.response) return false;
  return std::any_of(calendars.begin(), calendars.end(),
                     [&](const model::Calendar& c) { return c.id == e.calendar_id && c.writable; });
}

void event_begin(State& s, const Grid& g, const model::Event& e, Time box_start, Time box_end, Vec2 at, bool resize) {
  const int c = g.column_at(at.x);
  const Time t = g.snapped(c, at.y);
  s.event_drag = EventDrag{e, t - box_start, box_start, box_end, resize};
}

void event_follow(State& s, const Grid& g, Vec2 at) {
  if (!s.event_drag) return;
  EventDrag& d = *s.event_drag;
  const Time t = g.snapped(g.column_at(at.x), at.y);
  if (d.resize) {
    d.end = std::max(t, d.start + QUARTER_MS);
  } else {
    d.start = t - d.grab;
    d.end = d.start + (d.event.end - d.event.start);
  }
}

std::optional<model::Event> event_end(State& s) {
  if (!s.event_drag) return std::nullopt;
  EventDrag d = std::move(*s.event_drag);
  s.event_drag.reset();
  if (d.start == d.event.start && d.end == d.event.end) return std::nullopt;
  d.event.start = d.start;
  d.event.end = d.end;
  return std::move(d.event);
}

// [SECTION] Day lists

std::vector<const model::Event*> day_events(std::span<const model::Event> events, Time from, Time to) {
  std::vector<const model::Event*> out;
  for (const model::Event& e : events)
    if (meets(e, from, to)) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](const model::Event* a, const model::Event* b) {
    if (a->all_day != b->all_day) return a->all_day;
    return a->start < b->start;
  });
  return out;
}

std::size_t month_max_rows(float cell_height) noexcept {
  const float rows = std::floor((cell_height - 30) / 21);
  return rows > 0 ? static_cast<std::size_t>(rows) : 0;
}

CellRows month_rows(std::size_t events, std::size_t max_rows) noexcept {
  if (events <= max_rows + 1) return {events, 0};
  return {max_rows, events - max_rows};
}

}  // namespace postiva::ui::calendar
