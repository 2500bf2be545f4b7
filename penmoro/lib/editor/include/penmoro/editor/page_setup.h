// Page margins, page colour and page border: document-wide fields, each change one undo step,
// the same whichever story is being edited.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "penmoro/doc/editor.h"
#include "penmoro/doc/model.h"

namespace penmoro::editor {

enum class Margins : std::uint8_t { Normal, Narrow, Moderate, Wide };

// Top, right, bottom, left in points.
std::array<float, 4> margin_preset(Margins m);

void set_margins(penmoro::doc::Editor& e, Margins m);
void set_page_color(penmoro::doc::Editor& e, std::optional<penmoro::doc::Rgb> color);
void toggle_page_border(penmoro::doc::Editor& e);

}  // namespace penmoro::editor
