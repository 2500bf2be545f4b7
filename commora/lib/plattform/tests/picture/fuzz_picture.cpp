// Any bytes as a picture: the header read and the decode never crash or hang, and a decoded
// picture always has the size its header gave, within the cap.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plattform/picture_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint64_t cap = std::uint64_t{1} << 20;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto info = plattform::read_picture_info(bytes, cap);
  const auto picture = plattform::decode_picture(bytes, cap);
  if (picture) {
    if (!info || info->width != picture->width || info->height != picture->height) __builtin_trap();
    if (picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4) __builtin_trap();
    if (static_cast<std::uint64_t>(picture->width) * picture->height > cap) __builtin_trap();
  }
  return 0;
}
