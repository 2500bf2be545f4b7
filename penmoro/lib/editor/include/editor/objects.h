// Pictures, tables and links at the caret: inserting and resizing pictures, the picture
// watermark, inserting and editing tables, the link under the caret and opening it.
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

namespace editor {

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

// Opening a link: web and mail addresses go to the desktop's handler at once; any other
// target (a file, a program's scheme) is handed back for the user to confirm.
struct LinkOpened {};
struct ConfirmLink {
  std::string target;
};
using LinkOutcome = std::variant<LinkOpened, ConfirmLink>;
using Spawner = std::function<plattform::Result<void>(const std::vector<std::string>& argv)>;

// True for http:, https: and mailto: (the scheme in any case) with something after it.
bool opens_directly(std::string_view target);
// "xdg-open" with the target as its only argument, started without a shell; `spawn`
// defaults to plattform::spawn_detached.
plattform::Result<LinkOutcome> open_link(std::string_view target, const Spawner& spawn = {});
// After the user agreed to a ConfirmLink.
plattform::Result<void> open_confirmed(std::string_view target, const Spawner& spawn = {});

}  // namespace editor
