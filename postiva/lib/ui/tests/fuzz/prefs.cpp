// Any bytes as "ui.json": the strict reader answers with preferences or none, never a crash;
// what it reads is inside what the window draws, and the writer's text of it reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "postiva/ui/prefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto prefs = postiva::ui::prefs_from_json(text);
  if (!prefs) return 0;
  if (postiva::ui::clamped(*prefs) != *prefs) std::abort();
  auto again = postiva::ui::prefs_from_json(postiva::ui::prefs_to_json(*prefs));
  if (!again || *again != *prefs) std::abort();
  return 0;
}
