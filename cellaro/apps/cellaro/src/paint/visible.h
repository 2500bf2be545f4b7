// The part of a long cell text that can show in the room a cell has: a text far longer than
// its cell (one shared text of a megabyte in every cell of a sheet) would otherwise be
// copied, measured and laid out whole for every cell in view, every frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace paint {

// Where a text that does not fit stays in view: its start (left aligned, wrapped), its
// middle (centred) or its end (right aligned).
enum class Keep : unsigned char { Start, Middle, End };

// At most `per_line` characters of each of the first `lines` lines (line feeds), or, when
// wrapped, the first 2 * lines * per_line characters; a single line cut to its middle or end
// for Keep::Middle and Keep::End. A text within those bounds comes back as it is; the
// characters are whole.
std::string visible_part(std::string_view text, std::size_t per_line, std::size_t lines, bool wrap, Keep keep);

// Whether a text is long enough to be cut: the texts of ordinary cells are drawn whole, as
// they always were.
inline bool may_cut(std::string_view text, std::size_t per_line, std::size_t lines) {
  return text.size() > std::max<std::size_t>(4096, 4 * per_line * lines);
}

}  // namespace paint
