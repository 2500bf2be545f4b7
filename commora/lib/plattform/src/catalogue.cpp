#include "plattform/catalogue.h"

#include <algorithm>
#include <set>

#include "plattform/utf8.h"

namespace plattform {

std::vector<std::string_view> placeholders(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < text.size() && text[j] >= 'a' && text[j] <= 'z') ++j;
    if (j < text.size() && text[j] == '}') {
      out.push_back(text.substr(i, j + 1 - i));
      i = j;
    }
  }
  return out;
}

std::vector<std::string> catalogue_faults(std::span<const TextRow> rows) {
  std::vector<std::string> faults;
  std::set<std::string_view> keys;
  for (const TextRow& r : rows) {
    const std::string where = "\"" + std::string(r.key) + "\"";
    if (r.key.empty()) faults.push_back("a row without a key");
    if (!keys.insert(r.key).second) faults.push_back(where + " twice");
    std::vector<std::string_view> want = placeholders(r.key);
    std::sort(want.begin(), want.end());
    for (Lang l : ALL_LANGS) {
      const std::string_view text = r.in(l);
      const std::string in = where + " in " + std::string(code(l));
      if (text.empty()) {
        faults.push_back(in + ": empty");
        continue;
      }
      if (!valid_utf8(text)) faults.push_back(in + ": not UTF-8");
      std::vector<std::string_view> got = placeholders(text);
      std::sort(got.begin(), got.end());
      if (got != want) faults.push_back(in + ": placeholders differ from the key's");
    }
  }
  return faults;
}

}  // namespace plattform
