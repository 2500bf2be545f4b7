// Cell painting shared by the grid and the canvas: fills, texts, borders, table roles and
// conditional overlays of one range of one sheet. The caller owns the geometry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/eval.h"
#include "cellaro/kern/model.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"
#include "theme/theme.h"

namespace paint {

using plattform::gui::Rect;
using plattform::gui::Vec2;
using RectOf = std::function<plattform::gui::Rect(std::uint32_t row, std::uint32_t col)>;

// The role of a cell inside a table.
enum class Role : std::uint8_t { Header = 0, Total = 1, Band = 2, Body = 3 };

// The colours of one table style, already chosen for the light or dark palette.
struct TablePalette {
  std::string_view name;
  bool white_header = false;
  std::optional<theme::Color> header, band;
  theme::Color line;
};
TablePalette table_palette(std::uint8_t style, bool dark);

// Table index and role of a cell, from the first table holding it.
std::optional<std::pair<std::size_t, Role>> role_of(const cellaro::kern::Sheet& sheet, std::uint32_t row,
                                                    std::uint32_t col);

// Text colour that stands out on a fill: dark on light fills, light on dark ones.
theme::Color contrast(cellaro::kern::Rgb fill);

// A colour with every byte multiplied by `p`, rounded, within 0..255.
theme::Color at_opacity(theme::Color c, float p);

// Where cell painting goes: the window's draw list, or a recorder in tests.
class Out {
 public:
  virtual ~Out() = default;
  virtual void rect(Rect r, theme::Color c, float rounding) = 0;
  virtual void line(Vec2 a, Vec2 b, theme::Color c, float width) = 0;
  virtual void triangle(Vec2 a, Vec2 b, Vec2 c, theme::Color color) = 0;
  // Text with its top-left at `pos`, wrapped at `wrap` when above 0, cut to `clip`.
  virtual void text(Vec2 pos, theme::FontId font, theme::Color c, std::string_view text, float wrap,
                    Rect clip) = 0;
  virtual Vec2 measure(theme::FontId font, std::string_view text, float wrap) = 0;
};

// Out over a painter's draw list with the toolkit's fonts.
class PainterOut : public Out {
 public:
  explicit PainterOut(plattform::gui::Painter& p) : p_(p) {}
  void rect(Rect r, theme::Color c, float rounding) override;
  void line(Vec2 a, Vec2 b, theme::Color c, float width) override;
  void triangle(Vec2 a, Vec2 b, Vec2 c, theme::Color color) override;
  void text(Vec2 pos, theme::FontId font, theme::Color c, std::string_view text, float wrap,
            Rect clip) override;
  Vec2 measure(theme::FontId font, std::string_view text, float wrap) override;

 private:
  plattform::gui::Painter& p_;
};

// A straight line cut into dashes of `on` points with gaps of `off` points.
void dashed(Out& out, Vec2 a, Vec2 b, theme::Color c, float width, float on, float off);
// The outline of a rectangle, dashed the same way.
void dashed_rect(Out& out, Rect r, theme::Color c, float width, float on, float off);

struct Cells {
  const cellaro::kern::Workbook& book;
  const cellaro::kern::Calc& calc;
  const look::Palette& palette;
  std::size_t sheet = 0;
  float zoom = 1.0f;
  bool formulas = false;  // show formulas instead of values
  // Changes with every recalculation of the document; 0 keeps nothing between calls. With
  // a version, the conditional overlays of the rules are computed once per version, not
  // once per pane and frame (their statistics read every cell of the rules' areas).
  std::uint64_t version = 0;
  // The columns run leftwards (the caller's rectangles are mirrored): texts still overflow
  // to their right, into the columns before; left and right borders and note corners mirror.
  bool rtl = false;

  void paint(plattform::gui::Painter& painter, cellaro::kern::Area area, const RectOf& rect_of,
             plattform::gui::Rect clip) const;
  // The same into any output.
  void paint_into(Out& out, cellaro::kern::Area area, const RectOf& rect_of, plattform::gui::Rect clip) const;
};

// A text centred in a rectangle, in the proportional font.
void label(plattform::gui::Painter& painter, plattform::gui::Rect r, std::string_view text,
           theme::Color color, float size);

// The selection: tint for more than one cell, outline, the active cell's frame and the
// fill handle at the bottom-right corner (bottom-left when mirrored).
void selection(Out& out, Rect sel, Rect active, const look::Palette& palette, bool fill_handle,
               bool mirrored = false);

}  // namespace paint
