// Turning WebP, TIFF and BMP pictures into PNG through the suite's picture decoder.
#include "picture/picture.h"

#include <stb/stb_image_write.h>

#include "penmoro/editor/objects.h"
#include "plattform/picture_decode.h"

namespace picture {

namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

void Queue::push(Picked p) {
  std::lock_guard lock(mutex_);
  items_.push_back(std::move(p));
}

std::vector<Picked> Queue::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(items_, {});
}

std::optional<std::string> keepable(std::string_view bytes) {
  if (penmoro::editor::pixel_size(bytes)) return std::string(bytes);
  // Larger pictures than the decoder's cap are refused before decoding: a few bytes of header
  // could otherwise ask for gigabytes.
  auto rgba = plattform::decode_picture(bytes);
  if (!rgba) return std::nullopt;
  std::string png;
  if (!stbi_write_png_to_func(append, &png, rgba->width, rgba->height, 4, rgba->rgba.data(), rgba->width * 4))
    return std::nullopt;
  return png;
}

std::pair<float, float> size_in_points(std::uint32_t width_px, std::uint32_t height_px, float text_width) {
  float w = static_cast<float>(width_px) * 0.75f, h = static_cast<float>(height_px) * 0.75f;
  if (w > text_width && text_width > 0) {
    h *= text_width / w;
    w = text_width;
  }
  return {w, h};
}

}  // namespace picture
