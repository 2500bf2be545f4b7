// Fuzzes the formula tokenizer, parser and printer: any text must give a tree or one
// message, and a tree printed in any notation must read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kern/formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kern::Notation notation{(data[0] & 1) != 0 ? kern::Lang::De : kern::Lang::En, (data[0] & 2) != 0};
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto e = kern::formula::parse(text, notation);
  if (!e) {
    if (e.error().message.empty()) std::abort();
    return 0;
  }
  for (kern::Notation n : {kern::Notation{kern::Lang::En, false}, kern::Notation{kern::Lang::De, true},
                           kern::Notation{kern::Lang::En, true}}) {
    std::string t1 = e->str(n);
    auto again = kern::formula::parse(t1, n);
    if (!again) std::abort();
    if (again->str(n) != t1) std::abort();
    auto third = kern::formula::parse(again->str(n), n);
    if (!third || !(*third == *again)) std::abort();
  }
  (void)e->moved(1, -1);
  (void)e->resized("S", "s", kern::Expr::Axis::Rows, 3, -2);
  (void)e->refs();
  return 0;
}
