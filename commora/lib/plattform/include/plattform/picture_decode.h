// The one picture decoder of the suite: PNG, JPEG, GIF, BMP, WebP and TIFF from memory into
// straight RGBA. Pictures come from documents, so every byte is treated as hostile.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace plattform {

enum class PictureFormat : std::uint8_t { Png, Jpeg, Gif, Bmp, WebP, Tiff };

// Far above any photograph a document carries (a 64-megapixel camera), far below what makes a
// desktop swap: 256 MiB of RGBA.
inline constexpr std::uint64_t PICTURE_PIXEL_CAP = std::uint64_t{64} << 20;

struct PictureInfo {
  PictureFormat format = PictureFormat::Png;
  int width = 0;
  int height = 0;
};

// Four bytes a pixel, straight alpha, rows top to bottom.
struct DecodedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The format, told by the first bytes, never by a name.
std::optional<PictureFormat> picture_format(std::string_view bytes) noexcept;

// Format and size from the header alone; Damaged for unknown or broken headers, TooLarge when
// width × height exceeds `max_pixels`.
Result<PictureInfo> read_picture_info(std::string_view bytes, std::uint64_t max_pixels = PICTURE_PIXEL_CAP);

// The first frame of the picture. The size is read and checked against `max_pixels` before
// any pixel is decoded; truncated or broken data is refused (Damaged), never half shown.
Result<DecodedPicture> decode_picture(std::string_view bytes, std::uint64_t max_pixels = PICTURE_PIXEL_CAP);

}  // namespace plattform
