// XML parts of a Word package: libxml2 parses (without network, entity substitution or
// external DTDs) and hands over elements, attributes and text, which go into a compact tree
// of our own: nodes, values and texts live in a few large blocks, names stay in the parser's
// dictionary. A tree node per element, not libxml2's several allocations per element and per
// attribute, keeps reading a long document from being the allocator's work.
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <mutex>

#include "penmoro/doc/docx_messages.h"
#include "penmoro/doc/docx_read.h"
#include "plattform/read_budget.h"
#include "plattform/utf8.h"

namespace penmoro::doc::docx {

struct XmlText {
  std::string_view text;
  XmlText* next = nullptr;
};

struct XmlAttr {
  std::string_view local, value;  // value as written; references are resolved when read
  XmlAttr* next = nullptr;
};

struct XmlNode {
  std::string_view local;
  const char* href = nullptr;  // null: no namespace
  XmlNode* parent = nullptr;
  XmlNode* first = nullptr;  // first element child
  XmlNode* next = nullptr;   // next element sibling
  XmlAttr* attrs = nullptr;
  XmlText* texts = nullptr;  // text and CDATA children in order
};

struct Xml::Tree {
  // Blocks of memory that only grow, except that a streamed child's memory is given back
  // for the next; everything is freed with the tree.
  struct Block {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };
  std::vector<Block> blocks;
  std::size_t in_use = 0;  // blocks[0, in_use) hold nodes; the last is being filled
  char* at = nullptr;
  std::size_t left = 0;
  struct Mark {
    std::size_t in_use = 0;
    char* at = nullptr;
    std::size_t left = 0;
  };
  xmlDictPtr dict = nullptr;  // the parser's names, kept
  void* parser = nullptr;     // the context whose events build the tree
  XmlNode* root = nullptr;
  // While parsing: the open elements with their last child and text so far.
  struct Open {
    XmlNode* node;
    XmlNode* last = nullptr;
    XmlText* last_text = nullptr;
  };
  std::vector<Open> open;
  std::string pending;  // text not yet stored
  // Streaming: the container once it opened, its children kept so far, and where the
  // memory of the child being read begins.
  const XmlStream* stream = nullptr;
  XmlNode* container = nullptr;
  XmlNode* kept_first = nullptr;
  XmlNode* kept_last = nullptr;
  Mark child_start;
  std::exception_ptr failed;  // what handing a child over threw

  ~Tree() {
    if (dict) xmlDictFree(dict);
  }

  void* take(std::size_t n) {
    n = (n + 7) & ~std::size_t{7};
    if (n > left) {
      // A block given back by a streamed child is filled again before a new one is made.
      std::size_t i = in_use;
      while (i < blocks.size() && blocks[i].size < n) ++i;
      if (i == blocks.size()) {
        const std::size_t size = std::max<std::size_t>(n, std::size_t{256} << 10);
        blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(size), size});  // not zeroed: every byte is written before use
      }
      std::swap(blocks[i], blocks[in_use]);
      at = blocks[in_use].bytes.get();
      left = blocks[in_use].size;
      ++in_use;
    }
    void* p = at;
    at += n;
    left -= n;
    return p;
  }
  Mark mark() const noexcept { return Mark{in_use, at, left}; }
  void rewind(const Mark& m) noexcept {
    in_use = m.in_use;
    at = m.at;
    left = m.left;
  }
  template <class T>
  T* make() {
    return new (take(sizeof(T))) T{};
  }
  std::string_view keep(const char* s, std::size_t n) {
    if (n == 0) return {};
    char* p = static_cast<char*>(take(n));
    std::memcpy(p, s, n);
    return {p, n};
  }
  // Ends the text run in progress: text on either side of a tag, comment or reference is
  // a node of its own.
  void flush() {
    if (pending.empty() || open.empty() || open.back().node == container) {
      pending.clear();
      return;
    }
    XmlText* t = make<XmlText>();
    t->text = keep(pending.data(), pending.size());
    Open& o = open.back();
    if (o.last_text) o.last_text->next = t;
    else o.node->texts = t;
    o.last_text = t;
    pending.clear();
  }
  // A child of the container ended: handed over alone, then kept or its memory reused.
  void hand_over(XmlNode* child) {
    container->first = child;
    bool kept = false;
    // Thrown through the parser's C frames it would leave the parser in disorder: it stops
    // and the error goes on once the parser is done.
    try {
      kept = stream->each(container);
    } catch (...) {
      failed = std::current_exception();
      xmlStopParser(static_cast<xmlParserCtxtPtr>(parser));
    }
    if (kept) {
      if (kept_last) kept_last->next = child;
      else kept_first = child;
      kept_last = child;
    } else {
      rewind(child_start);
    }
    // The next child is linked behind the last kept one; one given back must not stay linked.
    if (kept_last) kept_last->next = nullptr;
    container->first = kept_first;
    open.back().last = kept_last;
  }
};

namespace {

std::string_view sv(const xmlChar* s) noexcept {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

// The tree being built; null for the parser's own nested parses of entity contents, which
// share the handler and the private pointer but are not part of the document.
Xml::Tree* tree_of(void* ctx) {
  auto* t = static_cast<Xml::Tree*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  return t && t->parser == ctx ? t : nullptr;
}

void on_start(void* ctx, const xmlChar* local, const xmlChar*, const xmlChar* uri, int, const xmlChar**,
              int attribute_count, int, const xmlChar** attributes) {
  Xml::Tree* t = tree_of(ctx);
  if (!t) return;
  if (t->open.empty() && t->root) return;  // a second root: not well-formed, the parser says so
  t->flush();
  XmlNode* const up = t->open.empty() ? nullptr : t->open.back().node;
  if (up && up == t->container) t->child_start = t->mark();
  XmlNode* n = t->make<XmlNode>();
  n->local = sv(local);
  n->href = reinterpret_cast<const char*>(uri);
  n->parent = up;
  XmlAttr* last = nullptr;
  for (int i = 0; i < attribute_count; ++i) {
    const xmlChar* const* a = attributes + 5 * i;  // local, prefix, uri, value, value end
    XmlAttr* attr = t->make<XmlAttr>();
    attr->local = sv(a[0]);
    attr->value = t->keep(reinterpret_cast<const char*>(a[3]), static_cast<std::size_t>(a[4] - a[3]));
    if (last) last->next = attr;
    else n->attrs = attr;
    last = attr;
  }
  if (t->open.empty()) {
    t->root = n;
  } else {
    Xml::Tree::Open& o = t->open.back();
    if (o.last) o.last->next = n;
    else o.node->first = n;
    o.last = n;
  }
  t->open.push_back(Xml::Tree::Open{n});
  if (t->stream && !t->container && n->local == t->stream->container) t->container = n;
}

void on_end(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  Xml::Tree* t = tree_of(ctx);
  if (!t || t->open.empty()) return;
  t->flush();
  XmlNode* const n = t->open.back().node;
  t->open.pop_back();
  if (t->container && !t->open.empty() && t->open.back().node == t->container) t->hand_over(n);
}

void on_text(void* ctx, const xmlChar* s, int n) {
  Xml::Tree* t = tree_of(ctx);
  if (t && !t->open.empty() && n > 0) t->pending.append(reinterpret_cast<const char*>(s), static_cast<std::size_t>(n));
}

void on_cdata(void* ctx, const xmlChar* s, int n) {
  Xml::Tree* t = tree_of(ctx);
  if (!t || t->open.empty()) return;
  t->flush();
  on_text(ctx, s, n);
  t->flush();
}

void on_break(void* ctx) {
  if (Xml::Tree* t = tree_of(ctx)) t->flush();
}
void on_comment(void* ctx, const xmlChar*) { on_break(ctx); }
void on_reference(void* ctx, const xmlChar*) { on_break(ctx); }  // never expanded
void on_instruction(void* ctx, const xmlChar*, const xmlChar*) { on_break(ctx); }

// The character a reference in an attribute value stands for; none for a declared entity,
// which is never expanded.
void resolve_reference(std::string_view ref, std::string& out) {
  if (ref == "amp") out += '&';
  else if (ref == "lt") out += '<';
  else if (ref == "gt") out += '>';
  else if (ref == "quot") out += '"';
  else if (ref == "apos") out += '\'';
  else if (ref.size() > 1 && ref[0] == '#') {
    std::uint32_t cp = 0;
    const bool hex = ref[1] == 'x';
    const char* b = ref.data() + (hex ? 2 : 1);
    auto [end, ec] = std::from_chars(b, ref.data() + ref.size(), cp, hex ? 16 : 10);
    if (ec != std::errc() || end != ref.data() + ref.size() || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
      return;
    plattform::append_utf8(out, static_cast<char32_t>(cp));
  }
}

xmlSAXHandler handler() {
  xmlSAXHandler h;
  xmlSAXVersion(&h, 2);  // the document, its subset and entity declarations as usual
  h.startElementNs = on_start;
  h.endElementNs = on_end;
  h.characters = on_text;
  h.ignorableWhitespace = on_text;
  h.cdataBlock = on_cdata;
  h.comment = on_comment;
  h.reference = on_reference;
  h.processingInstruction = on_instruction;
  return h;
}

}  // namespace

Xml::Xml(Xml&&) noexcept = default;
Xml& Xml::operator=(Xml&&) noexcept = default;
Xml::~Xml() = default;

plattform::Result<Xml> Xml::parse(std::string_view text) { return parse_with(text, nullptr); }

plattform::Result<Xml> Xml::parse(std::string_view text, const XmlStream& stream) { return parse_with(text, &stream); }

plattform::Result<Xml> Xml::parse_with(std::string_view text, const XmlStream* stream) {
  static std::once_flag init;
  std::call_once(init, [] { xmlInitParser(); });
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    return tl::unexpected(plattform::too_large_to_open_bytes(static_cast<std::uint64_t>(INT32_MAX)));
  // Fed in pieces, so that the parser holds a piece of the text at a time, not copies of
  // all of it; pieces of 64 KB, not 256, leave an empty document's style sheet a sixth
  // fewer pages to fault in and read 1,000 pages no slower.
  xmlSAXHandler sax = handler();
  xmlParserCtxtPtr ctxt = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
  if (!ctxt) return tl::unexpected(plattform::too_large_to_open_memory());
  auto tree = std::make_unique<Tree>();
  tree->stream = stream;
  ctxt->_private = tree.get();
  tree->parser = ctxt;
  // No NOENT, no DTDLOAD: declared entities stay references and are never expanded.
  xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  constexpr std::size_t piece = std::size_t{64} << 10;
  for (std::size_t at = 0; at < text.size() && ctxt->wellFormed && !tree->failed; at += piece) {
    const std::size_t n = std::min(piece, text.size() - at);
    xmlParseChunk(ctxt, text.data() + at, static_cast<int>(n), 0);
  }
  if (ctxt->wellFormed && !tree->failed) xmlParseChunk(ctxt, nullptr, 0, 1);
  if (ctxt->myDoc) {  // only the prolog's subset: the elements are in the tree
    xmlFreeDoc(ctxt->myDoc);
    ctxt->myDoc = nullptr;
  }
  if (tree->failed) {
    xmlFreeParserCtxt(ctxt);
    std::rethrow_exception(tree->failed);
  }
  if (!ctxt->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(ctxt);
    if (e == nullptr || e->message == nullptr) {
      xmlFreeParserCtxt(ctxt);
      return tl::unexpected(failure(plattform::ErrorKind::Invalid, Msg::Damaged));
    }
    std::string msg = e->message;
    std::vector<std::string> line;
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    if (e->line > 0) {
      msg += " (line " + std::to_string(e->line) + ")";
      line.push_back(std::to_string(e->line));
    }
    xmlFreeParserCtxt(ctxt);
    // The parser's own words, with the line for a reader that words it itself.
    plattform::Error failed = plattform::outside_words(plattform::ErrorKind::Invalid, std::move(msg));
    failed.args = std::move(line);
    return tl::unexpected(std::move(failed));
  }
  tree->dict = ctxt->dict;
  xmlDictReference(tree->dict);
  xmlFreeParserCtxt(ctxt);
  std::string().swap(tree->pending);  // assigning an empty string would keep the buffer
  tree->open = {};
  tree->stream = nullptr;
  if (!tree->root) return tl::unexpected(failure(plattform::ErrorKind::Invalid, Msg::Damaged));
  Xml x;
  x.tree_ = std::move(tree);
  return x;
}

Node* Xml::root() const noexcept { return tree_ ? tree_->root : nullptr; }

std::string_view name(const Node* n) noexcept { return n ? n->local : std::string_view(); }

std::string_view ns_href(const Node* n) noexcept { return n && n->href ? std::string_view(n->href) : std::string_view(); }

bool is(const Node* n, std::string_view local) noexcept { return n && n->local == local; }

Node* parent(const Node* n) noexcept { return n ? n->parent : nullptr; }

Node* first_el(const Node* n) noexcept { return n ? n->first : nullptr; }

Node* next_el(const Node* n) noexcept { return n ? n->next : nullptr; }

Node* kid(const Node* n, std::string_view local) noexcept {
  for (Node* c = first_el(n); c; c = c->next)
    if (c->local == local) return c;
  return nullptr;
}

Node* next_in(const Node* cur, const Node* root) noexcept {
  // Pre-order over the parent links: no recursion, however deep the tree.
  if (!cur) return nullptr;
  if (Node* c = cur->first) return c;
  while (cur && cur != root) {
    if (Node* s = cur->next) return s;
    cur = cur->parent;
  }
  return nullptr;
}

Node* find(const Node* n, std::string_view local) noexcept {
  for (Node* d = next_in(n, n); d; d = next_in(d, n))
    if (is(d, local)) return d;
  return nullptr;
}

std::optional<std::string> attr(const Node* n, std::string_view local) {
  if (!n) return std::nullopt;
  for (const XmlAttr* a = n->attrs; a; a = a->next) {
    if (a->local != local) continue;
    const std::string_view v = a->value;
    if (v.find('&') == std::string_view::npos) return std::string(v);
    std::string out;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::size_t semi = v[i] == '&' ? v.find(';', i) : std::string_view::npos;
      if (semi == std::string_view::npos) {
        out += v[i];
        continue;
      }
      resolve_reference(v.substr(i + 1, semi - i - 1), out);
      i = semi;
    }
    return out;
  }
  return std::nullopt;
}

std::optional<std::string> val(const Node* n, std::string_view child) { return attr(kid(n, child), "val"); }

std::string text_of(const Node* n) {
  std::string s;
  append_text(n, s);
  return s;
}

void append_text(const Node* n, std::string& out) {
  if (!n) return;
  for (const XmlText* t = n->texts; t; t = t->next) out += t->text;
}

std::string first_text(const Node* n) {
  if (!n || !n->texts) return {};
  return std::string(n->texts->text);
}

std::optional<double> number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> whole_number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t d = static_cast<std::uint64_t>(c - '0');
    if (v > (UINT64_MAX - d) / 10) return std::nullopt;
    v = v * 10 + d;
  }
  return v;
}

std::optional<std::uint8_t> byte_number(std::string_view s) {
  auto v = whole_number(s);
  if (!v || *v > 255) return std::nullopt;
  return static_cast<std::uint8_t>(*v);
}

}  // namespace penmoro::doc::docx
