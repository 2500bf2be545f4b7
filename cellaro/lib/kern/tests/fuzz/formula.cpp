// Fuzzes the formula tokenizer, parser and printer: any text must give a tree or one
// message, and a tree printed in any notation must read back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cellaro/kern/formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const cellaro::kern::Notation notation{(data[0] & 1) != 0 ? cellaro::kern::Lang::De : cellaro::kern::Lang::En, (data[0] & 2) != 0};
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto e = cellaro::kern::formula::parse(text, notation);
  if (!e) {
    if (e.error().message.empty()) std::abort();
    return 0;
  }
  for (cellaro::kern::Notation n : {cellaro::kern::Notation{cellaro::kern::Lang::En, false}, cellaro::kern::Notation{cellaro::kern::Lang::De, true},
                           cellaro::kern::Notation{cellaro::kern::Lang::En, true}}) {
    std::string t1 = e->str(n);
    auto again = cellaro::kern::formula::parse(t1, n);
    if (!again) std::abort();
    if (again->str(n) != t1) std::abort();
    auto third = cellaro::kern::formula::parse(again->str(n), n);
    if (!third || !(*third == *again)) std::abort();
  }
  (void)e->moved(1, -1);
  (void)e->resized("S", "s", cellaro::kern::Expr::Axis::Rows, 3, -2);
  (void)e->refs();
  return 0;
}
