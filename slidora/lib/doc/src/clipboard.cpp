#include "doc/clipboard.h"

#include <algorithm>

#include "i18n/i18n.h"

namespace doc {

namespace {

constexpr float NEW_ROW_HEIGHT = 34;
constexpr float ODD_ROW_BRIGHTNESS = 0.85f;
constexpr float EVEN_ROW_BRIGHTNESS = 0.93f;

std::string one_line(std::string s) {
  std::replace(s.begin(), s.end(), '\n', ' ');
  return s;
}

// Soft line breaks (vertical tab, U+2028) become line feeds.
std::string soft_breaks(std::string s) {
  std::replace(s.begin(), s.end(), '\v', '\n');
  const std::string ls = "\u2028";
  for (std::size_t at = s.find(ls); at != std::string::npos; at = s.find(ls, at)) s.replace(at, ls.size(), "\n");
  return s;
}

bool blank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
}

void collect(const model::Shape& s, std::vector<std::string>& lines) {
  if (const auto* t = std::get_if<model::Kind::Table>(&s.kind.v)) {
    table_rows_text(*t, lines);
    return;
  }
  if (const model::Kind::Group* g = s.group()) {
    for (const model::Shape& m : g->members) collect(m, lines);
    return;
  }
  if (!s.text) return;
  std::string text = soft_breaks(s.text->plain());
  if (!blank(text)) lines.push_back(std::move(text));
}

}  // namespace

void table_rows_text(const model::Table& table, std::vector<std::string>& lines) {
  for (const model::Row& r : table.rows) {
    std::string line;
    bool first = true;
    for (const model::Cell& c : r.cells) {
      if (c.row_span == 0 || c.col_span == 0) continue;
      if (!first) line += '\t';
      line += one_line(c.text.plain());
      first = false;
    }
    lines.push_back(std::move(line));
  }
}

std::string shape_labels(std::span<const model::Shape> shapes) {
  std::vector<std::string> lines;
  for (const model::Shape& s : shapes) collect(s, lines);
  if (lines.empty())
    for (const model::Shape& s : shapes) lines.push_back(i18n::shape_name(s.name));
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

std::vector<model::Row> new_table_rows(std::size_t rows, std::size_t cols, const model::RunStyle& header,
                                       const model::RunStyle& body) {
  std::vector<model::Row> out(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    out[r].height = NEW_ROW_HEIGHT;
    const float bright = r == 0 ? 0.0f : r % 2 == 1 ? ODD_ROW_BRIGHTNESS : EVEN_ROW_BRIGHTNESS;
    for (std::size_t c = 0; c < cols; ++c) {
      model::Cell cell;
      cell.text = model::TextBody::plain_text("", r == 0 ? header : body);
      cell.fill = model::Fill{model::Fill::Solid{model::Color(model::Color::Theme{model::Slot::Accent1, bright, 255})}};
      out[r].cells.push_back(std::move(cell));
    }
  }
  return out;
}

}  // namespace doc
