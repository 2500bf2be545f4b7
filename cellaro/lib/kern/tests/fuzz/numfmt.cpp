// Fuzzes number-format codes: parsing, classification, notation and rendering of values
// of every kind in every engine language.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "cellaro/kern/lang.h"
#include "cellaro/kern/numfmt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cellaro::kern;
  if (size < 9) return 0;
  cellaro::kern::LangScope scope(static_cast<Lang>(data[0] % 4));
  double x;
  std::memcpy(&x, data + 1, sizeof x);
  std::string_view code(reinterpret_cast<const char*>(data + 9), size - 9);

  numfmt::Format f = numfmt::Format::parse(code);
  if (f.sections.empty()) __builtin_trap();
  (void)numfmt::kind(code);
  (void)numfmt::decimals(code);
  (void)numfmt::to_local(code);
  (void)numfmt::from_local(code);
  (void)numfmt::convert(code, numfmt::Direction::ToGerman);

  const Value values[] = {Value::number(x), Value::number(-x), Value::number(x / 86400.0),
                          Value::number(static_cast<double>(data[1]) * 1000.0 + 0.5), Value::text("abc"),
                          Value::boolean(true), Value::error(CellError::Num), Value()};
  for (const Value& v : values) (void)numfmt::show(v, code);
  (void)numfmt::civil(x);
  return 0;
}
