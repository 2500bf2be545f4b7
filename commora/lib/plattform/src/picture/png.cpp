// PNG through libpng: grey, palette, 16-bit and transparency chunks turned into 8-bit RGBA.
// Samples are taken as they stand (16 bits cut to their high byte, no gamma applied), as
// every other reader of the suite shows them.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "picture/formats.h"

namespace plattform::picture {

namespace {

struct PngInput {
  const unsigned char* data;
  std::size_t size;
  std::size_t at;
  char why[200];
};

void png_input(png_structp png, png_bytep out, std::size_t n) {
  auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (n > in->size - in->at) png_error(png, "the file is truncated");
  std::memcpy(out, in->data + in->at, n);
  in->at += n;
}

[[noreturn]] void png_failed(png_structp png, png_const_charp message) {
  auto* in = static_cast<PngInput*>(png_get_error_ptr(png));
  std::snprintf(in->why, sizeof in->why, "%s", message ? message : "");
  png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

struct PngRead {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// Nothing with a destructor lives in this frame: libpng leaves it by longjmp on any error.
bool read_rows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  if (png_get_image_width(png, info) != width || png_get_image_height(png, info) != height)
    png_error(png, "the size changed");
  const int type = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (transparency) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected samples");
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

// The size straight from the header chunk, before libpng checks anything else: a claimed
// giant is refused as such even when the rest of the file is broken too.
Result<PictureInfo> png_info(std::string_view bytes) {
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  if (bytes.size() < 33 || u32(8) != 13 || bytes.substr(12, 4) != "IHDR")
    return tl::unexpected(damaged(PictureFormat::Png, "the header chunk is missing"));
  const std::uint32_t w = u32(16), h = u32(20);
  if (w > PNG_UINT_31_MAX || h > PNG_UINT_31_MAX)
    return tl::unexpected(damaged(PictureFormat::Png, "the size is out of range"));
  return PictureInfo{PictureFormat::Png, static_cast<int>(w), static_cast<int>(h)};
}

Result<DecodedPicture> png_decode(std::string_view bytes, const PictureInfo& info) {
  PngInput input{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 0, {}};
  PngRead r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &input, png_failed, png_warned);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) return fail_keyed(ErrorKind::Failed, "The PNG decoder cannot be started.");
  png_set_read_fn(r.png, &input, png_input);
  DecodedPicture out = blank(info.width, info.height);
  std::vector<png_bytep> rows(static_cast<std::size_t>(info.height));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = out.rgba.data() + y * static_cast<std::size_t>(info.width) * 4;
  if (!read_rows(r.png, r.info, static_cast<png_uint_32>(info.width), static_cast<png_uint_32>(info.height), rows.data()))
    return tl::unexpected(damaged(PictureFormat::Png, input.why));
  return out;
}

}  // namespace plattform::picture
