// Postiva's page of the kit's gallery: all icons at one and two times their size in the colours
// the views paint them in, and a sample of each font cut with German, Turkish and Polish letters.
#pragma once

#include <string_view>

#include "galerie.h"
#include "postiva/ui/icons.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::sheet {

inline constexpr float WIDTH = 1240, HEIGHT = 1000;
inline constexpr int COLUMNS = 8;

// Where the sheet puts icon `icon` at 16 points (1×) and 32 points (2×), in an area at `origin`.
plattform::gui::Rect small_square(Icon icon, plattform::gui::Vec2 origin);
plattform::gui::Rect large_square(Icon icon, plattform::gui::Vec2 origin);
// The band of the font sample, one line per cut from the top.
plattform::gui::Rect sample_line(theme::Cut cut, plattform::gui::Vec2 origin);

// The letters every cut shows.
inline constexpr std::string_view SAMPLE =
    "Größe Äpfel „Grüße“ · Işık ılık, İstanbul’da şğüçö ŞĞÜÇÖ · Zażółć gęślą jaźń ŁĄĘŚŻŹĆŃ – 0123456789 € …";

void paint(plattform::gui::Painter& p, plattform::gui::Rect area, const theme::Fonts& fonts);

// The page for the gallery; `fonts` must outlive it.
galerie::Page page(const theme::Fonts& fonts);

}  // namespace postiva::ui::sheet
