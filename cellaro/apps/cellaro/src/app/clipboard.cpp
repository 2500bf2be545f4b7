// Copy, cut and paste; the quick aggregate formulas; the data range of data commands; row
// heights fitted to wrapped text and column widths fitted to content.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <imgui/imgui.h>

#include "app/app.h"
#include "canvas/layout.h"
#include "cellaro/doc/changes.h"
#include "grid/grid.h"
#include "i18n/i18n.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/numfmt.h"
#include "cellaro/kern/tools.h"
#include "plattform/chars.h"

namespace app {

namespace gui = plattform::gui;

namespace {

gui::Clipboard& system_clipboard() {
  static std::unique_ptr<gui::Clipboard> made = gui::make_system_clipboard();
  return *made;
}

std::string local_name(std::string_view english) {
  if (cellaro::kern::lang() == cellaro::kern::Lang::De) return std::string(cellaro::kern::formula::german_name(english));
  return std::string(english);
}

}  // namespace

std::string cells_html(const cellaro::doc::Doc& d, cellaro::kern::Area area) {
  std::string out =
      "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"></head><body>"
      "<table>";
  for (std::uint32_t r = area.r0; r <= area.r1; ++r) {
    out += "<tr>";
    for (std::uint32_t c = area.c0; c <= area.c1; ++c) {
      const cellaro::kern::Value v = cellaro::kern::Calc::value(d.calc, d.book, d.sheet, r, c);
      const cellaro::kern::Style& st = d.current().style(r, c);
      out += v.is_number() ? "<td style=\"text-align:right\">" : "<td>";
      std::string shown = plattform::escape_markup(cellaro::kern::tools::shown(d.book, d.calc, d.sheet, r, c));
      // Line breaks inside a cell stay breaks inside the table cell.
      for (std::size_t at = shown.find('\n'); at != std::string::npos; at = shown.find('\n', at + 4))
        shown.replace(at, 1, "<br>");
      if (st.bold) shown = "<b>" + shown + "</b>";
      if (st.italic) shown = "<i>" + shown + "</i>";
      out += shown + "</td>";
      if (c == area.c1) break;  // the last column: no step past it
    }
    out += "</tr>";
    if (r == area.r1) break;
  }
  return out + "</table></body></html>";
}

// ---- Copy and paste ------------------------------------------------------------------------

void App::copy(gui::Context& ctx, bool cut) {
  cellaro::kern::Area area = sel_used();
  doc.finish_recalc();  // the copy keeps current values
  Clip c{cellaro::kern::edit::copy(doc.book, doc.sheet, area, doc.calc), doc.sheet};
  c.cells.cut = cut;
  // A table for programs that read HTML, the tab-separated text for the others.
  const std::string html = cells_html(doc, area);
  if (clipboard) {
    if (auto set = clipboard->set_html(html, c.cells.text); !set)
      std::fprintf(stderr, "Cellaro: %s\n", set.error().message.c_str());
  } else if (auto set = system_clipboard().set_html(html, c.cells.text); !set) {
    ctx.copy_text(c.cells.text);  // without the desktop's clipboard the text alone
  }
  clip = std::move(c);
}

void App::request_paste(gui::Context& ctx, PasteMode mode) {
  paste_mode = mode;
  paste_time = ctx.time();
  auto text = clipboard ? clipboard->text() : system_clipboard().text();
  if (!text || text->empty()) return;
  gui::Event e;
  e.kind = gui::Event::Kind::paste;
  e.text = std::move(*text);
  queued_events.push_back(std::move(e));
  ctx.request_repaint(ctx.current_viewport());
}

void App::paste(std::string_view text, double now) {
  PasteMode mode = PasteMode::All;
  if (paste_mode && now - paste_time < PASTE_EXPIRY) mode = *paste_mode;
  paste_mode.reset();

  const bool own = clip && norm(clip->cells.text) == norm(text);
  if (mode == PasteMode::Formats && !own) {
    alert(i18n::t("Paste Formats"), i18n::t("The clipboard contains no formats from Cellaro."));
    return;
  }
  const cellaro::kern::Area sel = doc.sel.area();
  const std::int32_t year = cellaro::doc::this_year();
  std::optional<cellaro::kern::Area> written;
  std::optional<std::string> refused;
  if (own) {
    doc.finish_recalc();
    cellaro::kern::Calc calc = doc.calc;
    Clip c = *clip;
    doc.change([&, calc = std::move(calc), c = std::move(c)](cellaro::doc::Doc& d) {
      auto done = cellaro::kern::edit::paste(d.book, d.sheet, sel, c.cells, mode, calc,
                                    c.sheet);
      if (done) written = *done;
      else refused = done.error().message;
    });
    if (clip->cells.cut && written) clip.reset();  // a cut moves its cells once
  } else if (mode == PasteMode::Transpose) {
    cellaro::kern::edit::Rows rows = cellaro::kern::edit::clipboard_rows(text);
    std::size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    cellaro::kern::edit::Rows turned(width, std::vector<std::string>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j) turned[j][i] = rows[i][j];
    doc.change([&, turned = std::move(turned)](cellaro::doc::Doc& d) {
      written = cellaro::kern::edit::paste_rows(d.book, d.sheet, sel.r0, sel.c0, turned, year);
    });
  } else {
    std::string t(text);
    doc.change([&, t = std::move(t)](cellaro::doc::Doc& d) {
      written = cellaro::kern::edit::paste_text(d.book, d.sheet, sel.r0, sel.c0, t, year);
    });
  }
  if (refused) {
    doc.undo_step();  // the refused paste changed nothing: drop its empty step
    doc.redo.clear();
    alert(i18n::t("Insert"), *refused);
    return;
  }
  if (written) {
    doc.sel = {{written->r0, written->c0}, {written->r1, written->c1}};
    doc.object = std::monostate{};
  }
}

// ---- Aggregates and functions --------------------------------------------------------------

void App::autosum(std::string_view english_name) {
  const std::string name = local_name(english_name);
  const cellaro::kern::Pos cur = doc.sel.cursor;
  auto number = [&](std::uint32_t r, std::uint32_t c) {
    return cellaro::kern::Calc::value(doc.calc, doc.book, doc.sheet, r, c).is_number();
  };
  std::string formula;
  std::uint32_t top = cur.row;
  while (top > 0 && number(top - 1, cur.col)) --top;
  if (top < cur.row) {
    formula = "=" + name + "(" + cellaro::kern::Area{top, cur.col, cur.row - 1, cur.col}.a1() + ")";
  } else {
    std::uint32_t left = cur.col;
    while (left > 0 && number(cur.row, left - 1)) --left;
    if (left < cur.col)
      formula = "=" + name + "(" + cellaro::kern::Area{cur.row, left, cur.row, cur.col - 1}.a1() + ")";
    else
      formula = "=" + name + "()";
  }
  start_edit(std::move(formula), false);
}

void App::insert_function(std::string_view english_name) {
  const std::string name = local_name(english_name);
  if (!edit) {
    start_edit("=" + name + "(", false);
    return;
  }
  if (edit->text.empty() || edit->text.front() != '=') edit->text = "=";
  edit->text += name + "(";
  edit->fresh = true;
}

cellaro::kern::Area App::data_range() const {
  const cellaro::kern::Area sel = doc.sel.area();
  const cellaro::kern::Pos cur = doc.sel.cursor;
  if (sel.r0 != sel.r1 || sel.c0 != sel.c1) return sel_used();
  const cellaro::kern::Sheet& sh = doc.current();
  if (auto t = sh.table_at(cur.row, cur.col)) return sh.tables[*t].area;
  if (auto b = canvas::block_at(sh, cur.row, cur.col)) return *b;
  return cellaro::kern::Area::cell(cur);
}

// ---- Fitting -------------------------------------------------------------------------------

namespace {

// Width and height of a text laid out in the cell font, wrapped at `wrap` (0: no wrap).
// Without a toolkit frame the size is estimated from the character count.
std::pair<float, float> measure(std::string_view text, float size, float wrap) {
  if (ImGui::GetCurrentContext() != nullptr && ImGui::GetFont() != nullptr) {
    ImFont* f = ImGui::GetFont();
    ImVec2 s = f->CalcTextSizeA(size, 1e9f, wrap > 0 ? wrap : 0.0f, text.data(), text.data() + text.size());
    return {s.x, s.y};
  }
  float line = size * 1.25f;
  float per_char = size * 0.55f;
  float widest = 0;
  std::size_t lines = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    float w = per_char * static_cast<float>(end - start);
    widest = std::max(widest, w);
    lines += wrap > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(w / wrap))) : 1;
    start = end + 1;
  }
  return {widest, line * static_cast<float>(lines)};
}

}  // namespace

void App::fit_rows(gui::Context&) {
  if (doc.book.sheets.empty()) return;
  std::pair<std::uint64_t, std::size_t> now{doc.recalcs, doc.sheet};
  if (fit_memo == now) return;
  fit_memo = now;
  cellaro::kern::Sheet& sh = doc.current();
  if (sh.cells.size() > 200'000) return;
  std::map<std::uint32_t, float> need;
  sh.cells.for_each([&](const cellaro::kern::Pos& p, const cellaro::kern::Cell& cell) {
    if (sh.heights.get(p.row) && !sh.auto_rows.contains(p.row)) return;
    std::optional<std::string_view> code;
    if (cell.style->format) code = cell.style->format->view();
    std::string shown = cellaro::kern::numfmt::show(cellaro::kern::Calc::value(doc.calc, doc.book, doc.sheet, p.row, p.col), code).text;
    if (!cell.style->wrap && shown.find('\n') == std::string::npos) return;
    float width = 0;
    bool merged = false;
    for (const cellaro::kern::Area& m : sh.merges) {
      if (m.r0 <= p.row && p.row <= m.r1 && m.c0 <= p.col && p.col <= m.c1) {
        if (m.r0 != p.row || m.c0 != p.col || m.r0 != m.r1) return;
        for (std::uint32_t c = m.c0; c <= m.c1; ++c)
          width += sh.hidden_cols.contains(c) ? 0 : sh.widths.get(c) ? *sh.widths.get(c) : cellaro::kern::DEFAULT_WIDTH;
        merged = true;
        break;
      }
    }
    if (!merged)
      width = sh.hidden_cols.contains(p.col) ? 0 : sh.widths.get(p.col) ? *sh.widths.get(p.col) : cellaro::kern::DEFAULT_WIDTH;
    float wrap = cell.style->wrap ? std::max(1.0f, width - 10) : 0;
    float h = measure(shown, cell.style->size.value_or(12.0f), wrap).second + 6;
    float& best = need[p.row];
    best = std::max(best, h);
  });
  std::vector<std::uint32_t> old;
  for (std::uint32_t r : sh.auto_rows) old.push_back(r);
  for (std::uint32_t r : old) {
    sh.heights.erase(r);
    sh.auto_rows.erase(r);
  }
  for (auto [row, h] : need) {
    if (h <= cellaro::kern::DEFAULT_HEIGHT) continue;
    sh.heights.set(row, h);
    sh.auto_rows.insert(row);
  }
}

void App::autofit_column(std::uint32_t col) {
  if (!doc.current().used()) return;
  float w = grid::fit_width(doc, col);
  doc.change([col, w](cellaro::doc::Doc& d) { d.current().widths.set(col, w); });
}

void App::autofit_columns() {
  if (!doc.current().used()) return;
  const cellaro::kern::Area area = sel_used();
  const std::uint32_t last = std::min(area.c1, area.c0 + cellaro::doc::act::MAX_WIDTHS - 1);
  // Measured as the grid's header double-click does; all columns in one undo step.
  std::vector<std::pair<std::uint32_t, float>> widths;
  for (std::uint32_t c = area.c0;; ++c) {
    widths.emplace_back(c, grid::fit_width(doc, c));
    if (c == last) break;
  }
  doc.change([widths](cellaro::doc::Doc& d) {
    for (auto [c, w] : widths) d.current().widths.set(c, w);
  });
}

}  // namespace app
