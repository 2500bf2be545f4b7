// Any bytes through the envelope reader and the generic reader, and what reads as a record is
// written and read again: it must read back equal unless a number was not finite (null).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidora/model/deck.h"
#include "slidora/model/json.h"
#include "slidora/model/json_records.h"
#include "slidora/model/shape.h"
#include "slidora/model/text.h"

namespace {

template <class T>
void round_trip(const slidora::model::json::Value& value) {
  auto first = slidora::model::json::deserialize<T>(slidora::model::json::Value(value));
  if (!first) return;
  std::string out;
  slidora::model::json::serialize(out, *first);
  auto parsed = slidora::model::json::parse(out);
  if (!parsed) __builtin_trap();  // what the writer makes, the reader takes
  auto second = slidora::model::json::deserialize<T>(std::move(*parsed));
  const bool had_null = out.find("null") != std::string::npos;
  if (!had_null && (!second || !(*second == *first))) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto doc = slidora::model::json::Doc::deserialize(text)) {
    round_trip<slidora::model::TextBody>(doc->deck);
    round_trip<slidora::model::Deck>(doc->deck);
  }
  if (auto v = slidora::model::json::parse(text)) {
    round_trip<slidora::model::Path>(*v);
    round_trip<slidora::model::Fill>(*v);
    round_trip<slidora::model::Line>(*v);
    round_trip<slidora::model::Shadow>(*v);
    round_trip<slidora::model::Para>(*v);
    round_trip<slidora::model::Shape>(*v);
    round_trip<slidora::model::Slide>(*v);
    round_trip<slidora::model::Table>(*v);
    round_trip<slidora::model::Chart>(*v);
  }
  return 0;
}
