// PNG output through stb_image_write, written by the kit's atomic writer.
#include <stb/stb_image_write.h>

#include "plattform/files.h"
#include "plattform/gui/loop.h"

namespace plattform::gui {

tl::expected<void, Error> write_png(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
    return plattform::fail_keyed(plattform::ErrorKind::Invalid, "empty or inconsistent image");
  std::string png;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    return plattform::fail_keyed(plattform::ErrorKind::Io, "cannot write {}", {path});
  return atomic_write(path, png);
}

}  // namespace plattform::gui
