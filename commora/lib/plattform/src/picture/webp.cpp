// WebP (still pictures) through libwebp.
#include <webp/decode.h>

#include "picture/formats.h"

namespace plattform::picture {

Result<PictureInfo> webp_info(std::string_view bytes) {
  int w = 0, h = 0;
  if (!WebPGetInfo(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &w, &h))
    return tl::unexpected(damaged(PictureFormat::WebP, "the header is broken or the picture is animated"));
  return PictureInfo{PictureFormat::WebP, w, h};
}

Result<DecodedPicture> webp_decode(std::string_view bytes, const PictureInfo& info) {
  DecodedPicture out = blank(info.width, info.height);
  if (!WebPDecodeRGBAInto(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), out.rgba.data(),
                          out.rgba.size(), info.width * 4))
    return tl::unexpected(damaged(PictureFormat::WebP, "the data is broken or truncated"));
  return out;
}

}  // namespace plattform::picture
