// Preset outlines built from a few steps (polygons, arcs, ellipses, rounded rectangles) by one
// table of presets, plus flattening, arrowheads and text rectangles.
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "slidora/model/preset.h"

namespace slidora::model {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double KAPPA = 0.5522848;

// Appends to the last path, starting a filled one when there is none yet.
struct Builder {
  std::vector<Path> paths;

  Path& last() {
    if (paths.empty()) paths.push_back(Path{});
    return paths.back();
  }
  void stroke_only() { paths.push_back(Path{{}, false, true}); }
  void move(double x, double y) { last().segs.push_back(Seg{Seg::Move{float(x), float(y)}}); }
  void line(double x, double y) { last().segs.push_back(Seg{Seg::Line{float(x), float(y)}}); }
  void cubic(double x1, double y1, double x2, double y2, double x, double y) {
    last().segs.push_back(Seg{Seg::Cubic{float(x1), float(y1), float(x2), float(y2), float(x), float(y)}});
  }
  void close() { last().segs.push_back(Seg{Seg::Close{}}); }

  void polygon(std::span<const Point> pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (i == 0) move(pts[i].x, pts[i].y);
      else line(pts[i].x, pts[i].y);
    }
    close();
  }
  void polygon(std::initializer_list<Point> pts) { polygon(std::span<const Point>(pts.begin(), pts.size())); }

  // Curves only: the current point must already lie at the start.
  void arc(double cx, double cy, double rx, double ry, double start, double sweep) {
    const int n = std::max(1, int(std::ceil(std::abs(sweep) / 90.0)));
    for (int i = 0; i < n; ++i) {
      const double a0 = (start + i * sweep / n) * DEG;
      const double a1 = (start + (i + 1) * sweep / n) * DEG;
      const double k = 4.0 / 3.0 * std::tan((a1 - a0) / 4);
      cubic(cx + rx * (std::cos(a0) - k * std::sin(a0)), cy + ry * (std::sin(a0) + k * std::cos(a0)),
            cx + rx * (std::cos(a1) + k * std::sin(a1)), cy + ry * (std::sin(a1) - k * std::cos(a1)),
            cx + rx * std::cos(a1), cy + ry * std::sin(a1));
    }
  }

  void ellipse(double x, double y, double bw, double bh) {
    const double cx = x + bw / 2, cy = y + bh / 2, rx = bw / 2, ry = bh / 2;
    move(cx + rx, cy);
    cubic(cx + rx, cy + KAPPA * ry, cx + KAPPA * rx, cy + ry, cx, cy + ry);
    cubic(cx - KAPPA * rx, cy + ry, cx - rx, cy + KAPPA * ry, cx - rx, cy);
    cubic(cx - rx, cy - KAPPA * ry, cx - KAPPA * rx, cy - ry, cx, cy - ry);
    cubic(cx + KAPPA * rx, cy - ry, cx + rx, cy - KAPPA * ry, cx + rx, cy);
    close();
  }

  void round_rect(double w, double h, double r) {
    r = std::max(std::min({r, w / 2, h / 2}), 0.0);
    move(r, 0);
    line(w - r, 0);
    arc(w - r, r, r, r, -90, 90);
    line(w, h - r);
    arc(w - r, h - r, r, r, 0, 90);
    line(r, h);
    arc(r, h - r, r, r, 90, 90);
    line(0, r);
    arc(r, r, r, r, 180, 90);
    close();
  }

  // n points on the inscribed ellipse from the top centre clockwise; odd points at `odd`.
  void ring(double w, double h, int n, double odd) {
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) {
      const double t = (-90.0 + i * 360.0 / n) * DEG;
      const double f = i % 2 ? odd : 1.0;
      pts.push_back(Point{float(w / 2 + f * (w / 2) * std::cos(t)), float(h / 2 + f * (h / 2) * std::sin(t))});
    }
    polygon(pts);
  }
};

Point pt(double x, double y) { return Point{float(x), float(y)}; }

// The arguments of one preset: the frame and its adjust values with defaults filled in.
struct Args {
  double w, h, m;
  std::span<const float> adj;
  std::span<const float> defaults;

  double raw(std::size_t i) const {
    if (i < adj.size()) return adj[i];
    if (i < defaults.size()) return defaults[i];
    return 0;
  }
  double a(std::size_t i) const { return raw(i) / 100000.0; }
};

void rect(Builder& b, const Args& x) { b.polygon({pt(0, 0), pt(x.w, 0), pt(x.w, x.h), pt(0, x.h)}); }

void parallelogram(Builder& b, double w, double h, double d) {
  b.polygon({pt(d, 0), pt(w, 0), pt(w - d, h), pt(0, h)});
}

std::vector<Point> right_arrow(const Args& x) {
  const double w = x.w, h = x.h, t = x.a(0) * h / 2, l = std::min(x.a(1) * x.m, w);
  return {pt(0, h / 2 - t), pt(w - l, h / 2 - t), pt(w - l, 0),        pt(w, h / 2),
          pt(w - l, h),     pt(w - l, h / 2 + t), pt(0, h / 2 + t)};
}

// The wedge of a callout, turning the same way as its body.
void wedge(Builder& b, const Args& x) {
  const double w = x.w, h = x.h;
  const double dx = x.a(0) * w, dy = x.a(1) * h;
  const double len = std::max(std::hypot(dx, dy), 1.0);
  const auto limit = [](double v, double s) {
    const double lo = std::min(-s / 4, s / 4), hi = std::max(-s / 4, s / 4);
    return std::clamp(v, lo, hi);
  };
  const double bx = w / 2 + limit(dx, w) / 2, by = h / 2 + limit(dy, h) / 2;
  const double nx = -dy / len, ny = dx / len, s = 0.12 * x.m;
  const Point p = pt(bx + s * nx, by + s * ny), q = pt(bx - s * nx, by - s * ny), t = pt(w / 2 + dx, h / 2 + dy);
  const double area = (double(p.x) * t.y - double(t.x) * p.y) + (double(t.x) * q.y - double(q.x) * t.y) +
                      (double(q.x) * p.y - double(p.x) * q.y);
  if (area < 0) b.polygon({q, t, p});
  else b.polygon({p, t, q});
}

void can(Builder& b, const Args& x) {
  const double w = x.w, h = x.h, e = x.a(0) * h / 2;
  b.move(0, e);
  b.arc(w / 2, e, w / 2, e, 180, 180);
  b.line(w, h - e);
  b.arc(w / 2, h - e, w / 2, e, 0, 180);
  b.close();
  b.stroke_only();
  b.move(0, e);
  b.arc(w / 2, e, w / 2, e, 180, -180);
}

void cloud(Builder& b, const Args& x) {
  const double w = x.w, h = x.h;
  const auto alpha = [](int k) { return 2 * std::numbers::pi * k / 9; };
  const auto at = [&](int k) { return pt(w / 2 + 0.36 * w * std::cos(alpha(k)), h / 2 + 0.34 * h * std::sin(alpha(k))); };
  b.move(at(0).x, at(0).y);
  for (int k = 0; k < 9; ++k) {
    const Point p = at(k), q = at(k + 1);
    b.cubic(p.x + 0.2 * w * std::cos(alpha(k) + 0.25), p.y + 0.2 * h * std::sin(alpha(k) + 0.25),
            q.x + 0.2 * w * std::cos(alpha(k + 1) - 0.25), q.y + 0.2 * h * std::sin(alpha(k + 1) - 0.25), q.x, q.y);
  }
  b.close();
}

void straight_line(Builder& b, const Args& x) {
  b.stroke_only();
  b.move(0, 0);
  b.line(x.w, x.h);
}

using Build = void (*)(Builder&, const Args&);

struct Preset {
  std::string_view id;
  std::array<float, 3> defaults;
  std::size_t count;  // how many defaults
  Build build;
};

const Preset PRESETS[] = {
    {"rect", {}, 0, rect},
    {"flowChartProcess", {}, 0, rect},
    {"rtTriangle", {}, 0, [](Builder& b, const Args& x) { b.polygon({pt(0, 0), pt(x.w, x.h), pt(0, x.h)}); }},
    {"flowChartExtract", {}, 0, [](Builder& b, const Args& x) { b.polygon({pt(0, 0), pt(x.w, x.h), pt(0, x.h)}); }},
    {"triangle", {50000}, 1,
     [](Builder& b, const Args& x) { b.polygon({pt(x.a(0) * x.w, 0), pt(x.w, x.h), pt(0, x.h)}); }},
    {"diamond", {}, 0,
     [](Builder& b, const Args& x) { b.polygon({pt(x.w / 2, 0), pt(x.w, x.h / 2), pt(x.w / 2, x.h), pt(0, x.h / 2)}); }},
    {"flowChartDecision", {}, 0,
     [](Builder& b, const Args& x) { b.polygon({pt(x.w / 2, 0), pt(x.w, x.h / 2), pt(x.w / 2, x.h), pt(0, x.h / 2)}); }},
    {"parallelogram", {25000}, 1, [](Builder& b, const Args& x) { parallelogram(b, x.w, x.h, x.a(0) * x.m); }},
    {"flowChartData", {25000}, 1, [](Builder& b, const Args& x) { parallelogram(b, x.w, x.h, 0.8 * x.a(0) * x.m); }},
    {"trapezoid", {25000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m;
       b.polygon({pt(d, 0), pt(x.w - d, 0), pt(x.w, x.h), pt(0, x.h)});
     }},
    {"hexagon", {25000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(d, 0), pt(w - d, 0), pt(w, h / 2), pt(w - d, h), pt(d, h), pt(0, h / 2)});
     }},
    {"octagon", {29289}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(d, 0), pt(w - d, 0), pt(w, d), pt(w, h - d), pt(w - d, h), pt(d, h), pt(0, h - d), pt(0, d)});
     }},
    {"snip1Rect", {16667}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(0, 0), pt(w - d, 0), pt(w, d), pt(w, h), pt(0, h)});
     }},
    {"homePlate", {50000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(0, 0), pt(w - d, 0), pt(w, h / 2), pt(w - d, h), pt(0, h)});
     }},
    {"chevron", {50000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(0, 0), pt(w - d, 0), pt(w, h / 2), pt(w - d, h), pt(0, h), pt(d, h / 2)});
     }},
    {"plus", {25000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(d, 0), pt(w - d, 0), pt(w - d, d), pt(w, d), pt(w, h - d), pt(w - d, h - d), pt(w - d, h),
                  pt(d, h), pt(d, h - d), pt(0, h - d), pt(0, d), pt(d, d)});
     }},
    {"frame", {16667}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(0, 0), pt(w, 0), pt(w, h), pt(0, h)});
       b.polygon({pt(d, d), pt(d, h - d), pt(w - d, h - d), pt(w - d, d)});
     }},
    {"cube", {25000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.polygon({pt(0, d), pt(d, 0), pt(w, 0), pt(w, h - d), pt(w - d, h), pt(0, h)});
       b.stroke_only();
       b.move(0, d);
       b.line(w - d, d);
       b.line(w, 0);
       b.move(w - d, d);
       b.line(w - d, h);
     }},
    {"lightningBolt", {}, 0,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h;
       b.polygon({pt(0.39 * w, 0), pt(0.6 * w, 0), pt(0.5 * w, 0.35 * h), pt(0.72 * w, 0.33 * h), pt(0.3 * w, h),
                  pt(0.42 * w, 0.52 * h), pt(0.22 * w, 0.54 * h)});
     }},
    {"pentagon", {}, 0, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 5, 1); }},
    {"heptagon", {}, 0, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 7, 1); }},
    {"decagon", {}, 0, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 10, 1); }},
    {"dodecagon", {}, 0, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 12, 1); }},
    {"star4", {12500}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 8, x.a(0) * 2); }},
    {"star5", {19098}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 10, x.a(0) * 2); }},
    {"star6", {28868}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 12, x.a(0) * 2); }},
    {"star8", {38250}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 16, x.a(0) * 2); }},
    {"star10", {42533}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 20, x.a(0) * 2); }},
    {"star12", {37500}, 1, [](Builder& b, const Args& x) { b.ring(x.w, x.h, 24, x.a(0) * 2); }},
    // Block arrows.
    {"rightArrow", {50000, 50000}, 2, [](Builder& b, const Args& x) { b.polygon(right_arrow(x)); }},
    {"leftArrow", {50000, 50000}, 2,
     [](Builder& b, const Args& x) {
       std::vector<Point> pts = right_arrow(x);
       for (Point& p : pts) p.x = float(x.w - p.x);
       b.polygon(pts);
     }},
    {"upArrow", {50000, 50000}, 2,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h, t = x.a(0) * w / 2, l = std::min(x.a(1) * x.m, h);
       b.polygon({pt(w / 2 - t, h), pt(w / 2 - t, l), pt(0, l), pt(w / 2, 0), pt(w, l), pt(w / 2 + t, l),
                  pt(w / 2 + t, h)});
     }},
    {"downArrow", {50000, 50000}, 2,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h, t = x.a(0) * w / 2, l = std::min(x.a(1) * x.m, h);
       b.polygon({pt(w / 2 - t, 0), pt(w / 2 - t, h - l), pt(0, h - l), pt(w / 2, h), pt(w, h - l),
                  pt(w / 2 + t, h - l), pt(w / 2 + t, 0)});
     }},
    {"leftRightArrow", {50000, 50000}, 2,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h, t = x.a(0) * h / 2, l = std::min(x.a(1) * x.m, w / 2);
       b.polygon({pt(0, h / 2), pt(l, 0), pt(l, h / 2 - t), pt(w - l, h / 2 - t), pt(w - l, 0), pt(w, h / 2),
                  pt(w - l, h), pt(w - l, h / 2 + t), pt(l, h / 2 + t), pt(l, h)});
     }},
    {"upDownArrow", {50000, 50000}, 2,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h, t = x.a(0) * w / 2, l = std::min(x.a(1) * x.m, h / 2);
       b.polygon({pt(w / 2, 0), pt(0, l), pt(w / 2 - t, l), pt(w / 2 - t, h - l), pt(0, h - l), pt(w / 2, h),
                  pt(w, h - l), pt(w / 2 + t, h - l), pt(w / 2 + t, l), pt(w, l)});
     }},
    // Curved shapes.
    {"ellipse", {}, 0, [](Builder& b, const Args& x) { b.ellipse(0, 0, x.w, x.h); }},
    {"flowChartConnector", {}, 0, [](Builder& b, const Args& x) { b.ellipse(0, 0, x.w, x.h); }},
    {"roundRect", {16667}, 1, [](Builder& b, const Args& x) { b.round_rect(x.w, x.h, x.a(0) * x.m); }},
    {"flowChartAlternateProcess", {16667}, 1,
     [](Builder& b, const Args& x) { b.round_rect(x.w, x.h, x.a(0) * x.m); }},
    {"flowChartTerminator", {}, 0, [](Builder& b, const Args& x) { b.round_rect(x.w, x.h, x.h / 2); }},
    {"round2SameRect", {16667}, 1,
     [](Builder& b, const Args& x) {
       const double r = x.a(0) * x.m, w = x.w, h = x.h;
       b.move(r, 0);
       b.line(w - r, 0);
       b.arc(w - r, r, r, r, -90, 90);
       b.line(w, h);
       b.line(0, h);
       b.line(0, r);
       b.arc(r, r, r, r, 180, 90);
       b.close();
     }},
    {"donut", {25000}, 1,
     [](Builder& b, const Args& x) {
       const double d = x.a(0) * x.m, w = x.w, h = x.h;
       b.ellipse(0, 0, w, h);
       b.move(w - d, h / 2);
       b.arc(w / 2, h / 2, w / 2 - d, h / 2 - d, 0, -360);
       b.close();
     }},
    {"can", {25000}, 1, can},
    {"flowChartMagneticDisk", {25000}, 1, can},
    {"moon", {}, 0,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h;
       b.move(w, 0);
       b.arc(w, h / 2, w, h / 2, -90, -180);
       b.arc(w, h / 2, w / 2, h / 2, 90, 180);
       b.close();
     }},
    {"heart", {}, 0,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h;
       b.move(0.5 * w, 0.25 * h);
       b.cubic(0.5 * w, -0.1 * h, -0.1 * w, 0, 0, 0.35 * h);
       b.cubic(0.05 * w, 0.65 * h, 0.4 * w, 0.8 * h, 0.5 * w, h);
       b.cubic(0.6 * w, 0.8 * h, 0.95 * w, 0.65 * h, w, 0.35 * h);
       b.cubic(1.1 * w, 0, 0.5 * w, -0.1 * h, 0.5 * w, 0.25 * h);
       b.close();
     }},
    {"sun", {}, 0,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h;
       b.ellipse(0.25 * w, 0.25 * h, 0.5 * w, 0.5 * h);
       for (int k = 0; k < 8; ++k) {
         const double c = std::cos(45.0 * k * DEG), s = std::sin(45.0 * k * DEG);
         b.polygon({pt(0.5 * w + 0.5 * w * c, 0.5 * h + 0.5 * h * s),
                    pt(0.5 * w + (0.33 * c - 0.06 * s) * w, 0.5 * h + (0.33 * s + 0.06 * c) * h),
                    pt(0.5 * w + (0.33 * c + 0.06 * s) * w, 0.5 * h + (0.33 * s - 0.06 * c) * h)});
       }
     }},
    {"cloud", {}, 0, cloud},
    {"cloudCallout", {}, 0, cloud},
    {"flowChartDocument", {}, 0,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h;
       b.move(0, 0);
       b.line(w, 0);
       b.line(w, 0.83 * h);
       b.cubic(0.75 * w, 0.7 * h, 0.25 * w, 1.1 * h, 0, 0.9 * h);
       b.close();
     }},
    {"flowChartPredefinedProcess", {}, 0,
     [](Builder& b, const Args& x) {
       rect(b, x);
       b.stroke_only();
       b.move(0.125 * x.w, 0);
       b.line(0.125 * x.w, x.h);
       b.move(0.875 * x.w, 0);
       b.line(0.875 * x.w, x.h);
     }},
    {"arc", {16200000, 0}, 2,
     [](Builder& b, const Args& x) {
       const double w = x.w, h = x.h, start = x.raw(0) / 60000.0, end = x.raw(1) / 60000.0;
       double sweep = std::fmod(end - start, 360.0);
       if (sweep < 0) sweep += 360;
       b.stroke_only();
       b.move(w / 2 + (w / 2) * std::cos(start * DEG), h / 2 + (h / 2) * std::sin(start * DEG));
       b.arc(w / 2, h / 2, w / 2, h / 2, start, sweep);
     }},
    // Lines and connectors.
    {"line", {}, 0, straight_line},
    {"straightConnector1", {}, 0, straight_line},
    {"bentConnector2", {}, 0,
     [](Builder& b, const Args& x) {
       b.stroke_only();
       b.move(0, 0);
       b.line(x.w, 0);
       b.line(x.w, x.h);
     }},
    {"bentConnector3", {50000}, 1,
     [](Builder& b, const Args& x) {
       const double at = x.a(0) * x.w;
       b.stroke_only();
       b.move(0, 0);
       b.line(at, 0);
       b.line(at, x.h);
       b.line(x.w, x.h);
     }},
    {"curvedConnector3", {}, 0,
     [](Builder& b, const Args& x) {
       b.stroke_only();
       b.move(0, 0);
       b.cubic(x.w / 2, 0, x.w / 2, x.h, x.w, x.h);
     }},
    // Callouts: the body, then the wedge in the same path.
    {"wedgeRectCallout", {-20833, 62500}, 2,
     [](Builder& b, const Args& x) {
       rect(b, x);
       wedge(b, x);
     }},
    {"wedgeRoundRectCallout", {-20833, 62500, 16667}, 3,
     [](Builder& b, const Args& x) {
       b.round_rect(x.w, x.h, x.a(2) * x.m);
       wedge(b, x);
     }},
    {"wedgeEllipseCallout", {-20833, 62500}, 2,
     [](Builder& b, const Args& x) {
       b.ellipse(0, 0, x.w, x.h);
       wedge(b, x);
     }},
};

const Preset* find_preset(std::string_view id) {
  for (const Preset& p : PRESETS)
    if (p.id == id) return &p;
  return nullptr;
}

}  // namespace

std::vector<Polyline> Path::flatten(unsigned steps) const {
  std::vector<Polyline> out;
  Polyline current;
  const auto emit = [&](bool closed) {
    out.push_back(Polyline{current.points, closed});
  };
  for (const Seg& seg : segs) {
    if (const auto* m = std::get_if<Seg::Move>(&seg.v)) {
      if (current.points.size() >= 2) emit(false);
      current.points.assign(1, Point{m->x, m->y});
    } else if (const auto* l = std::get_if<Seg::Line>(&seg.v)) {
      current.points.push_back(Point{l->x, l->y});
    } else if (const auto* c = std::get_if<Seg::Cubic>(&seg.v)) {
      const Point p0 = current.points.empty() ? Point{c->x, c->y} : current.points.back();
      for (unsigned i = 1; i <= steps; ++i) {
        const double t = double(i) / steps, u = 1 - t;
        const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
        current.points.push_back(pt(k0 * p0.x + k1 * c->x1 + k2 * c->x2 + k3 * c->x,
                                    k0 * p0.y + k1 * c->y1 + k2 * c->y2 + k3 * c->y));
      }
    } else if (current.points.size() >= 2) {
      emit(true);
      current.points.resize(1);
    }
  }
  if (current.points.size() >= 2) emit(false);
  return out;
}

namespace geom {

std::vector<Path> preset(std::string_view id, float w, float h, std::span<const float> adj) {
  const Preset* p = find_preset(id);
  if (!p) p = &PRESETS[0];
  const Args args{w, h, std::min(double(w), double(h)), adj, std::span<const float>(p->defaults.data(), p->count)};
  Builder b;
  p->build(b, args);
  return std::move(b.paths);
}

std::optional<Path> arrow_head(Arrow kind, Point tip, Point from, float width) {
  if (kind == Arrow::None) return std::nullopt;
  const double dx = double(tip.x) - from.x, dy = double(tip.y) - from.y;
  const double len = std::hypot(dx, dy);
  if (len < 0.01) return std::nullopt;
  const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  const double s = std::max(3.0 * width, 6.0);
  const double bx = tip.x - s * ux, by = tip.y - s * uy;
  // A point at `along` units back from the tip and `side` units along the normal.
  const auto at = [&](double ox, double oy, double back, double side) {
    return pt(ox - back * ux + side * nx, oy - back * uy + side * ny);
  };
  Builder b;
  switch (kind) {
    case Arrow::Triangle:
      b.polygon({tip, at(bx, by, 0, 0.5 * s), at(bx, by, 0, -0.5 * s)});
      break;
    case Arrow::Open: {
      b.stroke_only();
      const Point p = at(bx, by, 0, 0.5 * s), q = at(bx, by, 0, -0.5 * s);
      b.move(p.x, p.y);
      b.line(tip.x, tip.y);
      b.line(q.x, q.y);
      break;
    }
    case Arrow::Stealth:
      b.polygon({tip, at(bx, by, 0, 0.5 * s), at(tip.x, tip.y, 0.7 * s, 0), at(bx, by, 0, -0.5 * s)});
      break;
    case Arrow::Diamond:
      b.polygon({tip, at(tip.x, tip.y, 0.5 * s, 0.4 * s), at(tip.x, tip.y, s, 0), at(tip.x, tip.y, 0.5 * s, -0.4 * s)});
      break;
    case Arrow::Oval: {
      const Point c = at(tip.x, tip.y, 0.4 * s, 0);
      b.ellipse(c.x - 0.4 * s, c.y - 0.4 * s, 0.8 * s, 0.8 * s);
      break;
    }
    case Arrow::None:
      break;
  }
  return std::move(b.paths.front());
}

Rect text_rect(std::string_view id, float w, float h) {
  struct Entry {
    std::string_view id;
    float x, y, w, h;  // fractions of the frame
  };
  static constexpr float E = 0.146f, EW = 1 - 2 * 0.146f;
  static constexpr Entry TABLE[] = {
      {"triangle", 0.25f, 0.5f, 0.5f, 0.5f},
      {"rtTriangle", 0.083f, 0.417f, 0.5f, 0.5f},
      {"diamond", 0.25f, 0.25f, 0.5f, 0.5f},
      {"flowChartDecision", 0.25f, 0.25f, 0.5f, 0.5f},
      {"ellipse", E, E, EW, EW},
      {"wedgeEllipseCallout", E, E, EW, EW},
      {"flowChartConnector", E, E, EW, EW},
      {"star5", 0.3f, 0.3f, 0.4f, 0.4f},
      {"star6", 0.3f, 0.3f, 0.4f, 0.4f},
      {"star8", 0.3f, 0.3f, 0.4f, 0.4f},
      {"star10", 0.3f, 0.3f, 0.4f, 0.4f},
      {"star12", 0.3f, 0.3f, 0.4f, 0.4f},
      {"homePlate", 0.12f, 0, 0.68f, 1},
      {"chevron", 0.12f, 0, 0.68f, 1},
      {"cube", 0, 0.25f, 0.75f, 0.75f},
      {"can", 0, 0.2f, 1, 0.8f},
      {"heart", 0.15f, 0.2f, 0.7f, 0.55f},
      {"cloud", 0.15f, 0.2f, 0.7f, 0.6f},
      {"cloudCallout", 0.15f, 0.2f, 0.7f, 0.6f},
  };
  for (const Entry& e : TABLE)
    if (e.id == id) return Rect{e.x * w, e.y * h, e.w * w, e.h * h};
  return Rect{0, 0, w, h};
}

}  // namespace geom

}  // namespace slidora::model
