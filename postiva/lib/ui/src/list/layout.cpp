// The list's date groups, where its rows lie, and that layout kept between frames.
#include "postiva/ui/list/layout.h"

#include <algorithm>
#include <chrono>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/text.h"

namespace postiva::ui::list {

Groups Groups::at(Lang l, model::Time now) {
  constexpr std::int64_t DAY = 86'400'000;
  Groups g;
  g.lang = l;
  g.today = recur::day_start(now);
  // Half a day past a fixed step lies inside the wanted day whatever change comes between.
  const auto days_before = [&](std::int64_t k) { return recur::day_start(g.today - k * DAY + DAY / 2); };
  g.yesterday = days_before(1);
  const std::int64_t since_monday = text::local(g.today).weekday;
  g.week = days_before(since_monday);
  g.last_week = days_before(since_monday + 7);
  const plattform::LocalDate d = text::local(now).date;
  const date::local_days first{date::year{d.year} / date::month{static_cast<unsigned>(d.month)} / date::day{1}};
  g.month = recur::day_start(recur::from_local(recur::LocalTime{first + std::chrono::hours{12}}));
  return g;
}

int Groups::index(const model::Thread& row) const {
  if (row.pinned) return 0;
  const model::Time t = row.date;
  if (t >= today) return 1;
  if (t >= yesterday) return 2;
  if (t >= week) return 3;
  if (t >= last_week) return 4;
  if (t >= month) return 5;
  return 6;
}

std::string_view Groups::of(const model::Thread& row) const {
  switch (index(row)) {
    case 0: return text::t(lang, "Angeheftet", "Pinned");
    case 1: return text::t(lang, "Heute", "Today");
    case 2: return text::t(lang, "Gestern", "Yesterday");
    case 3: return text::t(lang, "Diese Woche", "This week");
    case 4: return text::t(lang, "Letzte Woche", "Last week");
    case 5: return text::t(lang, "Diesen Monat", "This month");
    default: break;
  }
  return text::t(lang, "Älter", "Older");
}

Layout Layout::of(std::span<const model::Thread> rows, const Groups& groups, backend::Sort sort) {
  Layout out;
  out.rows = rows.size();
  if (sort != backend::Sort::Newest) return out;
  int previous = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int g = groups.index(rows[i]);
    if (g != previous) out.headed.push_back(i);
    previous = g;
  }
  return out;
}

bool Layout::has_heading(std::size_t row) const { return std::binary_search(headed.begin(), headed.end(), row); }

float Layout::block_top(std::size_t row) const {
  const auto before = std::lower_bound(headed.begin(), headed.end(), row) - headed.begin();
  return ROW_HEIGHT * static_cast<float>(row) + HEADING_HEIGHT * static_cast<float>(before);
}

float Layout::row_top(std::size_t row) const { return block_top(row) + (has_heading(row) ? HEADING_HEIGHT : 0); }

std::size_t Layout::first_below(float y) const {
  std::size_t lo = 0, hi = rows;
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo) / 2;
    if (block_top(mid + 1) > y) hi = mid;
    else lo = mid + 1;
  }
  return lo;
}

const Groups& KeptLayout::groups_at(Lang l, model::Time now) {
  if (tomorrow != 0 && today.lang == l && now >= today.today && now < tomorrow) return today;
  constexpr std::int64_t DAY = 86'400'000;
  today = Groups::at(l, now);
  // Half a day past the next one lies inside it whatever change of the clocks comes between.
  tomorrow = recur::day_start(today.today + DAY + DAY / 2);
  return today;
}

const Layout& KeptLayout::of(std::span<const model::Thread> rows, std::uint64_t changed, const Groups& g,
                             backend::Sort s) {
  // Where the rows lie and how many is a guard for a writer that forgot the change count.
  if (built && changes == changed && data == rows.data() && count == rows.size() && sort == s && groups == g)
    return layout;
  layout = Layout::of(rows, g, s);
  built = true;
  changes = changed;
  data = rows.data();
  count = rows.size();
  sort = s;
  groups = g;
  ++builds;
  return layout;
}

}  // namespace postiva::ui::list
