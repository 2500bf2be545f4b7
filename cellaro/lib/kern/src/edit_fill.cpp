// Fill and series: extending a source area down, up, right or left, continuing number,
// numbered-text and month or weekday series and repeating everything else.
#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "edit_internal.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "model_internal.h"

namespace cellaro::kern::edit {
namespace {

using Words = std::vector<std::string_view>;
const std::array<Words, 6>& lists() {
  static const std::array<Words, 6> all{
      Words{"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September",
           "Oktober", "November", "Dezember"},
      Words{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
      Words{"January", "February", "March", "April", "May", "June", "July", "August",
           "September", "October", "November", "December"},
      Words{"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"},
      Words{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"},
      Words{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
  };
  return all;
}

const Value* value_of(const Cell& c) { return std::get_if<Value>(&c.input); }

}  // namespace

std::optional<Series> Series::of(std::span<const Cell> cells) {
  if (cells.empty()) return std::nullopt;
  for (const Cell& c : cells)
    if (!value_of(c)) return std::nullopt;  // a formula: no series

  bool numbers = true;
  for (const Cell& c : cells) numbers &= value_of(c)->is_number();
  if (numbers) {
    const double first = value_of(cells.front())->num();
    const double last = value_of(cells.back())->num();
    if (cells.size() == 1) {
      std::optional<std::string_view> code;
      if (cells.front().style->format) code = cells.front().style->format->view();
      if (numfmt::kind(code) != numfmt::Kind::Date) return std::nullopt;
      return Series{Step{last, 1}};
    }
    return Series{Step{last, (last - first) / static_cast<double>(cells.size() - 1)}};
  }

  const Value& last = *value_of(cells.back());
  if (!last.is_text()) return std::nullopt;
  const std::string_view t = last.str().view();
  for (std::size_t l = 0; l < lists().size(); ++l) {
    const Words& list = lists()[l];
    for (std::size_t p = 0; p < list.size(); ++p) {
      if (text::ascii_iequal(list[p], t))
        return Series{List{static_cast<std::uint8_t>(l), static_cast<std::uint8_t>(p)}};
    }
  }
  if (cells.size() != 1) return std::nullopt;
  std::size_t digits = t.size();
  while (digits > 0 && t[digits - 1] >= '0' && t[digits - 1] <= '9') --digits;
  if (digits == t.size() || digits == 0) return std::nullopt;
  std::int64_t number = 0;
  auto [end, ec] = std::from_chars(t.data() + digits, t.data() + t.size(), number);
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return Series{Text{std::string(t.substr(0, digits)), number}};
}

Value Series::next(std::int64_t k, std::size_t n) const {
  const std::int64_t j = k > 0 ? k : k - static_cast<std::int64_t>(n - 1);
  if (const Step* s = std::get_if<Step>(&kind)) {
    return Value::number(static_cast<double>(j) * s->step + s->base);
  }
  if (const Text* s = std::get_if<Text>(&kind)) {
    std::int64_t v = 0;
    // Past the 64-bit range the text stays as it was rather than wrapping round.
    if (__builtin_add_overflow(s->number, k, &v)) v = s->number;
    return Value::text(s->prefix + std::to_string(v));
  }
  const List& s = std::get<List>(kind);
  const auto& list = lists()[s.list];
  const auto len = static_cast<std::int64_t>(list.size());
  std::int64_t at = (static_cast<std::int64_t>(s.position) + j % len) % len;
  if (at < 0) at += len;
  return Value::text(std::string(list[static_cast<std::size_t>(at)]));
}

void fill(Workbook& wb, std::size_t sheet, const Area& s, const Area& d) {
  if (sheet >= wb.sheets.size() || s.r0 > s.r1 || s.c0 > s.c1) return;
  Sheet& sh = wb.sheets[sheet];
  const bool down = d.c1 - d.c0 == s.c1 - s.c0;
  const bool back = down ? d.r0 < s.r0 : d.c0 < s.c0;

  // Along the fill: the source's span and the targets; across it: the lines.
  const std::uint32_t lo = down ? s.r0 : s.c0;
  const std::uint32_t hi = down ? s.r1 : s.c1;
  const std::uint32_t end = back ? (down ? d.r0 : d.c0) : (down ? d.r1 : d.c1);
  const std::uint32_t limit = down ? addr::LAST_ROW : addr::LAST_COL;
  if (back ? end >= lo : end <= hi) return;
  const std::uint32_t line0 = down ? s.c0 : s.r0;
  const std::uint32_t line1 = down ? s.c1 : s.r1;
  auto at = [&](std::uint32_t along, std::uint32_t line) {
    return down ? Pos{along, line} : Pos{line, along};
  };

  std::vector<Cell> src;
  for (std::uint32_t line = line0;; ++line) {
    src.clear();
    for (std::uint32_t a = lo;; ++a) {
      Pos p = at(a, line);
      const Cell* c = sh.cell(p.row, p.col);
      src.push_back(c ? *c : Cell{EMPTY, PLAIN});
      if (a == hi) break;
    }
    const std::size_t n = src.size();
    const std::optional<Series> series = Series::of(src);
    const std::uint64_t count = back ? std::uint64_t{lo} - end : std::uint64_t{std::min(end, limit)} - hi;
    for (std::uint64_t i = 0; i < count; ++i) {
      const std::size_t which = back ? n - 1 - i % n : i % n;
      const Cell& from = src[which];
      const auto target = static_cast<std::uint32_t>(back ? lo - 1 - i : hi + 1 + i);
      const std::uint32_t from_along = lo + static_cast<std::uint32_t>(which);
      const Pos tp = at(target, line);
      const Pos fp = at(from_along, line);
      Cell cell{from.input, from.style};
      if (std::holds_alternative<Formula>(from.input)) {
        cell = moved_cell(from, std::int64_t{tp.row} - fp.row, std::int64_t{tp.col} - fp.col);
      } else if (series) {
        const auto k = static_cast<std::int64_t>(i + 1);
        cell.input = series->next(back ? -k : k, n);
      }
      sh.put(tp.row, tp.col, std::move(cell));
    }
    if (line == line1) break;
  }
}

}  // namespace cellaro::kern::edit
