#include "search/command_search.h"

#include <algorithm>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "menu/shapes.h"
#include "plattform/chars.h"

namespace search {

namespace {

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string_view> words(std::string_view q) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < q.size()) {
    while (i < q.size() && blank(q[i])) ++i;
    const std::size_t from = i;
    while (i < q.size() && !blank(q[i])) ++i;
    if (i > from) out.push_back(q.substr(from, i - from));
  }
  return out;
}

std::string key_of(const appkit::Entry<>& e) {
  std::string key(e.label);
  if (*e.context != '\0') key.append("#").append(e.context);
  return key;
}

struct Scored {
  int score;
  Hit hit;
};

// Keeps the candidate when every word is in its haystack, scored by where the whole query
// stands: at the start of the shown label or of the words (which begin with the command's own
// name), elsewhere in the label, or nowhere as a whole.
void consider(std::vector<Scored>& kept, std::string_view q, const std::vector<std::string_view>& ws, std::string key,
              std::string_view id, std::string_view de, std::string_view own) {
  const std::string shown = plattform::to_lower(slidora::i18n::t(key));
  // German words find a command in every language.
  std::string hay = shown + " " + plattform::to_lower(slidora::i18n::t_in(plattform::Lang::De, key));
  hay.append(" ").append(de).append(" ").append(own);
  if (!std::all_of(ws.begin(), ws.end(), [&](std::string_view w) { return hay.find(w) != std::string::npos; })) return;
  const bool first = shown.starts_with(q) || (!q.empty() && (de.starts_with(q) || own.starts_with(q)));
  const int score = first ? 0 : shown.find(q) != std::string::npos ? 1 : 2;
  kept.push_back({score, {std::move(key), std::string(id)}});
}

}  // namespace

std::vector<Hit> find(std::string_view query, std::span<const appkit::Entry<>> rows) {
  const std::string q = plattform::to_lower(query);
  const std::vector<std::string_view> ws = words(q);
  const plattform::Lang lang = slidora::i18n::lang();
  std::vector<Scored> kept;
  for (const appkit::Entry<>& e : rows) {
    if (e.words.de.empty()) continue;
    consider(kept, q, ws, key_of(e), e.id, e.words.de, e.words.own(lang));
  }
  for (const menu::ShapeEntry& s : menu::shape_entries()) consider(kept, q, ws, s.label, s.id, {}, {});
  std::stable_sort(kept.begin(), kept.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
  std::vector<Hit> out;
  out.reserve(kept.size());
  for (Scored& s : kept) out.push_back(std::move(s.hit));
  return out;
}

std::vector<Hit> find(std::string_view query) { return find(query, command::entries().rows()); }

}  // namespace search
