// BMP, which no other library of the system reads, through a private copy of stb_image
// limited to BMP: its other readers (the JPEG one writes out of bounds on hostile files) are
// not compiled in, and the fuzz target runs this one.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_FAILURE_STRINGS
#include <stb/stb_image.h>

#include <climits>
#include <memory>

#include "picture/formats.h"

namespace plattform::picture {

namespace {

bool fits_int(std::string_view bytes) { return bytes.size() <= static_cast<std::size_t>(INT_MAX); }

std::uint32_t bmp_le(std::string_view b, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// stb_image reads past the end as zeros; uncompressed rows the file is too short for are
// refused here instead of shown black.
bool rows_present(std::string_view b) {
  if (b.size() < 26) return false;
  const std::uint32_t header = bmp_le(b, 14, 4);
  std::uint64_t w = 0, h = 0, bits = 0, compression = 0;
  if (header == 12) {
    w = bmp_le(b, 18, 2);
    h = bmp_le(b, 20, 2);
    bits = bmp_le(b, 24, 2);
  } else {
    if (b.size() < 34) return false;
    w = bmp_le(b, 18, 4);
    const auto height = static_cast<std::int32_t>(bmp_le(b, 22, 4));
    h = height < 0 ? 0 - static_cast<std::uint64_t>(static_cast<std::int64_t>(height)) : static_cast<std::uint64_t>(height);
    bits = bmp_le(b, 28, 2);
    compression = bmp_le(b, 30, 4);
  }
  if (compression != 0 && compression != 3) return true;  // not read by stb_image anyway
  const std::uint64_t row = (w * bits + 31) / 32 * 4;
  return bmp_le(b, 10, 4) + row * h <= b.size();
}

}  // namespace

Result<PictureInfo> bmp_info(std::string_view bytes) {
  int w = 0, h = 0, n = 0;
  if (!fits_int(bytes) || !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                 static_cast<int>(bytes.size()), &w, &h, &n))
    return tl::unexpected(damaged(PictureFormat::Bmp, "the header is broken or of an unknown kind"));
  return PictureInfo{PictureFormat::Bmp, w, h};
}

Result<DecodedPicture> bmp_decode(std::string_view bytes, const PictureInfo& info) {
  if (!rows_present(bytes)) return tl::unexpected(damaged(PictureFormat::Bmp, "the file is truncated"));
  int w = 0, h = 0, n = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> px(
      fits_int(bytes) ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4)
                      : nullptr,
      stbi_image_free);
  if (!px || w != info.width || h != info.height)
    return tl::unexpected(damaged(PictureFormat::Bmp, "the data is broken or truncated"));
  DecodedPicture out = blank(w, h);
  std::copy_n(px.get(), out.rgba.size(), out.rgba.begin());
  return out;
}

}  // namespace plattform::picture
