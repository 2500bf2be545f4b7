// Reply and forward subjects: only a prefix at the very start counts, colon right after it.
#include "postiva/engine/subject.h"

#include <array>
#include <span>

#include "plattform/chars.h"

namespace postiva::demo {

namespace {

bool begins_with_any(std::string_view text, std::span<const std::string_view> prefixes) {
  for (std::string_view p : prefixes) {
    if (text.starts_with(p)) return true;
  }
  return false;
}

}  // namespace

std::string subject_for(model::ReferenceKind kind, std::string_view subject) {
  static constexpr std::array<std::string_view, 3> forward_prefixes{"wg:", "fw:", "fwd:"};
  static constexpr std::array<std::string_view, 2> reply_prefixes{"aw:", "re:"};
  const std::string_view s = plattform::trim(subject);
  const std::string lower = plattform::to_lower(s);
  if (kind == model::ReferenceKind::Forward) {
    if (begins_with_any(lower, forward_prefixes)) return std::string(s);
    return "WG: " + std::string(s);
  }
  if (begins_with_any(lower, reply_prefixes)) return std::string(s);
  return "AW: " + std::string(s);
}

}  // namespace postiva::demo
