// PNG output through stb_image_write.
#include <stb/stb_image_write.h>

#include "plattform/gui/loop.h"

namespace plattform::gui {

tl::expected<void, Error> write_png(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "empty or inconsistent image");
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return plattform::fail_keyed(plattform::ErrorKind::Io, "cannot write {}", {path});
  return {};
}

}  // namespace plattform::gui
