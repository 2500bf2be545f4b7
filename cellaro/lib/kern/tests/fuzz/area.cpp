// Fuzzes A1 texts of areas and references and the strict JSON readers; whatever parses
// must print back to a text that parses to the same area.
#include <cstdint>
#include <string_view>

#include "../../src/addr_internal.h"
#include "cellaro/kern/addr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cellaro::kern;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto a = Area::parse(text)) {
    if (a->r0 > a->r1 || a->c0 > a->c1 || a->r1 > addr::LAST_ROW || a->c1 > addr::LAST_COL) __builtin_trap();
    if (Area::parse(a->a1()) != a) __builtin_trap();
  }
  if (auto r = addr::parse_ref(text)) {
    if (addr::parse_ref(Pos{r->row, r->col}.a1())->col != r->col) __builtin_trap();
  }
  if (auto c = addr::parse_col(text)) {
    if (addr::parse_col(addr::col_name(*c)) != c) __builtin_trap();
  }
  if (auto p = addr::pos_from_json(text)) {
    if (addr::pos_from_json(addr::to_json(*p)) != p) __builtin_trap();
  }
  if (auto a = addr::area_from_json(text)) {
    if (addr::area_from_json(addr::to_json(*a)) != a) __builtin_trap();
  }
  return 0;
}
