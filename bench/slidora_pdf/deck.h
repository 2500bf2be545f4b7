// The benchmark deck: slides with a title, bullet points in several scripts, a filled shape, a
// photo used on every slide and, on every fourth slide, a table; the same deck the PPTX
// generator writes for LibreOffice, from the JSON that `describe` gives.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "slidora/model/deck.h"
#include "slidora/model/design.h"

namespace bench_slidora {

inline slidora::model::RunStyle style(float size, bool bold, slidora::model::Color color) {
  slidora::model::RunStyle s;
  s.font = "Arial";
  s.size = size;
  s.bold = bold;
  s.color = color;
  return s;
}

inline const std::vector<std::string>& sentences() {
  static const std::vector<std::string> s{"Umsatz im dritten Quartal über Plan, getragen vom Exportgeschäft",
                                          "Kılıç İnşaat: neue Niederlassung in İzmir eröffnet",
                                          "Łódź und Gdańsk liefern ab März für die Straßenbahnen",
                                          "Kosten der Logistik um 4,5 % gesenkt, Lieferzeiten stabil",
                                          "Nächste Schritte: Preisrunde, Schulungen, größere Lagerfläche"};
  return s;
}

// `photo` is the name of a JPEG in the deck's media store.
inline slidora::model::Deck deck(int slides, const std::string& photo) {
  slidora::model::Deck d;
  d.theme = slidora::model::templates::theme(slidora::model::templates::design("Klar"));
  d.props.title = "Quartalsbericht";
  d.props.author = "Benchmark";
  d.props.created = "2026-12-17";
  slidora::model::Layout layout;
  layout.id = 1;
  layout.name = "Leer";
  layout.background = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 255, 255)}};
  d.layouts.push_back(layout);
  std::uint64_t id = 10;
  const slidora::model::Color dark = slidora::model::Color::rgb(0x1E, 0x3A, 0x8A);
  for (int i = 0; i < slides; ++i) {
    slidora::model::Slide s;
    s.id = ++id;
    s.layout = 1;
    slidora::model::Shape title = slidora::model::Shape::geom(++id, "Titel", {48, 30, 864, 70}, "rect");
    title.text = slidora::model::TextBody::plain_text("Bericht " + std::to_string(i + 1) + ": Märkte und Maßnahmen",
                                             style(32, true, dark));
    title.text->set_anchor(slidora::model::Anchor::Middle);
    s.shapes.push_back(title);
    slidora::model::Shape body = slidora::model::Shape::geom(++id, "Text", {48, 120, 520, 380}, "rect");
    std::string text;
    for (std::size_t k = 0; k < sentences().size(); ++k) text += (k ? "\n" : "") + sentences()[(k + i) % 5];
    body.text = slidora::model::TextBody::plain_text(text, style(18, false, slidora::model::Color::rgb(0x11, 0x18, 0x27)));
    for (auto& p : body.text->paras) {
      p.set_bullet(slidora::model::Bullet{slidora::model::Bullet::Char{U'•'}});
      p.set_margin(27);  // the bullet hangs in the margin, as PowerPoint's bodies do
      p.set_indent(-27);
      p.set_space_after(8);
    }
    s.shapes.push_back(body);
    slidora::model::Shape box = slidora::model::Shape::geom(++id, "Kasten", {600, 120, 312, 150}, "roundRect");
    box.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0x25, 0x63, 0xEB)};
    box.text = slidora::model::TextBody::plain_text(std::to_string(40 + i % 50) + " %",
                                           style(40, true, slidora::model::Color::rgb(255, 255, 255)));
    box.text->set_anchor(slidora::model::Anchor::Middle);
    box.text->paras[0].set_align(slidora::model::Align::Center);
    s.shapes.push_back(box);
    if (i % 4 == 3) {
      slidora::model::Shape table = slidora::model::Shape::geom(++id, "Tabelle", {600, 290, 312, 210}, "rect");
      slidora::model::Table t;
      t.cols = {104, 104, 104};
      t.border.color = slidora::model::Color::rgb(0x6B, 0x72, 0x80);
      t.border.width = 1;
      for (int r = 0; r < 4; ++r) {
        slidora::model::Row row;
        row.height = 52;
        for (int c = 0; c < 3; ++c) {
          slidora::model::Cell cell;
          const std::string v = r == 0 ? std::string(c == 0   ? "Region"
                                                     : c == 1 ? "Umsatz"
                                                              : "Änderung")
                                       : std::to_string((r * 37 + c * 11 + i) % 90 + 10);
          cell.text = slidora::model::TextBody::plain_text(v, style(14, r == 0, slidora::model::Color::rgb(0x11, 0x18, 0x27)));
          if (r == 0) cell.fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0xEF, 0xF4, 0xFF)};
          row.cells.push_back(cell);
        }
        t.rows.push_back(row);
      }
      table.kind.v = t;
      s.shapes.push_back(table);
    } else {
      slidora::model::Shape pic = slidora::model::Shape::geom(++id, "Foto", {600, 290, 312, 210}, "rect");
      pic.kind.v = slidora::model::Kind::Picture{photo, {}};
      s.shapes.push_back(pic);
    }
    d.slides.push_back(std::move(s));
  }
  return d;
}

inline nlohmann::json rgb(const slidora::model::Color& c) {
  const auto v = std::get<slidora::model::Color::Rgb>(c.v);
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", v.r, v.g, v.b);
  return buf;
}

inline nlohmann::json text(const slidora::model::TextBody& body) {
  nlohmann::json paras = nlohmann::json::array();
  for (const auto& p : body.paras) {
    const auto& r = p.runs.at(0);
    paras.push_back({{"text", r.text},
                     {"size", *r.style->size},
                     {"bold", r.style->bold.value_or(false)},
                     {"color", rgb(*r.style->color)},
                     {"bullet", !std::holds_alternative<slidora::model::Bullet::None>(p.bullet().v)},
                     {"after", p.space_after()},
                     {"margin", p.margin()},
                     {"indent", p.indent()},
                     {"align", p.align() == slidora::model::Align::Center ? "ctr" : "l"}});
  }
  return {{"paras", paras}, {"anchor", body.anchor() == slidora::model::Anchor::Middle ? "ctr" : "t"}};
}

// The deck as plain records for the PPTX generator.
inline nlohmann::json describe(const slidora::model::Deck& d, const std::string& photo_path) {
  nlohmann::json slides = nlohmann::json::array();
  for (const auto& s : d.slides) {
    nlohmann::json shapes = nlohmann::json::array();
    for (const auto& sh : s.shapes) {
      nlohmann::json j = {{"x", sh.frame.x}, {"y", sh.frame.y}, {"w", sh.frame.w}, {"h", sh.frame.h}};
      if (auto* g = std::get_if<slidora::model::Kind::Geom>(&sh.kind.v)) {
        j["kind"] = "geom";
        j["preset"] = g->preset;
        if (auto* f = std::get_if<slidora::model::Fill::Solid>(&sh.fill.v)) j["fill"] = rgb(f->color);
        if (sh.text) j["text"] = text(*sh.text);
      } else if (std::holds_alternative<slidora::model::Kind::Picture>(sh.kind.v)) {
        j["kind"] = "picture";
        j["path"] = photo_path;
      } else if (auto* t = std::get_if<slidora::model::Table>(&sh.kind.v)) {
        j["kind"] = "table";
        j["cols"] = t->cols;
        nlohmann::json rows = nlohmann::json::array();
        for (const auto& r : t->rows) {
          nlohmann::json cells = nlohmann::json::array();
          for (const auto& c : r.cells) {
            nlohmann::json cell = text(c.text);
            if (auto* f = std::get_if<slidora::model::Fill::Solid>(&c.fill.v)) cell["fill"] = rgb(f->color);
            cells.push_back(cell);
          }
          rows.push_back({{"height", r.height}, {"cells", cells}});
        }
        j["rows"] = rows;
      }
      shapes.push_back(j);
    }
    slides.push_back({{"shapes", shapes}});
  }
  return {{"width", d.width}, {"height", d.height}, {"title", d.props.title}, {"slides", slides}};
}

}  // namespace bench_slidora
