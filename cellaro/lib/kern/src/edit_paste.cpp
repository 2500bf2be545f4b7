// Copy and paste: the clipboard record of an area, pasting it in four modes with
// repetition, a cut that carries references along, and clipboard text as typed input.
#include <algorithm>
#include <utility>

#include "edit_internal.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/words.h"

namespace cellaro::kern::edit {
namespace {

constexpr std::string_view SOURCE_GONE = "The sheet the cells were copied from no longer exists.";
constexpr std::string_view CUT_OFF_SHEET = "The cut cells do not fit on the sheet there.";

std::optional<std::string_view> format_of(const Cell* c) {
  if (c && c->style->format) return c->style->format->view();
  return std::nullopt;
}

// The selection cut down to what the sheet uses, for whole columns, rows or huge areas.
Area target_extent(const Sheet& sh, Area t) {
  const std::uint64_t cells = (std::uint64_t{t.r1} - t.r0 + 1) * (std::uint64_t{t.c1} - t.c0 + 1);
  if (!t.whole_cols() && !t.whole_rows() && cells <= std::uint64_t{addr::ROWS}) return t;
  auto used = sh.used();
  std::uint32_t last_row = used ? std::max(used->r1, t.r0) : t.r0;
  std::uint32_t last_col = used ? std::max(used->c1, t.c0) : t.c0;
  t.r1 = std::min(t.r1, last_row);
  t.c1 = std::min(t.c1, last_col);
  return t;
}

std::uint32_t capped(std::uint64_t x, std::uint32_t last) {
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(x, last));
}

}  // namespace

Clip copy(const Workbook& wb, std::size_t sheet, const Area& area, const Calc& calc) {
  Clip clip;
  if (sheet >= wb.sheets.size() || area.r0 > area.r1 || area.c0 > area.c1) return clip;
  const Sheet& sh = wb.sheets[sheet];
  for (auto e : sh.cells.range_closed({area.r0, area.c0}, {area.r1, area.c1})) {
    if (e.key.col < area.c0 || e.key.col > area.c1) continue;
    clip.cells.push_back({e.key.row - area.r0, e.key.col - area.c0, e.value});
  }
  for (std::uint32_t r = area.r0;; ++r) {
    if (r > area.r0) clip.text += '\n';
    for (std::uint32_t c = area.c0;; ++c) {
      if (c > area.c0) clip.text += '\t';
      clip.text += numfmt::show(Calc::value(calc, wb, sheet, r, c), format_of(sh.cell(r, c))).text;
      if (c == area.c1) break;
    }
    if (r == area.r1) break;
  }
  clip.origin = {area.r0, area.c0};
  clip.height = area.r1 - area.r0 + 1;
  clip.width = area.c1 - area.c0 + 1;
  clip.cut = false;
  return clip;
}

plattform::Result<Area> paste(Workbook& wb, std::size_t sheet, const Area& target,
                                      Clip clip, PasteMode mode, const Calc& calc,
                                      std::size_t source_sheet) {
  if (source_sheet >= wb.sheets.size()) return tl::unexpected(edit_failure(plattform::ErrorKind::NotFound, SOURCE_GONE));
  if (sheet >= wb.sheets.size() || clip.height == 0 || clip.width == 0) return Area::cell({target.r0, target.c0});
  // A cut pasted as formats would clear inputs it never brings over: take it as a copy.
  if (mode == PasteMode::Formats) clip.cut = false;

  const Area t = target_extent(wb.sheets[sheet], target);
  const bool turn = mode == PasteMode::Transpose;
  const std::uint32_t bh = turn ? clip.width : clip.height;
  const std::uint32_t bw = turn ? clip.height : clip.width;
  if (clip.cut && (std::uint64_t{t.r0} + bh - 1 > addr::LAST_ROW ||
                   std::uint64_t{t.c0} + bw - 1 > addr::LAST_COL)) {
    return tl::unexpected(edit_failure(plattform::ErrorKind::Invalid, CUT_OFF_SHEET));
  }
  const std::uint32_t h = t.r1 - t.r0 + 1;
  const std::uint32_t w = t.c1 - t.c0 + 1;
  std::uint32_t down = 1;
  std::uint32_t across = 1;
  if (!turn && !clip.cut && h % bh == 0 && w % bw == 0) {
    down = h / bh;
    across = w / bw;
  }
  const Area result{t.r0, t.c0, capped(std::uint64_t{t.r0} + std::uint64_t{down} * bh - 1, addr::LAST_ROW),
                    capped(std::uint64_t{t.c0} + std::uint64_t{across} * bw - 1, addr::LAST_COL)};

  const std::size_t s = source_sheet;
  const Pos o = clip.origin;
  std::vector<Value> values;
  if (mode == PasteMode::Values) {
    values.reserve(clip.cells.size());
    for (const ClipCell& c : clip.cells) values.push_back(Calc::value(calc, wb, s, o.row + c.row, o.col + c.col));
  }
  const Area source{o.row, o.col, o.row + clip.height - 1, o.col + clip.width - 1};
  const std::int64_t dr = std::int64_t{t.r0} - o.row;
  const std::int64_t dc = std::int64_t{t.c0} - o.col;
  const Text src_name = wb.sheets[s].name;
  const Text dst_name = wb.sheets[sheet].name;

  if (clip.cut) {
    const bool follow = mode == PasteMode::All || mode == PasteMode::Values;
    clear(wb, s, source, true, true);
    if (follow) {
      for (std::size_t i = 0; i < wb.sheets.size(); ++i) {
        const Text own = wb.sheets[i].name;
        wb.store_formulas(i, wb.rewrite(i, [&](const Expr& e) {
          return e.relocated(own.view(), src_name.view(), source, dr, dc, dst_name.view());
        }));
      }
      const Text first = wb.sheets.front().name;
      for (auto& [name, f] : wb.names) {
        if (!f.expr) continue;
        f = Formula::from_expr(f.expr->relocated(first.view(), src_name.view(), source, dr, dc, dst_name.view()));
      }
      for (Sheet& sh : wb.sheets) {
        const Text own = sh.name;
        for (auto& [name, f] : sh.names) {
          if (!f.expr) continue;
          f = Formula::from_expr(f.expr->relocated(own.view(), src_name.view(), source, dr, dc, dst_name.view()));
        }
      }
    }
  }

  Sheet& d = wb.sheets[sheet];
  if (mode != PasteMode::Formats) clear_cells(d, result, true, mode == PasteMode::All);

  const bool same_sheet = s == sheet;
  for (std::uint32_t i = 0; i < down; ++i) {
    for (std::uint32_t j = 0; j < across; ++j) {
      for (std::size_t k = 0; k < clip.cells.size(); ++k) {
        const ClipCell& c = clip.cells[k];
        std::uint64_t row = turn ? std::uint64_t{t.r0} + c.col : std::uint64_t{t.r0} + std::uint64_t{i} * bh + c.row;
        std::uint64_t col = turn ? std::uint64_t{t.c0} + c.row : std::uint64_t{t.c0} + std::uint64_t{j} * bw + c.col;
        if (row > addr::LAST_ROW || col > addr::LAST_COL) continue;
        const auto r = static_cast<std::uint32_t>(row);
        const auto q = static_cast<std::uint32_t>(col);
        const Cell* here = d.cell(r, q);
        Cell cell = here ? *here : Cell{EMPTY, PLAIN};
        switch (mode) {
          case PasteMode::Values:
            cell.input = values[k];
            break;
          case PasteMode::Formats:
            cell.style = c.cell.style;
            break;
          case PasteMode::All:
          case PasteMode::Transpose: {
            cell.style = c.cell.style;
            cell.input = c.cell.input;
            const Formula* f = std::get_if<Formula>(&c.cell.input);
            if (!f || !f->expr) break;
            const Pos from{o.row + c.row, o.col + c.col};
            if (!clip.cut) {
              cell.input = turn ? Formula::from_expr(f->expr->turned(from, {r, q}))
                                : Formula::from_expr(f->expr->moved(std::int64_t{r} - from.row,
                                                                    std::int64_t{q} - from.col));
            } else if (!turn) {
              Expr e = same_sheet ? *f->expr : f->expr->qualified(src_name.view());
              cell.input = Formula::from_expr(
                  e.relocated(dst_name.view(), src_name.view(), source, dr, dc, dst_name.view()));
            }
            break;
          }
        }
        d.put(r, q, std::move(cell));
      }
    }
  }
  return result;
}

Rows clipboard_rows(std::string_view text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  Rows rows(1);
  const std::size_t n = text.size();
  auto ends_field = [&](std::size_t i) {
    return i == n || text[i] == '\t' || text[i] == '\n' || text[i] == '\r';
  };
  std::size_t i = 0;
  while (true) {
    std::string field;
    bool quoted = false;
    if (i < n && text[i] == '"') {
      // Find the closing quote: pairs of quotes are passed over.
      std::size_t j = i + 1;
      while (j < n) {
        if (text[j] != '"') {
          ++j;
          continue;
        }
        if (j + 1 < n && text[j + 1] == '"') {
          j += 2;
          continue;
        }
        break;
      }
      if (j < n && ends_field(j + 1)) {
        quoted = true;
        for (std::size_t k = i + 1; k < j; ++k) {
          field += text[k];
          if (text[k] == '"') ++k;  // the second quote of a pair
        }
        i = j + 1;
      }
    }
    if (!quoted) {
      std::size_t j = i;
      while (!ends_field(j)) ++j;
      field.assign(text.substr(i, j - i));
      i = j;
    }
    rows.back().push_back(std::move(field));
    if (i >= n) break;
    if (text[i] == '\t') {
      ++i;
      continue;
    }
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    ++i;
    rows.emplace_back();
  }
  return rows;
}

Area paste_rows(Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                const Rows& rows, std::int32_t default_year) {
  Area got = Area::cell({row, col});
  if (sheet >= wb.sheets.size()) return got;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::uint64_t r = std::uint64_t{row} + i;
    if (r > addr::LAST_ROW) break;
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      const std::uint64_t c = std::uint64_t{col} + j;
      if (c > addr::LAST_COL) break;
      const auto rr = static_cast<std::uint32_t>(r);
      const auto cc = static_cast<std::uint32_t>(c);
      const std::string& field = rows[i][j];
      if (!enter(wb, sheet, rr, cc, field, default_year)) {
        // A formula that does not parse is kept as the text it was.
        wb.sheets[sheet].set_input(rr, cc, Value::text(field));
      }
      got.r1 = std::max(got.r1, rr);
      got.c1 = std::max(got.c1, cc);
    }
  }
  return got;
}

Area paste_text(Workbook& wb, std::size_t sheet, std::uint32_t row, std::uint32_t col,
                std::string_view text, std::int32_t default_year) {
  return paste_rows(wb, sheet, row, col, clipboard_rows(text), default_year);
}

}  // namespace cellaro::kern::edit
