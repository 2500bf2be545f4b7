// Edits of the selected shapes as the format panel makes them: a change applied to every
// selected shape (group members found at any depth), either as one undo step of its own or
// as a live edit whose repeats under one key share a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "slidora/doc/doc.h"
#include "plattform/lang.h"

namespace slidora::doc {

using ShapeChange = std::function<void(slidora::model::Shape&)>;

// The keys under which live edits of one field merge into one undo step. They lie far above
// the shape and slide ids that typing merges under.
enum class LiveField : std::uint8_t { Size, Pos, Rot, Inset, LineWidth, TableWidth, Name, Alt, Shadow, Opacity, Crop, Adjust, Chart,
                                     TextSize, LineSpacing, SpaceBefore, SpaceAfter, FillAngle, Background };
constexpr std::uint64_t live_key(LiveField f) { return 0xFFFF'FF00'0000'0000ull + static_cast<std::uint64_t>(f); }

// One undo step, then `change` on each selected shape of slide `slide`. Nothing selected, or
// a slide past the deck: no step.
void edit_selected(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, const ShapeChange& change);

// The same as a live edit under `key`: repeats within the merge window share one step, and so
// do all changes of one gesture (`gesture_goes_on`: the same field is still held or typed in).
void edit_selected_live(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, std::uint64_t key,
                        bool gesture_goes_on, const ShapeChange& change);

// The undo step of a live edit under `key`, before it changes the deck: a new step unless the
// same gesture goes on or the last edit of that key was within the merge window.
void live_snapshot(Doc& d, std::uint64_t key, bool gesture_goes_on);

// Runs an edit that takes a step of its own as part of a live edit under `key`: while the same
// gesture goes on, its step merges into the one the gesture took first. Key 0: the edit alone.
void live_step(Doc& d, std::uint64_t key, bool gesture_goes_on, const std::function<void()>& edit);

// [SECTION] Arrange: size, position, rotation, distribution

inline constexpr float MAX_SIZE = 10000;
inline constexpr float MAX_ROTATION = 359.9f;

struct Size {
  float w = 0, h = 0;
  bool operator==(const Size&) const = default;
};
// Width over height; 1 when the height is not above 0.
float aspect_ratio(const slidora::model::Rect& frame);
// The size the two fields ask for, each held within 0 to MAX_SIZE. With the lock on, the
// changed field sets the other by the ratio (a changed height wins over a changed width); none
// when neither changed.
std::optional<Size> fields_size(Size typed, bool w_changed, bool h_changed, bool lock, float ratio);
// Each shape keeps its corner; a group scales its members, a table its columns and rows.
ShapeChange set_size(Size size);
// Only the fields typed or dragged: each shape keeps its other extent, or with the lock on
// derives it from its own proportions.
ShapeChange set_size_fields(std::optional<float> w, std::optional<float> h, bool lock);
// Only the coordinates given; each shape keeps the other. A group's members move with it.
ShapeChange set_position_fields(std::optional<float> x, std::optional<float> y);
// The field's value within 0 to MAX_ROTATION: the model never holds 360.
float rotation_field(float typed);
ShapeChange set_rotation(float degrees);
// Each shape's own flag turned over: shapes that differed keep differing.
ShapeChange flip_horizontal();
ShapeChange flip_vertical();
ShapeChange toggle_locked();
ShapeChange set_name(std::string name);
ShapeChange set_alt(std::string alt);

// The rectangle the unrotated frames of the selected shapes span; values that are no number
// are left out. None when no shape is found.
std::optional<slidora::model::Rect> selection_bounds(const slidora::model::Slide& slide, std::span<const std::uint64_t> ids);

// Even gaps between the selected shapes along one axis, the outer two staying: fewer than three
// shapes change nothing and take no step, else one undo step.
void distribute(Doc& d, std::size_t slide, std::span<const std::uint64_t> ids, bool horizontal);

// A percent field's text: the sign before the number in Turkish, after it with a space in
// German, directly after it in English and Polish.
std::string percent_text(plattform::Lang l, int value);

}  // namespace slidora::doc
