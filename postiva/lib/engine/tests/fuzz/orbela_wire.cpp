// Any bytes as a service answer: the readers take whatever JSON comes, never crash, and a
// draft they read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "postiva/engine/orbela/connection.h"
#include "postiva/engine/orbela/wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace orbela = postiva::orbela;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto value = orbela::read_json(bytes);
  if (!value) return 0;
  (void)orbela::thread(*value);
  (void)orbela::message(*value);
  (void)orbela::sentence(*value);
  if (auto t = orbela::millis(*value)) (void)orbela::time_text(*t);
  auto draft = orbela::draft(*value);
  auto again = orbela::draft(orbela::draft_out(draft));
  again.id = draft.id;
  again.changed = draft.changed;
  // A send time the text form cannot carry is written empty and read as none.
  if (draft.send_at && orbela::time_text(*draft.send_at).empty()) again.send_at = draft.send_at;
  if (again != draft) std::abort();
  return 0;
}
