// Any bytes through the envelope reader and the generic reader, and what reads as a record is
// written and read again: it must read back equal unless a number was not finite (null).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/deck.h"
#include "model/json.h"
#include "model/json_records.h"
#include "model/shape.h"
#include "model/text.h"

namespace {

template <class T>
void round_trip(const model::json::Value& value) {
  auto first = model::json::deserialize<T>(model::json::Value(value));
  if (!first) return;
  std::string out;
  model::json::serialize(out, *first);
  auto parsed = model::json::parse(out);
  if (!parsed) __builtin_trap();  // what the writer makes, the reader takes
  auto second = model::json::deserialize<T>(std::move(*parsed));
  const bool had_null = out.find("null") != std::string::npos;
  if (!had_null && (!second || !(*second == *first))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto doc = model::json::Doc::deserialize(text)) {
    round_trip<model::TextBody>(doc->deck);
    round_trip<model::Deck>(doc->deck);
  }
  if (auto v = model::json::parse(text)) {
    round_trip<model::Path>(*v);
    round_trip<model::Fill>(*v);
    round_trip<model::Line>(*v);
    round_trip<model::Shadow>(*v);
    round_trip<model::Para>(*v);
    round_trip<model::Shape>(*v);
    round_trip<model::Slide>(*v);
    round_trip<model::Table>(*v);
    round_trip<model::Chart>(*v);
  }
  return 0;
}
