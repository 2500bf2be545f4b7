// Row tools over shown texts: applying the auto filter, the distinct values of a filter
// column, removing duplicate rows and splitting texts into columns.
#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "edit_internal.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"
#include "cellaro/kern/words.h"
#include "plattform/utf8.h"

namespace cellaro::kern::tools {
namespace {

constexpr std::string_view PAST_LAST_COLUMN = "The pieces do not fit on the sheet: there is no room after column XFD.";


std::vector<std::string_view> split(std::string_view s, std::string_view sep) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  for (std::size_t hit; (hit = s.find(sep, at)) != std::string_view::npos; at = hit + sep.size()) {
    out.push_back(s.substr(at, hit - at));
  }
  out.push_back(s.substr(at));
  return out;
}

}  // namespace

void apply_filter(Workbook& wb, const Calc& calc, std::size_t sheet) {
  if (sheet >= wb.sheets.size() || !wb.sheets[sheet].filter) return;
  const Filter f = *wb.sheets[sheet].filter;
  if (f.area.r0 >= f.area.r1) {
    return;  // no data rows
  }
  const std::uint32_t first = f.area.r0 + 1;
  const std::uint32_t last = f.area.r1;

  // The criteria that can hide anything, with their absolute columns and texts as a set.
  struct Criterion {
    std::uint32_t col;
    std::unordered_set<std::string_view> texts;
  };
  std::vector<Criterion> criteria;
  for (const auto& [offset, texts] : f.criteria) {
    const std::uint64_t col = std::uint64_t{f.area.c0} + offset;
    if (texts.empty() || col > addr::LAST_COL) continue;
    Criterion c{static_cast<std::uint32_t>(col), {}};
    for (const Text& t : texts) c.texts.insert(t.view());
    criteria.push_back(std::move(c));
  }

  std::vector<std::uint32_t> hide;
  if (!criteria.empty()) {
    for (std::uint32_t r = first;; ++r) {
      for (const Criterion& c : criteria) {
        if (c.texts.contains(shown(wb, calc, sheet, r, c.col))) {
          hide.push_back(r);
          break;
        }
      }
      if (r == last) break;
    }
  }

  Indices& hidden = wb.sheets[sheet].hidden_rows;
  std::vector<std::uint32_t> shown_again;
  for (std::uint32_t r : hidden.range_closed(first, last)) shown_again.push_back(r);
  if (shown_again.size() == hidden.size() && !hide.empty()) {
    hidden = Indices::from_sorted(hide);  // nothing outside the data rows: one build
    return;
  }
  for (std::uint32_t r : shown_again) hidden.erase(r);
  for (std::uint32_t r : hide) hidden.insert(r);
}

std::vector<std::string> filter_values(const Workbook& wb, const Calc& calc, std::size_t sheet,
                                       std::uint32_t col) {
  std::vector<std::string> out;
  if (sheet >= wb.sheets.size() || !wb.sheets[sheet].filter) return out;
  const Area a = wb.sheets[sheet].filter->area;
  if (a.r0 >= a.r1) return out;
  struct Entry {
    std::string lowered;
    std::string text;
  };
  std::vector<Entry> all;
  all.reserve(a.r1 - a.r0);
  for (std::uint32_t r = a.r0 + 1;; ++r) {
    std::string t = shown(wb, calc, sheet, r, col);
    all.push_back({plattform::to_lower(t), std::move(t)});
    if (r == a.r1) break;
  }
  std::stable_sort(all.begin(), all.end(), [](const Entry& x, const Entry& y) { return x.lowered < y.lowered; });
  std::unordered_set<std::string> kept;
  for (Entry& e : all) {
    if (kept.insert(e.text).second) out.push_back(std::move(e.text));
  }
  return out;
}

std::size_t remove_duplicates(Workbook& wb, const Calc& calc, std::size_t sheet, const Area& area,
                              bool header) {
  return remove_duplicates(wb, calc, sheet, area, header, {});
}

std::size_t remove_duplicates(Workbook& wb, const Calc& calc, std::size_t sheet, const Area& area,
                              bool header, const std::vector<std::uint32_t>& keys) {
  if (sheet >= wb.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return 0;
  std::vector<std::uint32_t> columns;
  for (std::uint32_t c : keys)
    if (c >= area.c0 && c <= area.c1) columns.push_back(c);
  if (columns.empty())
    for (std::uint32_t c = area.c0;; ++c) {
      columns.push_back(c);
      if (c == area.c1) break;
    }
  const std::uint64_t first64 = std::uint64_t{area.r0} + (header ? 1 : 0);
  if (first64 > area.r1) return 0;
  const auto first = static_cast<std::uint32_t>(first64);

  std::unordered_set<std::string> seen;
  std::vector<std::uint32_t> kept;
  std::string key;
  for (std::uint32_t r = first;; ++r) {
    key.clear();
    for (std::uint32_t c : columns) {
      // Each text with its length in front, so no two rows share a key by accident.
      const std::string t = plattform::to_lower(shown(wb, calc, sheet, r, c));
      key += std::to_string(t.size());
      key += ':';
      key += t;
    }
    if (seen.insert(key).second) kept.push_back(r);
    if (r == area.r1) break;
  }
  const std::size_t removed = (std::size_t{area.r1} - first + 1) - kept.size();
  if (removed == 0) return 0;

  const Sheet& sh = wb.sheets[sheet];
  std::vector<edit::Placed> placed;
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const std::uint32_t from = kept[k];
    const auto to = static_cast<std::uint32_t>(first + k);
    for (auto e : sh.cells.range_closed({from, area.c0}, {from, area.c1})) {
      placed.push_back({{to, e.key.col}, &e.value, std::int64_t{to} - from});
    }
  }
  edit::replace_block(wb.sheets[sheet], Area{first, area.c0, area.r1, area.c1}, placed);
  return removed;
}

plattform::Result<void> text_to_columns(Workbook& wb, std::size_t sheet, const Area& area,
                                                char32_t separator, std::int32_t default_year) {
  if (sheet >= wb.sheets.size() || area.r0 > area.r1) return {};
  if (separator > 0x10FFFF || (separator >= 0xD800 && separator <= 0xDFFF)) return {};
  std::string sep;
  plattform::append_utf8(sep, separator);

  struct Row {
    std::uint32_t row;
    Text text;  // keeps the pieces' bytes alive while cells change
  };
  std::vector<Row> rows;
  const Sheet& sh = wb.sheets[sheet];
  for (auto e : sh.cells.range_closed({area.r0, area.c0}, {area.r1, area.c0})) {
    if (e.key.col != area.c0) continue;
    const Value* v = std::get_if<Value>(&e.value.input);
    if (v && v->is_text()) rows.push_back({e.key.row, v->str()});
  }
  // Refuse before changing anything: pieces past the last column would be lost.
  const std::uint64_t room = std::uint64_t{addr::LAST_COL} - area.c0 + 1;
  for (const Row& r : rows) {
    if (split(r.text.view(), sep).size() > room) return tl::unexpected(edit_failure(plattform::ErrorKind::TooLarge, PAST_LAST_COLUMN));
  }
  for (const Row& r : rows) {
    const auto pieces = split(r.text.view(), sep);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const auto col = static_cast<std::uint32_t>(area.c0 + k);
      const std::string_view piece = plattform::trim(pieces[k]);
      if (!edit::enter(wb, sheet, r.row, col, piece, default_year)) {
        wb.sheets[sheet].set_input(r.row, col, Value::text(std::string(piece)));
      }
    }
  }
  return {};
}

}  // namespace cellaro::kern::tools
