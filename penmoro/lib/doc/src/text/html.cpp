// HTML in two depths: reading takes the text of a page parsed by the HTML5 parser, with block
// elements as line ends; writing produces one page with lists, tables, character formats,
// links and pictures.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "chars.h"
#include "penmoro/doc/docx.h"
#include "penmoro/doc/text.h"
#include "plattform/base64.h"
#include "plattform/html/tree.h"
#include "plattform/utf8.h"

namespace penmoro::doc::text {

namespace {

// [SECTION] Reading

bool block_tag(std::string_view name) {
  static constexpr std::string_view names[] = {"p", "br", "li", "h1", "h2", "h3", "h4", "tr", "div", "blockquote"};
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}

bool dropped(std::string_view name) { return name == "head" || name == "style" || name == "title" || name == "script"; }

// The texts of the tree in document order, a line end where a block element opens or closes
// unless the text already ends with one. Walked with a stack of its own, however deep the tree.
std::string page_text(const GumboNode* document) {
  namespace html = plattform::html;
  std::string out;
  auto line_end = [&out] {
    if (out.empty() || out.back() != '\n') out += '\n';
  };
  struct Step {
    const GumboNode* node;
    bool closing;
  };
  std::vector<Step> todo{{document, false}};
  auto push_children = [&todo](const GumboNode* n) {
    for (unsigned k = html::children(n).length; k > 0; --k) todo.push_back({html::child(n, k - 1), false});
  };
  while (!todo.empty()) {
    const Step step = todo.back();
    todo.pop_back();
    const GumboNode* n = step.node;
    if (step.closing) {
      line_end();
    } else if (html::is_text(n)) {
      out += n->v.text.text;
    } else if (n->type == GUMBO_NODE_DOCUMENT) {
      push_children(n);
    } else if (html::is_element(n)) {
      const std::string name = html::element_name(n);
      if (dropped(name)) continue;
      if (block_tag(name)) {
        line_end();
        todo.push_back({n, true});
      }
      push_children(n);
    }
  }
  return out;
}

void replace_all(std::string& s, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t i = 0;
  for (;;) {
    const std::size_t k = s.find(from, i);
    if (k == std::string::npos) break;
    out.append(s, i, k - i);
    out += to;
    i = k + from.size();
  }
  out.append(s, i, std::string::npos);
  s = std::move(out);
}

// What the parser found, with no-break spaces (from "&nbsp;") as plain spaces, trimmed.
std::string finished(std::string text) {
  replace_all(text, "\xC2\xA0", " ");
  return plattform::repair_utf8(plattform::trim(text));
}

// [SECTION] Writing

// The shortest decimal form that reads back as the same value, never in exponent form.
std::string number(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

std::string hex_color(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

// CSS pixels from points, cut toward zero; not a number gives 0.
long long css_pixels(float points) {
  const double px = static_cast<double>(points) / 0.75;
  if (std::isnan(px) || px <= 0) return 0;
  if (px >= 1e15) return 1000000000000000LL;
  return static_cast<long long>(px);
}

// A font name inside a quoted CSS string: the quote and the backslash are escaped, and
// line ends as CSS escapes, so that a name from a foreign file cannot end the value.
std::string css_string(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '\'' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n' || c == '\r' || c == '\f') {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%X ", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

// The document font in the style sheet stands unquoted: everything but letters, digits,
// blanks, '-', '_' and non-ASCII characters is escaped so the name stays one value.
std::string css_family(std::string_view name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
    if (plain) {
      out += c;
    } else if (u < 0x20 || u == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%X ", u);
      out += buf;
    } else {
      out += '\\';
      out += c;
    }
  }
  return out;
}

std::string wrap(std::string_view tag, const std::string& inner) {
  return "<" + std::string(tag) + ">" + inner + "</" + std::string(tag) + ">";
}

}  // namespace

plattform::Result<std::string> strip_html(std::string_view html, const plattform::html::Limits& limits) {
  const plattform::html::Tree tree(html, limits);
  if (tree.cut()) return tl::unexpected(plattform::html::cut_error(tree.cut_by(), limits));
  return finished(page_text(tree.document()));
}

std::string strip_html(std::string_view html) {
  const plattform::html::Tree tree(html, plattform::html::Limits{});
  return tree.document() ? finished(page_text(tree.document())) : std::string();
}

std::string para_html(const Para& para, std::string_view tag) {
  std::string out = "<" + std::string(tag);
  switch (para.align) {
    case Align::Center: out += " style=\"text-align:center\""; break;
    case Align::Right: out += " style=\"text-align:right\""; break;
    case Align::Justify: out += " style=\"text-align:justify\""; break;
    case Align::Left: break;
  }
  out += ">";
  bool any = false;
  for (const Run& r : para.runs) {
    if (r.image) {
      any = true;
      out += "<img src=\"data:image/" + r.image->ext + ";base64," + plattform::base64::encode(r.image->data) +
             "\" width=\"" + std::to_string(css_pixels(r.image->width)) + "\" height=\"" +
             std::to_string(css_pixels(r.image->height)) + "\">";
      continue;
    }
    if (!r.text.empty()) any = true;
    std::string s = docx::esc(r.text);
    replace_all(s, "\n", "<br>");
    const CharFormat& f = r.format;
    std::string style;
    if (f.color) style += "color:#" + hex_color(*f.color) + ";";
    if (f.highlight) style += "background:#" + hex_color(*f.highlight) + ";";
    if (f.size) style += "font-size:" + number(*f.size) + "pt;";
    if (f.font) style += "font-family:'" + docx::esc(css_string(*f.font)) + "';";
    if (!style.empty()) s = "<span style=\"" + style + "\">" + s + "</span>";
    if (f.bold) s = wrap("strong", s);
    if (f.italic) s = wrap("em", s);
    if (f.underline) s = wrap("u", s);
    if (f.strike) s = wrap("s", s);
    if (f.vertical == 1) s = wrap("sup", s);
    else if (f.vertical == 2) s = wrap("sub", s);
    if (f.link) s = "<a href=\"" + docx::esc(*f.link) + "\">" + s + "</a>";
    out += s;
  }
  if (!any) out += "<br>";
  out += "</" + std::string(tag) + ">";
  return out;
}

std::string write_html(const Doc& doc) {
  std::string body;
  // Open list tags, innermost last, and whether each holds an unfinished item: a deeper
  // list goes inside the item before it, as HTML wants, so other readers keep every item.
  std::vector<std::string> lists;
  std::vector<bool> item_open;
  auto close_list = [&] {
    if (item_open.back()) body += "</li>";
    body += "</" + lists.back() + ">";
    lists.pop_back();
    item_open.pop_back();
  };
  const auto& paras = doc.body;
  for (std::size_t i = 0; i < paras.size();) {
    const Para& p = paras[i];
    const std::size_t depth = p.list ? p.list->level + 1u : 0u;
    while (lists.size() > depth) close_list();
    if (!lists.empty() && lists.size() == depth && item_open.back()) {
      body += "</li>";
      item_open.back() = false;
    }
    while (lists.size() < depth) {
      lists.push_back(p.list->kind == ListKind::Numbered ? "ol" : "ul");
      item_open.push_back(false);
      body += "<" + lists.back() + ">";
    }
    if (!p.cell) {
      std::string_view tag = "p";
      if (p.list) {
        tag = "li";
      } else {
        switch (p.style) {
          case Style::Title: case Style::Heading1: tag = "h1"; break;
          case Style::Heading2: tag = "h2"; break;
          case Style::Heading3: tag = "h3"; break;
          case Style::Quote: tag = "blockquote"; break;
          case Style::Code: tag = "pre"; break;
          default: tag = "p";
        }
      }
      std::string html = para_html(p, tag);
      if (p.list) {
        html.resize(html.size() - 5);  // "</li>" waits for a possible nested list
        item_open.back() = true;
      }
      body += html;
      ++i;
      continue;
    }
    const std::uint32_t table = p.cell->table;
    body += "<table>";
    std::optional<CellRef> prev;
    for (; i < paras.size() && paras[i].cell && paras[i].cell->table == table; ++i) {
      const CellRef c = *paras[i].cell;
      if (!prev || c.row != prev->row) {
        if (prev) body += "</td></tr>";
        body += "<tr><td>";
      } else if (c.col != prev->col) {
        body += "</td><td>";
      }
      body += para_html(paras[i], "p");
      prev = c;
    }
    body += "</td></tr></table>";
  }
  while (!lists.empty()) close_list();
  return "<!doctype html>\n<html lang=\"de\"><head><meta charset=\"utf-8\"><title>" +
         docx::esc(doc.title) + "</title><style>body{font-family:" +
         docx::esc(css_family(doc.font ? *doc.font : std::string())) + ",sans-serif;font-size:" +
         number(doc.font_size) +
         "pt;max-width:42em;margin:2em auto;line-height:1.4}table{border-collapse:collapse}"
         "td{border:1px solid #999;padding:4px 6px;vertical-align:top}td p{margin:0}"
         "</style></head><body>" +
         body + "</body></html>\n";
}

}  // namespace penmoro::doc::text
