#include "assist/summary.h"

#include <cmath>
#include <variant>

#include "plattform/utf8.h"

namespace ki {

namespace {

using Json = nlohmann::json;

std::string kind_word(const model::Shape& s) {
  struct Word {
    std::string operator()(const model::Kind::Geom& g) const { return g.preset; }
    std::string operator()(const model::Kind::Path&) const { return "freeform"; }
    std::string operator()(const model::Kind::Picture&) const { return "picture"; }
    std::string operator()(const model::Table&) const { return "table"; }
    std::string operator()(const model::Chart&) const { return "chart"; }
    std::string operator()(const model::Kind::Group&) const { return "group"; }
    std::string operator()(const model::Kind::Media&) const { return "media"; }
  };
  return std::visit(Word{}, s.kind.v);
}

std::string_view placeholder_word(model::PhKind k) {
  switch (k) {
    case model::PhKind::Title: return "title";
    case model::PhKind::CenterTitle: return "centertitle";
    case model::PhKind::Subtitle: return "subtitle";
    case model::PhKind::Body: return "body";
    case model::PhKind::Picture: return "picture";
    case model::PhKind::Date: return "date";
    case model::PhKind::Footer: return "footer";
    case model::PhKind::Number: return "number";
    case model::PhKind::Other: return "other";
  }
  return "other";
}

std::string shape_text(const model::Shape& s) {
  if (const auto* t = std::get_if<model::Table>(&s.kind.v)) {
    std::string out;
    for (std::size_t r = 0; r < t->rows.size(); ++r) {
      if (r > 0) out += '\n';
      const auto& cells = t->rows[r].cells;
      for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) out += " | ";
        out += cells[c].text.plain();
      }
    }
    return out;
  }
  return s.text ? s.text->plain() : std::string();
}

// A frame value to the nearest whole point, halves away from zero; null when not finite.
Json whole(float v) {
  if (!std::isfinite(v)) return nullptr;
  return std::round(static_cast<double>(v));
}

}  // namespace

std::string first_chars(std::string_view text, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t k = 0; k < n && pos < text.size(); ++k) plattform::next_char(text, pos);
  return std::string(text.substr(0, pos));
}

Json form_json(const model::Shape& s, bool detailed) {
  Json out = Json::object();
  std::string text = shape_text(s);
  if (!detailed) text = first_chars(text, SHORT_TEXT);
  out["id"] = s.id;
  out["name"] = s.name;
  out["kind"] = kind_word(s);
  out["text"] = std::move(text);
  if (s.placeholder) out["placeholder"] = placeholder_word(s.placeholder->kind);
  if (detailed) {
    out["x"] = whole(s.frame.x);
    out["y"] = whole(s.frame.y);
    out["w"] = whole(s.frame.w);
    out["h"] = whole(s.frame.h);
    if (s.rot != 0) {
      if (std::isnan(s.rot)) out["rotation"] = nullptr;
      else out["rotation"] = static_cast<double>(s.rot);
    }
  }
  return out;
}

}  // namespace ki
