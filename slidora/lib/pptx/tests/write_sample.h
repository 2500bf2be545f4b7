// What the writer tests share: a deck with every kind of content, and a written package
// unpacked again into its entries.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/zip/archive.h"
#include "slidora/pptx/write.h"
#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::testing {

inline bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

inline std::size_t count(const std::string& s, std::string_view what) {
  std::size_t n = 0;
  for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// Entries in archive order.
inline std::vector<std::pair<std::string, std::string>> unzip(const std::string& bytes) {
  std::vector<std::pair<std::string, std::string>> out;
  auto zip = plattform::zip::Reader::open(bytes);
  EXPECT_TRUE(zip);
  if (!zip) return out;
  for (std::size_t i = 0; i < zip->names().size(); ++i) {
    auto data = zip->read(i, 1u << 30);
    EXPECT_TRUE(data) << zip->names()[i];
    out.emplace_back(zip->names()[i], data ? *data : std::string());
  }
  return out;
}

inline std::map<std::string, std::string> parts_of(const std::string& bytes) {
  std::map<std::string, std::string> out;
  for (auto& [name, data] : unzip(bytes)) out.emplace(name, std::move(data));
  return out;
}

inline slidora::model::Shape text_shape(std::uint64_t id, std::string text, slidora::model::Rect frame) {
  slidora::model::Shape s = slidora::model::Shape::geom(id, "Text " + std::to_string(id), frame, "rect");
  slidora::model::RunStyle style;
  style.size = 24;
  s.text = slidora::model::TextBody::plain_text(text, style);
  return s;
}

// Two layouts, four slides: text, a table, a chart, a picture, a group, notes, comments,
// transitions, animations, a hidden slide, sections.
inline slidora::model::Deck sample_deck() {
  slidora::model::Deck d;
  d.theme.name = "Probe";
  d.theme.heading_font = "Georgia";
  d.theme.body_font = "Verdana";
  for (std::size_t i = 0; i < slidora::model::SLOT_COUNT; ++i)
    d.theme.colors[i] = {static_cast<std::uint8_t>(i * 20), static_cast<std::uint8_t>(200 - i * 10),
                         static_cast<std::uint8_t>(i * 7)};
  d.theme.colors[0] = {0x20, 0x20, 0x30};  // text on
  d.theme.colors[1] = {0xFA, 0xFA, 0xF5};  // a light background
  d.props = {"Quartal & Plan", "Anna Berg", "2025-03-04T00:00:00Z", "2025-03-05T10:20:30Z"};
  d.show.looped = true;

  slidora::model::Layout title;
  title.id = 10;
  title.name = "Titel";
  title.background.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(250, 250, 250)};
  slidora::model::Shape ph = text_shape(11, "Titel", {40, 40, 880, 80});
  ph.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Title, 0};
  title.shapes.push_back(ph);
  slidora::model::Layout blank;
  blank.id = 20;
  blank.name = "Leer <eigen>";
  blank.background.v = slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255})};
  d.layouts = {title, blank};

  d.media["photo.png"] = std::make_shared<const std::string>(std::string(slidora::pptx::write::poster_png()));

  slidora::model::Slide s1;
  s1.id = 100;
  s1.layout = 10;
  slidora::model::Shape t1 = text_shape(101, "Hallo Welt", {40, 40, 880, 80});
  t1.placeholder = slidora::model::Placeholder{slidora::model::PhKind::Title, 0};
  s1.shapes.push_back(t1);
  slidora::model::Shape body = text_shape(102, "Erste Zeile\nZweite\tmit Tab", {40, 150, 400, 300});
  body.fill.v = slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Accent2, 0.4f, 200})};
  body.line.color = slidora::model::Color::rgb(10, 20, 30);
  body.line.width = 2;
  s1.shapes.push_back(body);
  s1.notes = "Sprechernotiz\nzweite Zeile";
  s1.transition.kind = slidora::model::TransitionKind::Fade;
  s1.transition.duration = 0.5f;
  s1.anims.push_back(slidora::model::Anim{102, slidora::model::AnimClass::Entrance, slidora::model::Effect::Fade, slidora::model::Dir::Left,
                                 slidora::model::Start::OnClick, 0.5f, 0});
  s1.comments.push_back(slidora::model::Comment{"Anna Berg", "Bitte prüfen", 100, 50, "2024-05-01", {{"Ben", "Erledigt", ""}},
                                       true});

  slidora::model::Slide s2;
  s2.id = 200;
  s2.layout = 20;
  slidora::model::Shape table = slidora::model::Shape::geom(201, "Tabelle", {60, 60, 600, 200}, "rect");
  slidora::model::Table tb;
  tb.cols = {200, 200, 200};
  for (int r = 0; r < 2; ++r) {
    slidora::model::Row row;
    row.height = 40;
    for (int c = 0; c < 3; ++c) {
      slidora::model::Cell cell;
      cell.text = slidora::model::TextBody::plain_text("Z" + std::to_string(r) + "S" + std::to_string(c), {});
      row.cells.push_back(cell);
    }
    tb.rows.push_back(row);
  }
  tb.rows[0].cells[0].col_span = 2;
  tb.border.color = slidora::model::Color::rgb(0, 0, 0);
  table.kind.v = tb;
  s2.shapes.push_back(table);
  slidora::model::Shape chart = slidora::model::Shape::geom(202, "Diagramm", {60, 300, 400, 200}, "rect");
  slidora::model::Chart ch;
  ch.kind = slidora::model::ChartKind::Column;
  ch.categories = {"A", "B", "C"};
  ch.series = {{"Umsatz", {1, 2.5, 3}, slidora::model::Color::rgb(200, 0, 0)}, {"Kosten", {0.5, 1, 1.5}, std::nullopt}};
  ch.title = "Zahlen";
  ch.legend = true;
  chart.kind.v = ch;
  s2.shapes.push_back(chart);
  s2.transition.kind = slidora::model::TransitionKind::Doors;
  s2.transition.dir = slidora::model::Dir::Up;
  s2.transition.duration = 1;

  slidora::model::Slide s3;
  s3.id = 300;
  s3.layout = 20;
  slidora::model::Shape pic = slidora::model::Shape::geom(301, "Bild", {100, 100, 200, 200}, "rect");
  pic.kind.v = slidora::model::Kind::Picture{"photo.png", {0.1f, 0, 0, 0}};
  s3.shapes.push_back(pic);
  slidora::model::Shape group = slidora::model::Shape::geom(302, "Gruppe", {0, 0, 0, 0}, "rect");
  slidora::model::Kind::Group g;
  g.members.push_back(slidora::model::Shape::geom(303, "Kreis", {400, 100, 50, 50}, "ellipse"));
  g.members.back().fill.v = slidora::model::Fill::Solid{slidora::model::Color::rgb(0, 128, 255)};
  g.members.push_back(slidora::model::Shape::geom(304, "Linie", {400, 200, 100, 0}, "line"));
  g.members.back().line.color = slidora::model::Color::rgb(0, 0, 0);
  group.kind.v = g;
  group.opacity = 0.5f;
  s3.shapes.push_back(group);
  s3.hidden = true;

  slidora::model::Slide s4;
  s4.id = 400;
  s4.layout = 10;
  s4.shapes.push_back(text_shape(401, "Seite \u2039#\u203A", {40, 480, 200, 40}));

  d.slides = {s1, s2, s3, s4};
  d.sections = {{"Zweiter Teil", 200}};
  d.next_id = 1000;
  return d;
}

}  // namespace slidora::pptx::testing
