// Cutting the search text into tokens (quotes keep phrases together), reading each token as a
// word or a condition, and matching messages case-insensitively.
#include "postiva/engine/query.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>

#include <date/date.h>

#include "postiva/engine/recur.h"
#include "plattform/chars.h"
#include "plattform/utf8.h"

namespace postiva::query {

namespace {

bool is_quote(char32_t c) { return c == U'"' || c == U'\u201C' || c == U'\u201D' || c == U'\u201E'; }

std::vector<std::string> tokens_of(std::string_view text) {
  std::vector<std::string> tokens;
  std::string token;
  bool quoted = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    const char32_t c = plattform::next_char(text, pos);
    if (is_quote(c)) {
      quoted = !quoted;
    } else if (!quoted && plattform::unicode_space(c)) {
      if (!token.empty()) tokens.push_back(std::move(token));
      token.clear();
    } else {
      token.append(text, begin, pos - begin);
    }
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

// Reads between `least` and `most` digits at `pos`.
std::optional<int> digits(std::string_view s, std::size_t& pos, std::size_t least, std::size_t most) {
  std::size_t n = 0;
  int value = 0;
  while (n < most && pos + n < s.size() && s[pos + n] >= '0' && s[pos + n] <= '9') {
    value = value * 10 + (s[pos + n] - '0');
    ++n;
  }
  if (n < least) return std::nullopt;
  pos += n;
  return value;
}

enum class Field { Year4, Year2, Month, Day };

struct Pattern {
  std::array<Field, 3> fields;
  char separator;
};

// "%Y-%m-%d", "%d.%m.%Y", "%d.%m.%y", tried in this order; a pattern must read the whole value.
constexpr std::array<Pattern, 3> date_patterns{{
    {{Field::Year4, Field::Month, Field::Day}, '-'},
    {{Field::Day, Field::Month, Field::Year4}, '.'},
    {{Field::Day, Field::Month, Field::Year2}, '.'},
}};

std::optional<date::year_month_day> read_with(std::string_view value, const Pattern& pattern) {
  int year = 0, month = 0, day = 0;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < pattern.fields.size(); ++i) {
    if (i > 0) {
      if (pos >= value.size() || value[pos] != pattern.separator) return std::nullopt;
      ++pos;
    }
    std::optional<int> got;
    switch (pattern.fields[i]) {
      case Field::Year4: got = digits(value, pos, 4, 4); break;
      case Field::Year2:
        got = digits(value, pos, 2, 2);
        if (got) *got += *got >= 70 ? 1900 : 2000;
        break;
      case Field::Month: got = digits(value, pos, 1, 2); break;
      case Field::Day: got = digits(value, pos, 1, 2); break;
    }
    if (!got) return std::nullopt;
    (pattern.fields[i] == Field::Month ? month : pattern.fields[i] == Field::Day ? day : year) = *got;
  }
  if (pos != value.size()) return std::nullopt;
  const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                 date::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

// The local midnight that begins the date, or none when the value is no date.
std::optional<model::Time> date_value(std::string_view value) {
  for (const Pattern& p : date_patterns) {
    if (auto ymd = read_with(value, p)) return recur::from_local(recur::LocalTime{date::local_days{*ymd}});
  }
  return std::nullopt;
}

bool one_of(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    if (k == key) return true;
  }
  return false;
}

void read_token(Query& q, std::string token) {
  token = plattform::to_lower(token);
  const std::size_t colon = token.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == token.size()) {
    q.words.push_back(std::move(token));
    return;
  }
  const std::string_view key = std::string_view(token).substr(0, colon);
  const std::string value = token.substr(colon + 1);
  if (one_of(key, {"an", "to"})) q.to.push_back(value);
  else if (one_of(key, {"von", "from"})) q.from.push_back(value);
  else if (one_of(key, {"betreff", "subject"})) q.subject.push_back(value);
  else if (one_of(key, {"kategorie", "category"})) q.category.push_back(value);
  else if (one_of(key, {"ist", "is"})) {
    if ((value.size() > 4 && value.starts_with("ungel")) || value == "unread") q.unread = true;
    else if (value.size() >= 4 && (value.starts_with("mark") || value.starts_with("flag"))) q.flagged = true;
    else q.words.push_back(std::move(token));
  } else if (one_of(key, {"hat", "has"})) {
    if (value.size() > 2 && (value.starts_with("anh") || value.starts_with("att"))) q.attachment = true;
    else q.words.push_back(std::move(token));
  } else if (one_of(key, {"nach", "seit", "after", "since"})) {
    if (auto t = date_value(value)) q.after = t;
    else q.words.push_back(std::move(token));
  } else if (one_of(key, {"vor", "before"})) {
    if (auto t = date_value(value)) q.before = t;
    else q.words.push_back(std::move(token));
  } else {
    q.words.push_back(std::move(token));
  }
}

// Eight ASCII letters at a time made lower case; bytes from 0x80 are left for the full mapping.
std::uint64_t lower8(std::uint64_t x) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  const std::uint64_t low7 = x & (0x7f * ones);
  const std::uint64_t from_a = low7 + (0x80 - 'A') * ones;      // high bit: at least 'A'
  const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * ones;  // high bit: past 'Z'
  const std::uint64_t upper = (from_a ^ past_z) & ~x & (0x80 * ones);
  return x | (upper >> 2);
}

// Lower case as the case mapping gives it. ASCII text is mapped here, into the buffer's room
// and eight bytes a step; anything else goes to the full mapping.
void fold(std::string_view s, std::string& out) {
  const std::size_t n = s.size();
  out.resize(n);
  const char* from = s.data();
  char* to = out.data();
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0;
    std::memcpy(&x, from + i, 8);
    high |= x;
    x = lower8(x);
    std::memcpy(to + i, &x, 8);
  }
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(from[i]);
    high |= c;
    to[i] = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  }
  if ((high & (0x80 * std::uint64_t{0x0101010101010101})) != 0) out = plattform::to_lower(s);
}

void fold_people(const std::vector<model::Person>& a, const std::vector<model::Person>& b,
                 std::vector<std::string>& out) {
  out.resize(2 * (a.size() + b.size()));
  std::size_t i = 0;
  for (const auto* list : {&a, &b}) {
    for (const model::Person& p : *list) {
      fold(p.name, out[i++]);
      fold(p.address, out[i++]);
    }
  }
}

bool found(std::string_view folded, std::string_view needle) { return folded.find(needle) != std::string_view::npos; }

bool found_any(const std::vector<std::string>& folded, std::string_view needle) {
  return std::any_of(folded.begin(), folded.end(), [&](const std::string& f) { return found(f, needle); });
}

// The parts a query's conditions look into; the words look into the subject first and into the
// rest only when it is not found there.
struct Parts {
  bool subject = false, from = false, recipients = false, categories = false;
};

Parts parts_of(const Query& q) {
  return {.subject = !q.words.empty() || !q.subject.empty(),
          .from = !q.from.empty(),
          .recipients = !q.to.empty(),
          .categories = !q.category.empty()};
}

void fold_from(const model::Message& m, Query::Folded& f) {
  f.from.resize(m.from ? 2 : 0);
  if (m.from) {
    fold(m.from->name, f.from[0]);
    fold(m.from->address, f.from[1]);
  }
}

void fold_parts(const model::Message& m, const Parts& p, Query::Folded& f) {
  if (p.subject) fold(m.subject, f.subject);
  if (p.from) fold_from(m, f);
  if (p.recipients) fold_people(m.to, m.cc, f.recipients);
  if (p.categories) {
    f.categories.resize(m.categories.size());
    for (std::size_t i = 0; i < m.categories.size(); ++i) fold(m.categories[i], f.categories[i]);
  }
}

// What the words look into besides the subject.
void fold_rest(const model::Message& m, const Parts& p, Query::Folded& f) {
  fold(m.text, f.text);
  if (!p.from) fold_from(m, f);
  if (!p.recipients) fold_people(m.to, m.cc, f.recipients);
  f.attachments.resize(m.attachments.size());
  for (std::size_t i = 0; i < m.attachments.size(); ++i) fold(m.attachments[i].name, f.attachments[i]);
}

bool found_in_rest(const Query::Folded& f, std::string_view word) {
  return found(f.text, word) || found_any(f.from, word) || found_any(f.recipients, word) ||
         found_any(f.attachments, word);
}

}  // namespace

Query Query::parse(std::string_view text) {
  Query q;
  for (std::string& token : tokens_of(text)) read_token(q, std::move(token));
  return q;
}

bool Query::is_empty() const {
  return words.empty() && from.empty() && to.empty() && subject.empty() && category.empty() && !attachment &&
         !unread && !flagged && !after && !before;
}

bool Query::matches(const model::Message& m) const {
  Folded folded;
  return matches(m, folded);
}

bool Query::matches(const model::Message& m, Folded& f) const {
  // The flags and dates first: they need no text.
  if (attachment && std::none_of(m.attachments.begin(), m.attachments.end(), [](const auto& a) { return !a.inline_; }))
    return false;
  if (unread && m.read) return false;
  if (flagged && !m.flagged) return false;
  if (before && !(m.date < *before)) return false;
  if (after && !(m.date >= *after)) return false;
  const Parts parts = parts_of(*this);
  fold_parts(m, parts, f);
  bool rest = false;
  for (const std::string& w : words) {
    if (found(f.subject, w)) continue;
    if (!rest) fold_rest(m, parts, f);
    rest = true;
    if (!found_in_rest(f, w)) return false;
  }
  for (const std::string& x : from) {
    if (!found_any(f.from, x)) return false;
  }
  for (const std::string& t : to) {
    if (!found_any(f.recipients, t)) return false;
  }
  for (const std::string& s : subject) {
    if (!found(f.subject, s)) return false;
  }
  for (const std::string& c : category) {
    if (!found_any(f.categories, c)) return false;
  }
  return true;
}

}  // namespace postiva::query
