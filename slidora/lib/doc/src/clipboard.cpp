#include "slidora/doc/clipboard.h"

namespace slidora::doc {

namespace {

constexpr float NEW_ROW_HEIGHT = 34;
constexpr float ODD_ROW_BRIGHTNESS = 0.85f;
constexpr float EVEN_ROW_BRIGHTNESS = 0.93f;

}  // namespace

std::vector<slidora::model::Row> new_table_rows(std::size_t rows, std::size_t cols, const slidora::model::RunStyle& header,
                                       const slidora::model::RunStyle& body) {
  std::vector<slidora::model::Row> out(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    out[r].height = NEW_ROW_HEIGHT;
    const float bright = r == 0 ? 0.0f : r % 2 == 1 ? ODD_ROW_BRIGHTNESS : EVEN_ROW_BRIGHTNESS;
    for (std::size_t c = 0; c < cols; ++c) {
      slidora::model::Cell cell;
      cell.text = slidora::model::TextBody::plain_text("", r == 0 ? header : body);
      cell.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Accent1, bright, 255})}};
      out[r].cells.push_back(std::move(cell));
    }
  }
  return out;
}

}  // namespace slidora::doc
