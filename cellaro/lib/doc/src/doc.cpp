// The document record: creation, the window title, the copy name, the current moment as
// a serial number and the Ctrl+arrow jump.
#include "cellaro/doc/doc.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

#include "cellaro/doc/phrases.h"
#include "cellaro/kern/addr.h"
#include "cellaro/kern/tools.h"
#include "plattform/files.h"
#include "plattform/local_time.h"
#include "plattform/utf8.h"

namespace cellaro::doc {

Area Sel::area() const noexcept {
  if (kept && kept->anchor == anchor && kept->cursor == cursor) return kept->area;
  return {std::min(anchor.row, cursor.row), std::min(anchor.col, cursor.col),
          std::max(anchor.row, cursor.row), std::max(anchor.col, cursor.col)};
}

Pos Sel::active() const noexcept {
  if (kept && kept->anchor == anchor && kept->cursor == cursor) return cursor;
  const Area a = area();
  const bool whole_columns = a.r0 == 0 && a.r1 == cellaro::kern::addr::LAST_ROW;
  const bool whole_rows = a.c0 == 0 && a.c1 == cellaro::kern::addr::LAST_COL;
  return whole_columns || whole_rows ? anchor : cursor;
}

Doc Doc::new_(Workbook book, std::optional<std::filesystem::path> path, bool recalc_now) {
  Doc d;
  d.keep_copy = !book.unkept.empty();
  d.book = std::move(book);
  d.path = std::move(path);
  d.id = NEXT_ID.fetch_add(1);
  if (!recalc_now) {
    for (const cellaro::kern::Sheet& s : d.book.sheets) d.filter_after_recalc = d.filter_after_recalc || s.filter;
    return d;
  }
  d.recalc_here();
  d.apply_stored_filters();
  return d;
}

void Doc::apply_stored_filters() {
  // Rows hidden by a stored filter follow the computed values.
  for (std::size_t s = 0; s < book.sheets.size(); ++s)
    if (book.sheets[s].filter) cellaro::kern::tools::apply_filter(book, calc, s);
}

std::string Doc::title() const {
  if (remote) return remote->name;
  if (path) {
    std::string name = path->filename().string();
    if (!name.empty() && name != "." && name != ".." && plattform::valid_utf8(name)) return name;
  }
  return phrase("Untitled");
}

std::string Doc::copy_name() const {
  std::string t = title();
  std::size_t dot = t.rfind('.');
  std::string stem = (dot == std::string::npos || dot == 0) ? t : t.substr(0, dot);
  return plattform::copy_name(stem, phrase("Copy#noun"), ".xlsx");
}

void Doc::clamp_sheet() noexcept {
  if (!book.sheets.empty()) sheet = std::min(sheet, book.sheets.size() - 1);
  // A pick of an object the sheet no longer has would leave panels showing nothing.
  const bool gone = std::visit(
      [&](const auto& p) {
        using P = std::decay_t<decltype(p)>;
        if constexpr (std::is_same_v<P, PickChart>) return book.sheets.empty() || p.index >= current().charts.size();
        else if constexpr (std::is_same_v<P, PickTextBox>) return book.sheets.empty() || p.index >= current().texts.size();
        else return false;
      },
      object);
  if (gone) object = std::monostate{};
}

// ---- Time ---------------------------------------------------------------------------------

double serial_at(std::int64_t utc_seconds, std::int64_t offset_seconds) {
  std::int64_t local = utc_seconds + offset_seconds;
  std::int64_t days = local / 86400;
  std::int64_t secs = local % 86400;
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  // 1900 system: serial 60 is the nonexistent 29 February 1900.
  std::int64_t n = days + 25569;
  if (n < 61) --n;
  return static_cast<double>(n) + static_cast<double>(secs) / 86400.0;
}

double now() {
  const std::time_t t = std::time(nullptr);
  const std::optional<plattform::LocalTime> local = plattform::local_time(t);
  return serial_at(static_cast<std::int64_t>(t), local ? local->utc_offset : 0);
}

std::int32_t this_year() {
  const std::optional<plattform::LocalTime> local = plattform::local_time(std::time(nullptr));
  return local ? local->date.year : 2000;
}

// ---- Ctrl+arrow -------------------------------------------------------------------------

std::pair<std::uint32_t, std::uint32_t> Doc::jump(std::uint32_t row, std::uint32_t col,
                                                  std::int64_t drow, std::int64_t dcol) const {
  const cellaro::kern::Sheet& sh = current();
  auto inside = [](std::int64_t r, std::int64_t c) {
    return r >= 0 && r <= cellaro::kern::addr::LAST_ROW && c >= 0 && c <= cellaro::kern::addr::LAST_COL;
  };
  auto filled = [&](std::int64_t r, std::int64_t c) {
    const cellaro::kern::Cell* cell = sh.cell(static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c));
    if (!cell) return false;
    const auto* v = std::get_if<cellaro::kern::Value>(&cell->input);
    return !v || !v->is_empty();
  };
  using Out = std::pair<std::uint32_t, std::uint32_t>;
  auto out = [](std::int64_t r, std::int64_t c) {
    return Out{static_cast<std::uint32_t>(r), static_cast<std::uint32_t>(c)};
  };
  std::int64_t r = row, c = col;
  if (!inside(r + drow, c + dcol)) return {row, col};
  if (filled(r, c) && filled(r + drow, c + dcol)) {
    r += drow;
    c += dcol;
    while (inside(r + drow, c + dcol) && filled(r + drow, c + dcol)) {
      r += drow;
      c += dcol;
    }
    return out(r, c);
  }
  // Searching for the next filled cell. Downwards and rightwards the search ends one
  // past the sheet's used area, so an empty sheet is crossed in steps, not at once; below
  // the used area a rightward step ends there too.
  std::optional<Area> used;
  if (drow > 0 || dcol > 0) used = sh.used();
  std::int64_t row_bound = used ? std::int64_t{used->r1} + 1 : 1;
  std::int64_t col_bound = used ? std::int64_t{used->c1} + 1 : 1;
  for (;;) {
    r += drow;
    c += dcol;
    if (filled(r, c)) return out(r, c);
    if ((drow > 0 || dcol > 0) && r > row_bound) return out(r, c);
    if (dcol > 0 && c > col_bound) return out(r, c);
    if (!inside(r + drow, c + dcol)) return out(r, c);
  }
}

}  // namespace cellaro::doc
