// libFuzzer target for the PowerPoint import entry: any bytes give a deck or a one-line error,
// never a crash, a hang or unbounded memory. Seeded with python-pptx's test files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidora/pptx/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto got = slidora::pptx::read::read_package(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!got && (got.error().message.empty() || got.error().message.find('\n') != std::string::npos))
    __builtin_trap();
  if (got && got->deck.layouts.empty()) __builtin_trap();
  return 0;
}
