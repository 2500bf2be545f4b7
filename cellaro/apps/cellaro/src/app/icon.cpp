#include "app/icon.h"

#include <string_view>
#include <utility>

#include "plattform/picture_decode.h"

namespace app {

std::optional<plattform::gui::Image> decode_png(std::span<const unsigned char> bytes) {
  auto decoded =
      plattform::decode_picture(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!decoded) return std::nullopt;
  plattform::gui::Image image;
  image.width = decoded->width;
  image.height = decoded->height;
  image.rgba = std::move(decoded->rgba);
  return image;
}

}  // namespace app
