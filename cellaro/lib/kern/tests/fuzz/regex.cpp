// Fuzzes the regular-expression engine: any pattern compiles or is refused, and any match
// lies inside the text, in order, without overlap, within the step budget.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "../../src/functions/regex.h"
#include "plattform/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool ignore_case = (data[0] & 1) != 0;
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  auto cut = rest.find('\0');
  std::string_view pattern = rest.substr(0, cut);
  std::string_view text = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  auto p = cellaro::kern::regex::compile(plattform::decode_utf8(pattern));
  if (!p) return 0;
  std::u32string t = plattform::decode_utf8(text);
  cellaro::kern::regex::Matcher first(*p, t, ignore_case);
  if (auto c = first.find()) {
    if (c->size() != p->groups + 1 || !(*c)[0]) std::abort();
    for (const auto& g : *c)
      if (g && (g->first > g->second || g->second > t.size())) std::abort();
  }
  if (first.steps() > cellaro::kern::regex::MAX_STEPS) std::abort();
  cellaro::kern::regex::Matcher every(*p, t, ignore_case);
  std::size_t end = 0;
  for (const auto& c : every.all()) {
    auto [b, e] = *c[0];
    if (b < end || e < b || e > t.size()) std::abort();
    end = e;
    (void)every.part(c[0]);
  }
  if (every.steps() > cellaro::kern::regex::MAX_STEPS) std::abort();
  return 0;
}
