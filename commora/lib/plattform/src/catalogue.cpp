#include "plattform/catalogue.h"

#include <algorithm>
#include <set>

#include "plattform/read_budget.h"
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

std::size_t plural_form(Lang l, std::uint64_t n) noexcept {
  if (n == 1) return 0;
  if (l != Lang::Pl) return 2;
  const std::uint64_t last = n % 10, last_two = n % 100;
  return last >= 2 && last <= 4 && (last_two < 12 || last_two > 14) ? 1 : 2;
}

namespace {

std::vector<std::string_view> forms(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0;;) {
    const std::size_t bar = text.find(FORMS, at);
    out.push_back(text.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
    if (bar == std::string_view::npos) return out;
    at = bar + FORMS.size();
  }
}

// The blanks a text begins and ends with, as counts.
std::pair<std::size_t, std::size_t> edge_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {text.size(), text.size()};
  return {first, text.size() - 1 - text.find_last_not_of(' ')};
}

}  // namespace

std::string_view form_for(std::string_view text, Lang l, std::uint64_t n) noexcept {
  // Two-form languages keep their "other" in the second place, Polish its "many" in the third.
  std::size_t want = plural_form(l, n);
  if (l != Lang::Pl && want == 2) want = 1;
  std::size_t at = 0;
  for (std::size_t i = 0; i < want; ++i) {
    const std::size_t bar = text.find(FORMS, at);
    if (bar == std::string_view::npos) break;
    at = bar + FORMS.size();
  }
  const std::size_t end = text.find(FORMS, at);
  return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

Catalogue::Catalogue(std::initializer_list<std::span<const TextRow>> tables) {
  const std::span<const TextRow> kit[] = {failure_texts(), read_budget_texts()};
  std::size_t n = 0;
  for (std::span<const TextRow> t : tables) n += t.size();
  for (std::span<const TextRow> t : kit) n += t.size();
  rows_.reserve(n);
  // emplace keeps the first row of a key: the given tables come before the kit's.
  for (std::span<const TextRow> t : tables)
    for (const TextRow& r : t) rows_.emplace(r.key, &r);
  for (std::span<const TextRow> t : kit)
    for (const TextRow& r : t) rows_.emplace(r.key, &r);
}

const TextRow* Catalogue::find(std::string_view key) const noexcept {
  const auto it = rows_.find(key);
  return it == rows_.end() ? nullptr : it->second;
}

std::string_view Catalogue::text(std::string_view key, Lang l) const noexcept {
  const TextRow* r = find(key);
  return r == nullptr ? key : r->in(l);
}

std::string_view Catalogue::text(std::string_view key, std::string_view context, Lang l) const {
  std::string full;
  full.reserve(key.size() + 1 + context.size());
  full.append(key).append("#").append(context);
  const TextRow* r = find(full);
  return r == nullptr ? text(key, l) : r->in(l);
}

std::string Catalogue::filled(std::string_view key, std::span<const std::string> args, Lang l) const {
  return fill(text(key, l), args);
}

std::string Catalogue::counted(std::string_view key, std::uint64_t n, std::span<const std::string> args, Lang l) const {
  return fill(form_for(text(key, l), l, n), args);
}

std::string Catalogue::words(const Error& error, Lang l) const {
  if (error.key.empty()) return error.message;
  if (const TextRow* r = find(error.key)) return fill(r->in(l), error.args);
  return error.message.empty() ? fill(error.key, error.args) : error.message;
}

std::string Catalogue::words(const Error& error) const { return words(error, interface_lang()); }

std::vector<std::string> catalogue_faults(std::span<const TextRow> rows) {
  std::vector<std::string> faults;
  std::set<std::string_view> keys;
  for (const TextRow& r : rows) {
    const std::string where = "\"" + std::string(r.key) + "\"";
    if (r.key.empty()) faults.push_back("a row without a key");
    if (!keys.insert(r.key).second) faults.push_back(where + " twice");
    std::vector<std::string_view> want = placeholders(r.key);
    std::sort(want.begin(), want.end());
    const auto blanks = edge_blanks(without_context(r.key));
    for (Lang l : ALL_LANGS) {
      const std::string_view text = r.in(l);
      const std::string in = where + " in " + std::string(code(l));
      if (text.empty()) {
        faults.push_back(in + ": empty");
        continue;
      }
      if (!valid_utf8(text)) faults.push_back(in + ": not UTF-8");
      if (edge_blanks(text) != blanks) faults.push_back(in + ": blanks at its ends differ from the key's");
      for (std::string_view form : forms(text)) {
        std::vector<std::string_view> got = placeholders(form);
        std::sort(got.begin(), got.end());
        if (got != want) {
          faults.push_back(in + ": placeholders differ from the key's");
          break;
        }
      }
    }
  }
  return faults;
}

}  // namespace plattform
