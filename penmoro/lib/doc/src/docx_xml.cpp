// XML parts of a Word package through libxml2's tree: parsing without network, entity
// substitution or external DTDs, and lookups by local name that ignore prefixes.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <charconv>
#include <cmath>
#include <mutex>

#include "doc/docx_read.h"

namespace doc::docx {

namespace {

std::string_view sv(const xmlChar* s) noexcept {
  return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}

std::string_view strip_prefix(std::string_view q) noexcept {
  const auto colon = q.find(':');
  return colon == std::string_view::npos ? q : q.substr(colon + 1);
}

}  // namespace

void Xml::Free::operator()(_xmlDoc* d) const noexcept { xmlFreeDoc(d); }
Xml::Xml(Xml&&) noexcept = default;
Xml& Xml::operator=(Xml&&) noexcept = default;
Xml::~Xml() = default;

plattform::Result<Xml> Xml::parse(std::string_view text) {
  static std::once_flag init;
  std::call_once(init, [] { xmlInitParser(); });
  if (text.size() > static_cast<std::size_t>(INT32_MAX))
    return plattform::fail(plattform::ErrorKind::TooLarge, "the part is too large");
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return plattform::fail(plattform::ErrorKind::Failed, "out of memory");
  // No NOENT, no DTDLOAD: declared entities stay references and are never expanded.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr d = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", options);
  if (!d || !ctxt->wellFormed) {
    std::string msg = "not well-formed XML";
    std::vector<std::string> line;
    if (const xmlError* e = xmlCtxtGetLastError(ctxt); e && e->message) {
      msg = e->message;
      while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
      if (e->line > 0) {
        msg += " (line " + std::to_string(e->line) + ")";
        line.push_back(std::to_string(e->line));
      }
    }
    if (d) xmlFreeDoc(d);
    xmlFreeParserCtxt(ctxt);
    return tl::unexpected(plattform::Error{plattform::ErrorKind::Invalid, msg, {}, std::move(line)});
  }
  xmlFreeParserCtxt(ctxt);
  Xml x;
  x.doc_.reset(d);
  if (!xmlDocGetRootElement(d)) return plattform::fail(plattform::ErrorKind::Invalid, "no root element");
  return x;
}

Node* Xml::root() const noexcept { return xmlDocGetRootElement(doc_.get()); }

std::string_view name(const Node* n) noexcept {
  if (!n || n->type != XML_ELEMENT_NODE) return {};
  return strip_prefix(sv(n->name));
}

std::string_view ns_href(const Node* n) noexcept { return n && n->ns ? sv(n->ns->href) : std::string_view(); }

bool is(const Node* n, std::string_view local) noexcept { return name(n) == local; }

Node* parent(const Node* n) noexcept { return n ? n->parent : nullptr; }

Node* first_el(const Node* n) noexcept {
  if (!n) return nullptr;
  for (Node* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

Node* next_el(const Node* n) noexcept {
  for (Node* c = n->next; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

Node* kid(const Node* n, std::string_view local) noexcept {
  for (Node* c = first_el(n); c; c = next_el(c))
    if (is(c, local)) return c;
  return nullptr;
}

Node* next_in(const Node* cur, const Node* root) noexcept {
  // Pre-order over the parent links: no recursion, however deep the tree.
  if (!cur) return nullptr;
  if (Node* c = first_el(cur)) return c;
  while (cur && cur != root) {
    if (Node* s = next_el(cur)) return s;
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
  if (!n || n->type != XML_ELEMENT_NODE) return std::nullopt;
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    if (strip_prefix(sv(a->name)) != local) continue;
    std::string v;
    // Only text: a reference to a declared entity is never expanded.
    for (const xmlNode* c = a->children; c; c = c->next)
      if (c->type == XML_TEXT_NODE) v += sv(c->content);
    return v;
  }
  return std::nullopt;
}

std::optional<std::string> val(const Node* n, std::string_view child) { return attr(kid(n, child), "val"); }

std::string text_of(const Node* n) {
  std::string s;
  if (!n) return s;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) s += sv(c->content);
  return s;
}

std::string first_text(const Node* n) {
  if (!n) return {};
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) return std::string(sv(c->content));
  return {};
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

}  // namespace doc::docx
