// The pointer's transform gestures on a slide, without a window: moving the selected shapes
// (guides, grid, duplicating), resizing one by its handles, turning it, and the marquee.
// Everything is in slide points; distances the user feels come in as screen pixels divided by
// the zoom. A gesture takes its one undo step when it starts and then changes the deck in place.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "slidora/doc/doc.h"
#include "slidora/doc/select.h"
#include "slidora/model/deck.h"

namespace slidora::doc {

// Screen pixels a move or resize must travel before it starts.
inline constexpr float DRAG_START_PIXELS = 3;
inline constexpr float RESIZE_HANDLE_PIXELS = 7;
inline constexpr float ROTATE_HANDLE_PIXELS = 8;
inline constexpr float LINE_END_PIXELS = 8;
// How far the turning handle sits beyond the top edge, in screen pixels.
inline constexpr float ROTATE_HANDLE_OFFSET = 22;
inline constexpr float GUIDE_PIXELS = 6;
inline constexpr float GRID_POINTS = 20;
inline constexpr float MIN_RESIZED = 2;

struct MoveItem {
  std::uint64_t id = 0;
  slidora::model::Rect frame;  // at the press
};

struct MoveGesture {
  std::vector<MoveItem> items;
  slidora::model::Point start;
  bool started = false;
  bool duplicate = false;
};

struct ResizeGesture {
  slidora::model::Shape before;
  float hx = 0, hy = 0;  // the handle in unit coordinates of the frame: 0, 0.5 or 1
  bool started = false;
};

struct RotateGesture {
  std::uint64_t id = 0;
  float start_angle = 0;  // degrees of the press about the centre
  float start_rot = 0;
  bool started = false;
};

// Dragging one end of a line; the other end stays.
struct LineEndGesture {
  std::uint64_t id = 0;
  slidora::model::Point fixed;
  bool started = false;
};

struct MarqueeGesture {
  Selection base;       // kept from before the press
  slidora::model::Point start;   // slide point of the press
};

using Gesture = std::variant<MoveGesture, ResizeGesture, RotateGesture, LineEndGesture, MarqueeGesture>;

struct Modifiers {
  bool shift = false;
  bool command = false;
};

struct Snapping {
  bool guides = false;
  bool grid = false;
};

struct GuideLine {
  bool vertical = false;
  float pos = 0;
  bool operator==(const GuideLine&) const = default;
};

// The point (hx, hy) of the shape's frame in unit coordinates, turned with the shape.
slidora::model::Point handle_point(const slidora::model::Shape& shape, float hx, float hy);
// The turning handle: beyond the middle of the top edge along the shape's up direction.
slidora::model::Point rotate_handle_point(const slidora::model::Shape& shape, float zoom);
// The eight resize handles in the order they are tested.
inline constexpr float HANDLES[8][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
// Whether a shape gets the turning handle.
bool turnable(const slidora::model::Shape& shape);

// A line's start and end points from its unturned frame and flips.
std::pair<slidora::model::Point, slidora::model::Point> line_ends(const slidora::model::Shape& line);
// A press on a handle of the one selected, unlocked shape: a turn, a resize or a line's end.
std::optional<Gesture> handle_press(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point point, float zoom);
// The resize handle under the pointer of the one selected shape that is no line (an index into
// HANDLES; the last one near enough), for the hover cursor.
std::optional<std::size_t> resize_handle_at(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point point,
                                            float zoom);
// A move of the selected, unlocked shapes found on the slide.
MoveGesture begin_move(const slidora::model::Slide& slide, const Selection& selection, slidora::model::Point start, bool duplicate);

// One frame of a held gesture at a slide point. A move returns the guide lines it snapped to.
std::vector<GuideLine> move_step(Doc& doc, std::size_t slide, MoveGesture& g, slidora::model::Point point, float zoom,
                                 Modifiers mods, Snapping snapping);
void resize_step(Doc& doc, std::size_t slide, ResizeGesture& g, slidora::model::Point point, float zoom, bool shift);
void rotate_step(Doc& doc, std::size_t slide, RotateGesture& g, slidora::model::Point point, bool shift);
// Shift keeps the line at a multiple of 45 degrees.
void line_end_step(Doc& doc, std::size_t slide, LineEndGesture& g, slidora::model::Point point, bool shift);
// The selection a marquee from its start to `point` gives: the base, then each visible top-level
// shape whose unturned frame lies wholly inside, bottom first.
Selection marquee_selection(const slidora::model::Slide& slide, const MarqueeGesture& g, slidora::model::Point point);

// A turn in degrees snapped: to 15-degree steps with shift, else drawn to a right angle within 3.
float snap_rotation(float degrees, bool shift);
// The correction that puts a moved box onto the nearest page or shape line, and those lines.
std::pair<slidora::model::Point, std::vector<GuideLine>> snap_guides(const slidora::model::Deck& deck, const slidora::model::Slide& slide,
                                                            const std::vector<std::uint64_t>& moving,
                                                            slidora::model::Rect moved, float tolerance);

}  // namespace slidora::doc
