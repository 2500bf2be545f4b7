// Reading a workbook file: the one entry point, the list of features the model does not
// keep, and the context every worksheet reader shares.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellaro/kern/model.h"
#include "cellaro/kern/xlsx/messages.h"

namespace cellaro::kern {

// Features of an opened file that the model does not keep, in the order they are listed.
enum class Unkept : std::uint8_t {
  Formulas,
  PivotTables,
  Charts,
  Pictures,
  Objects,
  Macros,
  Links,
  Connections,
  Slicers,
  Protection,
  RuleKinds,
  ValidationKinds,
  Sparklines,
  Outlines,
  PrintSetup,
  RichText,
  HiddenSheets,
  Names,
};

}  // namespace cellaro::kern

namespace cellaro::kern::xlsx {

inline constexpr std::size_t kUnkeptCount = 18;

// The label of an entry in the engine language ("pictures", "Bilder", ...).
std::string label(Unkept u);

// The entry an archive entry name stands for ("xl/media/image1.png": pictures), or nothing.
std::optional<Unkept> parts_lost(std::string_view entry);

using Palette = std::array<Rgb, 12>;

// What the worksheet readers share: built from the workbook's style sheet, shared strings
// and theme, read only afterwards.
struct Ctx {
  std::vector<Style> styles;  // cellXfs, indexed by a cell's "s"
  std::vector<CellStyle> cell_styles;  // the same as table entries, when filled in
  std::vector<Look> dxfs;     // indexed by a rule's "dxfId"
  std::vector<Text> strings;  // the shared-string table
  Palette palette{};
  bool date1904 = false;
};

// The values a file stored with its formula cells and the cells their array results
// cover, per sheet in sheet order. The model drops them (the document recalculates);
// differential tests compare against them.
using Stored = std::vector<std::vector<std::pair<Pos, Value>>>;

// The workbook of a file's bytes with `unkept` filled (sorted, no repeats), or the one-line
// message for the user. With `stored`, the cached values of formula cells are handed out.
Res<Workbook> read(std::string_view bytes, Stored* stored = nullptr);

// Sorts by number and removes repeats.
void tidy(std::vector<Unkept>& unkept);

}  // namespace cellaro::kern::xlsx
