// The icon sheet and the font sample, painted with Postiva's theme colours.
#include "sheet.h"

#include <array>
#include <string>

namespace postiva::ui::sheet {

namespace gui = plattform::gui;

namespace {

constexpr float CELL_W = 150, CELL_H = 96, TOP = 40, LEFT = 20;
constexpr float SAMPLE_TOP = TOP + 6 * CELL_H + 36, SAMPLE_LINE = 42;

// The colours the views paint icons in; the last on the sidebar's ink.
constexpr std::array<gui::Color, 5> COLOURS{theme::SECONDARY, theme::BLUE, theme::AMBER, theme::DANGER, theme::FAINT};

gui::Vec2 cell(Icon icon, gui::Vec2 origin) {
  const auto i = static_cast<int>(icon);
  return {origin.x + LEFT + static_cast<float>(i % COLUMNS) * CELL_W, origin.y + TOP + static_cast<float>(i / COLUMNS) * CELL_H};
}

std::string_view cut_name(theme::Cut cut) {
  switch (cut) {
    case theme::Cut::regular: return "Hanken Grotesk Regular";
    case theme::Cut::semibold: return "Hanken Grotesk SemiBold";
    case theme::Cut::bold: return "Hanken Grotesk Bold";
    case theme::Cut::extrabold: return "Hanken Grotesk ExtraBold";
    case theme::Cut::mono: break;
  }
  return "Space Mono";
}

}  // namespace

gui::Rect small_square(Icon icon, gui::Vec2 origin) {
  const gui::Vec2 c = cell(icon, origin);
  return gui::Rect::from_size({c.x + 8, c.y + 16}, {16, 16});
}

gui::Rect large_square(Icon icon, gui::Vec2 origin) {
  const gui::Vec2 c = cell(icon, origin);
  return gui::Rect::from_size({c.x + 36, c.y + 8}, {32, 32});
}

gui::Rect sample_line(theme::Cut cut, gui::Vec2 origin) {
  const float y = origin.y + SAMPLE_TOP + static_cast<float>(cut) * SAMPLE_LINE;
  return {{origin.x + LEFT, y}, {origin.x + WIDTH - LEFT, y + SAMPLE_LINE - 6}};
}

void paint(gui::Painter& p, gui::Rect area, const theme::Fonts& fonts) {
  p.rect_filled(area, theme::BACKGROUND);
  ImFont* label = fonts.get(theme::Cut::regular, 11);
  ImFont* heading = fonts.get(theme::Cut::extrabold, 18);
  p.text({area.min.x + LEFT, area.min.y + 8}, theme::INK, "Postiva – Symbole (1× und 2×) und Schriften", 18, heading);
  for (std::size_t i = 0; i < ICON_COUNT; ++i) {
    const auto icon = static_cast<Icon>(i);
    const gui::Vec2 c = cell(icon, area.min);
    p.rect_filled(gui::Rect::from_size(c, {CELL_W - 8, CELL_H - 8}), theme::PAPER, 8);
    p.rect_stroke(gui::Rect::from_size(c, {CELL_W - 8, CELL_H - 8}), theme::CARD_LINE, 8, 1);
    ui::paint(icon, p, small_square(icon, area.min), theme::INK);
    ui::paint(icon, p, large_square(icon, area.min), theme::INK);
    // The same at 1× in the other colours, the last on the sidebar's ink in white.
    for (std::size_t k = 0; k < COLOURS.size(); ++k) {
      const gui::Rect r = gui::Rect::from_size({c.x + 80 + static_cast<float>(k % 3) * 20, c.y + 6 + static_cast<float>(k / 3) * 20}, {16, 16});
      ui::paint(icon, p, r, COLOURS[k]);
    }
    const gui::Rect chip = gui::Rect::from_size({c.x + 118, c.y + 24}, {22, 22});
    p.rect_filled(chip, theme::INK, 5);
    ui::paint(icon, p, chip.expand(-3), gui::Color::rgb(255, 255, 255));
    const std::string caption = std::to_string(i) + " " + std::string(name(icon));
    p.text({c.x + 8, c.y + 64}, theme::SECONDARY, caption, 11, label);
  }
  for (theme::Cut cut : theme::CUTS) {
    const gui::Rect line = sample_line(cut, area.min);
    ImFont* caption_font = fonts.get(theme::Cut::regular, 11);
    const std::string caption = std::string(cut_name(cut)) + (theme::embedded(cut) ? "" : " (DejaVu stattdessen)");
    p.text(line.min, theme::SECONDARY, caption, 11, caption_font);
    const float size = cut == theme::Cut::mono ? 12.5f : 14;
    p.text({line.min.x, line.min.y + 14}, theme::INK, SAMPLE, size, fonts.get(cut, size));
  }
}

galerie::Page page(const theme::Fonts& fonts) {
  return {"Postiva", [&fonts](gui::Context&, gui::Painter& p, gui::Rect area) { paint(p, area, fonts); }};
}

}  // namespace postiva::ui::sheet
