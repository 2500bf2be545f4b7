// Any bytes through the envelope reader and the generic reader; what reads is written as
// records again, and what the writer makes must read again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/json.h"
#include "model/json_records.h"
#include "model/shape.h"
#include "model/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto doc = model::json::Doc::deserialize(text)) {
    // The deck value of a good envelope goes through the record readers like a deck would.
    auto body = model::json::deserialize<model::TextBody>(std::move(doc->deck));
    if (body) {
      std::string out;
      model::json::serialize(out, *body);
      auto again = model::json::parse(out);
      if (!again) __builtin_trap();  // what the writer makes, the reader takes
    }
  }
  if (auto v = model::json::parse(text)) {
    auto path = model::json::deserialize<model::Path>(std::move(*v));
    if (path) {
      std::string out;
      model::json::serialize(out, *path);
      if (!model::json::parse(out)) __builtin_trap();
    }
  }
  return 0;
}
