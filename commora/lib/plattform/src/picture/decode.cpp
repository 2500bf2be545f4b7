// The decoder's entry: the format from the first bytes, the size from the header checked
// against the cap, then the format's own reader.
#include "plattform/picture_decode.h"

#include <algorithm>

#include "picture/formats.h"

namespace plattform {

namespace picture {

std::string_view format_name(PictureFormat format) noexcept {
  switch (format) {
    case PictureFormat::Png: return "PNG";
    case PictureFormat::Jpeg: return "JPEG";
    case PictureFormat::Gif: return "GIF";
    case PictureFormat::Bmp: return "BMP";
    case PictureFormat::WebP: return "WebP";
    case PictureFormat::Tiff: return "TIFF";
  }
  return "picture";
}

Error damaged(PictureFormat format, std::string_view why) {
  std::string reason(why.substr(0, std::min(why.find_first_of("\r\n"), std::size_t{200})));
  while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) reason.pop_back();
  // The decoder's own words for why, after ours.
  if (reason.empty()) return keyed_error(ErrorKind::Damaged, "The {} picture cannot be read.", {std::string(format_name(format))});
  return keyed_error(ErrorKind::Damaged, "The {} picture cannot be read: {}.", {std::string(format_name(format)), reason});
}

DecodedPicture blank(int width, int height) {
  DecodedPicture out{width, height, {}};
  out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  return out;
}

}  // namespace picture

namespace {

bool starts(std::string_view bytes, std::string_view magic, std::size_t at = 0) {
  return bytes.size() >= at + magic.size() && bytes.compare(at, magic.size(), magic) == 0;
}

Result<PictureInfo> info_of(PictureFormat format, std::string_view bytes) {
  switch (format) {
    case PictureFormat::Png: return picture::png_info(bytes);
    case PictureFormat::Jpeg: return picture::jpeg_info(bytes);
    case PictureFormat::Gif: return picture::gif_info(bytes);
    case PictureFormat::Bmp: return picture::bmp_info(bytes);
    case PictureFormat::WebP: return picture::webp_info(bytes);
    case PictureFormat::Tiff: return picture::tiff_info(bytes);
  }
  return fail_keyed(ErrorKind::Damaged, "The picture's format is not recognised.");
}

}  // namespace

std::optional<PictureFormat> picture_format(std::string_view bytes) noexcept {
  using namespace std::string_view_literals;
  if (starts(bytes, "\x89PNG\r\n\x1a\n"sv)) return PictureFormat::Png;
  if (starts(bytes, "\xFF\xD8\xFF"sv)) return PictureFormat::Jpeg;
  if (starts(bytes, "GIF87a"sv) || starts(bytes, "GIF89a"sv)) return PictureFormat::Gif;
  if (starts(bytes, "BM"sv)) return PictureFormat::Bmp;
  if (starts(bytes, "RIFF"sv) && starts(bytes, "WEBP"sv, 8)) return PictureFormat::WebP;
  if (starts(bytes, "II*\0"sv) || starts(bytes, "MM\0*"sv)) return PictureFormat::Tiff;
  return std::nullopt;
}

Result<PictureInfo> read_picture_info(std::string_view bytes, std::uint64_t max_pixels) {
  const auto format = picture_format(bytes);
  if (!format) return fail_keyed(ErrorKind::Damaged, "The picture's format is not recognised.");
  auto info = info_of(*format, bytes);
  if (!info) return info;
  if (info->width <= 0 || info->height <= 0) return tl::unexpected(picture::damaged(*format, "it has no pixels"));
  if (static_cast<std::uint64_t>(info->width) * static_cast<std::uint64_t>(info->height) > max_pixels)
    return fail_keyed(ErrorKind::TooLarge, "The picture has too many pixels ({} × {}).",
                      {std::to_string(info->width), std::to_string(info->height)});
  return info;
}

Result<DecodedPicture> decode_picture(std::string_view bytes, std::uint64_t max_pixels) {
  auto info = read_picture_info(bytes, max_pixels);
  if (!info) return tl::unexpected(info.error());
  switch (info->format) {
    case PictureFormat::Png: return picture::png_decode(bytes, *info);
    case PictureFormat::Jpeg: return picture::jpeg_decode(bytes, *info);
    case PictureFormat::Gif: return picture::gif_decode(bytes, *info, max_pixels);
    case PictureFormat::Bmp: return picture::bmp_decode(bytes, *info);
    case PictureFormat::WebP: return picture::webp_decode(bytes, *info);
    case PictureFormat::Tiff: return picture::tiff_decode(bytes, *info, max_pixels);
  }
  return fail_keyed(ErrorKind::Damaged, "The picture's format is not recognised.");
}

}  // namespace plattform
