// GIF through giflib's record reader: the first frame on a transparent canvas of the screen's
// size. The frame is read line by line, so that no frame size the header claims is allocated.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "picture/formats.h"

namespace plattform::picture {

namespace {

struct GifSource {
  std::string_view bytes;
  std::size_t at = 0;
};

int gif_read(GifFileType* gif, GifByteType* buf, int size) {
  auto* s = static_cast<GifSource*>(gif->UserData);
  if (size <= 0 || s->at >= s->bytes.size()) return 0;
  const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
  std::memcpy(buf, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<int>(n);
}

struct GifClose {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};
using Gif = std::unique_ptr<GifFileType, GifClose>;

Error gif_failure(int code) { return damaged(PictureFormat::Gif, code ? GifErrorString(code) : ""); }

Result<Gif> gif_open(GifSource& src) {
  int code = 0;
  Gif gif(DGifOpen(&src, gif_read, &code));
  if (!gif) return tl::unexpected(gif_failure(code));
  return gif;
}

// Skips an extension, keeping the transparent index of a graphic control block.
bool gif_extension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
    GraphicsControlBlock gcb{};
    if (DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) transparent = gcb.TransparentColor;
  }
  while (block != nullptr)
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
  return true;
}

}  // namespace

Result<PictureInfo> gif_info(std::string_view bytes) {
  GifSource src{bytes, 0};
  auto gif = gif_open(src);
  if (!gif) return tl::unexpected(gif.error());
  return PictureInfo{PictureFormat::Gif, (*gif)->SWidth, (*gif)->SHeight};
}

Result<DecodedPicture> gif_decode(std::string_view bytes, const PictureInfo& info, std::uint64_t max_pixels) {
  GifSource src{bytes, 0};
  auto opened = gif_open(src);
  if (!opened) return tl::unexpected(opened.error());
  GifFileType* gif = opened->get();
  if (gif->SWidth != info.width || gif->SHeight != info.height) return tl::unexpected(damaged(PictureFormat::Gif, {}));
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) != GIF_OK) return tl::unexpected(gif_failure(gif->Error));
    if (type == TERMINATE_RECORD_TYPE) return tl::unexpected(damaged(PictureFormat::Gif, "it holds no frame"));
    if (type == EXTENSION_RECORD_TYPE) {
      if (!gif_extension(gif, transparent)) return tl::unexpected(gif_failure(gif->Error));
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) return tl::unexpected(damaged(PictureFormat::Gif, {}));
    if (DGifGetImageDesc(gif) != GIF_OK) return tl::unexpected(gif_failure(gif->Error));
    break;
  }
  const GifImageDesc& frame = gif->Image;
  const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (colours == nullptr || colours->Colors == nullptr)
    return tl::unexpected(damaged(PictureFormat::Gif, "it has no colour table"));
  // Lines are decoded even where they fall outside the canvas, so the frame is capped too.
  if (frame.Width <= 0 || frame.Height <= 0 ||
      static_cast<std::uint64_t>(frame.Width) * static_cast<std::uint64_t>(frame.Height) > max_pixels)
    return tl::unexpected(damaged(PictureFormat::Gif, "the frame's size is out of range"));

  // Around the frame: the screen's background colour when it names one past the first,
  // transparent black otherwise.
  DecodedPicture out = blank(info.width, info.height);
  if (gif->SBackGroundColor > 0 && gif->SColorMap && gif->SBackGroundColor < gif->SColorMap->ColorCount) {
    const GifColorType c = gif->SColorMap->Colors[gif->SBackGroundColor];
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
      out.rgba[i] = c.Red;
      out.rgba[i + 1] = c.Green;
      out.rgba[i + 2] = c.Blue;
      out.rgba[i + 3] = 255;
    }
  }
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  const auto put = [&](int row) {
    const int y = frame.Top + row;
    if (y < 0 || y >= info.height) return;
    for (int i = 0; i < frame.Width; ++i) {
      const int x = frame.Left + i;
      const int index = line[static_cast<std::size_t>(i)];
      if (x < 0 || x >= info.width) continue;
      std::uint8_t* p = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(info.width) + x) * 4];
      if (index == transparent || index >= colours->ColorCount) {
        std::fill_n(p, 4, std::uint8_t{0});
        continue;
      }
      const GifColorType c = colours->Colors[index];
      p[0] = c.Red;
      p[1] = c.Green;
      p[2] = c.Blue;
      p[3] = 255;
    }
  };
  if (frame.Interlace) {
    constexpr int first[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int row = first[pass]; row < frame.Height; row += step[pass]) {
        if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return tl::unexpected(gif_failure(gif->Error));
        put(row);
      }
  } else {
    for (int row = 0; row < frame.Height; ++row) {
      if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) return tl::unexpected(gif_failure(gif->Error));
      put(row);
    }
  }
  return out;
}

}  // namespace plattform::picture
