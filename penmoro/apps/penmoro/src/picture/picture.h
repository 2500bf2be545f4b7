// Pictures that reach a window from a file chooser: the queue between the chooser and the
// frame that inserts them, and turning any supported picture into bytes the document keeps.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace picture {

enum class For : std::uint8_t { Document = 0, Watermark = 1 };

struct Picked {
  For purpose = For::Document;
  std::string name;   // the file's name
  std::string bytes;  // the file's content
};

// Filled by the chooser, emptied once a frame; guarded because a chooser may run elsewhere.
class Queue {
 public:
  void push(Picked p);
  std::vector<Picked> take();

 private:
  std::mutex mutex_;
  std::vector<Picked> items_;
};

// PNG, JPEG and GIF as they are; WebP, BMP and TIFF decoded (the format guessed from the
// bytes, never from a name) and written as PNG. None for anything else, for broken data and
// for pictures too large to decode safely.
std::optional<std::string> keepable(std::string_view bytes);

// The size in points of a picture of the given pixels (96 to the inch), scaled down to the
// text width with its aspect ratio kept when it is wider.
std::pair<float, float> size_in_points(std::uint32_t width_px, std::uint32_t height_px, float text_width);

}  // namespace picture
