// The Word package codec as the rest of the document library sees it: reading and writing
// a Doc, and the escaping the HTML writer shares with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "penmoro/doc/model.h"
#include "plattform/result.h"

namespace penmoro::doc::docx {

// A .docx, .docm, .dotx or .dotm package; the lost-feature list is filled.
plattform::Result<Doc> read(std::string_view bytes);
// The bytes of a .docx package.
plattform::Result<std::string> write(const Doc& doc);

// "&", "<", ">" and '"' as entities; the apostrophe stays.
std::string esc(std::string_view text);

// Width and height in pixels of PNG, JPEG or GIF bytes, read from the header alone.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pixel_size(std::string_view bytes) noexcept;
// The big-endian 16-bit number at i and i + 1 (both must be inside the bytes).
std::uint16_t be_u16(std::string_view bytes, std::size_t i) noexcept;

}  // namespace penmoro::doc::docx
