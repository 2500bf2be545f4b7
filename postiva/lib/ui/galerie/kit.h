// Postiva's page of the kit's drawn widgets: buttons of the six kinds, menu rows, icon buttons,
// check boxes, the switch, the search box and a field, badges and avatars, the notice bands and
// the series question in its modal frame, all in Postiva's palette, style, fonts and icons.
#pragma once

#include "galerie.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::kit_page {

inline constexpr float WIDTH = 1240, HEIGHT = 1000;

// The page for the gallery; `fonts` must outlive it. The series dialog opens with `dialog`.
galerie::Page page(const theme::Fonts& fonts, bool dialog = false);

}  // namespace postiva::ui::kit_page
