// HTML in two depths: reading strips a page down to its text with block tags as line ends;
// writing produces one page with lists, tables, character formats, links and pictures.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "chars.h"
#include "doc/docx.h"
#include "doc/text.h"
#include "plattform/base64.h"

namespace doc::text {

namespace {

// [SECTION] Reading

bool block_tag(const std::string& name) {
  static const char* names[] = {"p", "br", "li", "h1", "h2", "h3", "h4", "tr", "div", "blockquote"};
  for (const char* n : names)
    if (name == n) return true;
  return false;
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

std::string strip_html(std::string_view html) {
  const std::u32string in = plattform::decode_utf8(html);
  std::u32string out;
  std::u32string tag;
  bool in_tag = false, skip = false;
  for (char32_t c : in) {
    if (!in_tag) {
      if (c == U'<') {
        in_tag = true;
        tag.clear();
      } else if (!skip) {
        out += c;
      }
      continue;
    }
    if (c != U'>') {
      tag += c;
      continue;
    }
    in_tag = false;
    std::size_t i = 0;
    while (i < tag.size() && tag[i] == U'/') ++i;
    std::u32string name32;
    while (i < tag.size() && chars::is_alnum(tag[i])) name32 += tag[i++];
    const std::string name = plattform::to_lower(plattform::encode_utf8(name32));
    const bool closing = !tag.empty() && tag[0] == U'/';
    skip = !closing && (name == "head" || name == "style" || name == "title" || name == "script");
    if (block_tag(name) && (out.empty() || out.back() != U'\n')) out += U'\n';
  }
  std::string text = plattform::encode_utf8(out);
  replace_all(text, "&nbsp;", " ");
  replace_all(text, "&lt;", "<");
  replace_all(text, "&gt;", ">");
  replace_all(text, "&quot;", "\"");
  replace_all(text, "&amp;", "&");
  return plattform::repair_utf8(plattform::trim(text));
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

}  // namespace doc::text
