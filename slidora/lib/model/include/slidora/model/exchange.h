// Shapes travelling between windows and programs as JSON: the value form of the shape tree
// (the native file's keys and variants, object keys in byte order, 32-bit floats widened
// exactly), its readers, the payload of one copy with the media its shapes use, and the plain
// text that stands for the copy on the pasteboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/model/json.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"
#include "plattform/result.h"

namespace slidora::model::exchange {

// A media entry of a payload: its name in the deck's media store, its bytes in base64.
using MediaPair = std::pair<std::string, std::string>;

// A payload text longer than this, or holding more values than MAX_VALUES, is not read: each
// parsed value takes about a hundred bytes, and the text may come from any program.
inline constexpr std::size_t MAX_PAYLOAD = 256u << 20;
inline constexpr std::size_t MAX_VALUES = 1'000'000;
// The bytes one media entry may decode to.
inline constexpr std::size_t MAX_MEDIA_BYTES = 192u << 20;

// [SECTION] The value form

// Defined for Shape, Rect, Line, Shadow, Adjust, Placeholder, Gradient, Table, Row, Cell,
// Series, Chart, TextBody, Para, Run, RunStyle, Path, Color, Fill, Kind, Bullet, Seg, Slot,
// Dash, Arrow, PhKind, ChartKind, Align, Anchor, Autofit, std::vector<Shape> and
// std::vector<MediaPair>. A shape tree nested deeper than json::MAX_DEPTH gives null.
template <class T>
json::Value json_value(const T& value);

// The same types back from a value, all or nothing. The media list also refuses a name that
// could not stand as a file name of its own (see safe_media_name).
template <class T>
plattform::Result<T> from_json_value(json::Value&& value);

template <>
json::Value json_value(const std::vector<MediaPair>& media);
template <>
plattform::Result<std::vector<MediaPair>> from_json_value(json::Value&& value);

// Compact text: no white space, object members in the order held.
std::string render(const json::Value& value);

// A name made of letters, digits, ".", "_" and "-", not starting with ".", at most 255 bytes.
bool safe_media_name(std::string_view name);

// [SECTION] Copy

// Translates a shape's name into the interface language.
using ShapeName = std::function<std::string(const std::string&)>;

// The shapes' plain text for the pasteboard: table rows as tab-separated cells, other texts
// as they stand; the top-level names when no shape has a text.
std::string clipboard_text(std::span<const Shape> shapes, const ShapeName& shape_name);

// The deck's media whose name occurs in the native JSON of one of the shapes, in name order,
// with their bytes in base64.
std::vector<MediaPair> travelling_media(std::span<const Shape> shapes, const Deck& deck);

// {"media": ..., "shapes": ...} as compact text.
std::string payload(std::span<const Shape> shapes, const std::vector<MediaPair>& media);

// Copies of the selected shapes on the slide, in selection order; members of groups are found
// too, ids not on the slide are skipped.
std::vector<Shape> selected_shapes(const Slide& slide, std::span<const std::uint64_t> selection);

struct Copy {
  std::string text;     // for the pasteboard
  std::string payload;  // for the history and the exchange document
  bool operator==(const Copy&) const = default;
};

// What copying the selection gives, or nothing when no selected shape is on the slide.
std::optional<Copy> copy(const Deck& deck, const Slide& slide, std::span<const std::uint64_t> selection,
                         const ShapeName& shape_name);

// [SECTION] Paste

// What a payload holds. Each list is read on its own: one that cannot be read is empty, and
// so is the shape list when the top level is no object.
struct Pasted {
  std::vector<MediaPair> media;
  std::vector<Shape> shapes;
  bool operator==(const Pasted&) const = default;
};

// Nothing when the text is not JSON (white space may follow the value), is nested too deep or
// is over the caps; a failure of a list is dropped.
std::optional<Pasted> read_payload(std::string_view text);

// json::parse, but a text that would give more than `max_values` values is refused unread.
plattform::Result<json::Value> parse_bounded(std::string_view text, std::size_t max_values = MAX_VALUES);

}  // namespace slidora::model::exchange
