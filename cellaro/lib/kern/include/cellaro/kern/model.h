// The data of an open spreadsheet: workbook, sheets, cells, styles and the sheet-level
// records. All maps are persistent, so copying a workbook is cheap and shares every node.
// Threads: one thread changes a workbook; copies of it may be read on any thread, since
// no shared node or text is ever changed in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <pmap/map.h>
#include <pmap/set.h>
#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/addr.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/rgb.h"
#include "cellaro/kern/text.h"
#include "cellaro/kern/value.h"

namespace cellaro::kern {

// ---- Styles -----------------------------------------------------------------------------

// One cell edge. Kinds: 0 thin, 1 medium, 2 thick, 3 double, 4 dashed, 5 dotted, 255 none.
struct BorderLine {
  static constexpr std::uint8_t NONE = 255;
  std::uint8_t kind = NONE;
  Rgb color{};
  friend bool operator==(const BorderLine&, const BorderLine&) = default;
};

struct Borders {
  BorderLine top{}, bottom{}, left{}, right{};
  friend bool operator==(const Borders&, const Borders&) = default;
  bool none() const noexcept {
    return top.kind == BorderLine::NONE && bottom.kind == BorderLine::NONE &&
           left.kind == BorderLine::NONE && right.kind == BorderLine::NONE;
  }
};

// A cell's formatting. The two optional texts are shared, so copying allocates nothing.
struct Style {
  std::optional<float> size{};    // font size in points; none: the default (12)
  Borders borders{};
  std::optional<Text> font{};     // font family
  std::optional<Text> format{};   // number-format code, English notation; none: General
  std::optional<Rgb> color{};     // text colour
  std::optional<Rgb> fill{};
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool wrap = false;
  std::uint8_t valign = 0;  // 0 bottom, 1 middle, 2 top
  std::uint8_t align = 0;   // 0 automatic, 1 left, 2 centre, 3 right

  friend bool operator==(const Style&, const Style&) = default;
  // Every field plain; colours kept in edges without a line are not looked at.
  bool plain() const noexcept;
};

extern const Style PLAIN;
extern const Input EMPTY;  // the empty value

// A cell's style as the index of its entry in the table of distinct styles, so that a
// cell carries four bytes instead of the whole record. Reads as a const Style& (fields
// through ->); assigning a Style finds or adds its entry. Entries are never removed or
// moved, so references to them stay valid; the table is shared by every thread.
class CellStyle {
 public:
  CellStyle() noexcept = default;  // PLAIN
  CellStyle(const Style& st);      // NOLINT: implicit by design
  operator const Style&() const noexcept { return get(); }  // NOLINT
  const Style& get() const noexcept;
  const Style* operator->() const noexcept { return &get(); }
  // Changes a copy of the style and takes the result: cell.style.change([](Style& s) {...}).
  template <class Fn>
  void change(Fn&& fn) {
    Style st = get();
    fn(st);
    *this = CellStyle(st);
  }
  friend bool operator==(CellStyle a, CellStyle b) noexcept { return a.id_ == b.id_; }
  friend bool operator==(CellStyle a, const Style& b) noexcept { return a.get() == b; }

 private:
  std::uint32_t id_ = 0;
};

struct Cell {
  // The style sits in the input's tail padding (after the variant's one-byte index), so a
  // cell takes 24 bytes instead of 32: a sheet's map holds millions of them.
  [[no_unique_address]] Input input{};
  CellStyle style{};
  // Stored only while this is false (see Sheet::put).
  bool empty_and_plain() const noexcept;
};

// ---- Sheet-level records ----------------------------------------------------------------

// Formatting laid over a cell that a rule matches.
struct Look {
  std::optional<Rgb> fill{};
  std::optional<Rgb> color{};
  bool bold = false;
  friend bool operator==(const Look&, const Look&) = default;
};

namespace rule {
// op ">", "<", "=", ">=", "<=", "<>"; any other text means between value and value2.
struct Compare {
  Text op{};
  double value = 0;
  double value2 = 0;
  Look look{};
  friend bool operator==(const Compare&, const Compare&) = default;
};
struct Contains {  // the shown text contains `text`, ignoring case
  Text text{};
  Look look{};
  friend bool operator==(const Contains&, const Contains&) = default;
};
struct Duplicates {
  Look look{};
  friend bool operator==(const Duplicates&, const Duplicates&) = default;
};
struct Top {
  std::uint32_t count = 10;
  Look look{};
  bool bottom = false;
  friend bool operator==(const Top&, const Top&) = default;
};
struct ColorScale {
  Rgb low{};
  std::optional<Rgb> mid{};
  Rgb high{};
  friend bool operator==(const ColorScale&, const ColorScale&) = default;
};
struct DataBar {
  Rgb color{};
  friend bool operator==(const DataBar&, const DataBar&) = default;
};
}  // namespace rule

using RuleKind = std::variant<rule::Compare, rule::Contains, rule::Duplicates, rule::Top,
                              rule::ColorScale, rule::DataBar>;

// A conditional-format rule and the area it formats.
struct Rule {
  RuleKind kind{};
  Area area{};
  friend bool operator==(const Rule&, const Rule&) = default;
};

// A drop-down list: literal entries, or the cells a range formula names (source wins).
struct Validation {
  std::vector<Text> values{};
  std::optional<Text> source{};  // formula text such as "=$A$1:$A$9"
  Area area{};
  friend bool operator==(const Validation&, const Validation&) = default;
};

// The auto filter: the first row of `area` is the header row.
struct Filter {
  // Column offset from area.c0, and the shown texts whose rows are hidden.
  std::vector<std::pair<std::uint32_t, std::vector<Text>>> criteria{};
  Area area{};
  friend bool operator==(const Filter&, const Filter&) = default;
};

// ---- Tables, charts, text boxes ---------------------------------------------------------

struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;  // NaN never equal
};

struct Table {
  Text name{};  // unique in the workbook
  Area area{};  // header and footer rows included
  std::uint32_t header_rows = 1;
  std::uint32_t header_cols = 0;
  std::uint32_t footer_rows = 0;
  std::uint8_t style = 0;  // painted modulo 6
  bool banded = true;
  bool title = true;
  std::optional<Point> at{};  // on the sheet view; none lets it place the table
  friend bool operator==(const Table&, const Table&) = default;
};

enum class ChartKind : std::uint8_t { Column, StackedColumn, Bar, Line, Area, Pie, Donut, Scatter };

struct Chart {
  ChartKind kind = ChartKind::Column;
  Area data{};
  Text title{};
  bool legend = true;
  bool by_rows = false;
  Pos anchor{};  // top-left corner in the grid
  std::optional<Point> at{};
  Point size{400, 260};  // width, height
  friend bool operator==(const Chart&, const Chart&) = default;
};

struct TextBox {
  Text text{};
  Point at{};
  float width = 200;
  float size = 12;
  bool bold = false;
  friend bool operator==(const TextBox&, const TextBox&) = default;
};

// ---- Sheet ------------------------------------------------------------------------------

// One defined name: the name as written and its formula.
using DefinedName = std::pair<Text, Formula>;

inline constexpr float DEFAULT_WIDTH = 84.0f;   // column width in points
inline constexpr float DEFAULT_HEIGHT = 22.0f;  // row height in points

using Sizes = pmap::Map<std::uint32_t, float>;
using Indices = pmap::Set<std::uint32_t>;

struct Sheet {
  Text name{};
  pmap::Map<Pos, Cell> cells{};  // only cells that are not empty-and-plain
  Sizes widths{};                // columns whose width is not the default
  Sizes heights{};               // rows whose height is not the default
  Indices auto_rows{};           // rows whose height came from automatic fitting
  Indices hidden_rows{};
  Indices hidden_cols{};
  pmap::Map<Pos, Text> notes{};
  pmap::Map<Pos, Text> links{};
  std::vector<Area> merges{};    // each covers more than one cell
  std::vector<Table> tables{};
  std::vector<Chart> charts{};
  std::vector<TextBox> texts{};
  std::vector<Validation> validations{};
  std::vector<Rule> rules{};     // in their stored order
  std::vector<DefinedName> names{};  // the names defined for this sheet alone
  std::optional<Filter> filter{};
  std::uint32_t frozen_rows = 0;
  std::uint32_t frozen_cols = 0;
  bool gridlines = true;
  bool right_to_left = false;    // column A at the right, columns running leftwards

  Sheet() = default;
  explicit Sheet(Text n) : name(std::move(n)) {}

  // The stored input, or EMPTY; the stored style, or PLAIN.
  const Input& input(std::uint32_t row, std::uint32_t col) const;
  const Style& style(std::uint32_t row, std::uint32_t col) const;
  const Cell* cell(std::uint32_t row, std::uint32_t col) const { return cells.get({row, col}); }

  // The one way a cell is stored: an empty-and-plain cell removes the entry instead.
  // Positions outside the sheet are never stored.
  void put(std::uint32_t row, std::uint32_t col, Cell cell);
  void set_input(std::uint32_t row, std::uint32_t col, Input in);
  void set_style(std::uint32_t row, std::uint32_t col, Style st);

  // The smallest area holding every stored cell; none for a sheet without cells. Visits
  // every cell: compute it once per edit.
  std::optional<Area> used() const;
  // The first table whose area holds the position.
  std::optional<std::size_t> table_at(std::uint32_t row, std::uint32_t col) const;
};

// ---- Workbook ---------------------------------------------------------------------------

// A feature of an opened file that saving drops. The file reader defines the kinds.
enum class Unkept : std::uint8_t;

// The edits below take sheet indices that callers keep valid; a stale index that names no
// sheet changes nothing, and an edit that returns an index then returns one naming nothing.
struct Workbook {
  std::vector<Sheet> sheets{};         // in tab order; never empty
  std::vector<DefinedName> names{};
  std::vector<Unkept> unkept{};        // sorted, no repeats

  // One empty sheet named with the sheet word of the engine language and 1.
  static Workbook new_();

  // The first sheet whose name matches: ASCII letters without regard to case, otherwise
  // full lower-case forms.
  std::optional<std::size_t> sheet_index(std::string_view name) const;

  // -- Area styling (the one formatting operation) --
  // Applies the change to a copy of each position's style and stores the cell again.
  // Areas over 100,000 cells are cut to the used part of the sheet (to their first cell
  // on a sheet without cells); if still over about two million positions, only the
  // stored cells inside are changed.
  using Change = std::function<void(Style&)>;
  void style_area(std::size_t sheet, Area area, const Change& change);

  // -- Inserting and deleting rows and columns --
  // by > 0 inserts `by` empty lines before `first`; by < 0 deletes -by lines from `first`.
  // Refuses, changing nothing, an insertion that would push cells, notes or links past
  // the last row or column; the message is for the user.
  plattform::Result<void> shift(std::size_t sheet, bool rows, std::uint32_t first,
                                        std::int64_t by);

  // The formula cells of one sheet whose text changes under the mapping, with their new
  // formulas (unchanged cells keep theirs, shared). The caller writes them back.
  using Mapping = std::function<Expr(const Expr&)>;
  std::vector<std::pair<Pos, Formula>> rewrite(std::size_t sheet, const Mapping& map) const;
  // Stores the formulas rewrite returned as the cells' inputs; styles stay.
  void store_formulas(std::size_t sheet, const std::vector<std::pair<Pos, Formula>>& changed);

  // -- Sheet operations --
  std::size_t add_sheet(std::size_t at);  // at the smaller of `at` and the count
  std::string free_sheet_name() const;    // "Blatt 3": first number not in use
  // False, changing nothing, for the last sheet. References to the sheet become #REF!.
  bool remove_sheet(std::size_t index);
  // 1 to 31 characters after trimming, none of [ ] : * ? / \, unique ignoring case; the
  // message is for the user. References follow the new name.
  plattform::Result<void> rename_sheet(std::size_t index, std::string_view name);
  // A copy right after the sheet, named "Name (2)", its tables renamed; returns its index.
  std::size_t duplicate_sheet(std::size_t index);
  void move_sheet(std::size_t from, std::size_t to);  // only reorders

  // -- Tables --
  std::string free_table_name() const;  // exact comparison over every sheet
  // Replaces the tables that share a cell with the area; returns the new table's index.
  std::size_t add_table(std::size_t sheet, Area area, std::uint8_t style);
  // Numbered headers and a table below everything on the sheet. Refused, changing
  // nothing, when the table would not fit above the last row.
  plattform::Result<std::size_t> new_table(std::size_t sheet, std::uint32_t rows,
                                                   std::uint32_t cols, std::uint8_t style);
};

// ---- Sizes along one axis ---------------------------------------------------------------

namespace model {

// Offset of the leading edge of index i from the sheet origin; hidden indices take no space.
float start(const Sizes& sizes, const Indices& hidden, std::uint32_t i, float d);
// The index whose extent holds offset x; a boundary belongs to the later index.
std::uint32_t index_at(const Sizes& sizes, const Indices& hidden, float d, float x);

}  // namespace model
}  // namespace cellaro::kern
