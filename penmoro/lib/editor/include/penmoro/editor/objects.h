// Pictures, tables and links at the caret: inserting and resizing pictures, the picture
// watermark, inserting and editing tables, the link under the caret.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"
#include "plattform/result.h"

namespace penmoro::editor {

struct SelectedPicture {
  std::size_t para = 0, offset = 0;
  penmoro::doc::ImageRef image;
};

// The page width less the left and right margins, in points.
float text_width(const penmoro::doc::Doc& d);

void insert_image(penmoro::doc::Editor& e, penmoro::doc::ImageRef image);
// The picture when the selection covers exactly that one character.
std::optional<SelectedPicture> selected_picture(const penmoro::doc::Editor& e);
// Width between 8 points and the text width, the aspect ratio kept.
void resize_picture(penmoro::doc::Editor& e, float width);
void set_picture_watermark(penmoro::doc::Editor& e, penmoro::doc::ImageRef image, bool washout);
void insert_table(penmoro::doc::Editor& e, std::uint32_t rows, std::uint32_t cols);
void edit_table(penmoro::doc::Editor& e, std::uint8_t op);  // penmoro::doc::table_op
// (the run's text, the target) of the first link run touching the caret, ends included.
std::optional<std::pair<std::string, std::string>> link_here(const penmoro::doc::Editor& e);

// Pixel width and height read from PNG, GIF or JPEG bytes.
std::optional<std::pair<std::uint32_t, std::uint32_t>> pixel_size(std::string_view bytes);

}  // namespace penmoro::editor
