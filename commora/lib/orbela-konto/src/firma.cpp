// The company lookup: typed text checks, the request, its answer and keeping the choice.
#include "konto/firma.h"

#include "plattform/utf8.h"
#include "text.h"

namespace konto::firma {

std::optional<std::string> email(std::string_view typed) {
  std::string_view t = text::trim(typed);
  auto at = t.find('@');
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::string_view domain = t.substr(at + 1);
  if (domain.find('@') != std::string_view::npos || domain.find('.') == std::string_view::npos) return std::nullopt;
  std::size_t start = 0;
  while (true) {
    auto dot = domain.find('.', start);
    if ((dot == std::string_view::npos ? domain.size() : dot) == start) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (t.size() >= 255) return std::nullopt;
  if (!plattform::valid_utf8(t) || text::has_space(t) || text::without_controls(t) != t) return std::nullopt;
  if (t.find_first_of("\",;<>") != std::string_view::npos) return std::nullopt;
  return std::string(t);
}

std::optional<std::string> code(std::string_view typed) {
  std::string out;
  std::string_view t = typed;
  // Every white-space character goes, wherever it stands; trimming piecewise handles the
  // Unicode ones between the pieces too.
  std::size_t i = 0;
  while (i < t.size()) {
    std::string_view rest = t.substr(i);
    std::string_view trimmed = text::trim(rest);
    if (trimmed.data() != rest.data()) {
      i += static_cast<std::size_t>(trimmed.data() - rest.data());
      continue;
    }
    char c = t[i];
    if (text::ascii_space(c) || c == '-') { ++i; continue; }
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return std::nullopt;
    out += c;
    if (out.size() > 6) return std::nullopt;
    ++i;
  }
  if (out.size() != 6) return std::nullopt;
  return out;
}

}  // namespace konto::firma
