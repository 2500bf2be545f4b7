// The element tree over the shared pull tokenizer (lenient profile): names lose their prefix,
// relationship prefixes of attributes become "r:", deep nesting is dropped, open elements are
// closed at the end.
#include "slidora/pptx/xml.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "plattform/read_budget.h"
#include "plattform/utf8.h"
#include "plattform/xml/reader.h"

namespace slidora::pptx::xml {

std::optional<double> El::num(std::string_view key) const {
  const std::string_view* v = attr(key);
  if (!v) return std::nullopt;
  return parse_number(trim(*v));
}

std::optional<bool> El::flag(std::string_view key) const {
  const std::string_view* v = attr(key);
  if (!v) return std::nullopt;
  return *v == "1" || *v == "on" || *v == "true";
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

// Text and lists placed in a tree's store.
struct Store {
  std::pmr::memory_resource* res;

  std::string_view copy(std::string_view s) const {
    if (s.empty()) return {};
    char* at = static_cast<char*>(res->allocate(s.size(), 1));
    std::memcpy(at, s.data(), s.size());
    return {at, s.size()};
  }
  template <class T>
  T* array(std::size_t n) const {
    return static_cast<T*>(res->allocate(n * sizeof(T), alignof(T)));
  }
};

// The lists of a store's elements are never destroyed one by one: an element below the root
// holds nothing that needs it (its own store pointer is empty).
void clone(const El& from, El& to, const Store& store) {
  to.name = store.copy(from.name);
  to.text = store.copy(from.text);
  if (!from.attrs.empty()) {
    auto* attrs = store.array<El::Attr>(from.attrs.size());
    for (std::size_t i = 0; i < from.attrs.size(); ++i)
      new (attrs + i) El::Attr(store.copy(from.attrs[i].first), store.copy(from.attrs[i].second));
    to.attrs = El::Attrs(attrs, from.attrs.size());
  }
  if (!from.children.empty()) {
    El* children = store.array<El>(from.children.size());
    for (std::size_t i = 0; i < from.children.size(); ++i) clone(from.children[i], *new (children + i) El, store);
    to.children = El::List(children, from.children.size());
  }
}

}  // namespace

El::El(const El& other) {
  auto own = std::make_shared<std::pmr::monotonic_buffer_resource>(1024);
  clone(other, *this, Store{own.get()});
  store = std::move(own);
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
  // Most values start and end with a plain ASCII character, which no space is: nothing to decode.
  auto plain = [](char c) { return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x80; };
  if (!s.empty() && plain(s.front()) && plain(s.back())) return s;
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
  // Whole numbers of up to 15 digits, most values in a part, are exact as doubles: summed in one
  // pass without the library's general conversion.
  {
    const char* p = t.data();
    const char* const end = p + t.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* const digits = p;
    std::int64_t whole = 0;
    for (; p < end && is_digit(*p) && p - digits < 15; ++p) whole = whole * 10 + (*p - '0');
    if (p == end && p != digits) {
      const auto v = static_cast<double>(whole);
      return negative ? -v : v;
    }
  }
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
  // Whole numbers of up to 15 digits, most values in a part, are exact as doubles: summed
  // here without the library's general conversion.
  if (i - body == digits && digits <= 15) {
    std::int64_t whole = 0;
    for (std::size_t k = body; k < i; ++k) whole = whole * 10 + (t[k] - '0');
    const auto v = static_cast<double>(whole);
    return negative ? -v : v;
  }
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

// In-scope namespace declarations, innermost last, each with the depth of the element that
// made it and whether it binds its prefix to the relationships namespace. An element undoes its
// own when it closes, so that no element copies what is in scope; one that declares nothing
// costs nothing. The prefixes are views into the part's bytes. A few are looked up from the
// innermost out; past kFew the innermost of each prefix is also kept by hash, so that a tag of
// thousands of declarations costs no scan of them per attribute.
struct Prefixes {
  struct Declared {
    std::string_view prefix;
    std::size_t depth = 0;
    bool rel = false;
    std::size_t shadowed = 0;  // with the index: the declaration of the prefix below it, plus one
  };
  static constexpr std::size_t kFew = 16;
  std::vector<Declared> declared;
  std::unordered_map<std::string_view, std::size_t> innermost;  // used once declared.size() > kFew

  void reset() {
    declared.clear();
    if (!innermost.empty()) innermost.clear();
  }
  void declare(std::string_view prefix, bool rel, std::size_t depth) {
    Declared d{prefix, depth, rel, 0};
    if (declared.size() >= kFew) {
      if (innermost.empty())
        for (std::size_t i = 0; i < declared.size(); ++i) index(i);
      declared.push_back(d);
      index(declared.size() - 1);
      return;
    }
    declared.push_back(d);
  }
  // The element at that depth closes.
  void close(std::size_t depth) {
    if (declared.empty() || declared.back().depth != depth) return;
    for (; !declared.empty() && declared.back().depth == depth; declared.pop_back()) {
      if (innermost.empty()) continue;
      const Declared& d = declared.back();
      if (d.shadowed == 0) innermost.erase(d.prefix);
      else innermost[d.prefix] = d.shadowed - 1;
    }
    // Cleared only when used: clearing even an empty table writes its buckets.
    if (declared.size() <= kFew && !innermost.empty()) innermost.clear();
  }
  bool rel(std::string_view prefix) const {
    if (!innermost.empty()) {
      auto it = innermost.find(prefix);
      return it != innermost.end() ? declared[it->second].rel : prefix == "r";
    }
    for (std::size_t i = declared.size(); i > 0; --i)
      if (same_name(declared[i - 1].prefix, prefix)) return declared[i - 1].rel;
    return prefix == "r";
  }

 private:
  void index(std::size_t i) {
    auto [it, fresh] = innermost.try_emplace(declared[i].prefix, i);
    declared[i].shadowed = fresh ? 0 : it->second + 1;
    it->second = i;
  }
};

constexpr std::string_view kDeclaration = "xmlns:";

// A namespace declaration's name; compared here, as starts_with goes through substr's checked call.
inline bool is_declaration(std::string_view name) {
  return name.size() >= kDeclaration.size() && std::memcmp(name.data(), kDeclaration.data(), kDeclaration.size()) == 0;
}

// A key without its prefix; a prefix bound to the relationships namespace becomes "r".
template <class Keep>
std::string_view local_key(std::string_view key, const Prefixes& prefixes, const Store& store, const Keep& keep) {
  std::size_t colon = 0;
  while (colon < key.size() && key[colon] != ':') ++colon;
  if (colon == key.size()) return keep(key);
  // Views made directly: substr's checked call costs more than the rest of this.
  const std::string_view rest(key.data() + colon + 1, key.size() - colon - 1);
  if (prefixes.rel(std::string_view(key.data(), colon))) {
    char* at = store.array<char>(rest.size() + 2);
    at[0] = 'r';
    at[1] = ':';
    std::memcpy(at + 2, rest.data(), rest.size());
    return {at, rest.size() + 2};
  }
  return keep(rest);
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

// An element while its tree is built: what it becomes without the store an element holds, so
// that moving it is a plain copy.
struct Node {
  std::string_view name;
  El::Attrs attrs;
  El::List children;
  std::string_view text;

  void place(El& to) const {
    to.name = name;
    to.attrs = attrs;
    to.children = children;
    to.text = text;
  }
};

// What a parse works in beside the tree, kept by each thread from part to part: a long deck
// is thousands of small parts, whose lists were otherwise made and freed for each one.
struct Scratch {
  // Open elements wait in `built` until their parent closes: after each one come its
  // finished children, which it takes into the store all at once when it closes, so that each
  // child list is placed once at its final size. At the bottom is the holder of the document
  // level.
  std::vector<Node> built;
  std::vector<std::size_t> open;
  Prefixes prefixes;
  // The text of an open element that came in more than one piece, gathered here by depth and
  // placed in the store when it closes (joining piece by piece in the store would be quadratic).
  std::vector<std::string> pieces = std::vector<std::string>(kMaxDepth + 2);
  // Pieces below this may hold text: most parts gather none, and their parse then walks none.
  std::size_t gathered = 0;

  static Scratch& begin() {
    thread_local Scratch scratch;
    scratch.built.clear();
    scratch.built.emplace_back();
    scratch.open.assign(1, 0);
    scratch.prefixes.reset();
    for (std::size_t i = 0; i < scratch.gathered; ++i) scratch.pieces[i].clear();
    scratch.gathered = 0;
    return scratch;
  }

  // What one large part grew is not kept for the next ones.
  struct Release {
    Scratch& s;
    ~Release() {
      constexpr std::size_t kKeep = 1024;  // entries of a list, bytes of a text
      if (s.built.capacity() > kKeep) std::vector<Node>().swap(s.built);
      if (s.open.capacity() > kKeep) std::vector<std::size_t>().swap(s.open);
      if (s.prefixes.declared.capacity() > kKeep) s.prefixes = Prefixes();
      for (std::size_t i = 0; i < s.gathered; ++i)
        if (s.pieces[i].capacity() > kKeep) std::string().swap(s.pieces[i]);
    }
  };
};

// A store that also holds the part's bytes the tree's names, values and texts view.
struct OwningStore : std::pmr::monotonic_buffer_resource {
  OwningStore(std::size_t initial, std::string owned)
      : std::pmr::monotonic_buffer_resource(initial), bytes(std::move(owned)) {}
  std::string bytes;
};

// Whether the part is valid UTF-8, as plattform::valid_utf8 tells; runs of ASCII, most of a
// part, are passed sixteen bytes at a time.
bool valid_part(std::string_view s) {
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
#if defined(__SSE2__)
    while (n - i >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i))) == 0)
      i += 16;
#endif
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    if (i == n) break;
    const std::size_t len = plattform::utf8_sequence(s, i);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// The tree of `bytes`, valid UTF-8 without a byte order mark, which outlive it in `arena`.
std::optional<El> build(std::string_view bytes, std::shared_ptr<std::pmr::memory_resource> arena,
                        plattform::ReadBudget* budget);

}  // namespace

std::optional<El> parse(std::string_view bytes, plattform::ReadBudget* budget) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  // Ill-formed bytes become U+FFFD here rather than in the tokenizer, so that its offsets
  // point into `bytes`.
  std::string repaired;
  if (!valid_part(bytes)) {
    repaired.reserve(bytes.size() + bytes.size() / 8);
    for (std::size_t pos = 0; pos < bytes.size();) plattform::append_utf8(repaired, plattform::next_char(bytes, pos));
    bytes = repaired;
  }
  // Every name, text and list of the tree comes from here: one buffer grown a few times
  // instead of heap blocks per element, given back at once with the tree. The part's bytes are
  // copied in first, so that names, values and texts as written are views into them; only what
  // the tokenizer changed (references, line ends) is copied on its own. A part's tree takes
  // about three times its bytes.
  auto arena = std::make_shared<std::pmr::monotonic_buffer_resource>(
      std::clamp<std::size_t>(bytes.size() * 3, 4096, std::size_t{1} << 20));
  if (!bytes.empty()) {
    char* own = static_cast<char*>(arena->allocate(bytes.size(), 1));
    std::memcpy(own, bytes.data(), bytes.size());
    bytes = std::string_view(own, bytes.size());
  }
  return build(bytes, std::move(arena), budget);
}

std::optional<El> parse_owned(std::string bytes, plattform::ReadBudget* budget) {
  std::string_view view = bytes;
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  if (!valid_part(view)) return parse(view, budget);
  const std::size_t skipped = bytes.size() - view.size();
  auto arena = std::make_shared<OwningStore>(std::clamp<std::size_t>(view.size() * 2, 4096, std::size_t{1} << 20),
                                             std::move(bytes));
  view = std::string_view(arena->bytes).substr(skipped);
  return build(view, std::move(arena), budget);
}

namespace {

std::optional<El> build(std::string_view bytes, std::shared_ptr<std::pmr::memory_resource> arena,
                        plattform::ReadBudget* budget) {
  const Store store{arena.get()};
  const std::less<const char*> before;
  auto keep = [&](std::string_view piece) {
    const char* at = piece.data();
    if (!before(at, bytes.data()) && !before(bytes.data() + bytes.size(), at + piece.size())) return piece;
    return store.copy(piece);
  };
  plattform::xml::Reader reader(bytes, plattform::xml::Profile::Lenient, plattform::xml::Utf8::Valid);
  std::size_t drop = 0;  // bytes of text that belong to a reference already dealt with
  Scratch& scratch = Scratch::begin();
  const Scratch::Release release{scratch};
  std::vector<Node>& built = scratch.built;
  std::vector<std::size_t>& open = scratch.open;  // where the open elements are in `built`
  Prefixes& prefixes = scratch.prefixes;
  std::vector<std::string>& pieces = scratch.pieces;
  std::size_t skip = 0;
  auto add_text = [&](std::string_view text) {
    Node& el = built[open.back()];
    std::string& gathered = pieces[open.size() - 1];
    if (text.empty()) return;
    if (el.text.empty() && gathered.empty()) {
      el.text = keep(text);
    } else {
      if (gathered.empty()) gathered = el.text;
      gathered += text;
      scratch.gathered = std::max(scratch.gathered, open.size());
    }
  };
  auto charge = [&](std::uint64_t elements, std::uint64_t size) {
    return !budget || (budget->elements(elements) && budget->bytes(size));
  };
  // What the budget is charged for an element and an attribute beside their bytes: what each
  // took when it held its own strings and lists, so that the same parts stay within limits.
  constexpr std::uint64_t kElementCost =
      sizeof(std::shared_ptr<void>) + 2 * sizeof(std::string) + 2 * sizeof(std::pmr::vector<int>);
  constexpr std::uint64_t kAttrCost = 2 * sizeof(std::string);
  auto close_top = [&] {
    prefixes.close(open.size() - 1);
    const std::size_t at = open.back();
    if (std::string& gathered = pieces[open.size() - 1]; !gathered.empty()) {
      built[at].text = store.copy(gathered);
      gathered.clear();
    }
    open.pop_back();
    const std::size_t n = built.size() - at - 1;
    if (n > 0) {
      El* children = store.array<El>(n);
      for (std::size_t i = 0; i < n; ++i) built[at + 1 + i].place(*new (children + i) El);
      built[at].children = El::List(children, n);
      built.resize(at + 1);
    }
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
        std::uint64_t size = kElementCost + ev.name.size();
        std::size_t declarations = 0;
        for (const auto& a : ev.attrs) {
          size += a.name.size() + a.value.size() + kAttrCost;
          declarations += is_declaration(a.name) ? 1 : 0;
        }
        if (!charge(1 + ev.attrs.size(), size)) return std::nullopt;
        open.push_back(built.size());
        built.push_back(Node{keep(plattform::xml::local_name(ev.name)), {}, {}, {}});
        Node& el = built.back();
        if (declarations > 0)
          for (const auto& a : ev.attrs)
            if (is_declaration(a.name))
              prefixes.declare(a.name.substr(kDeclaration.size()), a.value.ends_with("/relationships"), open.size() - 1);
        if (const std::size_t kept = ev.attrs.size() - declarations; kept > 0) {
          // Keys lose their prefix only once every declaration of the tag is in scope. Most tags
          // declare nothing: their attributes are taken without asking each again.
          auto* attrs = store.array<El::Attr>(kept);
          std::size_t i = 0;
          for (const auto& a : ev.attrs)
            if (declarations == 0 || !is_declaration(a.name))
              new (attrs + i++) El::Attr(local_key(a.name, prefixes, store, keep), keep(a.value));
          el.attrs = El::Attrs(attrs, kept);
        }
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
        add_text(text);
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
        add_text(text);
        break;
      }
      case Kind::Ref:
        if (skip == 0) add_text(reference_text(ev.name));
        break;
      case Kind::Error:
        return std::nullopt;
      case Kind::Eof:
        while (open.size() > 1) close_top();
        if (!pieces[0].empty()) built[0].text = store.copy(pieces[0]);
        if (built.size() < 2) return std::nullopt;
        El root;
        built[1].place(root);
        root.store = std::move(arena);
        return root;
    }
  }
}

}  // namespace

}  // namespace slidora::pptx::xml
