// Reading one worksheet part: the cells as they stream by, everything else from the
// worksheet's element tree, then the parts it refers to (tables, drawing, comments).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/pkg.h"
#include "cellaro/kern/xlsx/read.h"
#include "cellaro/kern/xlsx/tree.h"
#include "cellaro/kern/text_pool.h"

namespace cellaro::kern::xlsx {

struct PosHash {
  std::size_t operator()(Pos p) const noexcept {
    std::uint64_t k = (std::uint64_t{p.row} << 32) | p.col;
    k ^= k >> 31;
    k *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(k ^ (k >> 29));
  }
};

// The cell being read.
struct Raw {
  // What "t" says: a string written in the cell ("str"), an inline string ("inlineStr",
  // whose text alone is the value), a boolean, an error, an index into the shared strings,
  // an ISO 8601 date ("d"), or (any other word) a number.
  enum class Type : std::uint8_t { Number, Str, Inline, Bool, Error, Shared, Date };
  Type type = Type::Number;
  std::string value;
  std::string formula_type;
  std::string ref;
  std::string shared_index;
  std::optional<std::string> formula;
  std::uint32_t row = 0, col = 0;
  std::size_t style = 0;
};

// The formula state of one sheet.
struct Cells {
  // Cells of array areas other than their first: small areas cell by cell, large ones as
  // areas, both capped so that a small file cannot make us build or scan without end.
  std::unordered_set<Pos, PosHash> array_cells;
  std::vector<Area> big_arrays;
  std::unordered_map<std::string, std::pair<Pos, Expr>> shared;
  // Plain formulas recently read, by their text: a text means the same formula wherever
  // it stands, so cells repeating one share the parsed formula. One slot per hash value.
  struct Recent {
    std::string text;
    std::optional<Formula> formula;
  };
  std::vector<Recent> recent;
  // Texts written in the sheet's cells, equal ones sharing their bytes.
  TextPool texts;
  // Stored values of formula cells in the order read; `cached` indexes them (the last
  // per position) once the filter needs them. Kept while the cells are read only for a
  // reader that hands them out; a filter, found after the cells, has them read again for
  // its area alone (`stored_only`: the pass that takes them and puts no cell).
  bool keep_stored = false;
  std::optional<Area> stored_only;
  std::deque<std::pair<Pos, Value>> stored;
  std::unordered_map<Pos, Value, PosHash> cached;
  void index_cached();
  // Stored values of array-area cells that were cleared (handed out with `cached`).
  std::vector<std::pair<Pos, Value>> covered;
  bool lost = false;
  // The sheet's cells as they are put: built in one pass while positions ascend (as
  // files write them), put one by one into the map once they do not.
  pmap::Map<Pos, Cell>::Builder building;
  std::optional<pmap::Map<Pos, Cell>> unordered;
  std::optional<Pos> last;

  // Sheet::put of one cell.
  void put(Pos p, Cell c);

  bool in_array(Pos p) const;
  // False when the caps are reached (the formula then counts as lost).
  bool add_array(Area a);
};

// One finished cell into the sheet's cells, updating the formula state.
void put_cell(Raw& raw, const Ctx& ctx, Cells& cells);
// The cells put so far become the sheet's map (which must be empty before).
void store_cells(Sheet& sheet, Cells& cells);

// A worksheet's cell stream: the sheet with its cells and rows, the rest of the worksheet
// as a tree, and the unkept features seen among the cells.
struct Streamed {
  Sheet sheet;
  std::unique_ptr<Cells> cells = std::make_unique<Cells>();
  El root;
  std::vector<Unkept> unkept;
};

// The first step of read_sheet, the one that takes the time. Several sheets may be streamed
// at once, each on its own thread with its own package and read budget.
// With `keep_stored` the stored values of all formula cells are kept (see Cells).
Res<Streamed> stream_sheet(const Pkg& pkg, std::string_view part, std::string_view name,
                           const Ctx& ctx, bool keep_stored = false);
// The second step: the worksheet tree and the parts the worksheet refers to.
Res<Sheet> finish_sheet(const Pkg& pkg, std::string_view part, Streamed streamed, const Ctx& ctx,
                        std::vector<Unkept>& unkept,
                        std::vector<std::pair<Pos, Value>>* cached = nullptr);

// Reads one worksheet. `cached` receives the stored values of formula cells and of the
// cleared cells of array areas, when given.
Res<Sheet> read_sheet(const Pkg& pkg, std::string_view part, std::string_view name,
                      const Ctx& ctx, std::vector<Unkept>& unkept,
                      std::vector<std::pair<Pos, Value>>* cached = nullptr);

// Attribute helpers shared by the worksheet readers.
std::optional<std::string_view> get(const Attrs& attrs, std::string_view name);
bool on(std::optional<std::string_view> v);  // "true" or "1"
// Halves away from zero at two decimals, the one rounding of sizes read from files.
float round2(float v);

// The steps over the worksheet tree (after the cells).
void validations(const El& root, Sheet& sheet);
void rules(const El& root, Sheet& sheet, const Ctx& ctx, std::vector<Unkept>& unkept);
void read_filter(const El& root, Sheet& sheet, const Cells& cells);
Res<void> read_tables(const El& root, Sheet& sheet, const Pkg& pkg, const std::vector<Rel>& rels);
// The tree of the first table part of the worksheet that holds a filter of its own; none
// when the worksheet has a filter itself or no table has one.
Res<std::optional<El>> table_filter(const El& root, const Pkg& pkg, const std::vector<Rel>& rels);
Res<void> read_notes(Sheet& sheet, const Pkg& pkg, const std::vector<Rel>& rels);
Res<void> read_charts(const Pkg& pkg, std::string_view drawing, Sheet& sheet,
                      std::vector<Unkept>& unkept);

// What a cell shows for filtering: its stored value when it is a formula cell.
std::string filter_text(const Cells& cells, const Sheet& sheet, std::uint32_t row,
                        std::uint32_t col);

// Header or footer text that holds nothing but page numbering.
bool plain_page_numbering(std::string_view text);

}  // namespace cellaro::kern::xlsx
