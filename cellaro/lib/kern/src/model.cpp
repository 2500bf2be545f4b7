// Storing and reading cells, the used area, sheet lookup by name, a new workbook, and the
// conversion between row or column indices and offsets on the sheet.
#include "kern/model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "kern/lang.h"
#include "kern/text.h"
#include "model_internal.h"

namespace kern {

const Style PLAIN{};
const Input EMPTY{Value()};

bool Style::plain() const noexcept {
  return !size && !font && !format && !color && !fill && !bold && !italic && !underline &&
         !strike && !wrap && align == 0 && valign == 0 && borders.none();
}

bool Cell::empty_and_plain() const noexcept {
  const Value* v = std::get_if<Value>(&input);
  return v && v->is_empty() && style.plain();
}

// ---- Sheet ------------------------------------------------------------------------------

const Input& Sheet::input(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = cells.get({row, col});
  return c ? c->input : EMPTY;
}

const Style& Sheet::style(std::uint32_t row, std::uint32_t col) const {
  const Cell* c = cells.get({row, col});
  return c ? c->style : PLAIN;
}

void Sheet::put(std::uint32_t row, std::uint32_t col, Cell cell) {
  if (row > addr::LAST_ROW || col > addr::LAST_COL) return;
  if (cell.empty_and_plain()) {
    cells.erase({row, col});
  } else {
    cells.set({row, col}, std::move(cell));
  }
}

void Sheet::set_input(std::uint32_t row, std::uint32_t col, Input in) {
  put(row, col, Cell{std::move(in), style(row, col)});
}

void Sheet::set_style(std::uint32_t row, std::uint32_t col, Style st) {
  put(row, col, Cell{input(row, col), std::move(st)});
}

std::optional<Area> Sheet::used() const {
  if (cells.empty()) return std::nullopt;
  Area a{cells.first_key()->row, std::numeric_limits<std::uint32_t>::max(),
         cells.last_key()->row, 0};
  cells.for_each([&](const Pos& p, const Cell&) {
    a.c0 = std::min(a.c0, p.col);
    a.c1 = std::max(a.c1, p.col);
  });
  return a;
}

std::optional<std::size_t> Sheet::table_at(std::uint32_t row, std::uint32_t col) const {
  for (std::size_t i = 0; i < tables.size(); ++i) {
    const Area& a = tables[i].area;
    if (a.r0 <= row && row <= a.r1 && a.c0 <= col && col <= a.c1) return i;
  }
  return std::nullopt;
}

// ---- Workbook ---------------------------------------------------------------------------

namespace model {

constexpr Texts SHEET_WORD{"Blatt", "Sheet", "Sayfa", "Arkusz"};

std::string_view sheet_word() noexcept { return SHEET_WORD.get(); }

}  // namespace model

Workbook Workbook::new_() {
  Workbook wb;
  wb.sheets.emplace_back(Text(std::string(model::sheet_word()) + " 1"));
  return wb;
}

std::optional<std::size_t> Workbook::sheet_index(std::string_view name) const {
  std::optional<std::string> lowered;  // computed once, only when a name is not ASCII
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    std::string_view s = sheets[i].name.view();
    if (text::ascii_iequal(s, name)) return i;
    if (text::is_ascii(s) && text::is_ascii(name)) continue;  // lower-casing changes nothing more
    if (!lowered) lowered = text::lower(name);
    if (text::lower(s) == *lowered) return i;
  }
  return std::nullopt;
}

// ---- Sizes along one axis ---------------------------------------------------------------

namespace model {

float start(const Sizes& sizes, const Indices& hidden, std::uint32_t i, float d) {
  float b = 0;
  for (auto e : sizes.range(0, i)) b += e.value - d;
  float e = 0;
  for (std::uint32_t h : hidden.range(0, i)) {
    const float* s = sizes.get(h);
    e += s ? *s : d;
  }
  return d * static_cast<float>(i) + b - e;
}

std::uint32_t index_at(const Sizes& sizes, const Indices& hidden, float d, float x) {
  if (std::isnan(x)) x = 0;  // no offset at all reads as the origin
  struct Special {
    std::uint32_t index;
    float size;
  };
  std::vector<Special> special;
  special.reserve(sizes.size() + hidden.size());
  sizes.for_each([&](std::uint32_t k, float s) {
    if (!hidden.contains(k)) special.push_back({k, s});
  });
  hidden.for_each([&](std::uint32_t k) { special.push_back({k, 0.0f}); });
  auto by_index = [](const Special& a, const Special& b) { return a.index < b.index; };
  if (special.size() <= 20) {
    for (std::size_t i = 1; i < special.size(); ++i) {
      Special v = special[i];
      std::size_t j = i;
      for (; j > 0 && by_index(v, special[j - 1]); --j) special[j] = special[j - 1];
      special[j] = v;
    }
  } else {
    std::sort(special.begin(), special.end(), by_index);
  }

  std::uint64_t n = 0;
  float g = 0;
  for (const Special& s : special) {
    float l = static_cast<float>(s.index - n) * d + g;
    if (l > x) break;
    g = l + s.size;
    if (x < g) return s.index;
    n = std::uint64_t{s.index} + 1;
  }
  constexpr std::uint32_t MAX = std::numeric_limits<std::uint32_t>::max();
  float q = std::max(x - g, 0.0f) / d;
  std::uint64_t whole = !(q <= 4'294'967'040.0f) ? MAX : static_cast<std::uint64_t>(q);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(n + whole, MAX));
}

}  // namespace model
}  // namespace kern
