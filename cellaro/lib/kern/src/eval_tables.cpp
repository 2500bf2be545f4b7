// References to a table by its name: tbl[Amount], tbl[[#Data],[Amount]:[Tax]], tbl[@Amount].
// They are resolved when evaluated, against the table as it stands, so that a name or
// formula using one follows the table when it grows or moves.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "eval_internal.h"
#include "cellaro/kern/text.h"
#include "plattform/chars.h"

namespace cellaro::kern::eval::detail {

namespace {

// What the brackets pick: row parts and a column, or a span of columns between two.
struct TablePick {
  bool all = false, data = false, headers = false, totals = false, this_row = false;
  std::vector<std::string> columns;
};

bool same_word(std::string_view a, std::string_view b) {
  if (text::is_ascii(a) && text::is_ascii(b)) return text::ascii_iequal(a, b);
  return plattform::to_lower(a) == plattform::to_lower(b);
}

std::string_view without_blanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A column header as written inside brackets: "'" stands before a "[", "]", "#" or "'" of it.
std::string unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\'' && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

bool special(std::string_view item, TablePick& p) {
  item = without_blanks(item);
  if (same_word(item, "#All")) p.all = true;
  else if (same_word(item, "#Data")) p.data = true;
  else if (same_word(item, "#Headers")) p.headers = true;
  else if (same_word(item, "#Totals")) p.totals = true;
  else if (same_word(item, "#This Row")) p.this_row = true;
  else return false;
  return true;
}

// One item without brackets: a special item or a column header.
bool one_item(std::string_view raw, TablePick& p) {
  if (!raw.empty() && raw.front() == '#') return special(raw, p);
  if (!p.columns.empty()) return false;  // two single columns name no rectangle
  p.columns.push_back(unescaped(raw));
  return true;
}

// The inner position of the "]" that closes the item opening at t[i], or npos.
std::size_t item_end(std::string_view t, std::size_t i) {
  for (std::size_t k = i + 1; k < t.size(); ++k) {
    if (t[k] == '\'') ++k;
    else if (t[k] == '[') return std::string_view::npos;
    else if (t[k] == ']') return k;
  }
  return std::string_view::npos;
}

// "[a],[#Data]" or "[a]:[b]": items in brackets, separated by "," or a ":" between columns.
bool item_list(std::string_view t, TablePick& p) {
  std::size_t i = 0;
  bool after_item = false, span = false, spanned = false;
  while (i < t.size()) {
    if (t[i] == ' ') { ++i; continue; }
    if (after_item) {
      if (t[i] == ':' && p.columns.size() == 1 && !spanned) span = true;
      else if (t[i] != ',') return false;
      after_item = false;
      ++i;
      continue;
    }
    if (t[i] != '[') return false;
    std::size_t end = item_end(t, i);
    if (end == std::string_view::npos) return false;
    std::string_view raw = t.substr(i + 1, end - i - 1);
    if (span) {
      if (!raw.empty() && raw.front() == '#') return false;
      p.columns.push_back(unescaped(raw));
      span = false;
      spanned = true;
    } else if (!one_item(raw, p)) {
      return false;
    }
    after_item = true;
    i = end + 1;
  }
  return after_item && !span;
}

bool parse_pick(std::string_view inner, TablePick& p) {
  std::string_view t = without_blanks(inner);
  if (!t.empty() && t.front() == '@') {
    p.this_row = true;
    t = without_blanks(t.substr(1));
  }
  if (t.empty()) return true;
  if (t.front() != '[') return one_item(t, p);
  return item_list(t, p);
}

}  // namespace

bool has_table(const Workbook& wb, std::string_view name) {
  for (const Sheet& sh : wb.sheets)
    for (const Table& t : sh.tables)
      if (same_word(t.name.view(), name)) return true;
  return false;
}

Val table_ref(Ctx& ctx, std::string_view text) {
  const std::size_t open = text.find('[');
  if (open == std::string_view::npos || text.back() != ']') return CellError::Name;
  const std::string_view name = text.substr(0, open);
  TablePick p;
  if (!parse_pick(text.substr(open + 1, text.size() - open - 2), p)) return CellError::Ref;

  const Workbook& wb = ctx.workbook();
  const Table* table = nullptr;
  std::size_t s = 0;
  for (std::size_t i = 0; i < wb.sheets.size() && !table; ++i)
    for (const Table& t : wb.sheets[i].tables)
      if (same_word(t.name.view(), name)) {
        table = &t;
        s = i;
        break;
      }
  if (!table) return CellError::Ref;

  // Rows in 64 bits: header and totals counts of a read file may exceed the area.
  const Area& a = table->area;
  const std::int64_t top = a.r0, bottom = a.r1;
  const std::int64_t head_end = top + table->header_rows;    // first row below the headers
  const std::int64_t foot = bottom + 1 - table->footer_rows;  // first totals row
  std::int64_t r0 = 0, r1 = -1;
  if (p.this_row) {
    if (p.all || p.data || p.headers || p.totals) return CellError::Ref;
    if (ctx.row < head_end || ctx.row >= foot) return CellError::Value;
    r0 = r1 = ctx.row;
  } else if (p.all) {
    r0 = top;
    r1 = bottom;
  } else if (p.headers && p.totals) {
    if (!p.data) return CellError::Ref;  // not one rectangle
    r0 = top;
    r1 = bottom;
  } else if (p.headers) {
    r0 = top;
    r1 = p.data ? foot - 1 : head_end - 1;
  } else if (p.totals) {
    r0 = p.data ? head_end : foot;
    r1 = bottom;
  } else {
    r0 = head_end;
    r1 = foot - 1;
  }
  if (r0 < top) r0 = top;
  if (r1 > bottom) r1 = bottom;
  if (r0 > r1) return CellError::Ref;

  std::uint32_t c0 = a.c0, c1 = a.c1;
  if (!p.columns.empty()) {
    // The last header row names the columns; without one, no column has a name.
    if (table->header_rows == 0 || head_end - 1 > bottom) return CellError::Ref;
    const auto header = static_cast<std::uint32_t>(head_end - 1);
    std::vector<std::uint32_t> found;
    for (const std::string& want : p.columns) {
      std::uint64_t c = a.c0;
      for (; c <= a.c1; ++c)
        if (same_word(ctx.cell(s, header, static_cast<std::uint32_t>(c)).as_text().view(), want)) break;
      if (c > a.c1) return CellError::Ref;
      found.push_back(static_cast<std::uint32_t>(c));
    }
    c0 = std::min(found.front(), found.back());
    c1 = std::max(found.front(), found.back());
  }
  return Region{s, Area{static_cast<std::uint32_t>(r0), c0, static_cast<std::uint32_t>(r1), c1}};
}

}  // namespace cellaro::kern::eval::detail
