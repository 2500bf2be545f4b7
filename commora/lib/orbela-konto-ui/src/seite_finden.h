// Where the account pages and the update band last drew a control, by its label (button and
// link texts, menu entries, "orbela_konto_knopf", "orbela_konto_theme", the e-mail field's
// id, the about tile's label): the GUI tests click controls by label.
#pragma once

#include <optional>
#include <string_view>

#include "plattform/gui/basics.h"

namespace konto_ui {

std::optional<plattform::gui::Rect> drawn_at(std::string_view label);
void forget_drawn();

}  // namespace konto_ui
