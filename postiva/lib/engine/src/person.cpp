// Showing and reading persons: the display form of a sender and the parse of one typed
// recipient ("Name" <address>, or an address alone, with list separators around it).
#include <string>
#include <string_view>

#include "postiva/engine/model.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace postiva::model {

namespace {

std::string_view trim_any(std::string_view s, std::string_view chars) {
  while (!s.empty() && chars.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
  while (!s.empty() && chars.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
  return s;
}

bool has_space(std::string_view s) {
  for (std::size_t pos = 0; pos < s.size();) {
    if (plattform::unicode_space(plattform::next_char(s, pos))) return true;
  }
  return false;
}

bool usable_address(std::string_view address) {
  const std::size_t at = address.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  if (address.substr(at + 1).find('.') == std::string_view::npos) return false;
  if (address.back() == '.') return false;
  return !has_space(address);
}

}  // namespace

std::string Person::full() const {
  if (plattform::trim(name).empty()) return address;
  return name + " <" + address + ">";
}

std::optional<Person> Person::parse(std::string_view text) {
  std::string_view entry = plattform::trim(trim_any(plattform::trim(text), ",;"));
  std::string_view found_name;
  std::string_view found_address = entry;
  const std::size_t open = entry.rfind('<');
  const std::size_t close = entry.rfind('>');
  if (open != std::string_view::npos && close != std::string_view::npos && open < close) {
    found_name = plattform::trim(trim_any(plattform::trim(entry.substr(0, open)), "\""));
    found_address = plattform::trim(entry.substr(open + 1, close - open - 1));
  }
  if (!usable_address(found_address)) return std::nullopt;
  return Person{std::string(found_name), plattform::to_lower(found_address)};
}

}  // namespace postiva::model
