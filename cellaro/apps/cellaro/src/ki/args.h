// Readers for the arguments of the assistant's tool calls. Each accepts only the JSON types it
// names; a value of another type counts as absent, so the tool's default applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cellaro/kern/addr.h"
#include "cellaro/kern/rgb.h"
#include "ki/tools.h"

namespace ki {

// The text of the area reader's failure.
inline constexpr std::string_view NO_AREA = "„bereich“ ist kein Bereich wie A1:C9.";

// The value under `key`; null when it is missing or the arguments are no object.
const Json& arg(const Json& args, std::string_view key);

// A string, else the empty text.
std::string text(const Json& v);
// A string that reads as one cell or a range (optional $ signs), else nothing.
std::optional<cellaro::kern::Area> area(const Json& v);
// A string that reads as one cell reference, else nothing.
std::optional<cellaro::kern::Pos> cell(const Json& v);
// A JSON boolean, else nothing.
std::optional<bool> flag(const Json& v);
// A whole number of at least 0 written without fraction or sign, else nothing.
std::optional<std::uint64_t> count(const Json& v);
// Any JSON number, else nothing.
std::optional<double> number(const Json& v);
// A JSON number, or a string that reads as a number the way the user types it.
std::optional<double> number_or_text(const Json& v);

// A colour argument: nothing when it is no string (leave the colour), a colour to set, or
// none inside (remove the colour) when the text after any leading "#" is not six bytes.
struct Colour {
  std::optional<cellaro::kern::Rgb> rgb{};
  friend bool operator==(const Colour&, const Colour&) = default;
};
std::optional<Colour> colour(const Json& v);

// First and last row or column, 0-based, as written (last may lie before first).
struct Span {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  friend bool operator==(const Span&, const Span&) = default;
};
// "5" or "5:7", each side trimmed, 1 to 4294967295 with an optional "+". Numbers beyond the
// sheet stay as written; the tools clamp them.
std::optional<Span> row_span(const Json& v);
// "C" or "C:E", each side trimmed, one to three letters, at most XFD.
std::optional<Span> col_span(const Json& v);

// "$A$1:$B$12", or "$B$3" for one cell.
std::string absolute(const cellaro::kern::Area& a);

}  // namespace ki
