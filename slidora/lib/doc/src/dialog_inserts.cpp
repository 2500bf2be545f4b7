#include "slidora/doc/dialog_inserts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "slidora/doc/clipboard.h"
#include "slidora/doc/shape_insert.h"
#include "slidora/model/shape.h"

namespace slidora::doc {

Selection insert_table(Doc& doc, std::size_t slide, std::size_t rows, std::size_t columns) {
  if (slide >= doc.deck.slides.size() || rows == 0 || columns == 0) return {};
  const float width = std::min(0.75f * doc.deck.width, NEW_TABLE_COLUMN * static_cast<float>(columns));
  slidora::model::RunStyle body;
  body.size = NEW_TABLE_TEXT;
  slidora::model::RunStyle header = body;
  header.bold = true;
  slidora::model::Table table;
  table.cols.assign(columns, width / static_cast<float>(columns));
  table.rows = new_table_rows(rows, columns, header, body);
  table.header = true;
  table.banded = true;
  float height = 0;
  for (const slidora::model::Row& r : table.rows) height += r.height;
  const std::uint64_t id = ++doc.deck.next_id;
  slidora::model::Shape shape = slidora::model::Shape::geom(id, "Tabelle " + std::to_string(id), {0, 0, width, height}, "rect");
  shape.kind.v = std::move(table);
  return place_new_object(doc, slide, std::move(shape), true);
}

Selection insert_text_box(Doc& doc, std::size_t slide, std::string_view text, float w, float h, bool into_content) {
  if (slide >= doc.deck.slides.size()) return {};
  const std::uint64_t id = ++doc.deck.next_id;
  slidora::model::Shape shape = slidora::model::Shape::geom(id, "Textfeld " + std::to_string(id), {0, 0, w, h}, "rect");
  slidora::model::RunStyle style;
  style.color = new_text_colour(doc.deck, slide);
  shape.text = slidora::model::TextBody::plain_text(text, style);
  if (into_content) return place_new_object(doc, slide, std::move(shape), true);
  return place_new_shape(doc, slide, std::move(shape));
}

}  // namespace slidora::doc
