// Painting over an ImDrawList: premultiplied colours, opacity scopes, soft shadows, rotated
// text, textured quads, large meshes and tessellated paths. A Painter is a cheap view that
// widgets create on the draw list they paint into.
#pragma once

#include <string_view>
#include <vector>

#include "plattform/gui/basics.h"
#include "plattform/gui/path.h"

struct ImDrawList;
struct ImFont;

namespace plattform::gui {

struct Mesh {
  std::vector<ImDrawVert> vertices;  // colours are straight-alpha ImU32
  std::vector<uint32_t> indices;
};

class Painter {
 public:
  explicit Painter(ImDrawList* list) : list_(list) {}
  ImDrawList* list() const { return list_; }

  // Everything drawn into the list until the matching pop has its alpha multiplied.
  void push_opacity(float opacity);
  void pop_opacity();

  void rect_filled(Rect r, Color c, float rounding = 0);
  void rect_stroke(Rect r, Color c, float rounding, float width);
  void circle_filled(Vec2 center, float radius, Color c);
  void circle_stroke(Vec2 center, float radius, Color c, float width);
  void line(Vec2 a, Vec2 b, Color c, float width);
  // Polylines with caps, joins and dashes, filled as one shape (no double-blended overlaps).
  void polyline(const Polyline& line, Color c, const Stroke& stroke);
  void fill_path(const Path& path, Color c, float tolerance = 0.2f, FillRule rule = FillRule::non_zero);
  void fill_triangles(const Triangles& tris, Color c);
  // The same with every vertex moved by `offset`: a shape made once, drawn in many places
  // without a moved copy of it.
  void fill_triangles(const Triangles& tris, Color c, Vec2 offset);
  // Any number of vertices: split into pieces of at most 65,535 vertices.
  void mesh(const Mesh& m, ImTextureID texture);
  void image(ImTextureID texture, Rect r, Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1},
             Color tint = Color::rgb(255, 255, 255));

  void text(Vec2 pos, Color c, std::string_view text, float size = 0, ImFont* font = nullptr);
  // Turned by `angle` radians (clockwise on screen) around its top-left corner `pos`.
  void text_rotated(Vec2 pos, float angle, Color c, std::string_view text, float size = 0, ImFont* font = nullptr);

  // A soft shadow of a (rounded) rectangle; blur is the Gaussian's reach (twice its sigma).
  void shadow(Rect r, float rounding, float blur, Color c, Vec2 offset = {0, 0}, float spread = 0);

 private:
  ImDrawList* list_;
  struct OpacityMark {
    int first_vertex;
    float opacity;
  };
  std::vector<OpacityMark> opacity_;
};

// RAII form of push_opacity / pop_opacity.
class OpacityScope {
 public:
  OpacityScope(Painter& p, float opacity) : p_(p) { p_.push_opacity(opacity); }
  ~OpacityScope() { p_.pop_opacity(); }
  OpacityScope(const OpacityScope&) = delete;
  OpacityScope& operator=(const OpacityScope&) = delete;

 private:
  Painter& p_;
};

// Gaussian-blurred corner of a rounded rectangle, alpha only, for nine-slice shadows. With
// sigma = blur / 2 and margin = 3 sigma, the texture covers `rounding + 2 * margin` points
// per axis, from `margin` outside the edge (texel 0) to past the rounding inside.
struct ShadowCorner {
  int size = 0;
  float extent = 0;  // points covered by the texture along each axis
  std::vector<uint8_t> alpha;
};
ShadowCorner shadow_corner(float blur, float rounding);

}  // namespace plattform::gui
