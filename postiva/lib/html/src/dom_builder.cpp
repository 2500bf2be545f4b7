// [SECTION] Builder state and the walk: elements, text, paragraphs, line breaks, pictures,
//           quoted-history markers.
// [SECTION] Structure: tables, lists, preformatted text.
// [SECTION] Entry point.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "dom_internal.h"
#include "postiva/html/dom.h"
#include "postiva/html/link.h"
#include "plattform/html/tree.h"
#include "text_internal.h"

namespace postiva::html::dom {
namespace {

constexpr std::uint32_t kMaxBlocks = 20'000;
constexpr std::uint32_t kMaxDepth = 200;
constexpr std::size_t kMaxInput = BODY_LIMIT;
constexpr std::size_t kMaxBase64 = 13'981'019;
constexpr std::size_t kMaxPicture = 10'485'760;

bool near_white_cell(Color c) { return c.r >= 250 && c.g >= 250 && c.b >= 250; }

std::uint8_t saturating_add(std::uint8_t a, std::uint8_t b) {
  return static_cast<std::uint8_t>(std::min(255, a + b));
}

using plattform::html::child;
using plattform::html::is_element;
using plattform::html::is_text;
const GumboVector& children_of(const GumboNode* n) { return plattform::html::children(n); }

// An element's name, attributes and declarations, borrowed from the tree.
struct Element {
  std::string name;
  std::vector<Attr> attrs;
  css::Decls decls;

  explicit Element(const GumboNode* node) : name(plattform::html::element_name(node)) {
    const GumboVector& a = node->v.element.attributes;
    attrs.reserve(a.length);
    for (unsigned i = 0; i < a.length; ++i) {
      const auto* at = static_cast<const GumboAttribute*>(a.data[i]);
      attrs.push_back({at->name, at->value});
    }
    decls = css::decls(attr(attrs, "style").value_or(""));
  }
  bool has(std::string_view n) const { return attr(attrs, n).has_value(); }
};

// An unsigned decimal after trimming and an optional '+'; none when unreadable or too large.
template <class T>
std::optional<T> read_unsigned(std::string_view v) {
  std::string_view t = text::trim(v);
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
  T n{};
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
  return n;
}

template <class T>
T colspan_of(const Element& e) {
  auto v = attr(e.attrs, "colspan");
  if (!v) return 1;
  auto n = read_unsigned<T>(*v);
  if (!n || *n == 0) return 1;
  return static_cast<T>(std::min<T>(*n, 1000));
}

enum class Kind : std::uint8_t { Bullet, Numbered, Plain, Heading };

struct Marker {
  bool ordered = false;
  std::uint32_t number = 0;
};

struct Para {
  std::vector<Run> runs;
  Kind kind = Kind::Plain;
  std::uint32_t number = 0;
  std::uint8_t level = 1;
  std::uint8_t indent = 0;
  bool last_space = true;
  TextAlign align = TextAlign::Left;
  std::uint8_t quote = 0;
};

struct ListState {
  std::uint32_t next = 1;
  bool ordered = false;
};

bool same_format(const Run& a, const Run& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.strike == b.strike && a.mono == b.mono && a.color == b.color &&
         a.highlight == b.highlight && a.size == b.size && a.link == b.link;
}

// [SECTION] Builder state and the walk

class Builder {
 public:
  explicit Builder(std::uint64_t bytes) : bytes_left_(bytes) { stack_.emplace_back(); }

  Document finish(bool cut) {
    Document d;
    if (!stack_.empty()) d.blocks = std::move(stack_.back());
    d.remote_count = remote_count_;
    d.cut = cut || over_budget_;
    split_long_blocks(d);
    return d;
  }

  void walk_children(const GumboNode* node, const Style& style, std::uint32_t depth) {
    const GumboVector& kids = children_of(node);
    if (depth < kMaxDepth) {
      for (unsigned i = 0; i < kids.length; ++i) {
        if (stopped_) return;
        const GumboNode* c = child(node, i);
        if (is_text(c)) text(c->v.text.text, style);
        else if (is_element(c)) element(c, style, depth + 1);
      }
      return;
    }
    // Too deep: the content becomes plain paragraphs, visited without recursion.
    std::vector<const GumboNode*> todo;
    for (unsigned i = 0; i < kids.length; ++i) {
      if (stopped_) return;
      const GumboNode* c = child(node, i);
      if (is_text(c)) {
        text(c->v.text.text, style);
        continue;
      }
      if (!is_element(c)) continue;
      todo.push_back(c);
      while (!todo.empty()) {
        if (stopped_) return;
        const GumboNode* n = todo.back();
        todo.pop_back();
        if (is_text(n)) {
          text(n->v.text.text, style);
          continue;
        }
        if (!is_element(n)) continue;
        const Element e(n);
        if (is_dropped(e.name) || e.name == "img" || e.has("hidden") || is_hidden(e.decls))
          continue;
        if (e.name == "br") line_break();
        else if (is_block(e.name)) flush();
        const GumboVector& g = n->v.element.children;
        for (unsigned k = g.length; k > 0; --k) todo.push_back(static_cast<const GumboNode*>(g.data[k - 1]));
      }
      flush();
    }
  }

  void element(const GumboNode* node, const Style& parent, std::uint32_t depth) {
    const Element e(node);
    if (is_dropped(e.name) || e.has("hidden") || is_hidden(e.decls)) return;
    if (e.name == "br") return line_break();
    if (e.name == "hr") {
      flush();
      push(Block{Block::Rule{saturating_add(parent.quote, in_history_)}});
      return;
    }
    if (e.name == "img") return image(e, parent);
    const bool block = is_block(e.name);
    Style style = parent;
    apply_tag(style, e.name, e.attrs, block);
    apply_decls(style, e.decls, block);
    if (!block) return walk_children(node, style, depth);
    flush();
    if (e.name == "ul" || e.name == "ol" || e.name == "dir" || e.name == "menu") {
      list(node, e, e.name == "ol", style, depth);
    } else if (e.name == "li") {
      list_item(node, e, style, depth);
    } else if (e.name == "pre" || e.name == "xmp" || e.name == "listing" || e.name == "plaintext") {
      pre(node, style.quote);
    } else if (e.name == "table") {
      table(node, e, style, depth);
    } else if (e.name == "div") {
      quote_markers(style, e, depth);
      walk_children(node, style, depth);
    } else if (e.name == "blockquote") {
      if (style.quote_from) {
        const std::uint32_t q = *style.quote_from;
        style.quote_from.reset();
        if (q + 2 < depth) style.quote = std::min<std::uint8_t>(100, style.quote + 1);
      } else {
        style.quote = std::min<std::uint8_t>(100, style.quote + 1);
      }
      walk_children(node, style, depth);
    } else {
      walk_children(node, style, depth);
    }
    flush();
  }

  void text(std::string_view s, const Style& style) {
    if (style.tiny || stopped_ || s.empty()) return;
    bool after_space = para_ ? para_->last_space : true;
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
      const auto ch = text::char_at(s, i);
      const char32_t c = ch.c;
      if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ') {
        if (!after_space) {
          out += ' ';
          after_space = true;
        }
      } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      } else if (c == 0xA0) {
        out += ' ';
        after_space = false;
      } else if (c == 0xAD || c == 0x34F || c == 0x200B || c == 0xFEFF) {
      } else {
        out.append(s.substr(i, ch.len));
        after_space = false;
      }
      i += ch.len;
    }
    if (out.empty()) return;
    if (!para_) {
      Para p;
      if (pending_) {
        p.kind = pending_->ordered ? Kind::Numbered : Kind::Bullet;
        p.number = pending_->number;
        p.indent = item_indent_;
        pending_.reset();
      } else if (style.heading) {
        p.kind = Kind::Heading;
        p.level = *style.heading;
      }
      p.align = style.align;
      p.quote = saturating_add(style.quote, in_history_);
      para_ = std::move(p);
    }
    std::optional<Color> color = style.color;
    if (color) {
      const bool own_background = style.background && *style.background == *color;
      const bool dark_surface = style.surface && luminance(*style.surface) < 160;
      if (own_background || (luminance(*color) >= 235 && !dark_surface)) color.reset();
    }
    para_->last_space = after_space;
    Run run;
    run.link = style.link ? std::optional<std::string>(*style.link) : std::nullopt;
    run.size = style.size;
    run.color = color;
    run.highlight = style.highlight;
    run.bold = style.bold;
    run.italic = style.italic;
    run.underline = style.underline;
    run.strike = style.strike;
    run.mono = style.mono;
    // What the document will hold: a link is copied into every run that carries it.
    if (!charge(out.size() + (para_->runs.empty() || !same_format(para_->runs.back(), run)
                                  ? sizeof(Run) + (run.link ? run.link->size() : 0)
                                  : 0)))
      return;
    if (!para_->runs.empty() && same_format(para_->runs.back(), run)) {
      para_->runs.back().text += out;
    } else {
      run.text = std::move(out);
      para_->runs.push_back(std::move(run));
    }
  }

  void flush() {
    if (!para_) return;
    Para p = std::move(*para_);
    para_.reset();
    auto& runs = p.runs;
    // Leading runs that trim to nothing go at once: one by one from the front would move
    // the rest every time.
    std::size_t first = 0;
    while (first < runs.size()) {
      std::string& t = runs[first].text;
      t.erase(0, t.size() - plattform::trim_start(t).size());
      if (!t.empty()) break;
      ++first;
    }
    runs.erase(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(first));
    while (!runs.empty()) {
      std::string& t = runs.back().text;
      t.resize(plattform::trim_end(t).size());
      if (!t.empty()) break;
      runs.pop_back();
    }
    bool visible = false;
    for (const Run& r : runs) {
      for (std::size_t i = 0; i < r.text.size() && !visible;) {
        const auto ch = text::char_at(r.text, i);
        visible = !is_invisible(ch.c);
        i += ch.len;
      }
      if (visible) break;
    }
    if (!visible) {
      if (p.kind == Kind::Bullet || p.kind == Kind::Numbered) {
        pending_ = Marker{p.kind == Kind::Numbered, p.number};
        item_indent_ = p.indent;
      }
      return;
    }
    std::vector<Run> merged;
    for (Run& r : runs) {
      if (!merged.empty() && same_format(merged.back(), r)) merged.back().text += r.text;
      else merged.push_back(std::move(r));
    }
    switch (p.kind) {
      case Kind::Plain:
        push(Block{Block::Paragraph{std::move(merged), p.align, p.quote}});
        break;
      case Kind::Heading:
        push(Block{Block::Heading{std::move(merged), p.align, p.level, p.quote}});
        break;
      case Kind::Bullet:
      case Kind::Numbered:
        push(Block{Block::ListItem{std::move(merged), p.kind == Kind::Numbered, p.number,
                                   p.indent, p.quote}});
        break;
    }
  }

  // Counts memory the document takes; past the budget the conversion stops where it is.
  bool charge(std::uint64_t n) {
    if (n <= bytes_left_) {
      bytes_left_ -= n;
      return true;
    }
    bytes_left_ = 0;
    over_budget_ = stopped_ = true;
    return false;
  }

  // The block limit bounds what blocks themselves take; their contents are charged as they
  // come, so that the paragraph open at the budget's end is still kept.
  bool push(Block b) {
    if (made_ >= kMaxBlocks) {
      stopped_ = true;
      return false;
    }
    ++made_;
    stack_.back().push_back(std::move(b));
    return true;
  }

  void line_break() {
    if (!para_) return;
    para_->last_space = true;
    auto& runs = para_->runs;
    while (!runs.empty()) {
      std::string& t = runs.back().text;
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (!t.empty()) break;
      runs.pop_back();
    }
    if (runs.empty()) return;
    std::string& t = runs.back().text;
    if (t.back() == '\n') {
      t.pop_back();
      if (t.empty()) runs.pop_back();
      flush();
    } else {
      t += '\n';
    }
  }

  static std::optional<float> dimension(const Element& e, std::string_view name) {
    std::optional<float> v;
    if (auto a = attr(e.attrs, name)) {
      std::string_view t = text::trim(*a);
      while (t.ends_with("px")) t.remove_suffix(2);
      if (a->find('%') == std::string_view::npos) v = css::parse_px(t);
    }
    if (auto d = css::get(e.decls, name)) {
      if (auto px = css::parse_px(*d)) v = px;
    }
    return v;
  }

  void image(const Element& e, const Style& parent) {
    auto src_attr = attr(e.attrs, "src");
    if (!src_attr) return;
    const auto width = dimension(e, "width");
    const auto height = dimension(e, "height");
    if ((width && *width <= 1) || (height && *height <= 1)) return;
    const std::string_view src = text::trim(*src_attr);
    std::optional<ImageSrc> source;
    bool remote = false;
    if (text::istarts_with(src, "cid:")) {
      std::string_view id = text::trim(src.substr(4));
      while (!id.empty() && id.front() == '<') id.remove_prefix(1);
      while (!id.empty() && id.back() == '>') id.remove_suffix(1);
      id = text::trim(id);
      if (id.empty()) return;
      source = ImageSrc{ImageSrc::Cid{std::string(id)}};
    } else if (text::istarts_with(src, "data:")) {
      const auto comma = src.find(',', 5);
      if (comma == std::string_view::npos) return;
      const std::string header = text::ascii_lower(src.substr(5, comma - 5));
      std::vector<std::string_view> pieces;
      std::string_view h = header;
      while (true) {
        const auto semi = h.find(';');
        pieces.push_back(text::trim(h.substr(0, semi)));
        if (semi == std::string_view::npos) break;
        h = h.substr(semi + 1);
      }
      const std::string_view mime = pieces[0];
      if (!mime.starts_with("image/") || mime.find("svg") != std::string_view::npos) return;
      if (std::find(pieces.begin() + 1, pieces.end(), "base64") == pieces.end()) return;
      const std::string_view payload = src.substr(comma + 1);
      if (payload.size() > kMaxBase64) return;
      auto bytes = plattform::base64::decode(payload, DATA_BASE64);
      if (!bytes || bytes->empty() || bytes->size() > kMaxPicture) return;
      source = ImageSrc{ImageSrc::Data{std::string(mime), std::vector<std::uint8_t>(bytes->begin(), bytes->end())}};
    } else if (text::istarts_with(src, "http://") || text::istarts_with(src, "https://")) {
      auto clean = link::sanitize_link(src);
      if (!clean) return;
      source = ImageSrc{ImageSrc::Remote{std::move(*clean)}};
      remote = true;
    } else {
      return;
    }
    flush();
    if (made_ >= kMaxBlocks) {
      stopped_ = true;
      return;
    }
    std::string alt;
    if (auto a = attr(e.attrs, "alt")) {
      std::string_view s = *a;
      for (std::size_t i = 0; i < s.size();) {
        while (i < s.size() && plattform::unicode_space(text::char_at(s, i).c)) i += text::char_at(s, i).len;
        std::size_t j = i;
        while (j < s.size() && !plattform::unicode_space(text::char_at(s, j).c)) j += text::char_at(s, j).len;
        if (j > i) {
          if (!alt.empty()) alt += ' ';
          alt.append(s.substr(i, j - i));
        }
        i = j;
      }
    }
    auto keep = [](std::optional<float> v) {
      return v && std::isfinite(*v) && *v > 0 ? v : std::nullopt;
    };
    const std::size_t held = std::visit(
        [](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, ImageSrc::Data>) return v.bytes.size();
          else if constexpr (std::is_same_v<T, ImageSrc::Cid>) return v.id.size();
          else return v.url.size();
        },
        source->value);
    if (!charge(held + alt.size() + (parent.link ? parent.link->size() : 0))) return;
    Block::Image img;
    img.alt = std::move(alt);
    if (parent.link) img.link = *parent.link;
    img.src = std::move(*source);
    img.width = keep(width);
    img.height = keep(height);
    img.quote = saturating_add(parent.quote, in_history_);
    if (push(Block{std::move(img)}) && remote) ++remote_count_;
  }

  void quote_markers(Style& style, const Element& e, std::uint32_t depth) {
    if (has_class(e.attrs, "gmail_quote") || has_class(e.attrs, "gmail_quote_container") ||
        has_class(e.attrs, "yahoo_quoted") || has_class(e.attrs, "protonmail_quote")) {
      style.quote = std::min<std::uint8_t>(100, style.quote + 1);
      style.quote_from = depth;
    } else if (has_class(e.attrs, "moz-cite-prefix")) {
      style.quote = std::min<std::uint8_t>(100, style.quote + 1);
    }
    bool header = false;
    if (auto id = attr(e.attrs, "id")) {
      header = id->ends_with("divRplyFwdMsg") || id->ends_with("appendonsend") ||
               *id == "OLK_SRC_BODY_SECTION";
    }
    if (!header) {
      if (auto top = css::get(e.decls, "border-top")) {
        const std::string v = text::ascii_lower(*top);
        header = v.find("solid") != std::string::npos &&
                 (v.find("#e1e1e1") != std::string::npos || v.find("#b5c4df") != std::string::npos);
      }
    }
    if (!header || style.quote != 0 || in_history_ != 0 || stack_.size() != 1) return;
    in_history_ = 1;
    auto& root = stack_.front();
    if (!root.empty()) {
      if (auto* rule = std::get_if<Block::Rule>(&root.back().value)) rule->quote = 1;
    }
  }

  // [SECTION] Structure

  void list(const GumboNode* node, const Element& e, bool ordered, const Style& style,
            std::uint32_t depth) {
    std::uint32_t start = 1;
    if (auto v = attr(e.attrs, "start")) {
      std::string_view t = text::trim(*v);
      bool negative = false;
      if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
      }
      std::uint64_t n = 0;
      const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
      const bool readable = !t.empty() && r.ec == std::errc{} && r.ptr == t.data() + t.size() &&
                            n <= (negative ? std::uint64_t{1} << 63 : std::uint64_t{INT64_MAX});
      if (!readable) start = 1;
      else if (negative || n == 0) start = 0;
      else start = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, UINT32_MAX));
    }
    lists_.push_back({start, ordered});
    walk_children(node, style, depth);
    flush();
    lists_.pop_back();
  }

  void list_item(const GumboNode* node, const Element& e, const Style& style, std::uint32_t depth) {
    Marker m;
    if (!lists_.empty() && lists_.back().ordered) {
      ListState& l = lists_.back();
      if (auto v = attr(e.attrs, "value")) {
        if (auto n = read_unsigned<std::uint32_t>(*v)) l.next = *n;
      }
      m.ordered = true;
      m.number = l.next;
      if (l.next != UINT32_MAX) ++l.next;
    }
    item_indent_ = static_cast<std::uint8_t>(
        std::min<std::size_t>(lists_.empty() ? 0 : lists_.size() - 1, 255));
    pending_ = m;
    walk_children(node, style, depth);
    flush();
    pending_.reset();
  }

  void pre(const GumboNode* node, std::uint8_t quote) {
    std::string out;
    std::vector<const GumboNode*> todo;
    const GumboVector& kids = node->v.element.children;
    for (unsigned k = kids.length; k > 0; --k) todo.push_back(static_cast<const GumboNode*>(kids.data[k - 1]));
    while (!todo.empty()) {
      const GumboNode* n = todo.back();
      todo.pop_back();
      if (is_text(n)) {
        const std::string_view s = n->v.text.text;
        for (std::size_t i = 0; i < s.size();) {
          const auto ch = text::char_at(s, i);
          if (ch.c == '\t' || ch.c == '\n' || (ch.c >= 0x20 && !(ch.c >= 0x7F && ch.c <= 0x9F)))
            out.append(s.substr(i, ch.len));
          i += ch.len;
        }
        continue;
      }
      if (!is_element(n)) continue;
      const Element e(n);
      if (is_dropped(e.name) || e.name == "img" || e.has("hidden") || is_hidden(e.decls)) continue;
      if (e.name == "br") out += '\n';
      const GumboVector& g = n->v.element.children;
      for (unsigned k = g.length; k > 0; --k) todo.push_back(static_cast<const GumboNode*>(g.data[k - 1]));
    }
    out.resize(plattform::trim_end(out).size());
    const auto lead = out.find_first_not_of("\r\n");
    out.erase(0, lead == std::string::npos ? out.size() : lead);
    bool visible = false;
    for (std::size_t i = 0; i < out.size() && !visible;) {
      const auto ch = text::char_at(out, i);
      visible = !is_invisible(ch.c);
      i += ch.len;
    }
    if (!visible) return;
    push(Block{Block::Pre{std::move(out), saturating_add(quote, in_history_)}});
  }

  static bool has_table_inside(const GumboNode* table) {
    std::vector<const GumboNode*> todo;
    const GumboVector& kids = table->v.element.children;
    for (unsigned k = 0; k < kids.length; ++k) todo.push_back(static_cast<const GumboNode*>(kids.data[k]));
    while (!todo.empty()) {
      const GumboNode* n = todo.back();
      todo.pop_back();
      if (!is_element(n)) continue;
      if (n->v.element.tag == GUMBO_TAG_TABLE) return true;
      const GumboVector& g = n->v.element.children;
      for (unsigned k = 0; k < g.length; ++k) todo.push_back(static_cast<const GumboNode*>(g.data[k]));
    }
    return false;
  }

  void table(const GumboNode* node, const Element& e, const Style& style, std::uint32_t depth) {
    std::vector<const GumboNode*> rows;
    const GumboVector& kids = node->v.element.children;
    for (unsigned i = 0; i < kids.length; ++i) {
      const auto* c = static_cast<const GumboNode*>(kids.data[i]);
      if (!is_element(c)) continue;
      const GumboTag tag = c->v.element.tag;
      if (tag == GUMBO_TAG_TR) {
        rows.push_back(c);
      } else if (tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT) {
        const GumboVector& g = c->v.element.children;
        for (unsigned k = 0; k < g.length; ++k) {
          const auto* r = static_cast<const GumboNode*>(g.data[k]);
          if (is_element(r) && r->v.element.tag == GUMBO_TAG_TR) rows.push_back(r);
        }
      }
    }
    bool bordered = false;
    if (auto b = attr(e.attrs, "border")) {
      std::string_view t = text::trim(*b);
      while (t.ends_with("px")) t.remove_suffix(2);
      if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
      double v = 0;
      const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
      bordered = !t.empty() && r.ec == std::errc{} && r.ptr == t.data() + t.size() && v > 0;
    }
    if (!bordered) bordered = has_visible_border(e.decls);
    std::uint64_t columns = 0;
    for (const GumboNode* r : rows) {
      std::uint64_t width = 0;
      const GumboVector& g = r->v.element.children;
      for (unsigned k = 0; k < g.length; ++k) {
        const auto* c = static_cast<const GumboNode*>(g.data[k]);
        if (!is_element(c)) continue;
        const Element cell(c);
        width += colspan_of<std::uint32_t>(cell);
        if (cell.name == "th") bordered = true;
        if (auto st = attr(cell.attrs, "style");
            st && st->find("border") != std::string_view::npos && has_visible_border(cell.decls))
          bordered = true;
      }
      columns = std::max(columns, width);
    }
    const bool data = !rows.empty() && columns >= 2 && bordered && !has_table_inside(node);
    if (!data) return walk_children(node, style, depth);

    for (unsigned i = 0; i < kids.length; ++i) {
      const auto* c = static_cast<const GumboNode*>(kids.data[i]);
      if (is_element(c) && c->v.element.tag == GUMBO_TAG_CAPTION) element(c, style, depth + 1);
    }
    Block::Table out;
    out.quote = saturating_add(style.quote, in_history_);
    bool content = false;
    for (const GumboNode* r : rows) {
      if (stopped_) break;
      const Element row(r);
      if (row.has("hidden") || is_hidden(row.decls)) continue;
      Style row_style = style;
      row_style.background.reset();
      apply_tag(row_style, "tr", row.attrs, true);
      apply_decls(row_style, row.decls, true);
      std::vector<Cell> cells;
      const GumboVector& g = r->v.element.children;
      for (unsigned k = 0; k < g.length; ++k) {
        const auto* c = static_cast<const GumboNode*>(g.data[k]);
        if (!is_element(c)) continue;
        const Element ce(c);
        if (ce.has("hidden") || is_hidden(ce.decls) || is_dropped(ce.name)) continue;
        Style cs = row_style;
        cs.background.reset();
        apply_tag(cs, ce.name, ce.attrs, true);
        apply_decls(cs, ce.decls, true);
        const std::optional<Color> effective = cs.background ? cs.background : row_style.background;
        cs.background = effective ? effective : style.background;
        cs.surface = effective && !near_white_cell(*effective) ? effective : std::nullopt;
        cs.highlight.reset();
        Cell cell;
        cell.blocks = convert_isolated(c, cs, depth + 3);
        if (!cell.blocks.empty()) content = true;
        cell.background = cs.surface;
        cell.colspan = colspan_of<std::uint16_t>(ce);
        cell.header = ce.name == "th";
        cells.push_back(std::move(cell));
      }
      if (!cells.empty()) out.rows.push_back(std::move(cells));
    }
    if (content) push(Block{std::move(out)});
  }

  std::vector<Block> convert_isolated(const GumboNode* cell, const Style& style,
                                      std::uint32_t depth) {
    auto lists = std::move(lists_);
    lists_.clear();
    const auto pending = pending_;
    const auto indent = item_indent_;
    pending_.reset();
    item_indent_ = 0;
    stack_.emplace_back();
    walk_children(cell, style, depth);
    flush();
    std::vector<Block> blocks = std::move(stack_.back());
    stack_.pop_back();
    lists_ = std::move(lists);
    pending_ = pending;
    item_indent_ = indent;
    return blocks;
  }

 private:
  std::vector<std::vector<Block>> stack_;
  std::vector<ListState> lists_;
  std::optional<Para> para_;
  std::uint32_t remote_count_ = 0;
  std::uint32_t made_ = 0;
  std::uint8_t item_indent_ = 0;
  std::optional<Marker> pending_;
  bool stopped_ = false;
  std::uint64_t bytes_left_;
  bool over_budget_ = false;
  std::uint8_t in_history_ = 0;
};

}  // namespace

// [SECTION] Entry point

Document parse_html(std::string_view html) { return parse_html(html, ParseLimits{}); }

Document parse_html(std::string_view html, const ParseLimits& limits) {
  bool cut = false;
  if (html.size() > kMaxInput) {
    std::size_t keep = kMaxInput;
    while (keep > 0 && (static_cast<unsigned char>(html[keep]) & 0xC0) == 0x80) --keep;
    html = html.substr(0, keep);
    cut = true;
  }
  const plattform::html::Tree tree(html, limits);
  Builder b(limits.bytes);
  if (tree.document() != nullptr) {
    b.walk_children(tree.document(), Style{}, 0);
    b.flush();
  }
  return b.finish(cut || tree.cut());
}

}  // namespace postiva::html::dom
