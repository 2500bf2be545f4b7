// The two texts of a cell (shown and typed) and find and replace over them. Replacing
// without regard to case maps every match back to whole characters of the cell text, so
// the result stays valid UTF-8 whatever the lower-case forms' lengths.
#include <utility>

#include "cellaro/kern/edit.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/tools.h"

namespace cellaro::kern::tools {
namespace {

// The text lower-cased character by character, with the byte offset in the original at
// which each byte of the result's characters begins (`from`), and whether a byte of the
// result starts a character's lower-case form (`starts`).
struct Lowered {
  std::string text;
  std::vector<std::size_t> from;  // one per byte of `text`, plus the end
  std::vector<bool> starts;       // one per byte of `text`, plus the end (always true)
};

Lowered lower_by_char(std::string_view s) {
  Lowered l;
  l.text.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = text::char_len(s, i);
    const std::string_view ch = s.substr(i, n);
    std::string low;
    if (n == 1) {
      char c = ch[0];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      low.assign(1, c);
    } else {
      low = plattform::to_lower(ch);
    }
    for (std::size_t k = 0; k < low.size(); ++k) {
      l.from.push_back(i);
      l.starts.push_back(k == 0);
    }
    l.text += low;
    i += n;
  }
  l.from.push_back(s.size());
  l.starts.push_back(true);
  return l;
}

std::string replace_exact(std::string_view s, std::string_view find, std::string_view with) {
  std::string out;
  if (find.empty()) {
    // The empty text occurs before every character and at the end.
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t n = text::char_len(s, i);
      out += with;
      out += s.substr(i, n);
      i += n;
    }
    out += with;
    return out;
  }
  std::size_t at = 0;
  for (std::size_t hit; (hit = s.find(find, at)) != std::string_view::npos; at = hit + find.size()) {
    out += s.substr(at, hit - at);
    out += with;
  }
  out += s.substr(at);
  return out;
}

std::string replace_folded(std::string_view s, std::string_view find, std::string_view with) {
  const std::string needle = lower_by_char(find).text;
  if (needle.empty()) return replace_exact(s, find, with);
  const Lowered hay = lower_by_char(s);
  std::string out;
  std::size_t kept = 0;  // original bytes copied so far
  std::size_t at = 0;
  for (std::size_t hit; (hit = hay.text.find(needle, at)) != std::string::npos;) {
    const std::size_t end = hit + needle.size();
    // Only a match of whole characters of the cell text counts.
    if (!hay.starts[hit] || !hay.starts[end]) {
      at = hit + 1;
      continue;
    }
    out += s.substr(kept, hay.from[hit] - kept);
    out += with;
    kept = hay.from[end];
    at = end;
  }
  out += s.substr(kept);
  return out;
}

}  // namespace

std::string shown(const Workbook& wb, const Calc& calc, std::size_t sheet, std::uint32_t row,
                  std::uint32_t col) {
  std::optional<std::string_view> code;
  if (sheet < wb.sheets.size()) {
    if (const Cell* c = wb.sheets[sheet].cell(row, col); c && c->style->format) code = c->style->format->view();
  }
  return numfmt::show(Calc::value(calc, wb, sheet, row, col), code).text;
}

std::string typed(const Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col) {
  if (sheet >= wb.sheets.size()) return {};
  const Input& in = wb.sheets[sheet].input(row, col);
  if (const Formula* f = std::get_if<Formula>(&in)) return f->display(Notation::of_lang());
  const Value& v = std::get<Value>(in);
  if (v.is_number()) return value::general(v.num(), 15);
  return v.as_text().str();
}

std::vector<Hit> find_all(const Workbook& wb, const Calc& calc, std::string_view search,
                          bool match_case, bool whole, bool typed_text) {
  std::vector<Hit> hits;
  if (search.empty()) return hits;
  const std::string needle = match_case ? std::string(search) : plattform::to_lower(search);
  for (std::size_t s = 0; s < wb.sheets.size(); ++s) {
    wb.sheets[s].cells.for_each([&](const Pos& p, const Cell&) {
      std::string t = typed_text ? typed(wb, s, p.row, p.col) : shown(wb, calc, s, p.row, p.col);
      if (!match_case) t = plattform::to_lower(t);
      const bool match = whole ? t == needle : t.find(needle) != std::string::npos;
      if (match) hits.push_back({s, p});
    });
  }
  return hits;
}

std::size_t replace(Workbook& wb, const std::vector<Hit>& hits, std::string_view search,
                    std::string_view replacement, bool match_case, std::int32_t default_year) {
  std::size_t changed = 0;
  for (const Hit& h : hits) {
    if (h.sheet >= wb.sheets.size()) continue;
    const std::string before = typed(wb, h.sheet, h.pos.row, h.pos.col);
    const std::string after = match_case ? replace_exact(before, search, replacement)
                                         : replace_folded(before, search, replacement);
    if (after == before) continue;
    if (edit::enter(wb, h.sheet, h.pos.row, h.pos.col, after, default_year)) ++changed;
  }
  return changed;
}

}  // namespace cellaro::kern::tools
