#include "doc/dialog_inserts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "doc/clipboard.h"
#include "model/shape.h"

namespace doc {

Selection insert_table(Doc& doc, std::size_t slide, std::size_t rows, std::size_t columns) {
  if (slide >= doc.deck.slides.size() || rows == 0 || columns == 0) return {};
  const float width = std::min(0.75f * doc.deck.width, NEW_TABLE_COLUMN * static_cast<float>(columns));
  model::RunStyle body;
  body.size = NEW_TABLE_TEXT;
  model::RunStyle header = body;
  header.bold = true;
  model::Table table;
  table.cols.assign(columns, width / static_cast<float>(columns));
  table.rows = new_table_rows(rows, columns, header, body);
  table.header = true;
  table.banded = true;
  float height = 0;
  for (const model::Row& r : table.rows) height += r.height;
  doc.typing.reset();
  doc.snapshot();
  const std::uint64_t id = ++doc.deck.next_id;
  model::Shape shape = model::Shape::geom(id, "Tabelle " + std::to_string(id),
                                          {(doc.deck.width - width) / 2, (doc.deck.height - height) / 2, width, height},
                                          "rect");
  shape.kind.v = std::move(table);
  doc.deck.slides[slide].shapes.push_back(std::move(shape));
  return {id};
}

Selection insert_text_box(Doc& doc, std::size_t slide, std::string_view text) {
  if (slide >= doc.deck.slides.size()) return {};
  doc.typing.reset();
  doc.snapshot();
  const std::uint64_t id = ++doc.deck.next_id;
  model::Shape shape = model::Shape::geom(
      id, "Textfeld " + std::to_string(id),
      {(doc.deck.width - SYMBOL_BOX_W) / 2, (doc.deck.height - SYMBOL_BOX_H) / 2, SYMBOL_BOX_W, SYMBOL_BOX_H}, "rect");
  shape.text = model::TextBody::plain_text(text, {});
  doc.deck.slides[slide].shapes.push_back(std::move(shape));
  return {id};
}

}  // namespace doc
