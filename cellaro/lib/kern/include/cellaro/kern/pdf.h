// The engine's own PDF writer: one sheet (its cell grid and charts) as a PDF 1.4 file with
// uncompressed content streams, set in the four standard Helvetica fonts (WinAnsiEncoding,
// not embedded); characters WinAnsi lacks come from embedded subsets of Liberation Sans (with
// Helvetica's widths) or another installed TrueType font. Planning cuts the sheet into pages; drawing writes each page's operators.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "cellaro/kern/rgb.h"

namespace cellaro::kern::pdf {

// ---- Options and pages ------------------------------------------------------------------

// What the program's export command passes: see `program_options`.
struct PrintOptions {
  std::uint32_t repeat_rows = 0;  // rows from the top of the printed area repeated per page
  float margin_mm = 15;           // on all four sides
  bool landscape = false;
  std::uint8_t paper = 0;         // 0 A4, anything else US Letter
  bool fit_width = true;          // shrink so that all columns fit one page's width
  bool gridlines = false;
  bool headings = false;          // column letters and row numbers
};

// The fixed options of the program's PDF export command.
inline PrintOptions program_options() { return PrintOptions{}; }

// Page geometry in points: width, height, margin. The content box is (m, m + 16) with
// width cw() and height ch(); the 16-point bands hold the sheet name and the footer.
struct PageFrame {
  float w = 0;
  float h = 0;
  float m = 0;
  float cw() const noexcept { return w - 2 * m; }
  float ch() const noexcept { return h - 2 * m - 32; }
  static PageFrame of(const PrintOptions& o);
};

// A page of cells. Sizes are unscaled points; `scale` (at most 1) applies to all of them.
struct GridPage {
  std::vector<std::uint32_t> rows;  // in printing order (repeated rows first)
  std::vector<std::uint32_t> cols;
  float heading_w = 0;  // 0 without headings
  float heading_h = 0;  // 18 or 0
  float scale = 1;
  std::size_t sheet = 0;
};
struct ChartPage {
  std::vector<std::uint32_t> charts;  // indices into the sheet's charts
  std::size_t sheet = 0;
};
struct BlankPage {
  std::size_t sheet = 0;
};
using Page = std::variant<GridPage, ChartPage, BlankPage>;

// ---- Conditional formatting laid over cells ---------------------------------------------

// What conditional rules draw on one cell.
struct Overlay {
  std::optional<std::pair<float, Rgb>> bar{};  // data bar: fraction 0 to 1, colour
  std::optional<Rgb> fill{};
  std::optional<Rgb> color{};
  bool bold = false;
};
using Overlays = std::map<Pos, Overlay>;
// Computes the overlays of a block of cells (workbook, calc, sheet index, block). The
// export asks only for sheets that have rules; an empty source gives no cell an overlay.
using OverlaySource =
    std::function<Overlays(const Workbook&, const Calc&, std::size_t, const Area&)>;
// What the sheet's own conditional-format rules lay over the block: the export's source
// unless the caller names another.
Overlays rule_overlays(const Workbook& wb, const Calc& calc, std::size_t sheet_index, const Area& block);

// ---- Export -----------------------------------------------------------------------------

// Printing limits: a plan beyond them is refused instead of writing gigabytes.
inline constexpr std::size_t MAX_PAGES = 100'000;
inline constexpr std::uint64_t MAX_PAGE_CELLS = 20'000'000;  // summed over all pages

// The whole export: the bytes of a PDF file of one sheet. `area` limits the grid (and
// drops the charts); none prints the used area and the charts. A sheet index that names no
// sheet gives one page with the footer only.
plattform::Result<std::string> sheet(const Workbook& wb, const Calc& calc,
                                         std::size_t sheet_index, std::optional<Area> area,
                                         const PrintOptions& options,
                                         const OverlaySource& overlays = rule_overlays);

// The pages of the export, in order; empty when nothing is printed.
plattform::Result<std::vector<Page>> plan(const Workbook& wb, const Calc& calc,
                                              std::size_t sheet_index, std::optional<Area> area,
                                              const PrintOptions& options);

// Greedy packing of sized items into chunks of at most `limit` (with a small tolerance);
// an item larger than the limit gets a chunk of its own.
std::vector<std::vector<std::uint32_t>> chunks(
    std::span<const std::pair<std::uint32_t, float>> items, float limit);

// The sheet's used area widened by its tables and the spill areas of its formula cells.
std::optional<Area> used(const Workbook& wb, const Calc& calc, std::size_t sheet_index);

// The file of the given pages.
std::string render(const Workbook& wb, const Calc& calc, const PrintOptions& options,
                   std::span<const Page> pages, const OverlaySource& overlays = rule_overlays);

// One page's content stream (page number from 1).
std::string draw(const Workbook& wb, const Calc& calc, const PageFrame& frame, bool gridlines,
                 const Page& page, std::size_t number, std::size_t count,
                 const OverlaySource& overlays = rule_overlays);

// ---- Text measuring ---------------------------------------------------------------------

// The one-byte WinAnsi code that stands for a character; 63 ("?") when there is none.
std::uint8_t win(char32_t c) noexcept;

// Advance widths of the codes 32 to 255 in thousandths of the font size, regular or bold.
const std::array<std::uint16_t, 224>& widths(bool bold) noexcept;

struct Width {
  float points = 0;
  std::uint32_t thousandths = 0;
};
// The width of a UTF-8 text, counting the gap written after each euro sign that is not
// the last character.
Width width(std::string_view text, bool bold, float size) noexcept;

// Byte offsets just behind each euro sign that is followed by more text.
std::vector<std::size_t> euro_ends(std::string_view text);

// ---- Charts -----------------------------------------------------------------------------

// A chart's data as drawn: category names, x values (Scatter) and named series.
struct Data {
  std::vector<std::string> categories;
  std::vector<std::optional<double>> xs;
  std::vector<std::pair<std::string, std::vector<std::optional<double>>>> series;
  std::optional<std::string> format;  // number format code of the first value cell
};
Data data(const Workbook& wb, const Calc& calc, std::size_t sheet_index, const Chart& chart);

// Round-number axis ticks covering min … max (2 to 21 values).
std::vector<double> ticks(double min, double max);

}  // namespace cellaro::kern::pdf
