// Picture sizes in pixels from the first bytes of PNG, JPEG and GIF files, without decoding.
#include "penmoro/doc/docx.h"

namespace penmoro::doc::docx {

namespace {
unsigned byte(std::string_view b, std::size_t i) noexcept { return static_cast<unsigned char>(b[i]); }
std::uint32_t be_u32(std::string_view b, std::size_t i) noexcept {
  return (std::uint32_t{byte(b, i)} << 24) | (std::uint32_t{byte(b, i + 1)} << 16) |
         (std::uint32_t{byte(b, i + 2)} << 8) | std::uint32_t{byte(b, i + 3)};
}
std::uint32_t le_u16(std::string_view b, std::size_t i) noexcept { return byte(b, i) | (byte(b, i + 1) << 8); }
}  // namespace

std::uint16_t be_u16(std::string_view bytes, std::size_t i) noexcept {
  return static_cast<std::uint16_t>((byte(bytes, i) << 8) | byte(bytes, i + 1));
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> pixel_size(std::string_view b) noexcept {
  const std::size_t n = b.size();
  if (n < 4) return std::nullopt;
  if (b.substr(0, 3) == "GIF") {
    if (n < 11) return std::nullopt;
    return std::pair{le_u16(b, 6), le_u16(b, 8)};
  }
  if (byte(b, 0) == 0x89 && b.substr(1, 3) == "PNG") {
    if (n < 25) return std::nullopt;
    return std::pair{be_u32(b, 16), be_u32(b, 20)};
  }
  if (byte(b, 0) == 0xFF && byte(b, 1) == 0xD8) {
    if (n < 12) return std::nullopt;
    std::size_t p = 2;
    while (p + 9 < n) {
      if (byte(b, p) != 0xFF) {
        ++p;
        continue;
      }
      const unsigned m = byte(b, p + 1);
      if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC)
        return std::pair{std::uint32_t{be_u16(b, p + 7)}, std::uint32_t{be_u16(b, p + 5)}};
      p += 2 + be_u16(b, p + 2);
    }
  }
  return std::nullopt;
}

}  // namespace penmoro::doc::docx
