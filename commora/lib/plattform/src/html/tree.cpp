// [SECTION] Arena: size classes with free lists, large blocks in a list, all freed at once.
// [SECTION] Prepass: nesting and element limits before the parser sees the text.
// [SECTION] Tree: parse under the memory and time limits, shorter on each overflow.
#include "plattform/html/tree.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace plattform::html {

// [SECTION] Arena

class Arena {
 public:
  Arena(std::uint64_t limit, std::chrono::steady_clock::time_point deadline)
      : limit_(limit), deadline_(deadline) {}
  ~Arena() {
    for (void* c : chunks_) std::free(c);
    for (Large* l = large_; l != nullptr;) {
      Large* next = l->next;
      std::free(l);
      l = next;
    }
  }
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Where an allocation past the limit jumps to; only parser (C) frames lie between.
  std::jmp_buf* bail = nullptr;
  // Why the last jump was taken.
  bool out_of_time = false;

  void* allocate(std::size_t n) {
    // Every token the parser reads allocates, so the clock is read often enough here.
    if ((++ticks_ & 255) == 0 && std::chrono::steady_clock::now() > deadline_) {
      out_of_time = true;
      std::longjmp(*bail, 1);
    }
    if (n > kLargest) return allocate_large(n);
    std::size_t cls = 0;
    while ((kSmallest << cls) < n) ++cls;
    if (free_[cls] != nullptr) {
      FreeNode* f = free_[cls];
      free_[cls] = f->next;
      return f;
    }
    const std::size_t size = (kSmallest << cls) + kHeader;
    if (left_ < size) new_chunk();
    char* p = cur_;
    cur_ += size;
    left_ -= size;
    reinterpret_cast<std::uint64_t*>(p)[1] = cls;
    return p + kHeader;
  }

  void release(void* ptr) {
    if (ptr == nullptr) return;
    const std::uint64_t cls = static_cast<std::uint64_t*>(ptr)[-1];
    if (cls == kLargeClass) {
      Large* l = reinterpret_cast<Large*>(static_cast<char*>(ptr) - sizeof(Large));
      (l->prev ? l->prev->next : large_) = l->next;
      if (l->next) l->next->prev = l->prev;
      taken_ -= l->size;
      std::free(l);
      return;
    }
    auto* f = static_cast<FreeNode*>(ptr);
    f->next = free_[cls];
    free_[cls] = f;
  }

 private:
  static constexpr std::size_t kSmallest = 16, kClasses = 13;  // 16 B to 64 KiB
  static constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
  static constexpr std::size_t kHeader = 16, kChunk = std::size_t{1} << 20;
  static constexpr std::uint64_t kLargeClass = ~std::uint64_t{0};
  struct FreeNode {
    FreeNode* next;
  };
  struct Large {  // 32 bytes, so that the block stays 16-aligned; `cls` sits just before it
    Large* prev;
    Large* next;
    std::uint64_t size;
    std::uint64_t cls;
  };

  void charge(std::size_t n) {
    taken_ += n;
    if (taken_ > limit_) std::longjmp(*bail, 1);
  }

  void new_chunk() {
    charge(kChunk);
    void* c = std::malloc(kChunk);
    if (c == nullptr) std::longjmp(*bail, 1);
    chunks_.push_back(c);
    cur_ = static_cast<char*>(c);
    left_ = kChunk;
  }

  void* allocate_large(std::size_t n) {
    if (n > limit_) std::longjmp(*bail, 1);
    charge(n + sizeof(Large));
    auto* l = static_cast<Large*>(std::malloc(n + sizeof(Large)));
    if (l == nullptr) std::longjmp(*bail, 1);
    l->prev = nullptr;
    l->next = large_;
    if (large_) large_->prev = l;
    large_ = l;
    l->size = n + sizeof(Large);
    l->cls = kLargeClass;
    return l + 1;
  }

  std::uint64_t limit_, taken_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::uint32_t ticks_ = 0;
  std::vector<void*> chunks_;
  char* cur_ = nullptr;
  std::size_t left_ = 0;
  std::array<FreeNode*, kClasses> free_{};
  Large* large_ = nullptr;
};

namespace {

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool istarts_with(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (ascii_lower(s[i]) != ascii_lower(prefix[i])) return false;
  return true;
}

void* arena_allocate(void* arena, std::size_t n) { return static_cast<Arena*>(arena)->allocate(n); }
void arena_release(void* arena, void* p) { static_cast<Arena*>(arena)->release(p); }

// [SECTION] Prepass

bool is_void(std::string_view n) {
  static constexpr std::string_view kVoid[] = {"area",  "base",   "br",    "col",  "embed",
                                               "hr",    "img",    "input", "link", "meta",
                                               "param", "source", "track", "wbr",  "keygen",
                                               "basefont", "bgsound", "frame", "image"};
  return std::find(std::begin(kVoid), std::end(kVoid), n) != std::end(kVoid);
}

// Elements whose start tag the parser closes by itself when a sibling comes (or that cannot
// stack): they never deepen the tree on their own.
bool closes_itself(std::string_view n) {
  static constexpr std::string_view kImplied[] = {
      "p",     "li",    "dt",    "dd",    "td",      "th",       "tr",   "option", "optgroup",
      "rb",    "rp",    "rt",    "rtc",   "thead",   "tbody",    "tfoot", "caption",
      "colgroup", "html", "head", "body"};
  return std::find(std::begin(kImplied), std::end(kImplied), n) != std::end(kImplied);
}

// The elements the HTML5 parser treats as special: an end tag of an ordinary element is
// ignored when one of them stands above it.
bool special(std::string_view n) {
  static constexpr std::string_view kSpecial[] = {
      "address", "applet", "area", "article", "aside", "base", "basefont", "bgsound",
      "blockquote", "body", "br", "button", "caption", "center", "col", "colgroup", "dd",
      "details", "dir", "div", "dl", "dt", "embed", "fieldset", "figcaption", "figure",
      "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head",
      "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li", "link",
      "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript",
      "object", "ol", "p", "param", "plaintext", "pre", "script", "section", "select",
      "source", "style", "summary", "table", "tbody", "td", "template", "textarea", "tfoot",
      "th", "thead", "title", "tr", "track", "ul", "wbr", "xmp"};
  return std::find(std::begin(kSpecial), std::end(kSpecial), n) != std::end(kSpecial);
}

// Elements that end the scope in which an end tag of a special element looks for its
// element (a select ignores nearly every end tag inside it).
bool scope_boundary(std::string_view n) {
  static constexpr std::string_view kBoundary[] = {"applet", "caption", "html",   "table",
                                                   "td",     "th",      "marquee", "object",
                                                   "template", "select"};
  return std::find(std::begin(kBoundary), std::end(kBoundary), n) != std::end(kBoundary);
}

// Whether the parser surely closes everything from the top of the open elements down to
// `at` for an end tag `name`. When it may not (the end tag is ignored, or the adoption of a
// formatting element leaves the blocks above it open), the prepass keeps counting them.
template <class It>
bool closes_through(std::string_view name, It top, It at) {
  const bool name_special = special(name);
  for (It k = top; k != at; ++k)
    if (name_special ? scope_boundary(*k) : special(*k)) return false;
  return true;
}

bool raw_text(std::string_view n) {
  static constexpr std::string_view kRaw[] = {"script", "style",   "textarea", "title",
                                              "xmp",    "iframe",  "noembed",  "noframes",
                                              "noscript", "plaintext"};
  return std::find(std::begin(kRaw), std::end(kRaw), n) != std::end(kRaw);
}

// The start of the end tag "</name" at or after `from` (or the end of the text).
std::size_t find_end_tag(std::string_view s, std::size_t from, std::string_view name) {
  while (true) {
    const auto lt = s.find("</", from);
    if (lt == std::string_view::npos) return s.size();
    if (istarts_with(s.substr(lt + 2), name)) return lt;
    from = lt + 2;
  }
}

bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool tag_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The position after the '>' that ends a tag whose name ends at j (or the end of the text),
// by the HTML5 tokenizer's attribute states: a quote opens a value only where a value may
// begin, so "<div ="x>" ends inside the quotes, as the parser ends it.
std::size_t tag_end(std::string_view s, std::size_t j) {
  enum class St { BeforeName, Name, AfterName, BeforeValue, Double, Single, Unquoted, AfterQuoted, Slash };
  St st = St::BeforeName;
  for (; j < s.size(); ++j) {
    const char c = s[j];
    const bool ws = tag_space(c);
    switch (st) {
      case St::BeforeName:
        if (c == '>') return j + 1;
        if (c == '/') st = St::Slash;
        else if (!ws) st = St::Name;  // '=' here starts a name of its own
        break;
      case St::Name:
        if (c == '>') return j + 1;
        if (ws) st = St::AfterName;
        else if (c == '/') st = St::Slash;
        else if (c == '=') st = St::BeforeValue;
        break;
      case St::AfterName:
        if (c == '>') return j + 1;
        if (c == '/') st = St::Slash;
        else if (c == '=') st = St::BeforeValue;
        else if (!ws) st = St::Name;
        break;
      case St::BeforeValue:
        if (c == '>') return j + 1;
        if (c == '"') st = St::Double;
        else if (c == '\'') st = St::Single;
        else if (!ws) st = St::Unquoted;
        break;
      case St::Double:
        if (c == '"') st = St::AfterQuoted;
        break;
      case St::Single:
        if (c == '\'') st = St::AfterQuoted;
        break;
      case St::Unquoted:
        if (c == '>') return j + 1;
        if (ws) st = St::BeforeName;
        break;
      case St::AfterQuoted:
        if (c == '>') return j + 1;
        if (c == '/') st = St::Slash;
        else if (ws) st = St::BeforeName;
        else st = St::Name;  // the parser reconsumes it as the start of the next name
        break;
      case St::Slash:
        if (c == '>') return j + 1;
        st = ws ? St::BeforeName : St::Name;
        break;
    }
  }
  return s.size();
}

// Where a comment that starts before `from` ("<!--" ends there) ends, as the HTML5 tokenizer
// ends it: "<!-->" and "<!--->" close at once, otherwise the first "-->" or "--!>".
std::size_t comment_end(std::string_view s, std::size_t from) {
  if (s.substr(from).starts_with(">")) return from + 1;
  if (s.substr(from).starts_with("->")) return from + 2;
  const auto plain = s.find("-->", from);
  const auto bang = s.find("--!>", from);
  if (plain == std::string_view::npos && bang == std::string_view::npos) return s.size();
  if (bang == std::string_view::npos || (plain != std::string_view::npos && plain < bang))
    return plain + 3;
  return bang + 4;
}

}  // namespace

Prepared prepare(std::string_view s, const Limits& limits) {
  Prepared out;
  out.html.reserve(s.size());
  std::vector<std::string> open;
  std::unordered_map<std::string, std::uint32_t> left_out;
  std::uint64_t elements = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      const auto lt = s.find('<', i);
      const std::size_t end = lt == std::string_view::npos ? s.size() : lt;
      out.html.append(s.substr(i, end - i));
      i = end;
      continue;
    }
    const std::string_view rest = s.substr(i);
    if (rest.starts_with("<!") || rest.starts_with("<?")) {
      if (++elements > limits.elements) {
        out.cut = true;
        break;
      }
      std::size_t end;
      if (rest.starts_with("<!--")) {
        end = comment_end(s, i + 4);
      } else {
        const auto close = s.find('>', i + 2);
        end = close == std::string_view::npos ? s.size() : close + 1;
      }
      out.html.append(s.substr(i, end - i));
      i = end;
      continue;
    }
    const bool closing = rest.size() > 1 && rest[1] == '/';
    std::size_t j = i + 1 + (closing ? 1 : 0);
    if (j >= s.size() || !ascii_alpha(s[j])) {
      out.html += '<';
      ++i;
      continue;
    }
    const std::size_t name_start = j;
    while (j < s.size() && !tag_space(s[j]) && s[j] != '/' && s[j] != '>') ++j;
    const std::string name = ascii_lower(s.substr(name_start, j - name_start));
    const std::size_t end = tag_end(s, j);
    const std::string_view tag = s.substr(i, end - i);
    if (closing) {
      auto it = left_out.find(name);
      if (it != left_out.end() && it->second > 0) {
        --it->second;
      } else {
        const auto at = std::find(open.rbegin(), open.rend(), name);
        if (at != open.rend() && closes_through(name, open.rbegin(), at))
          open.erase(std::next(at).base(), open.end());
        out.html.append(tag);
      }
      i = end;
      continue;
    }
    if (++elements > limits.elements) {
      out.cut = true;
      break;
    }
    bool keep = true;
    if (!is_void(name) && !closes_itself(name)) {
      if (open.size() >= limits.nesting) {
        keep = false;
        ++left_out[name];
      } else {
        open.push_back(name);
      }
    }
    if (keep) out.html.append(tag);
    i = end;
    // The text of script, style, title, textarea and their kin is scanned for tags like
    // markup: whether the parser reads it as text depends on where the element stands (in
    // an svg a title holds markup), and counting too much only leaves out more tags. One
    // that is left out goes with its text, which would otherwise show.
    if (!keep && raw_text(name)) {
      if (name == "plaintext") break;
      i = find_end_tag(s, i, name);
    }
  }
  return out;
}

const GumboVector& children(const GumboNode* n) {
  return n->type == GUMBO_NODE_DOCUMENT ? n->v.document.children : n->v.element.children;
}

const GumboNode* child(const GumboNode* n, unsigned i) { return static_cast<const GumboNode*>(children(n).data[i]); }

bool is_element(const GumboNode* n) { return n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE; }

bool is_text(const GumboNode* n) {
  return n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA;
}

std::string element_name(const GumboNode* node) {
  if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) return {};
  const GumboElement& e = node->v.element;
  if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  return ascii_lower(std::string_view(piece.data, piece.length));
}

// [SECTION] Tree

namespace {

// Kept apart so that the jump leaves no C++ object behind.
GumboOutput* parse_once(Arena& arena, const GumboOptions& options, const std::string& html) {
  std::jmp_buf bail;
  arena.bail = &bail;
  if (setjmp(bail) != 0) return nullptr;
  return gumbo_parse_with_options(&options, html.data(), html.size());
}

}  // namespace

Tree::Tree(std::string_view html, const Limits& limits) {
  Prepared prepared = prepare(html, limits);
  input_ = std::move(prepared.html);
  if (prepared.cut) cut_ = Cut::Elements;
  // Each overflow of memory halves the text; running out of time leaves an eighth, once,
  // with a quarter of the time again. The last try is the empty text, which fits unless the memory limit is tiny.
  auto deadline = std::chrono::steady_clock::now() + limits.time;
  bool late_once = false;
  for (int attempt = 0; attempt < 8; ++attempt) {
    arena_ = std::make_unique<Arena>(limits.bytes, deadline);
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = arena_allocate;
    options.deallocator = arena_release;
    options.userdata = arena_.get();
    options.max_errors = 0;
    output_ = parse_once(*arena_, options, input_);
    if (output_ != nullptr) return;
    if (cut_ == Cut::No) cut_ = arena_->out_of_time ? Cut::Time : Cut::Memory;
    std::size_t keep = input_.size() / 2;
    if (arena_->out_of_time) {
      keep = late_once ? 0 : input_.size() / 8;
      late_once = true;
      deadline = std::chrono::steady_clock::now() + limits.time / 4;
    }
    if (attempt >= 6) keep = 0;
    while (keep > 0 && (static_cast<unsigned char>(input_[keep]) & 0xC0) == 0x80) --keep;
    input_.resize(keep);
  }
  arena_.reset();
}

Tree::~Tree() = default;

}  // namespace plattform::html
