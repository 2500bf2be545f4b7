// Tables and charts as JSON: rows, cells with their spans, data series and the chart kinds. A
// table whose spans reach beyond its rows or cells is refused, so nothing downstream indexes
// past them.
#include <array>
#include <string>
#include <utility>

#include "json_codecs.h"
#include "json_instances.h"
#include "slidora/model/json_records.h"

namespace slidora::model::json {

template <>
struct UnitNames<ChartKind> {
  static constexpr VariantInfo names[] = {{"Column"}, {"Bar"},      {"Line"},   {"Area"},
                                          {"Pie"},    {"Doughnut"}, {"Scatter"}};
};
template <> struct Codec<ChartKind> : UnitEnumCodec<ChartKind> {};

template <>
struct Record<Cell> {
  static constexpr std::string_view name = "Cell";
  static constexpr std::array fields{field<&Cell::text>("text"), field<&Cell::fill>("fill"),
                                     field<&Cell::row_span>("row_span"), field<&Cell::col_span>("col_span")};
};
template <> struct Codec<Cell> : RecordCodec<Cell> {};

template <>
struct Record<Row> {
  static constexpr std::string_view name = "Row";
  static constexpr std::array fields{field<&Row::height>("height"), field<&Row::cells>("cells")};
};
template <> struct Codec<Row> : RecordCodec<Row> {};

template <>
struct Record<Table> {
  static constexpr std::string_view name = "Table";
  static constexpr std::array fields{field<&Table::cols>("cols"),     field<&Table::rows>("rows"),
                                     field<&Table::border>("border"), field<&Table::header>("header"),
                                     field<&Table::banded>("banded"),
                                     field<&Table::first_col>("first_col", Absent::Default)};
};

template <>
struct Record<Series> {
  static constexpr std::string_view name = "Series";
  static constexpr std::array fields{field<&Series::name>("name"), field<&Series::values>("values"),
                                     field<&Series::color>("color")};
};
template <> struct Codec<Series> : RecordCodec<Series> {};

template <>
struct Record<Chart> {
  static constexpr std::string_view name = "Chart";
  static constexpr std::array fields{field<&Chart::kind>("kind"),     field<&Chart::categories>("categories"),
                                     field<&Chart::series>("series"), field<&Chart::title>("title"),
                                     field<&Chart::legend>("legend"), field<&Chart::labels>("labels"),
                                     field<&Chart::stacked>("stacked")};
};

namespace {

// A cell covers its own row and column onwards; a covered cell (a span of 0) covers nothing.
Status check_spans(const Table& table) {
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const std::vector<Cell>& cells = table.rows[r].cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Cell& cell = cells[c];
      if (cell.row_span == 0 || cell.col_span == 0) continue;
      if (cell.row_span > table.rows.size() - r)
        return failure(plattform::ErrorKind::BadNumber,
                       invalid_value("integer `" + std::to_string(cell.row_span) + "`",
                                     "a row span of at most " + std::to_string(table.rows.size() - r)));
      if (cell.col_span > cells.size() - c)
        return failure(plattform::ErrorKind::BadNumber,
                       invalid_value("integer `" + std::to_string(cell.col_span) + "`",
                                     "a column span of at most " + std::to_string(cells.size() - c)));
    }
  }
  return {};
}

}  // namespace

void Codec<Table>::write(std::string& out, const Table& t) { write_record(out, t); }
Status Codec<Table>::read(Value&& v, Table& out) {
  if (auto r = read_record(std::move(v), out); !r) return r;
  return check_spans(out);
}
void Codec<Chart>::write(std::string& out, const Chart& c) { write_record(out, c); }
Status Codec<Chart>::read(Value&& v, Chart& out) { return read_record(std::move(v), out); }

MODEL_JSON_INSTANCES(Table)
MODEL_JSON_INSTANCES(Row)
MODEL_JSON_INSTANCES(Cell)
MODEL_JSON_INSTANCES(Chart)
MODEL_JSON_INSTANCES(Series)
MODEL_JSON_INSTANCES(ChartKind)

}  // namespace slidora::model::json
