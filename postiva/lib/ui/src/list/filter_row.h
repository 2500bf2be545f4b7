// The first line of the folder list: the filter chips, the sort-and-filter menu and the badge of
// a category filter.
#pragma once

#include <string_view>

#include "list/draw.h"
#include "look/palette.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/list/list.h"

namespace postiva::ui::list {

void filter_row(MailApp& app, const Hands& hands);

// A square icon button that opens a pop-up below it and closes it on a second click; true
// while the pop-up is open, then ImGui::EndPopup follows.
bool menu_button(const look::Palette& p, std::string_view key, Icon icon, std::string_view label, draw::Color colour);

}  // namespace postiva::ui::list
