// Regular expressions: the engine (the pattern parser and the continuation-passing matcher)
// and the worksheet functions REGEXEXTRACT and REGEXREPLACE on it.
#include "functions/regex.h"
#include "plattform/chars.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <type_traits>
#include <cmath>
#include <memory>
#include <string>
#include "functions/common.h"
#include "plattform/utf8.h"

namespace cellaro::kern::regex {

// ---- Characters ------------------------------------------------------------------------------

bool is_word(char32_t c) {
  if (c < 0x80)
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_';
  const auto u = static_cast<UChar32>(c);
  if (u_hasBinaryProperty(u, UCHAR_ALPHABETIC)) return true;
  return (U_GET_GC_MASK(u) & U_GC_N_MASK) != 0;
}

namespace {

// The full case mapping of one character (up to three characters).
std::u32string mapped(char32_t c, bool upper) {
  const std::u32string_view one(&c, 1);
  return upper ? plattform::to_upper(one) : plattform::to_lower(one);
}

// ---- Parser ----------------------------------------------------------------------------------

class ReParser {
 public:
  explicit ReParser(std::u32string_view p) : p_(p) {}

  std::optional<std::vector<std::vector<Re>>> alternatives() {
    std::vector<std::vector<Re>> alts(1);
    while (pos_ < p_.size()) {
      char32_t c = p_[pos_];
      if (c == ')') break;
      if (c == '|') {
        ++pos_;
        alts.emplace_back();
        continue;
      }
      std::optional<Re> atom = this->atom();
      if (!atom) return std::nullopt;
      std::optional<Re> q = quantified(std::move(*atom));
      if (!q) return std::nullopt;
      alts.back().push_back(std::move(*q));
    }
    return alts;
  }

  bool at_end() const { return pos_ >= p_.size(); }
  unsigned groups() const { return groups_; }

 private:
  static Re make(Re::Kind k) {
    Re r;
    r.kind = k;
    return r;
  }
  static Re literal(char32_t c) {
    Re r = make(Re::Kind::Literal);
    r.ch = c;
    return r;
  }

  std::optional<Re> atom() {
    char32_t c = p_[pos_++];
    switch (c) {
      case '(': return group();
      case '[': return klass();
      case '\\': return escape();
      case '.': return make(Re::Kind::Any);
      case '^': return make(Re::Kind::Start);
      case '$': return make(Re::Kind::End);
      case '*':
      case '+':
      case '?': return std::nullopt;  // nothing to repeat
      default: return literal(c);
    }
  }

  std::optional<Re> group() {
    Re g = make(Re::Kind::Group);
    if (pos_ + 1 < p_.size() && p_[pos_] == '?' && p_[pos_ + 1] == ':') {
      pos_ += 2;
    } else {
      g.flag = true;
      g.group = ++groups_;
    }
    if (++nesting_ > MAX_NESTING) return std::nullopt;
    auto alts = alternatives();
    --nesting_;
    if (!alts || pos_ >= p_.size()) return std::nullopt;  // ")" missing
    ++pos_;
    g.alts = std::move(*alts);
    return g;
  }

  // The character after a backslash, outside a class.
  std::optional<Re> escape() {
    if (pos_ >= p_.size()) return std::nullopt;
    char32_t c = p_[pos_++];
    auto klass_of = [](Test t, bool negated) {
      Re r = make(Re::Kind::Class);
      r.tests.push_back(t);
      r.flag = negated;
      return r;
    };
    switch (c) {
      case 'd': return klass_of(Test::Digit, false);
      case 'D': return klass_of(Test::Digit, true);
      case 'w': return klass_of(Test::Word, false);
      case 'W': return klass_of(Test::Word, true);
      case 's': return klass_of(Test::Space, false);
      case 'S': return klass_of(Test::Space, true);
      case 'b':
      case 'B': {
        Re r = make(Re::Kind::Boundary);
        r.flag = c == 'b';
        return r;
      }
      case 'n': return literal('\n');
      case 'r': return literal('\r');
      case 't': return literal('\t');
      default: return literal(c);
    }
  }

  // One member of a class: a character, or a test of \d, \w, \s, added to the class and
  // returned as no character. Nothing for a member that is not allowed in a class.
  struct Member {
    bool is_char = false;
    char32_t ch = 0;
  };
  std::optional<Member> member(Re& cls) {
    char32_t c = p_[pos_++];
    if (c != '\\') return Member{true, c};
    if (pos_ >= p_.size()) return std::nullopt;
    char32_t e = p_[pos_++];
    switch (e) {
      case 'd': cls.tests.push_back(Test::Digit); return Member{};
      case 'w': cls.tests.push_back(Test::Word); return Member{};
      case 's': cls.tests.push_back(Test::Space); return Member{};
      case 'D':
      case 'W':
      case 'S':
      case 'b':
      case 'B': return std::nullopt;
      case 'n': return Member{true, '\n'};
      case 'r': return Member{true, '\r'};
      case 't': return Member{true, '\t'};
      default: return Member{true, e};
    }
  }

  std::optional<Re> klass() {
    Re cls = make(Re::Kind::Class);
    if (pos_ < p_.size() && p_[pos_] == '^') {
      cls.flag = true;
      ++pos_;
    }
    bool first = true;
    for (;;) {
      if (pos_ >= p_.size()) return std::nullopt;
      if (p_[pos_] == ']' && !first) {
        ++pos_;
        return cls;
      }
      first = false;
      auto m = member(cls);
      if (!m) return std::nullopt;
      if (!m->is_char) continue;
      char32_t from = m->ch, to = m->ch;
      if (pos_ + 1 < p_.size() && p_[pos_] == '-' && p_[pos_ + 1] != ']') {
        ++pos_;
        Re scratch;
        auto end = member(scratch);
        if (!end || !end->is_char || end->ch < from) return std::nullopt;
        to = end->ch;
      }
      cls.ranges.emplace_back(from, to);
    }
  }

  // Reads n, n, or n,m after "{" up to "}"; each number optionally after "+".
  bool braces(std::uint32_t& lo, std::uint32_t& hi, std::size_t& after) const {
    std::size_t close = p_.find(U'}', pos_ + 1);
    if (close == std::u32string_view::npos) return false;
    std::u32string_view body = p_.substr(pos_ + 1, close - pos_ - 1);
    auto number = [](std::u32string_view s, std::uint32_t& out) {
      if (!s.empty() && s[0] == '+') s.remove_prefix(1);
      if (s.empty()) return false;
      std::uint64_t v = 0;
      for (char32_t c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > 0xFFFFFFFFull) return false;
      }
      out = static_cast<std::uint32_t>(v);
      return true;
    };
    std::size_t comma = body.find(U',');
    if (comma == std::u32string_view::npos) {
      if (!number(body, lo)) return false;
      hi = lo;
    } else {
      if (!number(body.substr(0, comma), lo)) return false;
      std::u32string_view rest = body.substr(comma + 1);
      if (rest.empty()) hi = UNBOUNDED;
      else if (!number(rest, hi)) return false;
    }
    after = close + 1;
    return true;
  }

  std::optional<Re> quantified(Re atom) {
    if (pos_ >= p_.size()) return atom;
    std::uint32_t lo = 0, hi = 0;
    char32_t c = p_[pos_];
    if (c == '*') {
      lo = 0, hi = UNBOUNDED, ++pos_;
    } else if (c == '+') {
      lo = 1, hi = UNBOUNDED, ++pos_;
    } else if (c == '?') {
      lo = 0, hi = 1, ++pos_;
    } else if (c == '{') {
      std::size_t after = 0;
      if (!braces(lo, hi, after)) return atom;  // a literal "{" follows
      pos_ = after;
    } else {
      return atom;
    }
    if (hi < lo) return std::nullopt;
    Re r = make(Re::Kind::Repeat);
    r.min = lo;
    r.max = hi;
    r.flag = true;
    if (pos_ < p_.size() && (p_[pos_] == '?' || p_[pos_] == '+')) {
      r.flag = p_[pos_] == '+';
      ++pos_;
    }
    r.node = std::make_unique<Re>(std::move(atom));
    return r;
  }

  std::u32string_view p_;
  std::size_t pos_ = 0;
  unsigned groups_ = 0;
  unsigned nesting_ = 0;
};

}  // namespace

std::optional<Pattern> compile(std::u32string_view pattern) {
  ReParser parser(pattern);
  auto alts = parser.alternatives();
  if (!alts || !parser.at_end()) return std::nullopt;
  Pattern p;
  p.root.kind = Re::Kind::Group;
  p.root.flag = true;
  p.root.group = 0;
  p.root.alts = std::move(*alts);
  p.groups = parser.groups();
  return p;
}

// ---- Matcher ---------------------------------------------------------------------------------

// What to do with the position reached: a callable passed down without allocation.
class Matcher::Cont {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Cont>>>
  Cont(const F& f) noexcept  // NOLINT: implicit by design
      : obj_(&f),
        call_([](const void* o, std::size_t p) { return (*static_cast<const F*>(o))(p); }) {}
  bool operator()(std::size_t p) const { return call_(obj_, p); }

 private:
  const void* obj_;
  bool (*call_)(const void*, std::size_t);
};

Matcher::Matcher(const Pattern& p, std::u32string_view text, bool ignore_case)
    : pattern_(p), text_(text), ignore_case_(ignore_case) {
  if (ignore_case_) {
    lower_.reserve(text.size());
    upper_.reserve(text.size());
    for (char32_t c : text) {
      lower_.push_back(mapped(c, false));
      upper_.push_back(mapped(c, true));
    }
  }
}

bool Matcher::spend() {
  if (steps_ >= MAX_STEPS) return false;
  ++steps_;
  return true;
}

bool Matcher::test(const Re& n, char32_t c) const {
  if (n.kind == Re::Kind::Literal) return c == n.ch;
  if (n.kind == Re::Kind::Any) return c != '\n';
  for (const auto& [from, to] : n.ranges)
    if (from <= c && c <= to) return true;
  for (Test t : n.tests) {
    switch (t) {
      case Test::Digit:
        if (c >= '0' && c <= '9') return true;
        break;
      case Test::Word:
        if (is_word(c)) return true;
        break;
      case Test::Space:
        if (plattform::unicode_space(c)) return true;
        break;
    }
  }
  return false;
}

std::optional<std::size_t> Matcher::step(const Re& n, std::size_t pos) const {
  const std::size_t len = text_.size();
  switch (n.kind) {
    case Re::Kind::Start:
      if (pos == 0) return pos;
      return std::nullopt;
    case Re::Kind::End:
      if (pos == len) return pos;
      return std::nullopt;
    case Re::Kind::Boundary: {
      bool before = pos > 0 && is_word(text_[pos - 1]);
      bool after = pos < len && is_word(text_[pos]);
      if ((before != after) == n.flag) return pos;
      return std::nullopt;
    }
    case Re::Kind::Any:
      if (pos < len && text_[pos] != '\n') return pos + 1;
      return std::nullopt;
    case Re::Kind::Literal:
    case Re::Kind::Class: {
      if (pos >= len) return std::nullopt;
      bool hit = test(n, text_[pos]);
      if (!hit && ignore_case_) {
        for (char32_t c : lower_[pos])
          if ((hit = test(n, c))) break;
        if (!hit)
          for (char32_t c : upper_[pos])
            if ((hit = test(n, c))) break;
      }
      if (n.kind == Re::Kind::Class && n.flag) hit = !hit;
      if (hit) return pos + 1;
      return std::nullopt;
    }
    case Re::Kind::Group:
    case Re::Kind::Repeat: break;
  }
  return std::nullopt;
}

bool Matcher::seq(const std::vector<Re>& nodes, std::size_t i, std::size_t pos, const Cont& k) {
  if (i == nodes.size()) return k(pos);
  auto rest = [&](std::size_t p) { return seq(nodes, i + 1, p, k); };
  return one(nodes[i], pos, rest);
}

bool Matcher::one(const Re& n, std::size_t pos, const Cont& k) {
  if (depth_ > MAX_DEPTH - 1 || !spend()) return false;
  ++depth_;
  struct Leave {
    unsigned& d;
    ~Leave() { --d; }
  } leave{depth_};

  if (n.kind == Re::Kind::Group) {
    auto end = [&](std::size_t p) {
      if (!n.flag) return k(p);
      Capture old = caps_[n.group];
      caps_[n.group] = std::make_pair(pos, p);
      if (k(p)) return true;
      caps_[n.group] = old;
      return false;
    };
    for (const auto& alt : n.alts)
      if (seq(alt, 0, pos, end)) return true;
    return false;
  }
  if (n.kind == Re::Kind::Repeat) {
    const Re& sub = *n.node;
    if (!sub.single_position()) return repeat(n, 0, pos, k);
    // Single-position nodes repeat in a loop. Each step costs budget as a node match does,
    // so that long texts cannot multiply the work past the budget.
    std::vector<std::size_t> at{pos};
    std::size_t p = pos;
    std::size_t k_max = 0;
    for (;;) {
      k_max = at.size() - 1;
      if (k_max >= n.max) break;
      if (!spend()) return false;
      auto next = step(sub, p);
      if (!next) break;
      if (*next == p) {
        // A zero-width node repeats in place as often as the minimum asks.
        k_max = std::min<std::size_t>(std::max<std::size_t>(at.size(), n.min), n.max);
        break;
      }
      p = *next;
      at.push_back(p);
    }
    if (k_max < n.min) return false;
    auto at_count = [&](std::size_t c) { return c < at.size() ? at[c] : p; };
    if (n.flag) {
      for (std::size_t c = k_max + 1; c-- > n.min;)
        if (k(at_count(c))) return true;
    } else {
      for (std::size_t c = n.min; c <= k_max; ++c)
        if (k(at_count(c))) return true;
    }
    return false;
  }
  auto next = step(n, pos);
  return next && k(*next);
}

bool Matcher::repeat(const Re& n, std::uint32_t count, std::size_t pos, const Cont& k) {
  if (count < n.min) {
    auto again = [&](std::size_t p) { return repeat(n, count + 1, p, k); };
    return one(*n.node, pos, again);
  }
  auto more = [&]() {
    if (count >= n.max) return false;
    auto again = [&](std::size_t p) { return p != pos && repeat(n, count + 1, p, k); };
    return one(*n.node, pos, again);
  };
  if (!n.flag) return k(pos) || more();
  return more() || k(pos);
}

std::optional<Captures> Matcher::find(std::size_t from) {
  auto accept = [](std::size_t) { return true; };
  for (std::size_t s = from; s <= text_.size(); ++s) {
    if (steps_ >= MAX_STEPS) return std::nullopt;
    caps_.assign(pattern_.groups + 1, std::nullopt);
    if (one(pattern_.root, s, accept)) return caps_;
  }
  return std::nullopt;
}

std::vector<Captures> Matcher::all() {
  std::vector<Captures> out;
  std::size_t s = 0;
  while (s <= text_.size()) {
    auto m = find(s);
    if (!m) break;
    auto [b, e] = *(*m)[0];
    s = e == b ? e + 1 : e;
    out.push_back(std::move(*m));
  }
  return out;
}

std::u32string_view Matcher::part(const Capture& c) const {
  if (!c) return {};
  return text_.substr(c->first, c->second - c->first);
}

}  // namespace cellaro::kern::regex

// ---- Worksheet functions --------------------------------------------------------------------

// REGEXEXTRACT and REGEXREPLACE: the common argument reader, the first match, all matches
// or the groups of the first match, and replacement with "$" group references.
namespace cellaro::kern::functions_more {

namespace {

// The last pattern compiled, so that a column of texts under one pattern compiles it once.
struct PatternCache {
  std::string source;
  std::shared_ptr<const regex::Pattern> compiled;  // null: invalid
  bool filled = false;

  const regex::Pattern* get(const std::string& pattern) {
    if (!filled || pattern != source) {
      source = pattern;
      auto p = regex::compile(plattform::decode_utf8(pattern));
      compiled = p ? std::make_shared<const regex::Pattern>(std::move(*p)) : nullptr;
      filled = true;
    }
    return compiled.get();
  }
};

struct Prepared {
  std::u32string text;
  const regex::Pattern* pattern = nullptr;
  bool ignore_case = false;
};

// Text, pattern and case flag of one position; `case_at` is the case argument's index.
tl::expected<Prepared, CellError> regex_args(std::span<const Value> xs, std::size_t case_at,
                                         PatternCache& cache) {
  if (xs[0].is_error()) return tl::unexpected(xs[0].err());
  if (xs[1].is_error()) return tl::unexpected(xs[1].err());
  Prepared p;
  p.pattern = cache.get(xs[1].as_text().str());
  if (p.pattern == nullptr) return tl::unexpected(CellError(CellError::Value));
  if (case_at < xs.size()) {
    auto c = xs[case_at].as_number();
    if (!c) return tl::unexpected(c.error());
    double t = std::trunc(*c);
    if (t != 0 && t != 1) return tl::unexpected(CellError(CellError::Value));
    p.ignore_case = t == 1;
  }
  p.text = plattform::decode_utf8(xs[0].as_text().view());
  return p;
}

Value text_of(std::u32string_view s) { return eval::text_value(plattform::encode_utf8(s)); }

Value extract_first(std::span<const Value> xs, PatternCache& cache) {
  auto p = regex_args(xs, 3, cache);
  if (!p) return Value::error(p.error());
  regex::Matcher m(*p->pattern, p->text, p->ignore_case);
  auto found = m.find();
  if (!found) return Value::error(CellError::NA);
  return text_of(m.part((*found)[0]));
}

Val regex_extract(Ctx& ctx, Args args) {
  std::vector<Val> vals = ctx.eval_all(args);
  double mode = 0;
  if (!functions::omitted(args, 2)) {
    auto m = ctx.scalar(vals[2]).as_number();
    if (!m) return m.error();
    mode = std::trunc(*m);
  }
  PatternCache cache;
  if (mode == 0)
    return ctx.lift_evaluated(std::move(vals), [&](std::span<const Value> xs) {
      return extract_first(xs, cache);
    });
  std::vector<Value> xs;
  for (const Val& v : vals) xs.push_back(ctx.scalar(v));
  auto p = regex_args(xs, 3, cache);
  if (!p) return p.error();
  regex::Matcher m(*p->pattern, p->text, p->ignore_case);
  Array out;
  if (mode == 1) {
    auto matches = m.all();
    if (matches.empty()) return CellError::NA;
    out.rows = matches.size();
    out.cols = 1;
    for (const auto& c : matches) out.values.push_back(text_of(m.part(c[0])));
  } else if (mode == 2) {
    auto found = m.find();
    if (!found) return CellError::NA;
    if (p->pattern->groups == 0) {
      out.values.push_back(text_of(m.part((*found)[0])));
    } else {
      for (std::size_t g = 1; g < found->size(); ++g)
        out.values.push_back(text_of(m.part((*found)[g])));
    }
    out.rows = 1;
    out.cols = out.values.size();
  } else {
    return CellError::Value;
  }
  return Val::from(std::move(out));
}

// The replacement with $$ for "$" and $0 to $9 for the captures of one match.
void expand_replacement(std::u32string& out, std::u32string_view repl, const regex::Captures& caps,
            const regex::Matcher& m) {
  for (std::size_t i = 0; i < repl.size(); ++i) {
    char32_t c = repl[i];
    if (c != '$' || i + 1 >= repl.size()) {
      out.push_back(c);
      continue;
    }
    char32_t d = repl[i + 1];
    if (d == '$') {
      out.push_back('$');
      ++i;
    } else if (d >= '0' && d <= '9') {
      std::size_t g = d - '0';
      if (g < caps.size()) out.append(m.part(caps[g]));
      ++i;
    } else {
      out.push_back('$');
    }
  }
}

Value replace_one(std::span<const Value> xs, PatternCache& cache) {
  auto p = regex_args(xs, 4, cache);
  if (!p) return Value::error(p.error());
  if (xs[2].is_error()) return xs[2];
  std::u32string repl = plattform::decode_utf8(xs[2].as_text().view());
  double n = 0;
  if (xs.size() > 3) {
    auto o = xs[3].as_number();
    if (!o) return Value::error(o.error());
    n = std::trunc(*o);
  }
  regex::Matcher m(*p->pattern, p->text, p->ignore_case);
  auto matches = m.all();
  const auto c = static_cast<double>(matches.size());
  std::size_t only = matches.size();  // the one match to replace; size() for all
  bool all = n == 0;
  if (n > 0) only = n <= c ? static_cast<std::size_t>(n) - 1 : matches.size() + 1;
  if (n < 0) only = -n <= c ? static_cast<std::size_t>(c + n) : matches.size() + 1;
  std::u32string out;
  std::size_t from = 0;
  for (std::size_t i = 0; i < matches.size(); ++i) {
    if (!all && i != only) continue;
    auto [b, e] = *matches[i][0];
    out.append(p->text, from, b - from);
    expand_replacement(out, repl, matches[i], m);
    from = e;
    if (out.size() > eval::MAX_TEXT) return Value::error(CellError::Value);
  }
  out.append(p->text, from, std::u32string::npos);
  return text_of(out);
}

Val regex_replace(Ctx& ctx, Args args) {
  PatternCache cache;
  return ctx.lift(args, [&](std::span<const Value> xs) { return replace_one(xs, cache); });
}

const Spec REGEX_TABLE[] = {
    {"REGEXEXTRACT", regex_extract, 2, 4},
    {"REGEXREPLACE", regex_replace, 3, 5},
};

}  // namespace

std::span<const Spec> regex_table() { return REGEX_TABLE; }

}  // namespace cellaro::kern::functions_more
