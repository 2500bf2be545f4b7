// Vector paths: building with lines and curves, flattening at a tolerance, dashing, stroke
// outlines with caps and joins, and non-zero fills through the GLU tessellator. Pure CPU.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <tl/expected.hpp>

#include "plattform/gui/basics.h"

namespace plattform::gui {

struct Polyline {
  std::vector<Vec2> points;
  bool closed = false;
};

class Path {
 public:
  Path& move_to(Vec2 p);
  Path& line_to(Vec2 p);
  Path& cubic_to(Vec2 c1, Vec2 c2, Vec2 p);
  Path& close();
  Path& rect(Rect r);
  Path& ellipse(Vec2 center, Vec2 radii);  // four cubics
  bool empty() const { return segments_.empty(); }

  // Curves become line runs whose distance from the curve stays within the tolerance.
  std::vector<Polyline> flatten(float tolerance) const;

 private:
  enum class Op { move, line, cubic, close };
  struct Segment {
    Op op;
    Vec2 p[3];
  };
  std::vector<Segment> segments_;
};

// Number of line pieces that keep a curve within `tolerance` (Wang's bound).
int cubic_steps(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tolerance);
int quad_steps(Vec2 p0, Vec2 p1, Vec2 p2, float tolerance);

struct Triangles {
  std::vector<Vec2> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

enum class FillRule { non_zero, even_odd };

// Self-intersections and overlapping contours are resolved by the fill rule.
tl::expected<Triangles, Error> tessellate(const std::vector<Polyline>& contours, FillRule rule = FillRule::non_zero);

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct Stroke {
  float width = 1.0f;
  LineCap cap = LineCap::butt;
  LineJoin join = LineJoin::miter;
  float miter_limit = 4.0f;     // as a multiple of the half width, like SVG
  std::vector<float> dashes;    // on, off, on, off ... in points; empty: solid
  float dash_offset = 0.0f;
};

// The pieces of a polyline that a dash pattern leaves on.
std::vector<Polyline> dash(const Polyline& line, const std::vector<float>& pattern, float offset);
// The same pieces handed one at a time in one reused buffer. On a closed line that starts on
// a dash the first piece comes last (joined to the last when that runs on into it); true when
// it came last on its own.
bool dash_each(const Polyline& line, const std::vector<float>& pattern, float offset,
               const std::function<void(const Polyline&)>& piece);
// Closed polygons, all counter-clockwise, whose union is the stroke of the line.
std::vector<Polyline> stroke_outline(const Polyline& line, const Stroke& stroke, float tolerance = 0.25f);
// Dash, outline and tessellate in one go.
tl::expected<Triangles, Error> stroke_triangles(const Polyline& line, const Stroke& stroke, float tolerance = 0.25f);
// The stroke of one straight segment with butt ends and no dashes, as stroke_triangles makes
// it: one counter-clockwise quad, drawn as the fan 0 1 2, 0 2 3. Nothing for anything else.
std::optional<std::array<Vec2, 4>> straight_quad(const Polyline& line, const Stroke& stroke);

float signed_area(const std::vector<Vec2>& polygon);

}  // namespace plattform::gui
