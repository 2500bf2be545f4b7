// Polygon fills through the GLU tessellator: contours in, indexed triangles out. GLU works
// on the CPU and needs no GL context.
#include <GL/glu.h>

#include <cmath>
#include <array>
#include <deque>
#include <numbers>

#include "plattform/gui/path.h"

namespace plattform::gui {

namespace {

struct TessOut {
  Triangles* tris;
  std::deque<std::array<double, 3>> extra;  // stable storage for combined vertices
  bool failed = false;
};

using Callback = void (*)();

void on_begin(GLenum, void*) {}
void on_edge_flag(GLboolean, void*) {}  // its presence makes GLU emit plain triangles
void on_vertex(void* vertex, void* data) {
  auto* out = static_cast<TessOut*>(data);
  out->tris->indices.push_back(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(vertex)));
}
void on_end(void*) {}
void on_combine(GLdouble coords[3], void*[4], GLfloat[4], void** result, void* data) {
  auto* out = static_cast<TessOut*>(data);
  auto index = out->tris->vertices.size();
  out->tris->vertices.push_back({static_cast<float>(coords[0]), static_cast<float>(coords[1])});
  *result = reinterpret_cast<void*>(static_cast<uintptr_t>(index));
}
void on_error(GLenum, void* data) { static_cast<TessOut*>(data)->failed = true; }

// One convex contour (a dash, a rectangle, a join, a round cap) is a fan from its first point,
// the same area under either fill rule. A dashed frame is hundreds of such pieces a frame, and
// the GLU tessellator's set-up cost more than everything else in drawing it. False: not convex
// (a turn of the other way, points in a line or repeated, or a contour winding more than once).
bool convex_fan(const std::vector<Polyline>& contours, Triangles& tris) {
  if (contours.size() != 1) return false;
  const std::vector<Vec2>& p = contours.front().points;
  const size_t n = p.size();
  if (n < 3) return false;
  for (const Vec2& v : p)
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
  double turned = 0;
  int side = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, vx = double{c.x} - b.x, vy = double{c.y} - b.y;
    const double cross = ux * vy - uy * vx;
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0 || (side != 0 && s != side)) return false;
    side = s;
    turned += std::atan2(cross, ux * vx + uy * vy);
  }
  // Turns all one way add up to a whole number of full turns; one is a convex polygon.
  if (std::abs(std::abs(turned) - 2 * std::numbers::pi) > 0.5) return false;
  tris.vertices = p;
  tris.indices.reserve(3 * (n - 2));
  for (uint32_t i = 1; i + 1 < n; ++i) tris.indices.insert(tris.indices.end(), {0, i, i + 1});
  return true;
}

}  // namespace

tl::expected<Triangles, Error> tessellate(const std::vector<Polyline>& contours, FillRule rule) {
  Triangles tris;
  size_t total = 0;
  for (const auto& c : contours) total += c.points.size();
  if (total < 3) return tris;
  if (total > 4'000'000) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "path has too many points");
  if (convex_fan(contours, tris)) return tris;

  std::vector<std::array<double, 3>> coords;
  coords.reserve(total);
  tris.vertices.reserve(total);
  GLUtesselator* tess = gluNewTess();
  if (!tess) return plattform::fail_keyed(plattform::ErrorKind::Unavailable, "GLU tessellator unavailable");
  TessOut out{&tris, {}, false};
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(on_begin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(on_edge_flag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(on_vertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Callback>(on_end));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(on_combine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(on_error));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                  rule == FillRule::non_zero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, &out);
  for (const auto& c : contours) {
    if (c.points.size() < 2) continue;
    gluTessBeginContour(tess);
    for (const Vec2& p : c.points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      coords.push_back({p.x, p.y, 0.0});
      auto index = tris.vertices.size();
      tris.vertices.push_back(p);
      gluTessVertex(tess, coords.back().data(), reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  if (out.failed) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "path cannot be tessellated");
  tris.indices.resize(tris.indices.size() / 3 * 3);
  return tris;
}

}  // namespace plattform::gui
