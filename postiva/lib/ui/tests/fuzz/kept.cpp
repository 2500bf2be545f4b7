// Any bytes as a kept-drafts file: read draft by draft in bounded work, never a crash; a text
// the whole-file reader takes gives the same drafts, a text of blanks only holds none and is no
// damage, and every draft read is written and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "postiva/engine/drafts.h"
#include "postiva/ui/kept.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const postiva::ui::KeptDrafts read = postiva::ui::kept_from_text(text);
  auto whole = postiva::model::drafts_from_json(text);
  if (whole && (read.damaged || read.drafts != *whole)) std::abort();
  const bool blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
  if (blank && (read.damaged || !read.drafts.empty())) std::abort();
  if (!whole && !read.damaged && !blank) std::abort();
  if (read.drafts.size() + read.unreadable > size) std::abort();
  auto written = postiva::model::drafts_to_json(read.drafts);
  if (!written) return 0;  // text that is not UTF-8 cannot be written
  const postiva::ui::KeptDrafts again = postiva::ui::kept_from_text(*written);
  if (again.damaged || again.drafts != read.drafts) std::abort();
  return 0;
}
