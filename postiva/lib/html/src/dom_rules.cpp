// The rules for one element: dropped, hidden, block or inline, and how its tag, attributes
// and inline style change the inherited formatting.
#include <algorithm>
#include <array>
#include <charconv>

#include "dom_internal.h"
#include "postiva/html/dom.h"
#include "postiva/html/link.h"
#include "text_internal.h"

namespace postiva::html::dom {
namespace {

constexpr std::array<std::string_view, 36> kDropped = {
    "svg",    "map",    "head",     "meta",     "link",     "base",     "math",   "area",
    "style",  "title",  "embed",    "param",    "frame",    "audio",    "video",  "track",
    "input",  "meter",  "script",   "object",   "applet",   "iframe",   "canvas", "source",
    "button", "select", "option",   "dialog",   "frameset", "noframes", "noscript",
    "template", "optgroup", "textarea", "datalist", "progress"};

constexpr std::array<std::string_view, 49> kBlocks = {
    "p",       "h1",     "h2",      "h3",      "h4",         "h5",      "h6",      "li",
    "ul",      "ol",     "hr",      "tr",      "td",         "th",      "dl",      "dt",
    "dd",      "div",    "dir",     "pre",     "nav",        "xmp",     "menu",    "main",
    "form",    "body",   "html",    "table",   "thead",      "tbody",   "tfoot",   "aside",
    "header",  "footer", "figure",  "center",  "legend",     "caption", "section", "article",
    "address", "details", "summary", "listing", "fieldset", "plaintext", "blockquote",
    "figcaption"};

constexpr Color kYellow{255, 255, 0};


bool begins(std::string_view s, std::string_view word) { return s.starts_with(word); }

// A length of 0 px or below, or a value beginning with "0%".
bool zero_size(std::string_view v) {
  if (begins(v, "0%")) return true;
  auto px = css::parse_px(v);
  return px && *px <= 0;
}

bool far_off(std::string_view v) {
  auto px = css::parse_px(v);
  return px && *px <= -999;
}

std::optional<double> read_decimal(std::string_view s) {
  double v = 0;
  std::string_view t = s;
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace

bool is_dropped(std::string_view name) {
  return std::find(kDropped.begin(), kDropped.end(), name) != kDropped.end();
}

bool is_block(std::string_view name) {
  return std::find(kBlocks.begin(), kBlocks.end(), name) != kBlocks.end();
}

std::optional<std::string_view> attr(Attrs attrs, std::string_view name) {
  for (const Attr& a : attrs)
    if (a.name == name) return a.value;
  return std::nullopt;
}

bool has_class(Attrs attrs, std::string_view name) {
  auto v = attr(attrs, "class");
  if (!v) return false;
  std::string_view s = *v;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::string_view("\t\n\f\r ").find(s[i]) != std::string_view::npos) ++i;
    std::size_t j = i;
    while (j < s.size() && std::string_view("\t\n\f\r ").find(s[j]) == std::string_view::npos) ++j;
    if (j > i && text::iequals(s.substr(i, j - i), name)) return true;
    i = j;
  }
  return false;
}

std::optional<TextAlign> parse_align(std::string_view value) {
  std::string s = text::ascii_lower(text::trim(value));
  std::string_view v = s;
  while (v.starts_with("-webkit-")) v.remove_prefix(8);
  while (v.starts_with("-moz-")) v.remove_prefix(5);
  if (v == "left" || v == "start" || v == "justify") return TextAlign::Left;
  if (v == "right" || v == "end") return TextAlign::Right;
  if (v == "center" || v == "middle") return TextAlign::Center;
  return std::nullopt;
}

bool is_hidden(const css::Decls& decls) {
  bool zero = false, clipped = false, placed = false, off = false;
  for (const css::Decl& d : decls) {
    const std::string name = text::ascii_lower(d.name);
    const std::string value = text::ascii_lower(d.value);
    const std::string_view v = value;
    if (name == "display" && begins(v, "none")) return true;
    if (name == "visibility" && (begins(v, "hidden") || begins(v, "collapse"))) return true;
    if (name == "opacity") {
      std::string_view o = v;
      while (!o.empty() && o.back() == '%') o.remove_suffix(1);
      if (auto n = read_decimal(o); n && *n <= 0) return true;
    }
    if (name == "mso-hide" && begins(v, "all")) return true;
    if (name == "max-height" && zero_size(v)) return true;
    if (name == "text-indent" && far_off(v)) return true;
    if ((name == "width" || name == "height" || name == "max-width") && zero_size(v)) zero = true;
    if ((name == "overflow" || name == "overflow-x" || name == "overflow-y") &&
        begins(v, "hidden"))
      clipped = true;
    if (name == "position" && (begins(v, "absolute") || begins(v, "fixed"))) placed = true;
    if ((name == "top" || name == "left") && far_off(v)) off = true;
  }
  return (zero && clipped) || (placed && off);
}

void apply_tag(Style& s, std::string_view name, Attrs attrs, bool block) {
  if (name == "a") {
    if (auto href = attr(attrs, "href")) {
      auto clean = link::sanitize_link(*href);
      s.link = clean ? std::make_shared<const std::string>(std::move(*clean)) : nullptr;
    }
  } else if (name == "b" || name == "strong") {
    s.bold = true;
  } else if (name == "i" || name == "em" || name == "cite" || name == "dfn" || name == "var") {
    s.italic = true;
  } else if (name == "u" || name == "ins") {
    s.underline = true;
  } else if (name == "s" || name == "strike" || name == "del") {
    s.strike = true;
  } else if (name == "tt" || name == "code" || name == "samp" || name == "kbd") {
    s.mono = true;
  } else if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
    s.heading = static_cast<std::uint8_t>(name[1] - '0');
  } else if (name == "big") {
    s.size = s.size ? std::min(*s.size * 1.2f, 96.0f) : 19.2f;
  } else if (name == "small") {
    s.size = s.size ? std::max(*s.size / 1.2f, 6.0f) : 13.333333f;
  } else if (name == "mark") {
    s.highlight = s.background = s.surface = kYellow;
  } else if (name == "font") {
    if (auto c = attr(attrs, "color")) {
      if (auto col = css::parse_color(*c)) s.color = col;
    }
    if (auto z = attr(attrs, "size")) {
      if (auto px = css::legacy_font_size(*z)) {
        s.size = px;
        s.tiny = false;
      }
    }
  } else if (name == "body") {
    if (auto c = attr(attrs, "text")) {
      if (auto col = css::parse_color(*c)) s.color = col;
    }
  } else if (name == "center") {
    s.align = TextAlign::Center;
  }
  if (!block) return;
  if (name != "table") {
    if (auto a = attr(attrs, "align")) {
      if (auto al = parse_align(*a)) s.align = *al;
    }
  }
  if (auto bg = attr(attrs, "bgcolor")) {
    if (auto col = css::parse_color(*bg)) s.background = col;
  }
}

void apply_decls(Style& s, const css::Decls& decls, bool block) {
  for (const css::Decl& d : decls) {
    const std::string name = text::ascii_lower(d.name);
    if (name == "color") {
      if (auto c = css::parse_color(d.value)) s.color = c;
    } else if (name == "font-size") {
      if (auto px = css::parse_font_size(d.value, s.size.value_or(16.0f))) {
        if (*px < 2) {
          s.tiny = true;
        } else {
          s.tiny = false;
          s.size = std::clamp(*px, 6.0f, 96.0f);
        }
      }
    } else if (name == "background" || name == "background-color") {
      auto c = css::background_color(d.value);
      if (!c) continue;
      s.background = c;
      if (block) continue;
      const bool near_white = c->r >= 240 && c->g >= 240 && c->b >= 240;
      if (!near_white || (s.surface && luminance(*s.surface) < 160)) {
        s.highlight = s.surface = c;
      } else {
        s.highlight.reset();
      }
    } else if (name == "font-style") {
      const std::string v = text::ascii_lower(d.value);
      if (v.starts_with("italic") || v.starts_with("oblique")) s.italic = true;
      else if (v == "normal") s.italic = false;
    } else if (name == "text-align") {
      if (auto a = parse_align(d.value)) s.align = *a;
    } else if (name == "font-weight") {
      const std::string v = text::ascii_lower(d.value);
      if (v == "bold" || v == "bolder") s.bold = true;
      else if (v == "normal" || v == "lighter") s.bold = false;
      else if (auto n = read_decimal(v)) s.bold = *n >= 600;
    } else if (name == "text-decoration" || name == "text-decoration-line") {
      const std::string v = text::ascii_lower(d.value);
      if (v.find("none") != std::string::npos) s.underline = false;
      if (v.find("underline") != std::string::npos) s.underline = true;
      if (v.find("line-through") != std::string::npos) s.strike = true;
    }
  }
}

bool has_visible_border(const css::Decls& decls) {
  static constexpr std::string_view kNames[] = {"border",        "border-top",   "border-left",
                                                "border-right",  "border-bottom", "border-width",
                                                "border-style"};
  for (const css::Decl& d : decls) {
    const std::string name = text::ascii_lower(d.name);
    if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) continue;
    const std::string v = text::ascii_lower(d.value);
    if (v.find("none") != std::string::npos || v.find("hidden") != std::string::npos) continue;
    std::string_view first = v;
    first = first.substr(first.find_first_not_of(" \t\n\r\f") == std::string_view::npos
                             ? first.size()
                             : first.find_first_not_of(" \t\n\r\f"));
    first = first.substr(0, first.find_first_of(" \t\n\r\f"));
    if (auto px = css::parse_px(first); px && *px <= 0) continue;
    if (name == "border-style" && v.find("solid") == std::string::npos &&
        v.find("dashed") == std::string::npos && v.find("dotted") == std::string::npos &&
        v.find("double") == std::string::npos)
      continue;
    return true;
  }
  return false;
}

}  // namespace postiva::html::dom
