// The strict JSON reader: one pass over the bytes into the generic value, stopping at the first
// problem with its line and column; and the envelope of "deck.json", read straight from the text.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json_internal.h"
#include "slidora/model/json.h"
#include "plattform/utf8.h"

namespace slidora::model::json {

using plattform::Error;
using plattform::ErrorKind;

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : t_(text) {}

  std::size_t pos() const { return p_; }
  bool at_end() const { return p_ >= t_.size(); }
  char peek() const { return t_[p_]; }
  void skip_space() {
    while (p_ < t_.size() && is_space(t_[p_])) ++p_;
  }

  // Every error of the text stage carries the place where the reader stands.
  tl::unexpected<Error> fail(ErrorKind kind, std::string_view message) const { return fail_at(kind, message, p_); }
  tl::unexpected<Error> fail_at(ErrorKind kind, std::string_view message, std::size_t at) const {
    std::size_t line = 1, line_start = 0;
    for (std::size_t i = 0; i < at && i < t_.size(); ++i) {
      if (t_[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    }
    // The parser's own diagnostic, the detail of a damaged file.
    return plattform::fail_outside(kind, std::string(message) + " at line " + std::to_string(line) + " column " +
                                             std::to_string(at - line_start + 1));
  }
  tl::unexpected<Error> syntax(std::string_view message) const { return fail_at(ErrorKind::Syntax, message, p_); }

  // A value at the current position; `depth` containers are open around it.
  plattform::Result<void> value(Value& out, int depth) {
    skip_space();
    if (at_end()) return syntax(msg::EOF_VALUE);
    switch (peek()) {
      case 'n': return ident("null", out, Value::Kind::Null, false);
      case 't': return ident("true", out, Value::Kind::Bool, true);
      case 'f': return ident("false", out, Value::Kind::Bool, false);
      case '"':
        out.kind = Value::Kind::String;
        return string(out.text);
      case '[': return array(out, depth);
      case '{': return object(out, depth);
      default:
        if (peek() == '-' || is_digit(peek())) return number(out);
        return syntax(msg::EXPECTED_VALUE);
    }
  }

  // At the opening quote.
  plattform::Result<void> string(std::string& out) {
    ++p_;
    for (;;) {
      const std::size_t start = p_;
      while (p_ < t_.size()) {
        const unsigned char c = static_cast<unsigned char>(t_[p_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++p_;
      }
      out.append(t_.substr(start, p_ - start));
      if (at_end()) return syntax(msg::EOF_STRING);
      const unsigned char c = static_cast<unsigned char>(t_[p_]);
      if (c == '"') {
        ++p_;
        return {};
      }
      if (c < 0x20) return syntax(msg::CONTROL_CHARACTER);
      if (c >= 0x80) {
        const std::size_t n = plattform::utf8_sequence(t_, p_);
        if (n == 0) return syntax(msg::INVALID_CODE_POINT);
        out.append(t_.substr(p_, n));
        p_ += n;
        continue;
      }
      ++p_;  // the backslash
      if (at_end()) return syntax(msg::EOF_STRING);
      const char e = t_[p_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          auto unit = hex4();
          if (!unit) return tl::unexpected(unit.error());
          char32_t code = *unit;
          if (code >= 0xDC00 && code <= 0xDFFF) return syntax(msg::LONE_SURROGATE);
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (at_end()) return syntax(msg::EOF_STRING);
            if (t_[p_] != '\\') return syntax(msg::END_OF_HEX_ESCAPE);
            ++p_;
            if (at_end()) return syntax(msg::EOF_STRING);
            if (t_[p_] != 'u') return syntax(msg::END_OF_HEX_ESCAPE);
            ++p_;
            auto low = hex4();
            if (!low) return tl::unexpected(low.error());
            if (*low < 0xDC00 || *low > 0xDFFF) return syntax(msg::LONE_SURROGATE);
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
          }
          plattform::append_utf8(out, code);
          break;
        }
        default:
          --p_;
          return syntax(msg::INVALID_ESCAPE);
      }
    }
  }

 private:
  plattform::Result<char32_t> hex4() {
    char32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      if (at_end()) return syntax(msg::EOF_STRING);
      const int d = hex_digit(t_[p_]);
      if (d < 0) return syntax(msg::INVALID_ESCAPE);
      code = code * 16 + static_cast<char32_t>(d);
      ++p_;
    }
    return code;
  }

  plattform::Result<void> ident(std::string_view word, Value& out, Value::Kind kind, bool flag) {
    for (char c : word) {
      if (at_end()) return syntax(msg::EOF_VALUE);
      if (t_[p_] != c) return syntax(msg::EXPECTED_IDENT);
      ++p_;
    }
    out.kind = kind;
    out.boolean = flag;
    return {};
  }

  plattform::Result<void> number(Value& out) {
    const std::size_t start = p_;
    const bool negative = peek() == '-';
    if (negative) ++p_;
    if (at_end() || !is_digit(peek())) return syntax(msg::INVALID_NUMBER);
    const std::size_t int_start = p_;
    if (peek() == '0') {
      ++p_;
      if (!at_end() && is_digit(peek())) return syntax(msg::INVALID_NUMBER);
    } else {
      while (!at_end() && is_digit(peek())) ++p_;
    }
    const std::size_t int_end = p_;
    bool integral = true;
    std::size_t frac_start = p_, frac_end = p_;
    if (!at_end() && peek() == '.') {
      integral = false;
      ++p_;
      if (at_end() || !is_digit(peek())) return syntax(msg::INVALID_NUMBER);
      frac_start = p_;
      while (!at_end() && is_digit(peek())) ++p_;
      frac_end = p_;
    }
    std::int64_t exponent = 0;
    if (!at_end() && (peek() == 'e' || peek() == 'E')) {
      integral = false;
      ++p_;
      bool exp_negative = false;
      if (!at_end() && (peek() == '+' || peek() == '-')) exp_negative = t_[p_++] == '-';
      if (at_end() || !is_digit(peek())) return syntax(msg::INVALID_NUMBER);
      while (!at_end() && is_digit(peek())) {
        exponent = std::min<std::int64_t>(exponent * 10 + (t_[p_] - '0'), 1'000'000'000);
        ++p_;
      }
      if (exp_negative) exponent = -exponent;
    }
    if (integral) {
      std::uint64_t magnitude = 0;
      const auto [ptr, ec] = std::from_chars(t_.data() + int_start, t_.data() + int_end, magnitude);
      if (ec == std::errc{} && ptr == t_.data() + int_end) {
        if (!negative) {
          out.kind = Value::Kind::UInt;
          out.uint = magnitude;
          return {};
        }
        if (magnitude != 0 && magnitude <= std::uint64_t{1} << 63) {
          out.kind = Value::Kind::Int;
          out.sint = static_cast<std::int64_t>(0 - magnitude);
          return {};
        }
      }
    }
    double d = 0;
    const auto [ptr, ec] = std::from_chars(t_.data() + start, t_.data() + p_, d);
    if (ec == std::errc::result_out_of_range) {
      // Too large is an error, too small is zero: tell them apart by the leading digit's place.
      const std::string_view digits = t_.substr(int_start, int_end - int_start);
      std::int64_t place;
      if (digits.find_first_not_of('0') != std::string_view::npos) {
        place = static_cast<std::int64_t>(digits.size()) - 1;
      } else {
        const std::string_view frac = t_.substr(frac_start, frac_end - frac_start);
        place = -static_cast<std::int64_t>(frac.find_first_not_of('0')) - 1;
      }
      if (place + exponent > 0) return fail_at(ErrorKind::Syntax, msg::OUT_OF_RANGE, start);
      d = negative ? -0.0 : 0.0;
    } else if (ec != std::errc{} || ptr != t_.data() + p_) {
      return fail_at(ErrorKind::Syntax, msg::INVALID_NUMBER, start);
    }
    out.kind = Value::Kind::Float;
    out.real = d;
    return {};
  }

  plattform::Result<void> array(Value& out, int depth) {
    auto more = open_array(depth);
    if (!more) return tl::unexpected(more.error());
    out.kind = Value::Kind::Array;
    while (*more) {
      out.items.emplace_back();
      if (auto r = value(out.items.back(), depth + 1); !r) return r;
      more = after_element();
      if (!more) return tl::unexpected(more.error());
    }
    return {};
  }

 public:
  // At the opening bracket: true when the array has elements.
  plattform::Result<bool> open_array(int depth) {
    if (depth + 1 > MAX_DEPTH) return syntax(msg::RECURSION);
    ++p_;
    skip_space();
    if (at_end()) return syntax(msg::EOF_LIST);
    if (peek() == ']') {
      ++p_;
      return false;
    }
    return true;
  }

  // After an element: true when another follows, false at the closing bracket.
  plattform::Result<bool> after_element() {
    skip_space();
    if (at_end()) return syntax(msg::EOF_LIST);
    if (peek() == ']') {
      ++p_;
      return false;
    }
    if (peek() != ',') return syntax(msg::EXPECTED_COMMA_BRACKET);
    ++p_;
    skip_space();
    if (!at_end() && peek() == ']') return syntax(msg::TRAILING_COMMA);
    return true;
  }

 public:
  // At a member's key: the key, white space and the colon.
  plattform::Result<void> key(std::string& out) {
    skip_space();
    if (at_end()) return syntax(msg::EOF_OBJECT);
    if (peek() != '"') return syntax(msg::KEY_STRING);
    if (auto r = string(out); !r) return r;
    skip_space();
    if (at_end()) return syntax(msg::EOF_OBJECT);
    if (peek() != ':') return syntax(msg::EXPECTED_COLON);
    ++p_;
    return {};
  }

  // After a member's value: true when the object goes on, false at its closing brace.
  plattform::Result<bool> after_member() {
    skip_space();
    if (at_end()) return syntax(msg::EOF_OBJECT);
    if (peek() == '}') {
      ++p_;
      return false;
    }
    if (peek() != ',') return syntax(msg::EXPECTED_COMMA_BRACE);
    ++p_;
    skip_space();
    if (!at_end() && peek() == '}') return syntax(msg::TRAILING_COMMA);
    return true;
  }

  // At the opening brace: true when the object has members.
  plattform::Result<bool> open_object(int depth) {
    if (depth + 1 > MAX_DEPTH) return syntax(msg::RECURSION);
    ++p_;
    skip_space();
    if (at_end()) return syntax(msg::EOF_OBJECT);
    if (peek() == '}') {
      ++p_;
      return false;
    }
    return true;
  }

 private:
  plattform::Result<void> object(Value& out, int depth) {
    auto more = open_object(depth);
    if (!more) return tl::unexpected(more.error());
    out.kind = Value::Kind::Object;
    while (*more) {
      Member m;
      if (auto r = key(m.key); !r) return r;
      if (auto r = value(m.value, depth + 1); !r) return r;
      out.members.push_back(std::move(m));
      more = after_member();
      if (!more) return tl::unexpected(more.error());
    }
    // Each key once, its last occurrence winning, in ascending byte order.
    // The order is found on indices, so that each member moves once.
    auto& ms = out.members;
    const auto ascending = [&ms] {
      for (std::size_t i = 1; i < ms.size(); ++i)
        if (!(ms[i - 1].key < ms[i].key)) return false;
      return true;
    };
    if (ascending()) return {};
    std::vector<std::size_t> order(ms.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&ms](std::size_t a, std::size_t b) { return ms[a].key < ms[b].key; });
    std::vector<Member> sorted;
    sorted.reserve(ms.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
      if (k + 1 < order.size() && ms[order[k + 1]].key == ms[order[k]].key) continue;
      sorted.push_back(std::move(ms[order[k]]));
    }
    ms = std::move(sorted);
    return {};
  }

  std::string_view t_;
  std::size_t p_ = 0;
};

}  // namespace

plattform::Result<Value> parse(std::string_view text) {
  Parser parser(text);
  Value v;
  if (auto r = parser.value(v, 0); !r) return tl::unexpected(r.error());
  parser.skip_space();
  if (!parser.at_end()) return parser.syntax(msg::TRAILING_CHARACTERS);
  return v;
}

// [SECTION] The envelope

namespace {

enum class DocKey : std::uint8_t { Format, Version, Deck };
constexpr std::string_view DOC_KEYS[] = {"format", "version", "deck"};

// One envelope value, read where the reader stands; errors carry the place after the value.
plattform::Result<void> doc_value(Parser& parser, DocKey key, Doc& doc) {
  Value v;
  if (auto r = parser.value(v, 1); !r) return r;
  switch (key) {
    case DocKey::Format:
      if (v.kind != Value::Kind::String) return parser.fail(ErrorKind::Shape, invalid_type(v, "a string"));
      doc.format = std::move(v.text);
      return {};
    case DocKey::Version:
      if (v.kind == Value::Kind::UInt && v.uint <= std::numeric_limits<std::uint32_t>::max()) {
        doc.version = static_cast<std::uint32_t>(v.uint);
        return {};
      }
      if (v.kind == Value::Kind::UInt || v.kind == Value::Kind::Int)
        return parser.fail(ErrorKind::BadNumber, invalid_value(v, "u32"));
      return parser.fail(ErrorKind::Shape, invalid_type(v, "u32"));
    case DocKey::Deck:
      doc.deck = std::move(v);
      return {};
  }
  return {};
}

}  // namespace

plattform::Result<Doc> Doc::deserialize(std::string_view bytes) {
  Parser parser(bytes);
  Doc doc;
  parser.skip_space();
  if (parser.at_end()) return parser.syntax(msg::EOF_VALUE);
  if (parser.peek() == '{') {
    bool seen[3] = {};
    auto more = parser.open_object(0);
    if (!more) return tl::unexpected(more.error());
    while (*more) {
      std::string key;
      if (auto r = parser.key(key); !r) return tl::unexpected(r.error());
      const auto it = std::find(std::begin(DOC_KEYS), std::end(DOC_KEYS), key);
      if (it == std::end(DOC_KEYS)) {
        Value skipped;  // foreign keys are dropped, but must still be well-formed
        if (auto r = parser.value(skipped, 1); !r) return tl::unexpected(r.error());
      } else {
        const auto index = static_cast<std::size_t>(it - std::begin(DOC_KEYS));
        if (seen[index]) return parser.fail(ErrorKind::RepeatedKey, duplicate_field(key));
        seen[index] = true;
        if (auto r = doc_value(parser, static_cast<DocKey>(index), doc); !r) return tl::unexpected(r.error());
      }
      more = parser.after_member();
      if (!more) return tl::unexpected(more.error());
    }
    for (std::size_t i = 0; i < 3; ++i)
      if (!seen[i]) return parser.fail(ErrorKind::MissingKey, missing_field(DOC_KEYS[i]));
  } else if (parser.peek() == '[') {
    // The array form: the three values in key order, and nothing after them.
    auto more = parser.open_array(0);
    if (!more) return tl::unexpected(more.error());
    std::size_t count = 0;
    while (*more) {
      if (count == 3) return parser.syntax(msg::TRAILING_CHARACTERS);
      if (auto r = doc_value(parser, static_cast<DocKey>(count), doc); !r) return tl::unexpected(r.error());
      ++count;
      more = parser.after_element();
      if (!more) return tl::unexpected(more.error());
    }
    if (count < 3) return parser.fail(ErrorKind::Shape, invalid_length(count, "struct Doc with 3 elements"));
  } else {
    Value v;
    if (auto r = parser.value(v, 0); !r) return tl::unexpected(r.error());
    return parser.fail(ErrorKind::Shape, invalid_type(v, "struct Doc"));
  }
  parser.skip_space();
  if (!parser.at_end()) return parser.syntax(msg::TRAILING_CHARACTERS);
  return doc;
}

}  // namespace slidora::model::json
