// Any bytes opened as a whole file: what opens must save, open again equal and save to the same
// bytes, unless a number was not finite (written as null).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidora/model/file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto first = slidora::model::file::load(bytes);
  if (!first) return 0;
  const std::string saved = slidora::model::file::save(*first);
  auto second = slidora::model::file::load(saved);
  if (!second) {
    if (second.error().message.find("null") != std::string::npos) return 0;
    __builtin_trap();
  }
  if (slidora::model::file::save(*second) != saved) __builtin_trap();
  return 0;
}
