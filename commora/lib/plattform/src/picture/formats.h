// What the decoder's per-format readers share: each reads its header alone, then decodes once
// the size has been checked against the caller's cap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plattform/picture_decode.h"

namespace plattform::picture {

std::string_view format_name(PictureFormat format) noexcept;

// Damaged, "The PNG picture cannot be read: <why>." with a library's reason cut to one line.
Error damaged(PictureFormat format, std::string_view why);

// Room for width × height RGBA pixels; the caller has checked the size against its cap.
DecodedPicture blank(int width, int height);

Result<PictureInfo> png_info(std::string_view bytes);
Result<DecodedPicture> png_decode(std::string_view bytes, const PictureInfo& info);
Result<PictureInfo> jpeg_info(std::string_view bytes);
Result<DecodedPicture> jpeg_decode(std::string_view bytes, const PictureInfo& info);
Result<PictureInfo> gif_info(std::string_view bytes);
Result<DecodedPicture> gif_decode(std::string_view bytes, const PictureInfo& info, std::uint64_t max_pixels);
Result<PictureInfo> bmp_info(std::string_view bytes);
Result<DecodedPicture> bmp_decode(std::string_view bytes, const PictureInfo& info);
Result<PictureInfo> webp_info(std::string_view bytes);
Result<DecodedPicture> webp_decode(std::string_view bytes, const PictureInfo& info);
Result<PictureInfo> tiff_info(std::string_view bytes);
Result<DecodedPicture> tiff_decode(std::string_view bytes, const PictureInfo& info, std::uint64_t max_pixels);

}  // namespace plattform::picture
