// Shapes on slides and layouts: their kinds (preset geometry, free paths, pictures, tables,
// charts, groups, media clips), fills, outlines and picture corrections, and the walks over them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "slidora/model/boxed.h"
#include "slidora/model/color.h"
#include "slidora/model/text.h"

namespace slidora::model {

struct Rect {
  float x = 0, y = 0;  // top-left corner, points
  float w = 0, h = 0;
  bool operator==(const Rect&) const = default;
};

struct Gradient {
  // By ascending position, 0 to 1; apart, so that every fill (a solid one in most shapes and
  // cells) stays small.
  BoxedList<std::pair<float, Color>> stops;
  float angle = 0;                             // degrees
  bool radial = false;
  bool operator==(const Gradient&) const = default;
};

struct Fill {
  struct None {
    bool operator==(const None&) const = default;
  };
  struct Solid {
    Color color;
    bool operator==(const Solid&) const = default;
  };
  using Gradient = slidora::model::Gradient;
  struct Picture {
    BoxedText media;  // apart, so that every fill stays small
    bool tile = false;  // tiled instead of stretched
    bool operator==(const Picture&) const = default;
  };
  std::variant<None, Solid, Gradient, Picture> v;
  bool operator==(const Fill&) const = default;
};

enum class Dash : std::uint8_t { Solid, Dot, Dash, DashDot, LongDash };
enum class Arrow : std::uint8_t { None, Triangle, Open, Stealth, Diamond, Oval };

// An outline; no colour or width 0 draws nothing.
struct Line {
  std::optional<Color> color;
  float width = 1;  // points
  Dash dash = Dash::Solid;
  Arrow head = Arrow::None;  // at the start of an open outline
  Arrow tail = Arrow::None;  // at its end
  bool operator==(const Line&) const = default;
};

struct Shadow {
  Color color;
  float blur = 0;      // points
  float distance = 0;  // points
  float angle = 0;     // degrees, added to the shape's rotation
  bool operator==(const Shadow&) const = default;
};

enum class PhKind : std::uint8_t { Title, CenterTitle, Subtitle, Body, Picture, Date, Footer, Number, Other };

struct Placeholder {
  PhKind kind = PhKind::Body;
  std::uint32_t idx = 0;  // among the placeholders of its layout
  bool operator==(const Placeholder&) const = default;
};

// Corrections of a picture's pixels; all zero and false is neutral.
struct Adjust {
  float brightness = 0, contrast = 0, saturation = 0;  // -1 to 1
  bool grayscale = false;

  bool neutral() const { return brightness == 0 && contrast == 0 && saturation == 0 && !grayscale; }
  // 8-bit RGBA, four bytes a pixel; a trailing partial pixel stays as it is.
  void apply(std::span<std::uint8_t> pixels) const;
  bool operator==(const Adjust&) const = default;
};

struct Seg {
  struct Move {
    float x, y;
    bool operator==(const Move&) const = default;
  };
  struct Line {
    float x = 0, y = 0;
    bool operator==(const Line&) const = default;
  };
  struct Cubic {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
    bool operator==(const Cubic&) const = default;
  };
  struct Close {
    bool operator==(const Close&) const = default;
  };
  std::variant<Move, Line, Cubic, Close> v;
  bool operator==(const Seg&) const = default;
};

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// A path flattened to straight pieces.
struct Polyline {
  std::vector<Point> points;
  bool closed = false;
  bool operator==(const Polyline&) const = default;
};

struct Path {
  std::vector<Seg> segs;
  bool fill = true;
  bool stroke = true;

  // Each sub-path as a polyline, `steps` straight pieces per cubic; lone points are dropped.
  std::vector<Polyline> flatten(unsigned steps) const;

  bool operator==(const Path&) const = default;
};

struct Cell {
  TextBody text;
  Fill fill;
  std::uint16_t row_span = 1;  // 0: covered by a spanning neighbour, not drawn
  std::uint16_t col_span = 1;
  bool operator==(const Cell&) const = default;
};

struct Row {
  float height = 0;  // points
  std::vector<Cell> cells;
  bool operator==(const Row&) const = default;
};

struct Table {
  std::vector<float> cols;  // column widths, points
  std::vector<Row> rows;
  Line border;
  bool header = false;
  bool banded = false;
  bool first_col = false;
  bool operator==(const Table&) const = default;
};

enum class ChartKind : std::uint8_t { Column, Bar, Line, Area, Pie, Doughnut, Scatter };

struct Series {
  std::string name;
  std::vector<double> values;  // in category order
  std::optional<Color> color{};  // nothing: automatic
  bool operator==(const Series&) const = default;
};

struct Chart {
  ChartKind kind = ChartKind::Column;
  std::vector<std::string> categories;
  std::vector<Series> series;
  Boxed<std::string> title;  // apart, so that a shape of another kind stays small
  bool legend = false;
  bool labels = false;
  bool stacked = false;
  bool operator==(const Chart&) const = default;
};

struct Shape;

struct Kind {
  using Table = slidora::model::Table;
  using Chart = slidora::model::Chart;
  struct Geom {
    std::string preset;      // "rect", "line", …
    std::vector<float> adj;  // in the preset's own order
    bool operator==(const Geom&) const = default;
  };
  struct Path {
    std::vector<slidora::model::Path> paths;
    bool operator==(const Path&) const = default;
  };
  struct Picture {
    std::string media;
    std::array<float, 4> crop{};  // fractions cut away: left, top, right, bottom
    bool operator==(const Picture&) const = default;
  };
  // Members keep their frames as if the group were neither rotated nor flipped.
  struct Group {
    std::vector<Shape> members;
    bool operator==(const Group&) const = default;
  };
  struct Media {
    std::string media;
    std::string mime;
    Boxed<std::string> poster;  // media name of the still picture; apart, as in a chart's title
    bool operator==(const Media&) const = default;
  };
  std::variant<Geom, Path, Picture, Table, Chart, Group, Media> v;
  bool operator==(const Kind&) const = default;
};

struct Shape {
  std::uint64_t id = 0;
  std::string name;
  Rect frame;
  float rot = 0;  // degrees clockwise about the frame's centre
  bool flip_h = false;
  bool flip_v = false;
  bool locked = false;  // beside the flips, where they take no room of their own
  bool hidden = false;
  Kind kind;
  Fill fill;
  Line line;
  float opacity = 1;  // here, where it fills the gap after the outline
  Boxed<Shadow> shadow;  // rare fields apart: a plain text shape stays small
  Boxed<TextBody> text;  // apart: pictures, tables and groups hold none
  std::optional<Placeholder> placeholder;
  Adjust adjust;
  Boxed<std::string> link;
  BoxedText alt;  // usually empty

  // A preset shape with the defaults (no fill, an outline of width 1 without colour).
  static Shape geom(std::uint64_t id, std::string name, Rect frame, std::string preset);
  bool is_line() const;
  // Scales the contents (group members, table columns and rows) with the frame.
  void set_frame(const Rect& frame);
  // A group's members where they lie once its rotation and flips are applied.
  std::vector<Shape> placed_members() const;

  const Kind::Group* group() const { return std::get_if<Kind::Group>(&kind.v); }
  Kind::Group* group() { return std::get_if<Kind::Group>(&kind.v); }

  bool operator==(const Shape&) const = default;
};

// Depth first (a shape before its members); sets `found` only while it is still empty.
void find_shape(const Shape& shape, std::uint64_t id, const Shape*& found);
Shape* find_shape_mut(std::vector<Shape>& shapes, std::uint64_t id);
// Moves the shape and every member of a group, at every depth.
void offset_shape(Shape& shape, float dx, float dy);

}  // namespace slidora::model
