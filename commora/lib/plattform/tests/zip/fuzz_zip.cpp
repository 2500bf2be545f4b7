// Any bytes as a ZIP archive: opening and reading every entry under small caps never
// crashes, hangs or gives out more than the caps allow.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plattform/zip/archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace plattform::zip;
  auto r = Reader::open(std::string_view(reinterpret_cast<const char*>(data), size), Limits{8u << 20});
  if (!r) return 0;
  for (std::size_t i = 0; i < r->names().size() && i < 64; ++i) {
    auto d = r->read(i, 4u << 20);
    if (d && d->size() > (4u << 20)) __builtin_trap();
    (void)r->find(r->names()[i]);
  }
  if (r->total_read() > (8u << 20)) __builtin_trap();
  return 0;
}
