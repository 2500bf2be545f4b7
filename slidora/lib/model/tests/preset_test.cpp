// Preset outlines: every preset well-formed at odd sizes and adjust values, the exact outlines
// of the edge cases, flattening, arrowheads and text rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "slidora/model/preset.h"

namespace slidora::model {
namespace {

const std::vector<std::string> ALL = {
    "rect", "flowChartProcess", "rtTriangle", "flowChartExtract", "triangle", "diamond", "flowChartDecision",
    "parallelogram", "flowChartData", "trapezoid", "hexagon", "octagon", "snip1Rect", "homePlate", "chevron",
    "plus", "frame", "cube", "lightningBolt", "pentagon", "heptagon", "decagon", "dodecagon", "star4", "star5",
    "star6", "star8", "star10", "star12", "rightArrow", "leftArrow", "upArrow", "downArrow", "leftRightArrow",
    "upDownArrow", "ellipse", "flowChartConnector", "roundRect", "flowChartAlternateProcess",
    "flowChartTerminator", "round2SameRect", "donut", "can", "flowChartMagneticDisk", "moon", "heart", "sun",
    "cloud", "cloudCallout", "flowChartDocument", "flowChartPredefinedProcess", "arc", "line",
    "straightConnector1", "bentConnector2", "bentConnector3", "curvedConnector3", "wedgeRectCallout",
    "wedgeRoundRectCallout", "wedgeEllipseCallout"};

std::vector<Point> points_of(const Path& p) {
  std::vector<Point> out;
  for (const Seg& s : p.segs) {
    if (const auto* m = std::get_if<Seg::Move>(&s.v)) out.push_back({m->x, m->y});
    if (const auto* l = std::get_if<Seg::Line>(&s.v)) out.push_back({l->x, l->y});
    if (const auto* c = std::get_if<Seg::Cubic>(&s.v)) {
      out.push_back({c->x1, c->y1});
      out.push_back({c->x2, c->y2});
      out.push_back({c->x, c->y});
    }
  }
  return out;
}

bool is_move(const Seg& s) { return std::holds_alternative<Seg::Move>(s.v); }
bool is_close(const Seg& s) { return std::holds_alternative<Seg::Close>(s.v); }

void expect_near(Point got, Point want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(Preset, TableHoldsSixtyDistinctIds) {
  EXPECT_EQ(ALL.size(), 60u);
  const std::vector<Path> rect = geom::preset("rect", 100, 60);
  for (const std::string& id : ALL) {
    if (id == "rect" || id == "flowChartProcess") continue;
    EXPECT_NE(geom::preset(id, 100, 60), rect) << id << " draws the fallback rectangle";
  }
}

// Finite coordinates, every path opened by a move, every sub-path of a filled path closed.
TEST(Preset, EveryPresetWellFormed) {
  struct Size {
    float w, h;
  };
  const std::vector<Size> sizes = {{100, 60}, {60, 100}, {0, 0}, {0, 50}, {1, 1000}, {1e6f, 1e-3f}};
  const std::vector<std::vector<float>> adjs = {{}, {0, 0, 0}, {100000, 100000, 100000}, {-50000, 250000, -1},
                                                {1e7f, -1e7f, 5e6f}};
  for (const std::string& id : ALL)
    for (const Size& size : sizes)
      for (const auto& adj : adjs) {
        const std::string what = id + " " + std::to_string(size.w) + "x" + std::to_string(size.h);
        const std::vector<Path> paths = geom::preset(id, size.w, size.h, adj);
        ASSERT_FALSE(paths.empty()) << what;
        for (const Path& p : paths) {
          ASSERT_FALSE(p.segs.empty()) << what;
          EXPECT_TRUE(is_move(p.segs.front())) << what;
          EXPECT_TRUE(p.stroke) << what;
          for (Point q : points_of(p)) EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << what;
          if (!p.fill) continue;
          for (std::size_t i = 1; i < p.segs.size(); ++i)
            if (is_move(p.segs[i])) {
              EXPECT_TRUE(is_close(p.segs[i - 1])) << what << " sub-path open";
            }
          EXPECT_TRUE(is_close(p.segs.back())) << what;
        }
      }
}

TEST(Preset, FilledAndStrokeOnlyUnits) {
  struct Case {
    std::string id;
    std::vector<bool> fills;  // one per path
  };
  const std::vector<Case> cases = {
      {"rect", {true}},          {"cube", {true, false}}, {"can", {true, false}},
      {"flowChartMagneticDisk", {true, false}},           {"flowChartPredefinedProcess", {true, false}},
      {"arc", {false}},          {"line", {false}},       {"straightConnector1", {false}},
      {"bentConnector2", {false}}, {"bentConnector3", {false}}, {"curvedConnector3", {false}},
      {"frame", {true}},         {"donut", {true}},       {"sun", {true}},
      {"wedgeRectCallout", {true}}};
  for (const Case& c : cases) {
    const std::vector<Path> paths = geom::preset(c.id, 100, 60);
    ASSERT_EQ(paths.size(), c.fills.size()) << c.id;
    for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(paths[i].fill, c.fills[i]) << c.id << " " << i;
  }
}

TEST(Preset, UnknownIdsDrawTheRectangle) {
  const Path want{{Seg{Seg::Move{0, 0}}, Seg{Seg::Line{100, 0}}, Seg{Seg::Line{100, 60}}, Seg{Seg::Line{0, 60}},
                   Seg{Seg::Close{}}},
                  true,
                  true};
  for (const char* id : {"foo", "star7", "star16", "", "Rect"}) {
    EXPECT_EQ(geom::preset(id, 100, 60), std::vector<Path>{want}) << id;
  }
}

// Polygon presets: the points of one path, compared in order.
TEST(Preset, PolygonPoints) {
  struct Case {
    std::string id;
    std::vector<float> adj;
    std::vector<Point> points;
  };
  const std::vector<Case> cases = {
      {"triangle", {}, {{50, 0}, {100, 60}, {0, 60}}},
      {"triangle", {0}, {{0, 0}, {100, 60}, {0, 60}}},
      {"parallelogram", {}, {{15, 0}, {100, 0}, {85, 60}, {0, 60}}},
      {"flowChartData", {}, {{12, 0}, {100, 0}, {88, 60}, {0, 60}}},
      {"homePlate", {}, {{0, 0}, {70, 0}, {100, 30}, {70, 60}, {0, 60}}},
      // 60000 for the shaft, the default 50000 for the head; a third value is ignored.
      {"rightArrow", {60000, 50000, 99999}, {{0, 12}, {70, 12}, {70, 0}, {100, 30}, {70, 60}, {70, 48}, {0, 48}}},
      {"rightArrow", {60000}, {{0, 12}, {70, 12}, {70, 0}, {100, 30}, {70, 60}, {70, 48}, {0, 48}}},
      {"rightArrow", {50000, 250000}, {{0, 15}, {0, 15}, {0, 0}, {100, 30}, {0, 60}, {0, 45}, {0, 45}}},
      {"leftArrow", {60000}, {{100, 12}, {30, 12}, {30, 0}, {0, 30}, {30, 60}, {30, 48}, {100, 48}}},
      {"leftRightArrow",
       {50000, 150000},
       {{0, 30}, {50, 0}, {50, 15}, {50, 15}, {50, 0}, {100, 30}, {50, 60}, {50, 45}, {50, 45}, {50, 60}}},
      {"upArrow", {}, {{25, 60}, {25, 30}, {0, 30}, {50, 0}, {100, 30}, {75, 30}, {75, 60}}},
      {"downArrow", {}, {{25, 0}, {25, 30}, {0, 30}, {50, 60}, {100, 30}, {75, 30}, {75, 0}}},
      {"star4", {}, {{50, 0}, {58.839f, 24.697f}, {100, 30}, {58.839f, 35.303f}, {50, 60}, {41.161f, 35.303f},
                     {0, 30}, {41.161f, 24.697f}}},
      {"pentagon", {}, {{50, 0}, {97.553f, 20.729f}, {79.389f, 54.271f}, {20.611f, 54.271f}, {2.447f, 20.729f}}},
  };
  for (const Case& c : cases) {
    const std::vector<Path> paths = geom::preset(c.id, 100, 60, c.adj);
    ASSERT_EQ(paths.size(), 1u) << c.id;
    const std::vector<Point> got = points_of(paths[0]);
    ASSERT_EQ(got.size(), c.points.size()) << c.id;
    for (std::size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.points[i], c.id + " point " + std::to_string(i));
    EXPECT_TRUE(is_close(paths[0].segs.back())) << c.id;
  }
}

// The largest x of a path's end points right of the straight top edge tells the corner radius.
float corner_radius(const Path& p) {
  const auto* m = std::get_if<Seg::Move>(&p.segs.front().v);
  return m ? m->x : -1;
}

TEST(Preset, RoundedCorners) {
  struct Case {
    std::string id;
    std::vector<float> adj;
    float radius;
  };
  const std::vector<Case> cases = {
      {"roundRect", {}, 10.0002f}, {"roundRect", {90000}, 30},      {"roundRect", {-10000}, 0},
      {"round2SameRect", {90000}, 54}, {"flowChartTerminator", {}, 30}, {"wedgeRoundRectCallout", {0, 0, 90000}, 30},
  };
  for (const Case& c : cases) EXPECT_NEAR(corner_radius(geom::preset(c.id, 100, 60, c.adj)[0]), c.radius, 1e-3) << c.id;
}

TEST(Preset, ArcSweeps) {
  // Defaults: from 270° to 0°, a quarter in one cubic from the top centre to the right middle.
  std::vector<Path> p = geom::preset("arc", 100, 60);
  ASSERT_EQ(p[0].segs.size(), 2u);
  expect_near(points_of(p[0])[0], {50, 0}, "start");
  expect_near(points_of(p[0]).back(), {100, 30}, "end");
  // [0, 0]: a sweep of 0, still one cubic, starting and ending at (w, h/2).
  p = geom::preset("arc", 100, 60, std::vector<float>{0, 0});
  ASSERT_EQ(p[0].segs.size(), 2u);
  for (Point q : points_of(p[0])) expect_near(q, {100, 30}, "zero sweep");
  // From 0° to 270°: three quarters, three cubics.
  p = geom::preset("arc", 100, 60, std::vector<float>{0, 16200000});
  EXPECT_EQ(p[0].segs.size(), 4u);
  expect_near(points_of(p[0]).back(), {50, 0}, "three quarters");
}

TEST(Preset, CalloutWedge) {
  // The tip on the centre: a wedge of zero width, both base points on the centre.
  std::vector<Path> p = geom::preset("wedgeRectCallout", 100, 60, std::vector<float>{0, 0});
  std::vector<Point> pts = points_of(p[0]);
  ASSERT_EQ(pts.size(), 7u);
  for (std::size_t i = 4; i < 7; ++i) expect_near(pts[i], {50, 30}, "wedge");
  // Defaults: tip (50 − 20.833, 30 + 37.5); base centre limited to a quarter of the frame.
  p = geom::preset("wedgeRectCallout", 100, 60);
  pts = points_of(p[0]);
  expect_near(pts[5], {29.167f, 67.5f}, "tip");
  const Point p1 = pts[4], q1 = pts[6];
  expect_near({(p1.x + q1.x) / 2, (p1.y + q1.y) / 2}, {39.5835f, 37.5f}, "base centre");
  EXPECT_NEAR(std::hypot(p1.x - q1.x, p1.y - q1.y), 2 * 0.12 * 60, 1e-3);
  // The wedge turns the way the body does: its shoelace sum is not negative.
  const Point t = pts[5];
  const double area = (p1.x * t.y - t.x * p1.y) + (t.x * q1.y - q1.x * t.y) + (q1.x * p1.y - p1.x * q1.y);
  EXPECT_GE(area, 0);
  // The same for a tip up and to the right, which would turn the other way unordered.
  p = geom::preset("wedgeEllipseCallout", 100, 60, std::vector<float>{40000, -90000});
  pts = points_of(p[0]);
  const std::size_t n = pts.size();
  const Point a = pts[n - 3], b = pts[n - 2], c = pts[n - 1];
  EXPECT_GE((a.x * b.y - b.x * a.y) + (b.x * c.y - c.x * b.y) + (c.x * a.y - a.x * c.y), 0);
}

TEST(Flatten, Cases) {
  struct Case {
    std::string what;
    std::vector<Seg> segs;
    unsigned steps;
    std::vector<Polyline> want;
  };
  const std::vector<Case> cases = {
      {"closed", {Seg{Seg::Move{0, 0}}, Seg{Seg::Line{10, 0}}, Seg{Seg::Close{}}}, 10, {{{{0, 0}, {10, 0}}, true}}},
      {"lone move dropped",
       {Seg{Seg::Move{0, 0}}, Seg{Seg::Move{5, 5}}, Seg{Seg::Line{6, 6}}},
       10,
       {{{{5, 5}, {6, 6}}, false}}},
      {"cubic first, one step",
       {Seg{Seg::Cubic{1, 1, 2, 2, 3, 3}}, Seg{Seg::Line{4, 4}}},
       1,
       {{{{3, 3}, {4, 4}}, false}}},
      {"cubic first, no steps", {Seg{Seg::Cubic{1, 1, 2, 2, 3, 3}}, Seg{Seg::Line{4, 4}}}, 0, {}},
      {"cubic halves",
       {Seg{Seg::Move{0, 0}}, Seg{Seg::Cubic{0, 8, 8, 8, 8, 0}}},
       2,
       {{{{0, 0}, {4, 6}, {8, 0}}, false}}},
      {"close restarts at the first point",
       {Seg{Seg::Move{0, 0}}, Seg{Seg::Line{1, 0}}, Seg{Seg::Close{}}, Seg{Seg::Line{0, 1}}},
       4,
       {{{{0, 0}, {1, 0}}, true}, {{{0, 0}, {0, 1}}, false}}},
      {"close on a lone point does nothing", {Seg{Seg::Move{0, 0}}, Seg{Seg::Close{}}}, 4, {}},
      {"two sub-paths",
       {Seg{Seg::Move{0, 0}}, Seg{Seg::Line{1, 1}}, Seg{Seg::Move{2, 2}}, Seg{Seg::Line{3, 3}}, Seg{Seg::Close{}}},
       4,
       {{{{0, 0}, {1, 1}}, false}, {{{2, 2}, {3, 3}}, true}}},
  };
  for (const Case& c : cases) EXPECT_EQ((Path{c.segs, true, true}.flatten(c.steps)), c.want) << c.what;
}

TEST(Flatten, EllipseStaysOnTheEllipse) {
  const std::vector<Polyline> lines = geom::preset("ellipse", 200, 100)[0].flatten(16);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].closed);
  EXPECT_EQ(lines[0].points.size(), 1u + 4 * 16);
  for (Point p : lines[0].points) {
    const double r = std::pow((p.x - 100) / 100.0, 2) + std::pow((p.y - 50) / 50.0, 2);
    EXPECT_NEAR(r, 1.0, 1e-3);
  }
}

TEST(ArrowHead, Kinds) {
  const Point tip{100, 0}, from{0, 0};
  EXPECT_FALSE(geom::arrow_head(Arrow::None, tip, from, 1));
  EXPECT_FALSE(geom::arrow_head(Arrow::Triangle, tip, Point{100.005f, 0}, 1));
  struct Case {
    Arrow kind;
    float width;
    bool fill;
    std::vector<Point> points;
  };
  const std::vector<Case> cases = {
      {Arrow::Triangle, 1, true, {{100, 0}, {94, 3}, {94, -3}}},
      {Arrow::Triangle, 4, true, {{100, 0}, {88, 6}, {88, -6}}},
      {Arrow::Open, 1, false, {{94, 3}, {100, 0}, {94, -3}}},
      {Arrow::Stealth, 1, true, {{100, 0}, {94, 3}, {95.8f, 0}, {94, -3}}},
      {Arrow::Diamond, 1, true, {{100, 0}, {97, 2.4f}, {94, 0}, {97, -2.4f}}},
  };
  for (const Case& c : cases) {
    const std::optional<Path> head = geom::arrow_head(c.kind, tip, from, c.width);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->fill, c.fill);
    EXPECT_TRUE(head->stroke);
    EXPECT_EQ(is_close(head->segs.back()), c.fill);
    const std::vector<Point> got = points_of(*head);
    ASSERT_EQ(got.size(), c.points.size());
    for (std::size_t i = 0; i < got.size(); ++i) expect_near(got[i], c.points[i], "point " + std::to_string(i));
  }
  // Oval: a circle of diameter 0.8·6 centred 2.4 back from the tip, here along +y.
  const std::optional<Path> oval = geom::arrow_head(Arrow::Oval, Point{0, 50}, Point{0, 0}, 1);
  ASSERT_TRUE(oval);
  for (const Polyline& l : oval->flatten(8))
    for (Point p : l.points) EXPECT_NEAR(std::hypot(p.x - 0, p.y - 47.6), 2.4, 2e-3);
}

TEST(TextRect, Table) {
  struct Case {
    std::string id;
    Rect want;
  };
  const std::vector<Case> cases = {
      {"triangle", {25, 30, 50, 30}},        {"rtTriangle", {8.3f, 25.02f, 50, 30}},
      {"flowChartDecision", {25, 15, 50, 30}}, {"ellipse", {14.6f, 8.76f, 70.8f, 42.48f}},
      {"wedgeEllipseCallout", {14.6f, 8.76f, 70.8f, 42.48f}}, {"star5", {30, 18, 40, 24}},
      {"star4", {0, 0, 100, 60}},            {"chevron", {12, 0, 68, 60}},
      {"cube", {0, 15, 75, 45}},             {"can", {0, 12, 100, 48}},
      {"flowChartMagneticDisk", {0, 0, 100, 60}}, {"heart", {15, 12, 70, 33}},
      {"cloudCallout", {15, 12, 70, 36}},    {"foo", {0, 0, 100, 60}},
  };
  for (const Case& c : cases) {
    const Rect r = geom::text_rect(c.id, 100, 60);
    EXPECT_NEAR(r.x, c.want.x, 1e-3) << c.id;
    EXPECT_NEAR(r.y, c.want.y, 1e-3) << c.id;
    EXPECT_NEAR(r.w, c.want.w, 1e-3) << c.id;
    EXPECT_NEAR(r.h, c.want.h, 1e-3) << c.id;
  }
}

}  // namespace
}  // namespace slidora::model
