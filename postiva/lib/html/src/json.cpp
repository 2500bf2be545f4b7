// Writes a display document as indented JSON.
#include "html/json.h"

#include <cstdio>

namespace postiva::html {
namespace {

class Writer {
 public:
  std::string out;

  void str(std::string_view s) {
    out += '"';
    for (char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"') out += "\\\"";
      else if (c == '\\') out += "\\\\";
      else if (c == '\n') out += "\\n";
      else if (c == '\t') out += "\\t";
      else if (u < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out += buf;
      } else {
        out += c;
      }
    }
    out += '"';
  }
  void key(std::string_view k) {
    sep();
    str(k);
    out += ": ";
    pending_value_ = true;
  }
  void sep() {
    if (pending_value_) {
      pending_value_ = false;
      return;
    }
    if (!first_) out += ',';
    out += '\n';
    out.append(static_cast<std::size_t>(indent_) * 2, ' ');
    first_ = false;
  }
  void open(char c) {
    sep();
    out += c;
    ++indent_;
    first_ = true;
  }
  void close(char c) {
    --indent_;
    if (!first_) {
      out += '\n';
      out.append(static_cast<std::size_t>(indent_) * 2, ' ');
    }
    out += c;
    first_ = false;
  }
  void value(std::string_view s) { sep(); str(s); }
  void raw(const std::string& s) { sep(); out += s; }
  void number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    raw(buf);
  }
  void boolean(bool b) { raw(b ? "true" : "false"); }
  void color(const Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    value(buf);
  }

  void runs(const std::vector<Run>& rs) {
    key("runs");
    open('[');
    for (const Run& r : rs) {
      open('{');
      key("text");
      value(r.text);
      if (r.link) { key("link"); value(*r.link); }
      if (r.size) { key("size"); number(*r.size); }
      if (r.color) { key("color"); color(*r.color); }
      if (r.highlight) { key("highlight"); color(*r.highlight); }
      if (r.bold) { key("bold"); boolean(true); }
      if (r.italic) { key("italic"); boolean(true); }
      if (r.underline) { key("underline"); boolean(true); }
      if (r.strike) { key("strike"); boolean(true); }
      if (r.mono) { key("mono"); boolean(true); }
      close('}');
    }
    close(']');
  }

  static const char* align(TextAlign a) {
    return a == TextAlign::Center ? "center" : a == TextAlign::Right ? "right" : "left";
  }

  void block(const Block& b) {
    open('{');
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          key("kind");
          if constexpr (std::is_same_v<T, Block::Paragraph>) {
            value("paragraph");
            key("align"); value(align(v.align));
            runs(v.runs);
          } else if constexpr (std::is_same_v<T, Block::Heading>) {
            value("heading");
            key("level"); number(v.level);
            key("align"); value(align(v.align));
            runs(v.runs);
          } else if constexpr (std::is_same_v<T, Block::ListItem>) {
            value("list_item");
            key("ordered"); boolean(v.ordered);
            if (v.ordered) { key("number"); number(v.number); }
            key("indent"); number(v.indent);
            runs(v.runs);
          } else if constexpr (std::is_same_v<T, Block::Pre>) {
            value("pre");
            key("text"); value(v.text);
          } else if constexpr (std::is_same_v<T, Block::Rule>) {
            value("rule");
          } else if constexpr (std::is_same_v<T, Block::Image>) {
            value("image");
            key("alt"); value(v.alt);
            if (v.link) { key("link"); value(*v.link); }
            if (const auto* c = std::get_if<ImageSrc::Cid>(&v.src.value)) {
              key("cid"); value(c->id);
            } else if (const auto* d = std::get_if<ImageSrc::Data>(&v.src.value)) {
              key("mime"); value(d->mime);
              key("bytes"); number(static_cast<double>(d->bytes.size()));
            } else if (const auto* r = std::get_if<ImageSrc::Remote>(&v.src.value)) {
              key("remote"); value(r->url);
            }
            if (v.width) { key("width"); number(*v.width); }
            if (v.height) { key("height"); number(*v.height); }
          } else {
            value("table");
            key("rows");
            open('[');
            for (const auto& row : v.rows) {
              open('[');
              for (const Cell& c : row) {
                open('{');
                if (c.colspan != 1) { key("colspan"); number(c.colspan); }
                if (c.header) { key("header"); boolean(true); }
                if (c.background) { key("background"); color(*c.background); }
                key("blocks");
                open('[');
                for (const Block& inner : c.blocks) block(inner);
                close(']');
                close('}');
              }
              close(']');
            }
            close(']');
          }
          key("quote");
          number(v.quote);
        },
        b.value);
    close('}');
  }

 private:
  int indent_ = 0;
  bool first_ = true;
  bool pending_value_ = false;
};

}  // namespace

std::string to_json(const Document& doc) {
  Writer w;
  w.open('{');
  w.key("remote_count");
  w.number(doc.remote_count);
  w.key("cut");
  w.boolean(doc.cut);
  w.key("blocks");
  w.open('[');
  for (const Block& b : doc.blocks) w.block(b);
  w.close(']');
  w.close('}');
  w.out += '\n';
  return w.out;
}

}  // namespace postiva::html
