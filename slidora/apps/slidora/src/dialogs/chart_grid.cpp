// The chart data grid's edits, moves, paste and reading back into a chart; no window.
#include "dialogs/chart_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "dialogs/chart_text.h"
#include "slidora/i18n/i18n.h"

namespace dialogs {

namespace {

using plattform::Lang;

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view strip(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split(std::string_view s, char at) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = s.find(at, from);
    out.push_back(s.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
    if (end == std::string_view::npos) return out;
    from = end + 1;
  }
}

// The lines of pasted text, "\r\n" read as "\n"; the break after the last line ends it and
// starts none.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines = split(text, '\n');
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::string_view& l : lines)
    if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return lines;
}

// Where the cursor goes when its cell went: the nearest cell left, never the corner.
void settle(ChartGrid& g) {
  g.cursor.row = std::min(g.cursor.row, rows(g) - 1);
  g.cursor.column = std::min(g.cursor.column, columns(g) - 1);
  if (editable(g, g.cursor) || rows(g) * columns(g) == 1) return;
  g.cursor = rows(g) > 1 ? GridCell{1, 0} : GridCell{0, 1};
}

void refuse(ChartGrid& g) {
  std::vector<std::string> args{std::to_string(MAX_GRID_ROWS), std::to_string(MAX_GRID_COLUMNS)};
  // Worded before the arguments move into the error: their order of evaluation is open.
  std::string line = slidora::i18n::fill(slidora::i18n::t(TOO_LARGE_PASTE), {args[0], args[1]});
  g.refused = plattform::Error(plattform::ErrorKind::TooLarge, std::move(line), std::string(TOO_LARGE_PASTE), std::move(args));
}

// The text form: the first line's cells after the first are the categories, every further
// line a series, its name first. Cells keep their text, so that what is no number shows as
// typed.
void paste_text_form(ChartGrid& g, std::string_view text) {
  const std::vector<std::vector<std::string_view>> lines = text_form_cells(text);
  std::size_t longest = lines.front().size() - 1;
  for (std::size_t i = 1; i < lines.size(); ++i) longest = std::max(longest, lines[i].size() - 1);
  if (longest > MAX_GRID_ROWS || lines.size() - 1 > MAX_GRID_COLUMNS) return refuse(g);
  ChartGrid next;
  next.categories.assign(lines.front().begin() + 1, lines.front().end());
  next.categories.resize(longest);
  next.values.assign(longest, std::vector<std::string>(lines.size() - 1));
  for (std::size_t s = 1; s < lines.size(); ++s) {
    next.names.emplace_back(lines[s].front());
    next.colours.push_back(s - 1 < g.colours.size() ? g.colours[s - 1] : std::nullopt);
    for (std::size_t v = 1; v < lines[s].size(); ++v) next.values[v - 1][s - 1] = std::string(lines[s][v]);
  }
  next.cursor = g.cursor;
  g = std::move(next);
  settle(g);
}

// Cells from the cursor on, a line per row and a tab between cells.
void paste_block(ChartGrid& g, const std::vector<std::string_view>& lines) {
  std::vector<std::vector<std::string_view>> cells;
  std::size_t wide = 0;
  for (std::string_view l : lines) {
    cells.push_back(split(l, '\t'));
    wide = std::max(wide, cells.back().size());
  }
  const GridCell at = g.cursor;
  const std::size_t need_rows = std::max(g.categories.size(), at.row + cells.size() - 1);
  const std::size_t need_columns = std::max(g.names.size(), at.column + wide - 1);
  if (need_rows > MAX_GRID_ROWS || need_columns > MAX_GRID_COLUMNS) return refuse(g);
  g.categories.resize(need_rows);
  g.names.resize(need_columns);
  g.colours.resize(need_columns);
  g.values.resize(need_rows);
  for (std::vector<std::string>& row : g.values) row.resize(need_columns);
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) set_text(g, {at.row + r, at.column + c}, std::string(strip(cells[r][c])));
  g.refused.reset();
}

}  // namespace

ChartGrid grid_of(const slidora::model::Chart& chart, Lang lang) {
  ChartGrid g;
  std::size_t longest = chart.categories.size();
  for (const slidora::model::Series& s : chart.series) longest = std::max(longest, s.values.size());
  g.categories = chart.categories;
  g.categories.resize(longest);
  g.values.assign(longest, std::vector<std::string>(chart.series.size()));
  for (std::size_t c = 0; c < chart.series.size(); ++c) {
    g.names.push_back(chart.series[c].name);
    g.colours.push_back(chart.series[c].color);
    for (std::size_t r = 0; r < chart.series[c].values.size(); ++r) g.values[r][c] = chart_number(chart.series[c].values[r], lang);
  }
  g.cursor = {1, 1};
  settle(g);
  return g;
}

std::size_t rows(const ChartGrid& g) { return g.categories.size() + 1; }
std::size_t columns(const ChartGrid& g) { return g.names.size() + 1; }

bool editable(const ChartGrid& g, GridCell c) {
  return c.row < rows(g) && c.column < columns(g) && (c.row != 0 || c.column != 0);
}

std::string_view text_at(const ChartGrid& g, GridCell c) {
  if (!editable(g, c)) return {};
  if (c.row == 0) return g.names[c.column - 1];
  if (c.column == 0) return g.categories[c.row - 1];
  return g.values[c.row - 1][c.column - 1];
}

void set_text(ChartGrid& g, GridCell c, std::string text) {
  if (!editable(g, c)) return;
  if (c.row == 0) {
    g.names[c.column - 1] = std::move(text);
  } else if (c.column == 0) {
    g.categories[c.row - 1] = std::move(text);
  } else {
    g.values[c.row - 1][c.column - 1] = std::move(text);
  }
}

void move(ChartGrid& g, Move m) {
  if (!editable(g, g.cursor)) return;
  const std::size_t r = g.cursor.row, c = g.cursor.column;
  GridCell to = g.cursor;
  switch (m) {
    case Move::right:
      if (c + 1 < columns(g)) to.column = c + 1;
      break;
    case Move::left:
      if (c > 0) to.column = c - 1;
      break;
    case Move::down:
      if (r + 1 < rows(g)) to.row = r + 1;
      break;
    case Move::up:
      if (r > 0) to.row = r - 1;
      break;
    case Move::next:
      if (c + 1 < columns(g)) {
        to.column = c + 1;
      } else if (r + 1 < rows(g)) {
        to = {r + 1, 0};
      }
      break;
    case Move::previous:
      if (c > 0) {
        to.column = c - 1;
      } else if (r > 0) {
        to = {r - 1, columns(g) - 1};
      }
      break;
  }
  if (editable(g, to)) g.cursor = to;
}

bool add_row(ChartGrid& g) {
  if (g.categories.size() >= MAX_GRID_ROWS) return false;
  const std::size_t at = std::min(g.cursor.row, g.categories.size());
  const auto offset = static_cast<std::ptrdiff_t>(at);
  g.categories.insert(g.categories.begin() + offset, std::string());
  g.values.insert(g.values.begin() + offset, std::vector<std::string>(g.names.size()));
  g.cursor = {at + 1, 0};
  return true;
}

bool add_column(ChartGrid& g) {
  if (g.names.size() >= MAX_GRID_COLUMNS) return false;
  const std::size_t at = std::min(g.cursor.column, g.names.size());
  const auto offset = static_cast<std::ptrdiff_t>(at);
  g.names.insert(g.names.begin() + offset, std::string());
  g.colours.insert(g.colours.begin() + offset, std::nullopt);
  for (std::vector<std::string>& row : g.values) row.insert(row.begin() + offset, std::string());
  g.cursor = {0, at + 1};
  return true;
}

bool can_remove_row(const ChartGrid& g) { return g.cursor.row > 0 && g.cursor.row < rows(g); }
bool can_remove_column(const ChartGrid& g) { return g.cursor.column > 0 && g.cursor.column < columns(g); }

bool remove_row(ChartGrid& g) {
  if (!can_remove_row(g)) return false;
  const auto offset = static_cast<std::ptrdiff_t>(g.cursor.row - 1);
  g.categories.erase(g.categories.begin() + offset);
  g.values.erase(g.values.begin() + offset);
  settle(g);
  return true;
}

bool remove_column(ChartGrid& g) {
  if (!can_remove_column(g)) return false;
  const auto offset = static_cast<std::ptrdiff_t>(g.cursor.column - 1);
  g.names.erase(g.names.begin() + offset);
  g.colours.erase(g.colours.begin() + offset);
  for (std::vector<std::string>& row : g.values) row.erase(row.begin() + offset);
  settle(g);
  return true;
}

void paste(ChartGrid& g, std::string_view text) {
  const std::vector<std::string_view> lines = lines_of(text);
  const auto first = std::find_if(lines.begin(), lines.end(), [](std::string_view l) { return !strip(l).empty(); });
  if (first == lines.end()) return;
  if (first->front() == '\t') return paste_text_form(g, text);
  if (editable(g, g.cursor)) paste_block(g, lines);
}

std::optional<double> cell_number(std::string_view text, Lang lang) {
  const std::string_view t = strip(text);
  if (t.empty()) return std::nullopt;
  // Grouping is checked where it is a point or a comma; blanks of any kind the reading drops.
  const char group = lang == Lang::En ? ',' : lang == Lang::Pl ? '\0' : '.';
  const char point = lang == Lang::En ? '.' : ',';
  if (group != '\0') {
    std::string_view whole = t.substr(0, t.find(point));
    if (t.find(group, whole.size()) != std::string_view::npos) return std::nullopt;  // grouping after the point
    if (!whole.empty() && (whole.front() == '-' || whole.front() == '+')) whole.remove_prefix(1);
    if (whole.find(group) != std::string_view::npos) {
      const std::vector<std::string_view> groups = split(whole, group);
      for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string_view d = groups[i];
        const bool digits = !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || (i == 0 ? d.size() > 3 : d.size() != 3)) return std::nullopt;
      }
    }
  }
  const std::optional<double> v = slidora::i18n::parse_number_in(lang, t);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<plattform::Error> first_problem(const ChartGrid& g, Lang lang) {
  for (std::size_t r = 0; r < g.values.size(); ++r)
    for (std::size_t c = 0; c < g.values[r].size(); ++c) {
      const std::string_view t = strip(g.values[r][c]);
      if (t.empty() || cell_number(t, lang)) continue;
      // A long cell is named by its start; the line stays one line.
      std::string shown(t.substr(0, 24));
      if (shown.size() < t.size()) {
        while (!shown.empty() && (static_cast<unsigned char>(shown.back()) & 0xC0) == 0x80) shown.pop_back();
        if (!shown.empty() && static_cast<unsigned char>(shown.back()) >= 0xC0) shown.pop_back();
        shown += "…";
      }
      std::vector<std::string> args{std::to_string(r + 1), std::to_string(c + 1), shown};
      std::string line = slidora::i18n::fill(slidora::i18n::t(NOT_A_NUMBER), {args[0], args[1], args[2]});
      return plattform::Error(plattform::ErrorKind::Invalid, std::move(line), std::string(NOT_A_NUMBER), std::move(args));
    }
  return std::nullopt;
}

plattform::Result<slidora::model::Chart> applied(const ChartGrid& g, slidora::model::Chart chart, Lang lang) {
  if (std::optional<plattform::Error> problem = first_problem(g, lang)) return tl::unexpected(std::move(*problem));
  chart.categories.clear();
  for (const std::string& c : g.categories) chart.categories.emplace_back(strip(c));
  while (!chart.categories.empty() && chart.categories.back().empty()) chart.categories.pop_back();
  chart.series.clear();
  for (std::size_t c = 0; c < g.names.size(); ++c) {
    slidora::model::Series s{.name = std::string(strip(g.names[c])), .values = {}, .color = c < g.colours.size() ? g.colours[c] : std::nullopt};
    std::size_t filled = 0;
    for (std::size_t r = 0; r < g.values.size(); ++r) {
      const std::string_view t = strip(g.values[r][c]);
      s.values.push_back(t.empty() ? 0 : cell_number(t, lang).value_or(0));
      if (!t.empty()) filled = r + 1;
    }
    s.values.resize(filled);
    chart.series.push_back(std::move(s));
  }
  return chart;
}

}  // namespace dialogs
