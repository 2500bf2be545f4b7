// The code side of number formats: sections and tokens, the per-thread cache, the kind of
// a code, and conversion between the stored (English) and the local notation.
#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "cellaro/kern/text.h"
#include "numfmt_internal.h"

namespace cellaro::kern::numfmt {
namespace {

struct NamedColour {
  std::string_view name;
  Rgb rgb;
};
constexpr std::array<NamedColour, 17> COLOURS{{
    {"red", {0xD1, 0x24, 0x2F}},    {"rot", {0xD1, 0x24, 0x2F}},
    {"blue", {0x1F, 0x5F, 0xBF}},   {"blau", {0x1F, 0x5F, 0xBF}},
    {"yellow", {0xC9, 0x9A, 0x00}}, {"gelb", {0xC9, 0x9A, 0x00}},
    {"cyan", {0x00, 0x8B, 0x9E}},   {"zyan", {0x00, 0x8B, 0x9E}},
    {"green", {0x1E, 0x7B, 0x3A}},  {"gr\xC3\xBCn", {0x1E, 0x7B, 0x3A}},
    {"black", {0, 0, 0}},           {"schwarz", {0, 0, 0}},
    {"white", {0xFF, 0xFF, 0xFF}},  {"wei\xC3\x9F", {0xFF, 0xFF, 0xFF}},
    {"weiss", {0xFF, 0xFF, 0xFF}},  {"magenta", {0xB0, 0x1F, 0x9E}},
    {"", {0, 0, 0}},  // never matches: an empty bracket is ignored
}};

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(s[i]) != ascii_lower(prefix[i])) return false;
  }
  return true;
}

bool is_part(const Tok& t, DatePart p) { return t.kind == Tok::Kind::Part && t.part == p; }
bool is_elapsed(const Tok& t, char letter) { return is_part(t, DatePart::Elapsed) && t.ch == letter; }

void add_lit(std::vector<Tok>& toks, std::string_view s) {
  if (s.empty()) return;
  if (!toks.empty() && toks.back().kind == Tok::Kind::Lit) {
    toks.back().lit.append(s);
  } else {
    toks.push_back(Tok::literal(std::string(s)));
  }
}

std::vector<Tok> merge_literals(std::vector<Tok> in) {
  std::vector<Tok> out;
  out.reserve(in.size());
  for (Tok& t : in) {
    if (t.kind == Tok::Kind::Lit) {
      add_lit(out, t.lit);
    } else {
      out.push_back(std::move(t));
    }
  }
  return out;
}

// A decimal number as a condition bracket writes it; unreadable gives 0.
double read_condition_number(std::string_view s) {
  std::string t(plattform::trim(s));
  std::replace(t.begin(), t.end(), ',', '.');
  std::string_view v = t;
  if (v.size() > 1 && v.front() == '+' && v[1] != '-') v.remove_prefix(1);
  double x = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), x);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return 0;
  return x;
}

void apply_bracket(Section& sec, std::string_view inner) {
  if (!inner.empty() && inner.front() == '$') {
    std::string_view sym = inner.substr(1);
    sym = sym.substr(0, sym.find('-'));
    add_lit(sec.toks, sym);
    return;
  }
  std::string low = plattform::to_lower(inner);
  for (const auto& c : COLOURS) {
    if (!c.name.empty() && low == c.name) {
      sec.colour = c.rgb;
      return;
    }
  }
  if (inner.empty()) return;
  char f = inner.front();
  if (f == '<' || f == '>' || f == '=') {
    std::size_t n = inner.find_first_not_of("<>=");
    if (n == std::string_view::npos) n = inner.size();
    sec.condition = Condition{std::string(inner.substr(0, n)), read_condition_number(inner.substr(n))};
    return;
  }
  char lf = ascii_lower(f);
  if (lf == 'h' || lf == 'm' || lf == 's') {
    sec.toks.push_back(Tok::date(DatePart::Elapsed, 0, lf));
    sec.date = true;
  }
}

}  // namespace

bool Tok::eq(const Tok& o) const noexcept {
  if (kind != o.kind) return false;
  switch (kind) {
    case Kind::Digit: return ch == o.ch;
    case Kind::Exp: return plus == o.plus;
    case Kind::Lit: return lit == o.lit;
    case Kind::Part:
      if (part != o.part) return false;
      if (part == DatePart::Elapsed) return ch == o.ch;
      if (part == DatePart::AmPm) return len == o.len && lit == o.lit;
      return len == o.len;
    default: return true;
  }
}

Section Section::parse(std::string_view s) {
  Section sec;
  auto& toks = sec.toks;
  const std::size_t n = s.size();
  std::size_t i = 0;
  bool after_seconds = false;  // a Second or an elapsed [s] came earlier
  while (i < n) {
    const char c = s[i];
    const char lc = ascii_lower(c);
    switch (c) {
      case '0': case '#': case '?':
        toks.push_back(Tok::digit(c));
        ++i;
        continue;
      case '.': {
        if (after_seconds) {
          std::size_t z = 0;
          while (i + 1 + z < n && s[i + 1 + z] == '0') ++z;
          toks.push_back(Tok::date(DatePart::Fraction, static_cast<std::uint32_t>(std::min<std::size_t>(z, internal::MAX_PLACES))));
          i += 1 + z;
        } else {
          toks.push_back(Tok::simple(Tok::Kind::Point));
          ++i;
        }
        continue;
      }
      case ',':
        toks.push_back(Tok::simple(Tok::Kind::Comma));
        ++i;
        continue;
      case '%':
        toks.push_back(Tok::simple(Tok::Kind::Percent));
        ++sec.percent;
        ++i;
        continue;
      case '@':
        toks.push_back(Tok::simple(Tok::Kind::At));
        sec.text = true;
        ++i;
        continue;
      case '\\': case '!': {
        std::size_t len = text::char_len(s, i + 1);
        add_lit(toks, s.substr(i + 1, len));
        i += 1 + len;
        continue;
      }
      case '_':
        add_lit(toks, " ");
        i += 1 + text::char_len(s, i + 1);
        continue;
      case '*':
        i += 1 + text::char_len(s, i + 1);
        continue;
      case '"': {
        std::size_t close = s.find('"', i + 1);
        if (close == std::string_view::npos) close = n;
        add_lit(toks, s.substr(i + 1, close - i - 1));
        i = close == n ? n : close + 1;
        continue;
      }
      case '[': {
        std::size_t close = s.find(']', i + 1);
        if (close == std::string_view::npos) close = n;
        apply_bracket(sec, s.substr(i + 1, close - i - 1));
        if (!toks.empty() && is_elapsed(toks.back(), 's')) after_seconds = true;
        i = close == n ? n : close + 1;
        continue;
      }
      default: break;
    }
    if ((c == 'E' || c == 'e') && i + 1 < n && (s[i + 1] == '+' || s[i + 1] == '-')) {
      toks.push_back(Tok::exp(s[i + 1] == '+'));
      sec.exponent = true;
      i += 2;
      continue;
    }
    if (lc == 'g' && starts_with_nocase(s.substr(i), "general")) {
      toks.push_back(Tok::simple(Tok::Kind::General));
      i += 7;
      continue;
    }
    if (lc == 'a' && starts_with_nocase(s.substr(i), "am/pm")) {
      toks.push_back(Tok::date(DatePart::AmPm, 0));
      sec.date = true;
      i += 5;
      continue;
    }
    // The short form shows one letter of each half day, in the case it is written in.
    if (lc == 'a' && starts_with_nocase(s.substr(i), "a/p")) {
      Tok t = Tok::date(DatePart::AmPm, 1);
      t.lit = {s[i], s[i + 2]};
      toks.push_back(std::move(t));
      sec.date = true;
      i += 3;
      continue;
    }
    if (lc == 'y' || lc == 'm' || lc == 'd' || lc == 'h' || lc == 's') {
      std::size_t run = 1;
      while (i + run < n && ascii_lower(s[i + run]) == lc) ++run;
      if (lc == 's') after_seconds = true;
      auto r = static_cast<std::uint32_t>(std::min<std::size_t>(run, 1u << 20));
      switch (lc) {
        case 'y': toks.push_back(Tok::date(DatePart::Year, r <= 2 ? 2 : 4)); break;
        case 'm': toks.push_back(Tok::date(DatePart::Month, std::min(r, 5u))); break;
        case 'd': toks.push_back(Tok::date(DatePart::Day, std::min(r, 4u))); break;
        case 'h': toks.push_back(Tok::date(DatePart::Hour, std::min(r, 2u))); break;
        default: toks.push_back(Tok::date(DatePart::Second, std::min(r, 2u))); break;
      }
      sec.date = true;
      i += run;
      continue;
    }
    std::size_t len = text::char_len(s, i);
    add_lit(toks, s.substr(i, len));
    i += len;
  }

  // Minute rule: a short month next to an hour or a second is a minute.
  std::vector<std::size_t> parts;
  for (std::size_t k = 0; k < toks.size(); ++k) {
    if (toks[k].kind == Tok::Kind::Part) parts.push_back(k);
  }
  std::vector<std::size_t> minutes;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const Tok& t = toks[parts[p]];
    if (t.part != DatePart::Month || t.len >= 3) continue;
    bool after_hour = p > 0 && (is_part(toks[parts[p - 1]], DatePart::Hour) || is_elapsed(toks[parts[p - 1]], 'h'));
    bool before_second = p + 1 < parts.size() &&
                         (is_part(toks[parts[p + 1]], DatePart::Second) || is_elapsed(toks[parts[p + 1]], 's'));
    if (after_hour || before_second) minutes.push_back(parts[p]);
  }
  for (std::size_t k : minutes) toks[k].part = DatePart::Minute;

  if (sec.date) {
    for (Tok& t : toks) {
      if (t.kind == Tok::Kind::Point) t = Tok::literal(".");
      else if (t.kind == Tok::Kind::Comma) t = Tok::literal(",");
    }
    toks = merge_literals(std::move(toks));
  } else {
    const std::size_t count = toks.size();
    std::size_t P = count;
    for (std::size_t k = 0; k < count; ++k) {
      if (toks[k].kind == Tok::Kind::Point) { P = k; break; }
    }
    std::optional<std::size_t> L;
    for (std::size_t k = 0; k < P; ++k) {
      if (toks[k].kind == Tok::Kind::Digit) L = k;
    }
    std::optional<std::size_t> first_digit;
    for (std::size_t k = 0; k < count; ++k) {
      if (toks[k].kind == Tok::Kind::Digit) { first_digit = k; break; }
    }
    // First token after L that is no comma: commas up to it scale.
    std::size_t after_l = count;
    if (L) {
      after_l = *L + 1;
      while (after_l < count && toks[after_l].kind == Tok::Kind::Comma) ++after_l;
    }
    std::vector<Tok> kept;
    kept.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      if (toks[k].kind != Tok::Kind::Comma) {
        kept.push_back(std::move(toks[k]));
        continue;
      }
      const bool digit_before = first_digit && *first_digit < k;
      if (L && k < *L && digit_before) {
        sec.grouping = true;
      } else if (L && *L < k && k < P && k < after_l) {
        ++sec.scale;
      } else if (digit_before) {
        if (k < P) sec.grouping = true;
      } else {
        kept.push_back(Tok::literal(","));
      }
    }
    toks = merge_literals(std::move(kept));

    std::size_t p2 = toks.size(), e2 = toks.size();
    for (std::size_t k = 0; k < toks.size(); ++k) {
      if (toks[k].kind == Tok::Kind::Point && p2 == toks.size()) p2 = k;
      if (toks[k].kind == Tok::Kind::Exp && e2 == toks.size()) e2 = k;
    }
    std::uint32_t d = 0;
    if (p2 < e2) {
      for (std::size_t k = p2; k < e2; ++k) {
        if (toks[k].kind == Tok::Kind::Digit && d < internal::MAX_PLACES) ++d;
      }
    }
    sec.decimals = d;
  }
  return sec;
}

Format Format::parse(std::string_view code) {
  Format f;
  std::size_t start = 0;
  bool quoted = false, escaped = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    char c = code[i];
    if (c == ';' && !quoted && !escaped) {
      f.sections.push_back(Section::parse(code.substr(start, i - start)));
      start = i + 1;
      quoted = escaped = false;
      continue;
    }
    if (c == '"') quoted = !quoted;
    escaped = c == '\\' && !escaped;
  }
  f.sections.push_back(Section::parse(code.substr(start)));
  return f;
}

// ---- cache ---------------------------------------------------------------------------

namespace {

struct Hash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct Cache {
  using Handle = std::shared_ptr<const Format>;
  std::unordered_map<std::string, Handle, Hash, std::equal_to<>> map;
  // The last few codes looked up: a screen shows few distinct codes, and comparing a
  // short key beats hashing it. Map nodes stay put until the map is emptied.
  struct Recent {
    const std::string* key = nullptr;
    const Handle* handle = nullptr;
  };
  std::array<Recent, 8> recent{};
  std::size_t next = 0;

  const Handle& get(std::string_view code) {
    if (map.size() > 4096) {
      map.clear();
      recent.fill({});
    }
    for (const Recent& r : recent) {
      if (r.key && *r.key == code) return *r.handle;
    }
    auto it = map.find(code);
    if (it == map.end()) {
      it = map.emplace(std::string(code), std::make_shared<const Format>(Format::parse(code))).first;
    }
    recent[next] = {&it->first, &it->second};
    next = (next + 1) % recent.size();
    return it->second;
  }
};

thread_local Cache cache;

}  // namespace

std::shared_ptr<const Format> with_format(std::string_view code) { return cache.get(code); }

namespace internal {

const Format& cached(std::string_view code) { return *cache.get(code); }

bool is_general(std::string_view code) noexcept {
  return code.size() == 7 && starts_with_nocase(code, "general");
}

}  // namespace internal

// ---- classification ------------------------------------------------------------------

Kind kind(std::optional<std::string_view> code) {
  if (!code || internal::is_general(*code)) return Kind::General;
  const Format& f = internal::cached(*code);
  if (f.sections.empty()) return Kind::General;
  const Section& s = f.sections.front();
  if (s.date) {
    bool has_date = false, has_time = false;
    for (const Tok& t : s.toks) {
      if (t.kind != Tok::Kind::Part) continue;
      if (t.part <= DatePart::Day) has_date = true;
      else if (t.part <= DatePart::Elapsed) has_time = true;
    }
    if (has_date && has_time) return Kind::DateTime;
    if (has_time) return Kind::Time;
    return Kind::Date;
  }
  bool digits = std::any_of(s.toks.begin(), s.toks.end(), [](const Tok& t) { return t.kind == Tok::Kind::Digit; });
  if (s.text && !digits) return Kind::Text;
  if (s.exponent) return Kind::Scientific;
  if (s.percent > 0) return Kind::Percent;
  if (code->find("\xE2\x82\xAC") != std::string_view::npos || code->find('$') != std::string_view::npos) {
    return Kind::Currency;
  }
  return Kind::Number;
}

std::uint32_t decimals(std::optional<std::string_view> code) {
  if (!code) return 0;
  const Format& f = internal::cached(*code);
  return f.sections.empty() ? 0 : f.sections.front().decimals;
}

std::string_view short_date() { return lang() == Lang::En ? "MM/DD/YYYY" : "DD.MM.YYYY"; }

// ---- notation ------------------------------------------------------------------------

std::string convert_letters(std::string_view code, Direction d, bool swap) {
  std::string out;
  out.reserve(code.size());
  bool quoted = false, bracket = false;
  for (char c : code) {
    if (c == '"') {
      quoted = !quoted;
      out += c;
      continue;
    }
    if (!quoted && c == '[') bracket = true;
    if (!quoted && c == ']') {
      bracket = false;
      out += c;
      continue;
    }
    if (quoted || bracket) {
      out += c;
      continue;
    }
    if (d == Direction::ToEnglish) {
      if (c == 'J' || c == 'j') c = 'y';
      else if (c == 'T' || c == 't') c = 'd';
    } else {
      if (c == 'D' || c == 'd') c = 'T';
      else if (c == 'Y' || c == 'y') c = 'J';
    }
    if (swap) {
      if (c == ',') c = '.';
      else if (c == '.') c = ',';
    }
    out += c;
  }
  return out;
}

namespace {
bool any_date(const Format& f) {
  return std::any_of(f.sections.begin(), f.sections.end(), [](const Section& s) { return s.date; });
}
}  // namespace

std::string convert(std::string_view code, Direction d) {
  std::string plain = convert_letters(code, d, false);
  if (any_date(Format::parse(plain))) return plain;
  return convert_letters(code, d, true);
}

std::string separators(std::string_view code) {
  if (any_date(Format::parse(code))) return std::string(code);
  std::string out;
  out.reserve(code.size());
  bool quoted = false, bracket = false;
  for (char c : code) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && c == '[') bracket = true;
    else if (!quoted && c == ']') bracket = false;
    else if (!quoted && !bracket && c == ',') c = '.';
    else if (!quoted && !bracket && c == '.') c = ',';
    out += c;
  }
  return out;
}

std::string to_local(std::string_view stored) {
  switch (lang()) {
    case Lang::De: return convert(stored, Direction::ToGerman);
    case Lang::En: return std::string(stored);
    default: return separators(stored);
  }
}

std::string from_local(std::string_view local) {
  switch (lang()) {
    case Lang::De: return convert(local, Direction::ToEnglish);
    case Lang::En: return std::string(local);
    default: return separators(local);
  }
}

std::string without_decimals(std::string_view code) {
  std::string out;
  auto digit = [](char c) { return c == '0' || c == '#' || c == '?'; };
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '.' && i + 1 < code.size() && digit(code[i + 1])) {
      while (i + 1 < code.size() && digit(code[i + 1])) ++i;
      continue;
    }
    out += code[i];
  }
  return out;
}

}  // namespace cellaro::kern::numfmt
