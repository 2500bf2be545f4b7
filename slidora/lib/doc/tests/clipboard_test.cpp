// The grid of a new table.
#include <gtest/gtest.h>

#include "slidora/doc/clipboard.h"

namespace {

TEST(Clipboard, NewTableRowsAreBanded) {
  slidora::model::RunStyle header;
  header.bold = true;
  const auto rows = slidora::doc::new_table_rows(3, 2, header, {});
  ASSERT_EQ(rows.size(), 3u);
  const float expected[] = {0, 0.85f, 0.93f};
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(rows[r].height, 34);
    ASSERT_EQ(rows[r].cells.size(), 2u);
    const auto& fill = std::get<slidora::model::Fill::Solid>(rows[r].cells[1].fill.v);
    EXPECT_EQ(std::get<slidora::model::Color::Theme>(fill.color.v).bright, expected[r]);
    EXPECT_EQ(std::get<slidora::model::Color::Theme>(fill.color.v).slot, slidora::model::Slot::Accent1);
  }
  // The header row types bold, the others in the body's style.
  EXPECT_EQ(rows[0].cells[0].text.paras[0].end->bold, true);
  EXPECT_EQ(rows[1].cells[0].text.paras[0].end->bold, std::nullopt);
}

}  // namespace
