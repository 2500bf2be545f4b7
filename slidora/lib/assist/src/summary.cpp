#include "slidora/assist/summary.h"

#include <cmath>
#include <variant>

#include "plattform/utf8.h"

namespace slidora::ki {

namespace {

using Json = nlohmann::json;

std::string kind_word(const slidora::model::Shape& s) {
  struct Word {
    std::string operator()(const slidora::model::Kind::Geom& g) const { return g.preset; }
    std::string operator()(const slidora::model::Kind::Path&) const { return "freeform"; }
    std::string operator()(const slidora::model::Kind::Picture&) const { return "picture"; }
    std::string operator()(const slidora::model::Table&) const { return "table"; }
    std::string operator()(const slidora::model::Chart&) const { return "chart"; }
    std::string operator()(const slidora::model::Kind::Group&) const { return "group"; }
    std::string operator()(const slidora::model::Kind::Media&) const { return "media"; }
  };
  return std::visit(Word{}, s.kind.v);
}

std::string_view placeholder_word(slidora::model::PhKind k) {
  switch (k) {
    case slidora::model::PhKind::Title: return "title";
    case slidora::model::PhKind::CenterTitle: return "centertitle";
    case slidora::model::PhKind::Subtitle: return "subtitle";
    case slidora::model::PhKind::Body: return "body";
    case slidora::model::PhKind::Picture: return "picture";
    case slidora::model::PhKind::Date: return "date";
    case slidora::model::PhKind::Footer: return "footer";
    case slidora::model::PhKind::Number: return "number";
    case slidora::model::PhKind::Other: return "other";
  }
  return "other";
}

std::string shape_text(const slidora::model::Shape& s) {
  if (const auto* t = std::get_if<slidora::model::Table>(&s.kind.v)) {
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

Json form_json(const slidora::model::Shape& s, bool detailed) {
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

}  // namespace slidora::ki
