// The element tree over the shared pull tokenizer (lenient profile): names lose their prefix,
// relationship prefixes of attributes become "r:", deep nesting is dropped, open elements are
// closed at the end.
#include "slidora/pptx/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>

#include "plattform/read_budget.h"
#include "plattform/utf8.h"
#include "plattform/xml/reader.h"

namespace slidora::pptx::xml {

const std::string* El::attr(std::string_view key) const {
  for (const auto& [k, v] : attrs)
    if (k == key) return &v;
  return nullptr;
}

std::optional<double> El::num(std::string_view key) const {
  const std::string* v = attr(key);
  if (!v) return std::nullopt;
  return parse_number(trim(*v));
}

std::optional<bool> El::flag(std::string_view key) const {
  const std::string* v = attr(key);
  if (!v) return std::nullopt;
  return *v == "1" || *v == "on" || *v == "true";
}

const El* El::child(std::string_view n) const {
  for (const El& c : children)
    if (c.name == n) return &c;
  return nullptr;
}

const El* El::path(std::initializer_list<std::string_view> names) const {
  const El* at = this;
  for (std::string_view n : names) {
    at = at->child(n);
    if (!at) return nullptr;
  }
  return at;
}

const El* El::find(std::string_view n) const {
  for (const El& c : children) {
    if (c.name == n) return &c;
    if (const El* below = c.find(n)) return below;
  }
  return nullptr;
}

void El::find_all(std::string_view n, std::vector<const El*>& out) const {
  for (const El& c : children) {
    if (c.name == n) out.push_back(&c);
    c.find_all(n, out);
  }
}

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty()) {
    std::size_t n = plattform::utf8_sequence(s, 0);
    if (n == 0 || !unicode_space(plattform::utf8_scalar(s, 0, n))) break;
    s.remove_prefix(n);
  }
  while (!s.empty()) {
    std::size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    std::size_t n = plattform::utf8_sequence(s, start);
    if (n == 0 || start + n != s.size() || !unicode_space(plattform::utf8_scalar(s, start, n))) break;
    s.remove_suffix(n);
  }
  return s;
}

std::optional<double> parse_number(std::string_view t) {
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  std::size_t body = i, digits = 0;
  while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && is_digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    if (i == exp) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(t.data() + body, t.data() + t.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too large is infinite and refused; too small is zero.
    std::string_view rest = t.substr(body);
    auto e = rest.find_first_of("eE");
    if (e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-') return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return negative ? -v : v;
}

namespace {

using plattform::xml::Kind;

// In-scope namespace declarations: per prefix, whether each declaration (innermost last) binds
// it to the relationships namespace. An element undoes its own when it closes, so that no
// element copies what is in scope.
struct Prefixes {
  std::map<std::string, std::vector<bool>, std::less<>> bound{{"r", {true}}};
  std::vector<std::string> declared;  // in declaration order, across the open elements
  std::vector<std::size_t> marks;     // declared.size() as each open element began

  void open() { marks.push_back(declared.size()); }
  void declare(std::string_view prefix, bool rel) {
    bound[std::string(prefix)].push_back(rel);
    declared.emplace_back(prefix);
  }
  void close() {
    for (std::size_t mark = marks.back(); declared.size() > mark; declared.pop_back()) {
      auto it = bound.find(declared.back());
      it->second.pop_back();
      if (it->second.empty()) bound.erase(it);
    }
    marks.pop_back();
  }
  bool rel(std::string_view prefix) const {
    auto it = bound.find(prefix);
    return it != bound.end() && it->second.back();
  }
};

// Keys with a prefix lose it; a prefix bound to the relationships namespace becomes "r".
void rewrite_keys(El& el, const Prefixes& prefixes) {
  for (auto& [key, value] : el.attrs) {
    auto colon = key.find(':');
    if (colon == std::string::npos) continue;
    key = prefixes.rel(std::string_view(key.data(), colon)) ? "r:" + key.substr(colon + 1) : key.substr(colon + 1);
  }
}

// The character a reference between text stands for; "" for unknown names.
std::string reference_text(std::string_view name) {
  if (name.size() > 1 && name[0] == '#') {
    bool hex = name[1] == 'x';
    std::string_view digits = name.substr(hex ? 2 : 1);
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || v == 0 || v > 0x10FFFF ||
        (v >= 0xD800 && v <= 0xDFFF))
      return {};
    std::string out;
    plattform::append_utf8(out, static_cast<char32_t>(v));
    return out;
  }
  if (name == "lt") return "<";
  if (name == "gt") return ">";
  if (name == "amp") return "&";
  if (name == "apos") return "'";
  if (name == "quot") return "\"";
  return {};
}

}  // namespace

std::optional<El> parse(std::string_view bytes, plattform::ReadBudget* budget) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Ill-formed bytes become U+FFFD here rather than in the tokenizer, so that its offsets
  // point into `bytes`.
  std::string repaired;
  if (!plattform::valid_utf8(bytes)) {
    repaired.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t pos = 0; pos < bytes.size();) plattform::append_utf8(repaired, plattform::next_char(bytes, pos));
    bytes = repaired;
  }
  // Every list of the tree comes from here: one buffer grown a few times instead of one heap
  // block per element, given back at once with the tree. The lists of a part take about four
  // times its bytes.
  auto arena = std::make_shared<std::pmr::monotonic_buffer_resource>(
      std::clamp<std::size_t>(bytes.size() * 4, 4096, std::size_t{1} << 20));
  plattform::xml::Reader reader(bytes, plattform::xml::Profile::Lenient);
  std::size_t drop = 0;  // bytes of text that belong to a reference already dealt with
  // Open elements are built where they stay until their parent closes: after each one come its
  // finished children, which it takes all at once when it closes, so that each child list is
  // allocated once at its final size and every element is moved once. At the bottom is the
  // holder of the document level.
  std::vector<El> built(1);
  built.reserve(256);
  std::vector<std::size_t> open{0};  // where the open elements are in `built`
  Prefixes prefixes;
  prefixes.open();
  std::size_t skip = 0;
  auto charge = [&](std::uint64_t elements, std::uint64_t size) {
    return !budget || (budget->elements(elements) && budget->bytes(size));
  };
  auto close_top = [&] {
    const std::size_t at = open.back();
    open.pop_back();
    const auto from = static_cast<std::ptrdiff_t>(at + 1);
    El& el = built[at];
    el.children.reserve(built.size() - at - 1);
    el.children.insert(el.children.end(), std::make_move_iterator(built.begin() + from),
                       std::make_move_iterator(built.end()));
    built.erase(built.begin() + from, built.end());
    prefixes.close();
  };
  for (;;) {
    const auto& ev = reader.next();
    switch (ev.kind) {
      case Kind::Start: {
        if (skip > 0 || open.size() > kMaxDepth) {
          ++skip;  // an empty element's End follows at once and lowers it again
          break;
        }
        // Charged before anything is built of the tag, declarations included.
        std::uint64_t size = sizeof(El) + ev.name.size();
        for (const auto& a : ev.attrs) size += a.name.size() + a.value.size() + sizeof(decltype(El::attrs)::value_type);
        if (!charge(1 + ev.attrs.size(), size)) return std::nullopt;
        // Built where it stays until its parent closes.
        open.push_back(built.size());
        El& el = built.emplace_back(arena.get());
        el.name = plattform::xml::local_name(ev.name);
        prefixes.open();
        el.attrs.reserve(ev.attrs.size());
        bool prefixed = false;
        for (const auto& a : ev.attrs) {
          if (a.name.starts_with("xmlns:")) {
            prefixes.declare(a.name.substr(6), a.value.ends_with("/relationships"));
          } else {
            prefixed = prefixed || a.name.find(':') != std::string_view::npos;
            el.attrs.emplace_back(std::string(a.name), std::string(a.value));
          }
        }
        if (prefixed) rewrite_keys(el, prefixes);
        break;
      }
      case Kind::End:
        if (skip > 0) --skip;
        else if (open.size() > 1) close_top();
        else return std::nullopt;
        break;
      case Kind::Text: {
        std::string_view text = ev.text;
        if (drop > 0) {
          std::size_t n = std::min(drop, text.size());
          text.remove_prefix(n);
          drop -= n;
        }
        if (text == "&") {
          // The tokenizer hands on as text an '&' it could not read as a reference. Closed by
          // a ';' it is an unknown or malformed reference that stands for nothing; unclosed
          // before the next '&' or '<' it makes the part unreadable.
          std::string_view rest = bytes.substr(std::min(reader.offset(), bytes.size()));
          std::size_t stop = rest.find_first_of(";&<");
          if (stop == std::string_view::npos || rest[stop] != ';') return std::nullopt;
          drop = stop + 1;
          break;
        }
        // An undeclared entity stands for nothing.
        if (text.size() > 2 && text.front() == '&' && text.back() == ';') break;
        if (skip > 0) break;
        if (!charge(0, text.size())) return std::nullopt;
        built[open.back()].text += text;
        break;
      }
      case Kind::CData: {
        if (skip > 0) break;
        // The section as written: its line ends stay as they are.
        std::string_view text = ev.text;
        std::size_t end = reader.offset();
        if (end >= 3 && end <= bytes.size() && bytes.substr(end - 3, 3) == "]]>") {
          std::size_t start = bytes.rfind("<![CDATA[", end - 3);
          if (start != std::string_view::npos) text = bytes.substr(start + 9, end - 3 - (start + 9));
        }
        if (!charge(0, text.size())) return std::nullopt;
        built[open.back()].text += text;
        break;
      }
      case Kind::Ref:
        if (skip == 0) built[open.back()].text += reference_text(ev.name);
        break;
      case Kind::Error:
        return std::nullopt;
      case Kind::Eof:
        while (open.size() > 1) close_top();
        if (built.size() < 2) return std::nullopt;
        El root = std::move(built[1]);
        root.arena = std::move(arena);
        return root;
    }
  }
}

}  // namespace slidora::pptx::xml
