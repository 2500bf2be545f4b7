// Any bytes as a drafts file: the reader answers with drafts or an error, never a crash, and
// what it reads is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "postiva/engine/drafts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto drafts = postiva::model::drafts_from_json(text);
  if (!drafts) return 0;
  auto written = postiva::model::drafts_to_json(*drafts);
  if (!written) return 0;  // text that is not UTF-8 cannot be written
  auto again = postiva::model::drafts_from_json(*written);
  if (!again || *again != *drafts) std::abort();
  return 0;
}
