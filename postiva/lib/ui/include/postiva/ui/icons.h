// Postiva's 47 icons as thin line drawings on a 16 × 16 grid, stroked with the kit's painter so
// that they stay sharp at any size and take any colour.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "look/paint.h"
#include "plattform/gui/basics.h"
#include "plattform/gui/painter.h"

namespace postiva::ui {

// In this order; callers and stored positions rely on the numbers (the sidebar draws the icon
// of a folder of role r at r + 2).
enum class Icon : std::uint8_t {
  Mail, Calendar, Inbox, Document, Send, Archive, Blocked, Trash, Flag, Folder, Pin, Attachment,
  Search, Plus, Close, Check, ChevronDown, ChevronRight, ChevronLeft, Reply, ReplyAll, Forward,
  Tag, Clock, Gear, More, Refresh, Download, People, Person, Pencil, Bell, Eye, Important, Repeat,
  Lock, Location, List, Bold, Italic, Underline, Link, Quote, Filter, MinusCircle, External, Warning,
  // What the views call some of them.
  Draft = Document, Sent = Send, Junk = Blocked, Move = Folder, Paperclip = Attachment, NewFolder = Plus,
  Back = ChevronLeft, Category = Tag, Snooze = Clock, Settings = Gear, Save = Download, Edit = Pencil,
  Sliders = List, Rules = Filter, Open = External,
};
inline constexpr std::size_t ICON_COUNT = 47;

// The name in the code ("ChevronDown"), for sheets and messages.
std::string_view name(Icon icon) noexcept;

namespace icons {

using plattform::gui::Rect;
using plattform::gui::Vec2;

// One drawing step in grid units.
struct Primitive {
  enum class Kind : std::uint8_t { line, closed, circle, dot, arc };
  Kind kind = Kind::line;
  std::vector<Vec2> points;  // line and closed line
  Vec2 centre{0, 0};         // circle, dot and arc
  float radius = 0;
  float from = 0, to = 0;    // arc, in degrees, clockwise on screen from the right
};

// The icon's steps in drawing order.
std::span<const Primitive> primitives(Icon icon);

// 1.35 grid units at the rectangle's width, never under 1.1 points.
float stroke_width(float width) noexcept;

// The 15 grid points of an arc, from `from` to `to` degrees in 14 equal steps.
std::vector<Vec2> arc_points(Vec2 centre, float radius, float from, float to);

// Maps grid points into a rectangle and strokes them.
class Pen {
 public:
  Pen(plattform::gui::Painter& painter, Rect rect, float width, plattform::gui::Color colour)
      : painter_(painter), rect_(rect), width_(width), colour_(colour) {}

  // x and y scale on their own; radii take the width alone.
  Vec2 map(Vec2 grid) const noexcept;
  float radius(float grid) const noexcept;

  // The paths the pen strokes, mapped into the rectangle, and its stroke.
  plattform::gui::Polyline line_path(std::span<const Vec2> grid, bool closed = false) const;
  plattform::gui::Polyline circle_path(Vec2 centre, float radius) const;
  plattform::gui::Stroke stroke() const;

  void line(std::span<const Vec2> grid, bool closed = false) const;
  void arc(Vec2 centre, float radius, float from, float to) const;
  void circle(Vec2 centre, float radius) const;
  void dot(Vec2 centre, float radius) const;

 private:
  plattform::gui::Painter& painter_;
  Rect rect_;
  float width_;
  plattform::gui::Color colour_;
};

// How many times an icon was stroked at a size not stroked before (test hook).
std::uint64_t strokes_made() noexcept;

}  // namespace icons

// Paints the icon into the rectangle (square, centred where it belongs) in `colour`.
void paint(Icon icon, plattform::gui::Painter& painter, plattform::gui::Rect rect, plattform::gui::Color colour);
// The same as the kit's pictogram type, so that the kit's widgets draw Postiva's icons.
look::Icon painter(Icon icon) noexcept;

}  // namespace postiva::ui
