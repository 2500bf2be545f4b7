// REGEXEXTRACT and REGEXREPLACE: the common argument reader, the first match, all matches
// or the groups of the first match, and replacement with "$" group references.
#include <cmath>
#include <memory>
#include <string>

#include "functions/more_common.h"
#include "functions/more_families.h"
#include "functions/regex.h"
#include "plattform/utf8.h"

namespace kern::functions_more {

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
void expand(std::u32string& out, std::u32string_view repl, const regex::Captures& caps,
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
    expand(out, repl, matches[i], m);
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

const Spec TABLE[] = {
    {"REGEXEXTRACT", regex_extract, 2, 4},
    {"REGEXREPLACE", regex_replace, 3, 5},
};

}  // namespace

std::span<const Spec> regex_table() { return TABLE; }

}  // namespace kern::functions_more
