// The pasteboard text of copied shapes and the grid of a new table.
#include <gtest/gtest.h>

#include "doc/clipboard.h"
#include "testsupport/lang.h"

namespace {

model::Shape clipboard_box(std::uint64_t id, std::string_view text) {
  model::Shape s = model::Shape::geom(id, "Textfeld 1", {0, 0, 10, 10}, "rect");
  s.text = model::TextBody::plain_text(text, {});
  return s;
}

model::Shape bare_picture(std::uint64_t id) {
  model::Shape s = model::Shape::geom(id, "Bild 2", {0, 0, 10, 10}, "rect");
  s.kind.v = model::Kind::Picture{};
  return s;
}

TEST(Clipboard, TextsOrElseNames) {
  testsupport::LangGuard lang;
  const std::vector<model::Shape> both = {clipboard_box(1, "Hallo"), bare_picture(2)};
  EXPECT_EQ(doc::shape_labels(both), "Hallo");
  const std::vector<model::Shape> only = {bare_picture(2)};
  EXPECT_EQ(doc::shape_labels(only), "Bild 2");

  model::Shape group = model::Shape::geom(3, "Gruppe 3", {0, 0, 10, 10}, "rect");
  group.kind.v = model::Kind::Group{{clipboard_box(4, "eins"), clipboard_box(5, " "), clipboard_box(6, "zwei\vdrei")}};
  const std::vector<model::Shape> grouped = {group};
  EXPECT_EQ(doc::shape_labels(grouped), "eins\nzwei\ndrei");
}

TEST(Clipboard, TableRowsSkipCoveredCells) {
  model::Table t;
  t.rows = doc::new_table_rows(2, 3, {}, {});
  t.rows[0].cells[0].text = model::TextBody::plain_text("a\nb", {});
  t.rows[1].cells[0].col_span = 2;
  t.rows[1].cells[1].col_span = 0;
  std::vector<std::string> lines;
  doc::table_rows_text(t, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"a b\t\t", "\t"}));
}

TEST(Clipboard, NewTableRowsAreBanded) {
  model::RunStyle header;
  header.bold = true;
  const auto rows = doc::new_table_rows(3, 2, header, {});
  ASSERT_EQ(rows.size(), 3u);
  const float expected[] = {0, 0.85f, 0.93f};
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(rows[r].height, 34);
    ASSERT_EQ(rows[r].cells.size(), 2u);
    const auto& fill = std::get<model::Fill::Solid>(rows[r].cells[1].fill.v);
    EXPECT_EQ(std::get<model::Color::Theme>(fill.color.v).bright, expected[r]);
    EXPECT_EQ(std::get<model::Color::Theme>(fill.color.v).slot, model::Slot::Accent1);
  }
  // The header row types bold, the others in the body's style.
  EXPECT_EQ(rows[0].cells[0].text.paras[0].end.bold, true);
  EXPECT_EQ(rows[1].cells[0].text.paras[0].end.bold, std::nullopt);
}

}  // namespace
