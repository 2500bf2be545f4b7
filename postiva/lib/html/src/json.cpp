// Writes a display document as indented JSON through the kit's writer.
#include "postiva/html/json.h"

#include <cstdio>

#include "plattform/json.h"

namespace postiva::html {
namespace {

using Json = plattform::OrderedJson;

std::string color(const Color& c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

const char* align(TextAlign a) { return a == TextAlign::Center ? "center" : a == TextAlign::Right ? "right" : "left"; }

Json runs(const std::vector<Run>& rs) {
  Json out = Json::array();
  for (const Run& r : rs) {
    Json j;
    j["text"] = r.text;
    if (r.link) j["link"] = *r.link;
    if (r.size) j["size"] = *r.size;
    if (r.color) j["color"] = color(*r.color);
    if (r.highlight) j["highlight"] = color(*r.highlight);
    if (r.bold) j["bold"] = true;
    if (r.italic) j["italic"] = true;
    if (r.underline) j["underline"] = true;
    if (r.strike) j["strike"] = true;
    if (r.mono) j["mono"] = true;
    out.push_back(std::move(j));
  }
  return out;
}

Json block(const Block& b) {
  Json j;
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, Block::Paragraph>) {
          j["kind"] = "paragraph";
          j["align"] = align(v.align);
          j["runs"] = runs(v.runs);
        } else if constexpr (std::is_same_v<T, Block::Heading>) {
          j["kind"] = "heading";
          j["level"] = v.level;
          j["align"] = align(v.align);
          j["runs"] = runs(v.runs);
        } else if constexpr (std::is_same_v<T, Block::ListItem>) {
          j["kind"] = "list_item";
          j["ordered"] = v.ordered;
          if (v.ordered) j["number"] = v.number;
          j["indent"] = v.indent;
          j["runs"] = runs(v.runs);
        } else if constexpr (std::is_same_v<T, Block::Pre>) {
          j["kind"] = "pre";
          j["text"] = v.text;
        } else if constexpr (std::is_same_v<T, Block::Rule>) {
          j["kind"] = "rule";
        } else if constexpr (std::is_same_v<T, Block::Image>) {
          j["kind"] = "image";
          j["alt"] = v.alt;
          if (v.link) j["link"] = *v.link;
          if (const auto* c = std::get_if<ImageSrc::Cid>(&v.src.value)) {
            j["cid"] = c->id;
          } else if (const auto* d = std::get_if<ImageSrc::Data>(&v.src.value)) {
            j["mime"] = d->mime;
            j["bytes"] = d->bytes.size();
          } else if (const auto* r = std::get_if<ImageSrc::Remote>(&v.src.value)) {
            j["remote"] = r->url;
          }
          if (v.width) j["width"] = *v.width;
          if (v.height) j["height"] = *v.height;
        } else {
          j["kind"] = "table";
          Json rows = Json::array();
          for (const auto& row : v.rows) {
            Json cells = Json::array();
            for (const Cell& c : row) {
              Json cell;
              if (c.colspan != 1) cell["colspan"] = c.colspan;
              if (c.header) cell["header"] = true;
              if (c.background) cell["background"] = color(*c.background);
              Json blocks = Json::array();
              for (const Block& inner : c.blocks) blocks.push_back(block(inner));
              cell["blocks"] = std::move(blocks);
              cells.push_back(std::move(cell));
            }
            rows.push_back(std::move(cells));
          }
          j["rows"] = std::move(rows);
        }
        j["quote"] = v.quote;
      },
      b.value);
  return j;
}

}  // namespace

std::string to_json(const Document& doc) {
  Json j;
  j["remote_count"] = doc.remote_count;
  j["cut"] = doc.cut;
  Json blocks = Json::array();
  for (const Block& b : doc.blocks) blocks.push_back(block(b));
  j["blocks"] = std::move(blocks);
  return plattform::write_json(j, 2) + "\n";
}

}  // namespace postiva::html
