// The icons as data: each a list of lines, closed lines, circles, dots and arcs on the 16 × 16
// grid, built once; painting maps them into the rectangle and strokes each as one path.
#include "postiva/ui/icons.h"

#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <tuple>
#include <numbers>
#include <utility>

namespace postiva::ui {

namespace icons {

namespace {

using Kind = Primitive::Kind;

Primitive line(std::initializer_list<Vec2> points) { return {Kind::line, points, {}, 0, 0, 0}; }
Primitive closed(std::initializer_list<Vec2> points) { return {Kind::closed, points, {}, 0, 0, 0}; }
Primitive circle(Vec2 c, float r) { return {Kind::circle, {}, c, r, 0, 0}; }
Primitive dot(Vec2 c, float r) { return {Kind::dot, {}, c, r, 0, 0}; }
Primitive arc(Vec2 c, float r, float from, float to) { return {Kind::arc, {}, c, r, from, to}; }

std::vector<Primitive> gear() {
  std::vector<Primitive> out{circle({8, 8}, 2.2f)};
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    const auto c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    out.push_back(line({{8 + 4.3f * c, 8 + 4.3f * s}, {8 + 6.2f * c, 8 + 6.2f * s}}));
  }
  out.push_back(circle({8, 8}, 4.3f));
  return out;
}

using Table = std::array<std::vector<Primitive>, ICON_COUNT>;

Table build() {
  return {{
      /* Mail */ {closed({{2, 3.5f}, {14, 3.5f}, {14, 12.5f}, {2, 12.5f}}), line({{2, 4}, {8, 9}, {14, 4}})},
      /* Calendar */
      {closed({{2.5f, 3.5f}, {13.5f, 3.5f}, {13.5f, 13.5f}, {2.5f, 13.5f}}), line({{2.5f, 6.5f}, {13.5f, 6.5f}}),
       line({{5.5f, 2}, {5.5f, 4.5f}}), line({{10.5f, 2}, {10.5f, 4.5f}})},
      /* Inbox */
      {line({{2, 9}, {4, 3}, {12, 3}, {14, 9}, {14, 13}, {2, 13}, {2, 9}, {5.5f, 9}, {6.5f, 11}, {9.5f, 11}, {10.5f, 9}, {14, 9}})},
      /* Document */
      {line({{9.5f, 2}, {4, 2}, {4, 14}, {12, 14}, {12, 4.5f}, {9.5f, 2}, {9.5f, 4.5f}, {12, 4.5f}}), line({{6, 8}, {10, 8}}),
       line({{6, 10.5f}, {10, 10.5f}})},
      /* Send */ {closed({{2, 8}, {14, 2.5f}, {10.5f, 14}, {8, 9}}), line({{8, 9}, {14, 2.5f}})},
      /* Archive */
      {closed({{2, 3}, {14, 3}, {14, 6}, {2, 6}}), line({{3, 6}, {3, 13}, {13, 13}, {13, 6}}), line({{6.5f, 9}, {9.5f, 9}})},
      /* Blocked */ {circle({8, 8}, 6), line({{3.8f, 3.8f}, {12.2f, 12.2f}})},
      /* Trash */
      {line({{2.5f, 4.5f}, {13.5f, 4.5f}}), line({{6, 4.5f}, {6, 2.5f}, {10, 2.5f}, {10, 4.5f}}),
       line({{4, 4.5f}, {4.7f, 13.5f}, {11.3f, 13.5f}, {12, 4.5f}}), line({{6.7f, 7}, {6.9f, 11}}), line({{9.3f, 7}, {9.1f, 11}})},
      /* Flag */ {line({{4, 14}, {4, 2.5f}}), line({{4, 3}, {12.5f, 3}, {10.5f, 6}, {12.5f, 9}, {4, 9}})},
      /* Folder */ {closed({{2, 4}, {6, 4}, {7.5f, 5.5f}, {14, 5.5f}, {14, 12.5f}, {2, 12.5f}})},
      /* Pin */
      {line({{9.5f, 2}, {14, 6.5f}}), line({{10.5f, 3}, {7, 6.5f}, {4.5f, 6.5f}, {9.5f, 11.5f}, {9.5f, 9}, {13, 5.5f}}),
       line({{7, 9}, {2.5f, 13.5f}})},
      /* Attachment */
      {line({{11.5f, 7}, {7, 11.5f}, {5, 11.5f}, {4, 10}, {4.5f, 8.5f}, {9.5f, 3.5f}, {11.5f, 3}, {13, 4.5f}, {12.5f, 6.5f},
             {7.5f, 11.5f}})},
      /* Search */ {circle({7, 7}, 4.5f), line({{10.3f, 10.3f}, {14, 14}})},
      /* Plus */ {line({{8, 3}, {8, 13}}), line({{3, 8}, {13, 8}})},
      /* Close */ {line({{4, 4}, {12, 12}}), line({{12, 4}, {4, 12}})},
      /* Check */ {line({{3, 8.5f}, {6.5f, 12}, {13, 4.5f}})},
      /* ChevronDown */ {line({{4, 6}, {8, 10.5f}, {12, 6}})},
      /* ChevronRight */ {line({{6, 4}, {10.5f, 8}, {6, 12}})},
      /* ChevronLeft */ {line({{10, 4}, {5.5f, 8}, {10, 12}})},
      /* Reply */ {line({{7, 4}, {2.5f, 8}, {7, 12}}), line({{2.5f, 8}, {10, 8}, {13.5f, 10}, {13.5f, 13}})},
      /* ReplyAll */
      {line({{6, 4}, {1.5f, 8}, {6, 12}}), line({{9.5f, 4}, {5, 8}, {9.5f, 12}}), line({{5, 8}, {11.5f, 8}, {14.5f, 10}, {14.5f, 13}})},
      /* Forward */ {line({{9, 4}, {13.5f, 8}, {9, 12}}), line({{13.5f, 8}, {6, 8}, {2.5f, 10}, {2.5f, 13}})},
      /* Tag */ {closed({{2.5f, 2.5f}, {8, 2.5f}, {13.5f, 8}, {8, 13.5f}, {2.5f, 8}}), dot({5.5f, 5.5f}, 1)},
      /* Clock */ {circle({8, 8}, 6), line({{8, 4.5f}, {8, 8}, {10.5f, 9.5f}})},
      /* Gear */ gear(),
      /* More */ {dot({3.5f, 8}, 1.2f), dot({8, 8}, 1.2f), dot({12.5f, 8}, 1.2f)},
      /* Refresh */ {arc({8, 8}, 5.5f, 30, 300), line({{10, 2.3f}, {12.8f, 3.3f}, {11.8f, 6.2f}})},
      /* Download */ {line({{8, 2.5f}, {8, 10.5f}}), line({{4.5f, 7}, {8, 10.5f}, {11.5f, 7}}), line({{3, 13.5f}, {13, 13.5f}})},
      /* People */
      {circle({6, 5.5f}, 2.4f), arc({6, 13.5f}, 4.3f, 180, 360), circle({11.5f, 6.2f}, 1.9f), arc({11.8f, 13.5f}, 3.2f, 215, 360)},
      /* Person */ {circle({8, 5.5f}, 2.7f), arc({8, 14}, 5, 180, 360)},
      /* Pencil */ {closed({{3, 13}, {3.5f, 10}, {10.5f, 3}, {13, 5.5f}, {6, 12.5f}}), line({{9, 4.5f}, {11.5f, 7}})},
      /* Bell */
      {line({{3, 11.5f}, {4.5f, 9.5f}, {4.5f, 7}, {6, 4}, {8, 3.2f}, {10, 4}, {11.5f, 7}, {11.5f, 9.5f}, {13, 11.5f}, {3, 11.5f}}),
       line({{6.8f, 13.5f}, {9.2f, 13.5f}})},
      /* Eye */
      {line({{1.5f, 8}, {4.5f, 4.8f}, {8, 3.8f}, {11.5f, 4.8f}, {14.5f, 8}, {11.5f, 11.2f}, {8, 12.2f}, {4.5f, 11.2f}, {1.5f, 8}}),
       circle({8, 8}, 2)},
      /* Important */ {line({{8, 2.5f}, {8, 9.5f}}), dot({8, 12.8f}, 1.2f)},
      /* Repeat */
      {line({{3, 7}, {3, 5}, {13, 5}}), line({{10.8f, 2.8f}, {13, 5}, {10.8f, 7.2f}}), line({{13, 9}, {13, 11}, {3, 11}}),
       line({{5.2f, 8.8f}, {3, 11}, {5.2f, 13.2f}})},
      /* Lock */ {closed({{3.5f, 7.5f}, {12.5f, 7.5f}, {12.5f, 13.5f}, {3.5f, 13.5f}}), arc({8, 7.5f}, 2.8f, 180, 360)},
      /* Location */
      {line({{8, 14}, {4, 8.5f}, {3.6f, 6.2f}, {5, 3.6f}, {8, 2.5f}, {11, 3.6f}, {12.4f, 6.2f}, {12, 8.5f}, {8, 14}}),
       circle({8, 6.5f}, 1.6f)},
      /* List */
      {dot({3, 4.5f}, 0.9f), line({{6, 4.5f}, {13.5f, 4.5f}}), dot({3, 8}, 0.9f), line({{6, 8}, {13.5f, 8}}), dot({3, 11.5f}, 0.9f),
       line({{6, 11.5f}, {13.5f, 11.5f}})},
      /* Bold */
      {line({{5, 3}, {5, 13}, {9.5f, 13}, {11.5f, 11.5f}, {11.5f, 9.5f}, {9.5f, 8}, {5, 8}}),
       line({{5, 3}, {9, 3}, {10.8f, 4.3f}, {10.8f, 6.5f}, {9.5f, 8}})},
      /* Italic */ {line({{7, 3}, {12, 3}}), line({{4, 13}, {9, 13}}), line({{9.5f, 3}, {6.5f, 13}})},
      /* Underline */
      {line({{4.5f, 2.5f}, {4.5f, 8}, {6, 10.5f}, {8, 11}, {10, 10.5f}, {11.5f, 8}, {11.5f, 2.5f}}), line({{3.5f, 13.8f}, {12.5f, 13.8f}})},
      /* Link */
      {line({{7, 9}, {9, 7}}), line({{7.5f, 5.5f}, {9.5f, 3.5f}, {11.5f, 3.2f}, {12.8f, 4.5f}, {12.5f, 6.5f}, {10.5f, 8.5f}}),
       line({{8.5f, 10.5f}, {6.5f, 12.5f}, {4.5f, 12.8f}, {3.2f, 11.5f}, {3.5f, 9.5f}, {5.5f, 7.5f}})},
      /* Quote */ {line({{3, 3}, {3, 13}}), line({{6, 5}, {13, 5}}), line({{6, 8}, {13, 8}}), line({{6, 11}, {11, 11}})},
      /* Filter */ {line({{2.5f, 3.5f}, {13.5f, 3.5f}, {9.5f, 8.5f}, {9.5f, 13}, {6.5f, 11.5f}, {6.5f, 8.5f}, {2.5f, 3.5f}})},
      /* MinusCircle */ {circle({8, 8}, 6), line({{5, 8}, {11, 8}})},
      /* External */
      {line({{7, 3.5f}, {3, 3.5f}, {3, 13}, {12.5f, 13}, {12.5f, 9}}), line({{9.5f, 2.5f}, {13.5f, 2.5f}, {13.5f, 6.5f}}),
       line({{13.5f, 2.5f}, {7.5f, 8.5f}})},
      /* Warning */ {closed({{8, 2.5f}, {14, 13}, {2, 13}}), line({{8, 6.5f}, {8, 9.5f}}), dot({8, 11.3f}, 0.8f)},
  }};
}

const Table& table() {
  static const Table t = build();
  return t;
}

plattform::gui::Stroke stroke(float width) {
  plattform::gui::Stroke s;
  s.width = width;
  s.cap = plattform::gui::LineCap::round;
  s.join = plattform::gui::LineJoin::round;
  return s;
}

// Enough segments for a circle to look round at any size an icon is drawn.
int circle_segments(float radius) { return std::max(12, static_cast<int>(radius * 4)); }

}  // namespace

std::span<const Primitive> primitives(Icon icon) {
  const auto i = static_cast<std::size_t>(icon);
  return i < ICON_COUNT ? std::span<const Primitive>(table()[i]) : std::span<const Primitive>();
}

float stroke_width(float width) noexcept { return std::max(width * 0.0625f * 1.35f, 1.1f); }

std::vector<Vec2> arc_points(Vec2 centre, float radius, float from, float to) {
  std::vector<Vec2> out;
  for (int i = 0; i <= 14; ++i) {
    const float a = (from + static_cast<float>(i) * (to - from) / 14) * std::numbers::pi_v<float> / 180;
    out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return out;
}

Vec2 Pen::map(Vec2 g) const noexcept {
  return {rect_.min.x + g.x * rect_.width() / 16, rect_.min.y + g.y * rect_.height() / 16};
}

float Pen::radius(float grid) const noexcept { return grid * rect_.width() / 16; }

plattform::gui::Polyline Pen::line_path(std::span<const Vec2> grid, bool closed) const {
  plattform::gui::Polyline path;
  path.closed = closed;
  for (Vec2 g : grid) path.points.push_back(map(g));
  return path;
}

plattform::gui::Polyline Pen::circle_path(Vec2 centre, float r) const {
  const int n = circle_segments(radius(r));
  const Vec2 c = map(centre);
  const float rr = radius(r);
  plattform::gui::Polyline path;
  path.closed = true;
  for (int i = 0; i < n; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    path.points.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
  }
  return path;
}

plattform::gui::Stroke Pen::stroke() const { return icons::stroke(width_); }

void Pen::line(std::span<const Vec2> grid, bool closed) const { painter_.polyline(line_path(grid, closed), colour_, stroke()); }

void Pen::arc(Vec2 centre, float r, float from, float to) const { line(arc_points(centre, r, from, to)); }

void Pen::circle(Vec2 centre, float r) const { painter_.polyline(circle_path(centre, r), colour_, stroke()); }

void Pen::dot(Vec2 centre, float r) const { painter_.circle_filled(map(centre), radius(r), colour_); }

}  // namespace icons

namespace {

constexpr std::array<std::string_view, ICON_COUNT> NAMES{
    "Mail",  "Calendar", "Inbox",       "Document", "Send",        "Archive",      "Blocked",     "Trash",
    "Flag",  "Folder",   "Pin",         "Attachment", "Search",    "Plus",         "Close",       "Check",
    "ChevronDown", "ChevronRight", "ChevronLeft", "Reply", "ReplyAll", "Forward", "Tag", "Clock",
    "Gear",  "More",     "Refresh",     "Download", "People",      "Person",       "Pencil",      "Bell",
    "Eye",   "Important", "Repeat",     "Lock",     "Location",    "List",         "Bold",        "Italic",
    "Underline", "Link", "Quote",       "Filter",   "MinusCircle", "External",     "Warning"};

template <std::size_t I>
void paint_as(ImDrawList* list, ImVec2 min, ImVec2 max, ImU32 c) {
  plattform::gui::Painter p(list);
  paint(static_cast<Icon>(I), p, {min, max}, plattform::gui::Color::from_im(c));
}

template <std::size_t... I>
constexpr std::array<look::Icon, ICON_COUNT> painters(std::index_sequence<I...>) {
  return {&paint_as<I>...};
}

constexpr std::array<look::Icon, ICON_COUNT> PAINTERS = painters(std::make_index_sequence<ICON_COUNT>{});

}  // namespace

std::string_view name(Icon icon) noexcept {
  const auto i = static_cast<std::size_t>(icon);
  return i < ICON_COUNT ? NAMES[i] : std::string_view{};
}

namespace icons {
namespace {

// One step of an icon stroked at one size, relative to its rectangle's corner: a stroke's
// triangles, or a dot.
struct Piece {
  plattform::gui::Triangles triangles;
  bool dot = false;
  Vec2 centre{0, 0};
  float radius = 0;
};

struct SizeKey {
  std::size_t icon;
  float width, height;
  bool operator<(const SizeKey& o) const noexcept {
    return std::tie(icon, width, height) < std::tie(o.icon, o.width, o.height);
  }
};

// Each icon is stroked once per size it is drawn at, not once a frame: a frame of the mail
// window paints some forty icons, and stroking their round joins took a third of a wheel step.
// Painting happens on the window's thread; a few sizes per icon are ever drawn, and the table
// starts again should it ever hold more.
constexpr std::size_t MAX_SIZES = 512;
thread_local std::map<SizeKey, std::vector<Piece>> stroked;
std::atomic<std::uint64_t> strokes{0};

const std::vector<Piece>& pieces(Icon icon, float width, float height) {
  const SizeKey key{static_cast<std::size_t>(icon), width, height};
  if (auto it = stroked.find(key); it != stroked.end()) return it->second;
  if (stroked.size() >= MAX_SIZES) stroked.clear();
  strokes.fetch_add(1, std::memory_order_relaxed);
  ImDrawList unused(nullptr);
  plattform::gui::Painter none(&unused);
  const Pen pen(none, {{0, 0}, {width, height}}, stroke_width(width), plattform::gui::Color::rgb(0, 0, 0));
  std::vector<Piece> out;
  for (const Primitive& p : primitives(icon)) {
    Piece piece;
    plattform::gui::Polyline path;
    switch (p.kind) {
      case Kind::line: path = pen.line_path(p.points); break;
      case Kind::closed: path = pen.line_path(p.points, true); break;
      case Kind::circle: path = pen.circle_path(p.centre, p.radius); break;
      case Kind::arc: path = pen.line_path(arc_points(p.centre, p.radius, p.from, p.to)); break;
      case Kind::dot:
        piece.dot = true;
        piece.centre = pen.map(p.centre);
        piece.radius = pen.radius(p.radius);
        break;
    }
    if (!piece.dot) {
      auto tris = plattform::gui::stroke_triangles(path, pen.stroke());
      if (!tris) continue;  // as the painter draws a stroke it cannot make: not at all
      piece.triangles = std::move(*tris);
    }
    out.push_back(std::move(piece));
  }
  return stroked.emplace(key, std::move(out)).first->second;
}

}  // namespace

std::uint64_t strokes_made() noexcept { return strokes.load(std::memory_order_relaxed); }

}  // namespace icons

void paint(Icon icon, plattform::gui::Painter& painter, plattform::gui::Rect rect, plattform::gui::Color colour) {
  if (static_cast<std::size_t>(icon) >= ICON_COUNT) return;
  for (const icons::Piece& p : icons::pieces(icon, rect.width(), rect.height())) {
    if (p.dot) {
      painter.circle_filled({rect.min.x + p.centre.x, rect.min.y + p.centre.y}, p.radius, colour);
      continue;
    }
    painter.fill_triangles(p.triangles, colour, rect.min);
  }
}

look::Icon painter(Icon icon) noexcept {
  const auto i = static_cast<std::size_t>(icon);
  return i < ICON_COUNT ? PAINTERS[i] : PAINTERS[0];
}

}  // namespace postiva::ui
