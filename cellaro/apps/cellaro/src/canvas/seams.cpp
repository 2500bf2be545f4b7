#include "canvas/seams.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "canvas/layout.h"
#include "kern/lang.h"

namespace canvas::seam {

namespace gui = plattform::gui;

std::vector<Ref> formula_refs(std::string_view text) {
  if (!text.empty() && text.front() == '=') text.remove_prefix(1);
  const kern::Lang lang = kern::lang();
  const kern::Notation n{lang == kern::Lang::De, lang != kern::Lang::En};
  // An unfinished formula still shows its references once closed or completed.
  for (std::string_view repair : {"", ")", "))", ")))", "0", "0)"}) {
    auto parsed = kern::formula::parse(std::string(text) + std::string(repair), n);
    if (!parsed) continue;
    std::vector<Ref> out;
    for (const auto& r : parsed->refs()) out.push_back({r.sheet, r.first, r.second});
    return out;
  }
  return {};
}

theme::Color ref_color(std::size_t k) {
  static constexpr std::array<theme::Color, 6> CYCLE{
      theme::rgb(42, 111, 214), theme::rgb(208, 78, 44), theme::rgb(142, 75, 142),
      theme::rgb(30, 140, 69),  theme::rgb(196, 114, 26), theme::rgb(42, 140, 140)};
  return CYCLE[k % CYCLE.size()];
}

void selection(gui::Painter& p, gui::Rect sel, gui::Rect active, const theme::Palette& palette) {
  const bool many = !same(sel, active);
  if (many) p.rect_filled(sel, palette.accent_tint);
  p.rect_stroke(sel, palette.accent, 0, 2.0f);
  if (many) {
    auto scale = [](std::uint8_t v) {
      return static_cast<std::uint8_t>(std::min(255.0f, std::floor(static_cast<float>(v) * 0.6f + 0.5f)));
    };
    theme::Color c = theme::Color::premultiplied(scale(palette.accent.r), scale(palette.accent.g),
                                                 scale(palette.accent.b), scale(palette.accent.a));
    gui::Rect inner = active.expand(-1.0f);
    p.rect_stroke(inner.expand(-0.5f), c, 0, 1.0f);  // a 1-point line inside the shrunk frame
  }
}

}  // namespace canvas::seam
