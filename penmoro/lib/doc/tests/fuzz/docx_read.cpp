// libFuzzer target for the Word package reader: any bytes give a document or a one-line
// error, never a crash, a hang or unbounded memory. Seeded with the python-docx corpus.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "penmoro/doc/docx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto d = penmoro::doc::docx::read(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!d && d.error().message.find('\n') != std::string::npos) __builtin_trap();
  if (d && d->body.empty()) __builtin_trap();
  return 0;
}
