// What part of the screen a new frame changes: the frame's triangles in drawing order, each
// by a fingerprint and the pixels it can touch. Two frames that agree on a run of triangles at
// the start and at the end differ only inside the boxes of the triangles in between (a
// blinking caret: its own few pixels). Compared a band of rows at a time, a frame yields the
// few rectangles that changed; and where a region's triangles all moved by whole rows (a list
// scrolled), its pixels can be moved instead of drawn again.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct ImDrawData;
struct ImGuiContext;

namespace plattform::gui {

// A rectangle of framebuffer pixels, rows counted from the top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

inline PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  return {a.x0 > b.x0 ? a.x0 : b.x0, a.y0 > b.y0 ? a.y0 : b.y0, a.x1 < b.x1 ? a.x1 : b.x1, a.y1 < b.y1 ? a.y1 : b.y1};
}

// Subpixel steps a pixel, as the GL driver snaps vertices and the software rasteriser does.
constexpr double SUBPIXEL = 256;

// A vertex coordinate in subpixel steps, exactly as the software rasteriser takes it.
inline double snapped(float pos, float off, float scale) {
  // Rounded half to even, as nearbyint does in the default mode, without its cost.
  return std::rint(static_cast<double>((pos - off) * scale) * SUBPIXEL);
}

// A draw command's clip rectangle, given in framebuffer pixels, as glScissor takes it (the
// width and height truncated); rows from the top. Empty when it shows nothing.
PixelRect scissor_of(float min_x, float min_y, float max_x, float max_y, int fb_h);

struct SceneTriangle {
  uint64_t mark = 0;  // what it draws and where
  uint64_t key = 0;   // what it draws, its rows counted from `top`; 0: it cannot be moved exactly
  PixelRect rect;     // the pixels it can touch: inside its clip and the frame
  PixelRect clip;     // its scissor rectangle
  int32_t top = 0;    // its highest corner, subpixel steps (one that can be moved lies within 2^24)
  // With its neighbour in drawing order, a rectangle of one flat colour whose every sample in
  // these rows lies inside it: those rows look the same whichever of them they are.
  int solid_y0 = 0, solid_y1 = 0;
  uint32_t fan = 0;  // of one colour, with its neighbours a convex polygon: its number in `Scene::fans` plus one
};

// Triangles fanned out from one corner over a convex polygon, all of one colour (a rounded
// panel): each sample inside the polygon is covered once, so a region wholly inside it looks
// the same wherever in it it lies.
struct SceneFan {
  uint64_t mark = 0;
  uint32_t first = 0, count = 0;  // its sides in `Scene::edges`
};

// A draw list's part of a scene, by a fingerprint of everything it holds.
struct SceneList {
  uint64_t hash = 0;
  uint32_t first = 0, count = 0;          // its triangles
  uint32_t first_fan = 0, fan_count = 0;  // its fans
};

// One draw list's triangles touching each band of a few rows, in drawing order: band b's are
// items[start[b] .. start[b + 1]), counted from the list's first triangle, so that a scene
// holding the same list at another place takes them as they are.
struct ListBands {
  std::vector<uint32_t> start, items;
  std::vector<PixelRect> rects;  // each item's box, beside it: a band is looked through without its triangles
  std::vector<uint64_t> marks;   // and its mark
  PixelRect box;                 // the list's triangles' boxes united: a list beside a rectangle is not looked through
};

// A scene's triangles by band of rows, a run for each draw list, for a frame `fb_h` rows high
// (-1: not worked out). A list the scene before held too (a pane that did not change) shares
// that scene's runs.
struct SceneBands {
  int fb_h = -1;
  bool by_list = false;  // a run for each of the scene's lists (else one for them all)
  std::vector<std::shared_ptr<ListBands>> lists;
  std::vector<uint32_t> first;  // each run's first triangle in the scene
};

struct Scene {
  std::vector<SceneTriangle> triangles;  // in drawing order, those that can draw something
  std::vector<SceneFan> fans;
  std::vector<double> edges;             // the fans' sides, a, b, c each: a x + b y + c >= 0 inside, subpixel steps
  std::vector<SceneList> lists;          // in drawing order
  bool opaque = false;                   // drawn by code of its own (callbacks): compare nothing
  // Worked out by the first comparison that needs them and kept for the next, where this frame
  // is the one before.
  mutable SceneBands bands;
};

// A draw list's vertex and index bytes, hashed: a frame's are hashed once, for its
// fingerprint and for its scene.
struct ListBytes {
  uint64_t vertices = 0, indices = 0;
  friend bool operator==(const ListBytes&, const ListBytes&) = default;
};
void list_bytes_of(const ImDrawData& data, std::vector<ListBytes>& out);

Scene scene_of(const ImDrawData& data, int fb_w, int fb_h);
// The same into `out`, whose memory is used again (a frame's scene is megabytes). The draw
// lists that hold what they held in `last` (a window's panes that did not change) take its
// triangles instead of being worked out again; those at the start that `out` held already, at
// the same places, stay as they are. `bytes`, when given, are the lists' bytes as
// `list_bytes_of` hashed them for this frame.
void scene_of(const ImDrawData& data, int fb_w, int fb_h, Scene& out, const Scene* last = nullptr,
              const std::vector<ListBytes>* bytes = nullptr);

// The pixels that differ between a frame showing `before` and one showing `after`, both at the
// same size, as one rectangle (with a pixel to spare for a GPU's rasteriser): an empty
// rectangle when they show the same, none when the whole frame must be drawn.
std::optional<PixelRect> damage(const Scene& before, const Scene& after, int fb_w, int fb_h);

// Rows of `to` that take the pixels `dy` rows above them in the kept picture (below when `dy`
// is negative): everything drawn there moved by exactly that many rows.
struct Shift {
  int dy = 0;
  std::vector<PixelRect> to;
};

// A frame as the software rasteriser may draw it over the kept picture: first the shift, then
// the rectangles drawn again; pixels in neither are as they were.
struct Damage {
  std::vector<PixelRect> redraw;
  Shift shift;
};

// Where a scroll area's rows went since the frame before, as its owner knows: what lay inside
// `region` moved `dy` rows (down when positive).
struct ShiftHint {
  int dy = 0;
  PixelRect region;
};

// A scroll area of the toolkit as a frame showed it.
struct SeenScroll {
  uint32_t id = 0;
  float x = 0, y = 0;                        // its scroll position
  float clip_x0 = 0, clip_y0 = 0, clip_x1 = 0, clip_y1 = 0;  // its inner clip rectangle
};

// The toolkit's scroll areas in the frame just built that moved since `seen` by whole rows of
// pixels, as hints for the frame comparison; `now` gets this frame's. An area whose rows moved
// before (`last_moved`, the box of the last frame's rows that did) starts at the columns that
// moved then: its border and scroll bar need not be found again.
std::vector<ShiftHint> scroll_hints(const ImGuiContext& g, const ImDrawData& data, int fb_h, const std::vector<SeenScroll>& seen,
                                    const PixelRect& last_moved, std::vector<SeenScroll>& now);

// As `damage`, exactly for the software rasteriser: none when the whole frame must be drawn.
// A hint that holds for most of its region spares looking for what moved; one that does not
// costs a check, and the search follows.
std::optional<Damage> damage_of(const Scene& before, const Scene& after, int fb_w, int fb_h,
                                const std::vector<ShiftHint>& hints = {});

}  // namespace plattform::gui
