// Table commands on a table value and as one document edit.
#include "slidora/doc/cmd_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "slidora/doc/edit.h"
#include "plattform/chars.h"

namespace slidora::doc {

namespace {

// The range ordered and held within the table; false for a table without cells.
bool clamp(const slidora::model::Table& t, CellRange& r) {
  if (t.rows.empty() || t.cols.empty()) return false;
  if (r.first_row > r.last_row) std::swap(r.first_row, r.last_row);
  if (r.first_col > r.last_col) std::swap(r.first_col, r.last_col);
  r.last_row = std::min(r.last_row, t.rows.size() - 1);
  r.first_row = std::min(r.first_row, r.last_row);
  r.last_col = std::min(r.last_col, t.cols.size() - 1);
  r.first_col = std::min(r.first_col, r.last_col);
  return true;
}

// A cell of the grid; rows of a damaged file may be short.
slidora::model::Cell* cell_at(slidora::model::Table& t, std::size_t row, std::size_t col) {
  if (row >= t.rows.size() || col >= t.rows[row].cells.size()) return nullptr;
  return &t.rows[row].cells[col];
}

std::uint16_t span_of(std::size_t n) { return static_cast<std::uint16_t>(std::min<std::size_t>(n, UINT16_MAX)); }

void merge(slidora::model::Table& t, const CellRange& r) {
  std::string joined;
  bool any = false;
  for (std::size_t i = r.first_row; i <= r.last_row; ++i)
    for (std::size_t j = r.first_col; j <= r.last_col; ++j) {
      slidora::model::Cell* c = cell_at(t, i, j);
      if (c == nullptr) continue;
      const std::string text = c->text.plain();
      if (!plattform::trim(text).empty()) {
        if (any) joined += '\n';
        joined += text;
        any = true;
      }
      if (i != r.first_row || j != r.first_col) c->row_span = c->col_span = 0;
    }
  slidora::model::Cell* top = cell_at(t, r.first_row, r.first_col);
  if (top == nullptr) return;
  top->row_span = span_of(r.last_row - r.first_row + 1);
  top->col_span = span_of(r.last_col - r.first_col + 1);
  const slidora::model::RunStyle style = top->text.style_at(0);
  top->text.replace(0, last_position(top->text), joined, style);
}

void split(slidora::model::Table& t, const CellRange& r) {
  for (std::size_t i = r.first_row; i <= r.last_row; ++i)
    for (std::size_t j = r.first_col; j <= r.last_col; ++j) {
      slidora::model::Cell* c = cell_at(t, i, j);
      if (c == nullptr) continue;
      const std::size_t rows_end = std::min(t.rows.size(), i + std::max<std::size_t>(c->row_span, 1));
      const std::size_t cols_end = std::min(t.cols.size(), j + std::max<std::size_t>(c->col_span, 1));
      c->row_span = c->col_span = 1;
      for (std::size_t a = i; a < rows_end; ++a)
        for (std::size_t b = j; b < cols_end; ++b) {
          slidora::model::Cell* o = cell_at(t, a, b);
          if (o == nullptr || (a == i && b == j)) continue;
          if (o->row_span == 0 || o->col_span == 0) *o = blank_cell(*o);
        }
    }
}

// The fills of a banded table's two bands, by the parity of the row's index, when its body rows
// alternate them column by column; none when they do not (the user's own fills).
std::optional<std::array<std::vector<slidora::model::Fill>, 2>> bands_of(const slidora::model::Table& t) {
  const std::size_t first = t.header ? 1 : 0;
  if (!t.banded || t.rows.size() < first + 2) return std::nullopt;
  std::array<std::vector<slidora::model::Fill>, 2> bands;
  for (std::size_t i = first; i < first + 2; ++i)
    for (const slidora::model::Cell& c : t.rows[i].cells) bands[i % 2].push_back(c.fill);
  if (bands[0] == bands[1]) return std::nullopt;
  for (std::size_t i = first; i < t.rows.size(); ++i) {
    const auto& cells = t.rows[i].cells;
    const auto& band = bands[i % 2];
    if (cells.size() != band.size()) return std::nullopt;
    for (std::size_t j = 0; j < cells.size(); ++j)
      if (!(cells[j].fill == band[j])) return std::nullopt;
  }
  return bands;
}

void insert(slidora::model::Table& t, const CellRange& r, bool rows, bool after) {
  if (rows) {
    const auto bands = bands_of(t);
    const std::size_t source = after ? r.last_row : r.first_row;
    slidora::model::Row row{.height = t.rows[source].height, .cells = {}};
    for (const auto& c : t.rows[source].cells) row.cells.push_back(blank_cell(c));
    t.rows.insert(t.rows.begin() + static_cast<std::ptrdiff_t>(after ? r.last_row + 1 : source), std::move(row));
    // The new row takes the band of its place, and the rows after it keep alternating.
    if (bands)
      for (std::size_t i = t.header ? 1 : 0; i < t.rows.size(); ++i)
        for (std::size_t j = 0; j < t.rows[i].cells.size() && j < (*bands)[i % 2].size(); ++j) t.rows[i].cells[j].fill = (*bands)[i % 2][j];
    return;
  }
  const std::size_t source = after ? r.last_col : r.first_col;
  const std::size_t at = after ? r.last_col + 1 : source;
  t.cols.insert(t.cols.begin() + static_cast<std::ptrdiff_t>(at), t.cols[source]);
  for (auto& row : t.rows) {
    if (source >= row.cells.size()) continue;
    slidora::model::Cell fresh = blank_cell(row.cells[source]);
    row.cells.insert(row.cells.begin() + static_cast<std::ptrdiff_t>(std::min(at, row.cells.size())), std::move(fresh));
  }
}

void erase(slidora::model::Table& t, const CellRange& r, bool rows) {
  if (rows) {
    if (r.last_row - r.first_row + 1 >= t.rows.size()) return;
    t.rows.erase(t.rows.begin() + static_cast<std::ptrdiff_t>(r.first_row),
                 t.rows.begin() + static_cast<std::ptrdiff_t>(r.last_row + 1));
    return;
  }
  if (r.last_col - r.first_col + 1 >= t.cols.size()) return;
  const auto cut = [&](auto& v) {
    const std::size_t end = std::min(v.size(), r.last_col + 1);
    if (r.first_col < end)
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(r.first_col), v.begin() + static_cast<std::ptrdiff_t>(end));
  };
  cut(t.cols);
  for (auto& row : t.rows) cut(row.cells);
}

void set_text_look(slidora::model::Style& style, slidora::model::Slot slot, bool bold) {
  style.change([&](slidora::model::RunStyle& s) {
    s.color = slidora::model::Color{slidora::model::Color::Theme{.slot = slot, .bright = 0, .alpha = 255}};
    s.bold = bold;
  });
}

void style(slidora::model::Table& t, unsigned n) {
  static constexpr std::array<slidora::model::Slot, 7> SLOTS = {slidora::model::Slot::Accent1, slidora::model::Slot::Accent2, slidora::model::Slot::Accent3,
                                                       slidora::model::Slot::Accent4, slidora::model::Slot::Accent5, slidora::model::Slot::Accent6,
                                                       slidora::model::Slot::Dk2};
  const slidora::model::Slot slot = SLOTS[n % SLOTS.size()];
  const bool strong = n < SLOTS.size();
  for (std::size_t i = 0; i < t.rows.size(); ++i)
    for (std::size_t j = 0; j < t.rows[i].cells.size(); ++j) {
      slidora::model::Cell& c = t.rows[i].cells[j];
      const bool head = i == 0 && t.header;
      const float bright = head ? (strong ? 0.0f : 0.6f) : (t.banded && i % 2 == 1 ? 0.8f : 0.92f);
      c.fill.v = slidora::model::Fill::Solid{slidora::model::Color{slidora::model::Color::Theme{.slot = slot, .bright = bright, .alpha = 255}}};
      const slidora::model::Slot text = head && strong ? slidora::model::Slot::Lt1 : slidora::model::Slot::Dk1;
      const bool bold = head || (j == 0 && t.first_col);
      for (auto& p : c.text.paras) {
        for (auto& run : p.runs) set_text_look(run.style, text, bold);
        set_text_look(p.end, text, bold);
      }
    }
}

}  // namespace

slidora::model::Cell blank_cell(const slidora::model::Cell& cell) {
  slidora::model::Cell out = cell;
  out.text.replace(0, last_position(out.text), "", cell.text.style_at(0));
  out.row_span = out.col_span = 1;
  return out;
}

void table_command(slidora::model::Table& table, const TableOp& op, CellRange range) {
  switch (op.act) {
    case TableAct::DistributeRows:
      if (!table.rows.empty()) {
        float sum = 0;
        for (const auto& r : table.rows) sum += r.height;
        for (auto& r : table.rows) r.height = sum / static_cast<float>(table.rows.size());
      }
      return;
    case TableAct::DistributeColumns:
      if (!table.cols.empty()) {
        const float mean = std::accumulate(table.cols.begin(), table.cols.end(), 0.0f) / static_cast<float>(table.cols.size());
        std::ranges::fill(table.cols, mean);
      }
      return;
    case TableAct::Style:
      style(table, op.style);
      return;
    default:
      break;
  }
  if (!clamp(table, range)) return;
  switch (op.act) {
    case TableAct::Merge: merge(table, range); break;
    case TableAct::Split: split(table, range); break;
    case TableAct::Insert: insert(table, range, op.rows, op.after); break;
    case TableAct::Delete: erase(table, range, op.rows); break;
    default: break;
  }
}

void table_edit(Doc& d, std::size_t slide, std::uint64_t shape, const TableOp& op, CellRange range) {
  if (slide >= d.deck.slides.size()) return;
  // Only a table that is there takes an undo step; a stale id leaves the history alone.
  const slidora::model::Shape* found = slidora::model::find_shape_mut(d.deck.slides[slide].shapes, shape);
  if (found == nullptr || !std::holds_alternative<slidora::model::Table>(found->kind.v)) return;
  d.typing.reset();
  d.snapshot();
  slidora::model::Shape* s = slidora::model::find_shape_mut(d.deck.slides[slide].shapes, shape);
  auto* table = std::get_if<slidora::model::Table>(&s->kind.v);
  table_command(*table, op, range);
  float w = 0, h = 0;
  for (const float c : table->cols) w += c;
  for (const auto& r : table->rows) h += r.height;
  // Widths from a file may be nonsense; a frame stays finite and visible.
  s->frame.w = std::isfinite(w) ? std::max(w, 1.0f) : s->frame.w;
  s->frame.h = std::isfinite(h) ? std::max(h, 1.0f) : s->frame.h;
}

}  // namespace slidora::doc
