// Fuzzes the reading of typed numbers in all four engine languages.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "cellaro/kern/input.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cellaro::kern;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (Lang l : {Lang::De, Lang::En, Lang::Tr, Lang::Pl}) {
    LangScope scope(l);
    auto n = input::number(text);
    if (n && !std::isfinite(n->value)) __builtin_trap();  // no infinity ever reaches a cell
    (void)Value::text(std::string(text)).as_number();
    (void)Value::text(std::string(text)).as_bool();
    (void)CellError::parse(text);
  }
  return 0;
}
