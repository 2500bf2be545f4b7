// JPEG through TurboJPEG; CMYK files (as Photoshop writes them) turned into RGB.
#include <turbojpeg.h>

#include "picture/formats.h"

namespace plattform::picture {

namespace {

class JpegDecoder {
 public:
  JpegDecoder() : handle_(tjInitDecompress()) {}
  ~JpegDecoder() {
    if (handle_) tjDestroy(handle_);
  }
  JpegDecoder(const JpegDecoder&) = delete;
  JpegDecoder& operator=(const JpegDecoder&) = delete;
  tjhandle get() const { return handle_; }
  Error error() const { return damaged(PictureFormat::Jpeg, tjGetErrorStr2(handle_)); }

 private:
  tjhandle handle_;
};

struct JpegHeader {
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
};

Result<JpegHeader> jpeg_header(const JpegDecoder& tj, std::string_view bytes) {
  if (!tj.get()) return fail_keyed(ErrorKind::Failed, "The JPEG decoder cannot be started.");
  JpegHeader h;
  if (tjDecompressHeader3(tj.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<unsigned long>(bytes.size()), &h.width, &h.height, &h.subsampling,
                          &h.colorspace) != 0)
    return tl::unexpected(tj.error());
  return h;
}

}  // namespace

Result<PictureInfo> jpeg_info(std::string_view bytes) {
  JpegDecoder tj;
  auto h = jpeg_header(tj, bytes);
  if (!h) return tl::unexpected(h.error());
  return PictureInfo{PictureFormat::Jpeg, h->width, h->height};
}

Result<DecodedPicture> jpeg_decode(std::string_view bytes, const PictureInfo& info) {
  JpegDecoder tj;
  auto h = jpeg_header(tj, bytes);
  if (!h) return tl::unexpected(h.error());
  if (h->width != info.width || h->height != info.height) return tl::unexpected(damaged(PictureFormat::Jpeg, {}));
  const bool cmyk = h->colorspace == TJCS_CMYK || h->colorspace == TJCS_YCCK;
  DecodedPicture out = blank(h->width, h->height);
  // Endless progressive scans are refused rather than decoded for minutes; a warning
  // (truncated data, say) counts as a failure, so that no half picture is shown.
  if (tjDecompress2(tj.get(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<unsigned long>(bytes.size()), out.rgba.data(), h->width, 0, h->height,
                    cmyk ? TJPF_CMYK : TJPF_RGBA, TJFLAG_LIMITSCANS | TJFLAG_STOPONWARNING) != 0)
    return tl::unexpected(tj.error());
  if (cmyk)
    // Stored inverted: 255 is no ink.
    for (std::size_t i = 0; i < out.rgba.size(); i += 4) {
      const unsigned k = out.rgba[i + 3];
      for (std::size_t c = 0; c < 3; ++c) out.rgba[i + c] = static_cast<std::uint8_t>((out.rgba[i + c] * k + 127) / 255);
      out.rgba[i + 3] = 255;
    }
  return out;
}

}  // namespace plattform::picture
