// The formatting layers that list styles, paragraph levels and run properties share: one
// paragraph level (`Lvl`), nine of them for a list style, a run style, theme fonts; and the
// small element readers for adjustment guides, gradient stops and table rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/model/text.h"
#include "slidora/pptx/color.h"
#include "slidora/pptx/package.h"
#include "slidora/pptx/theme.h"

namespace slidora::pptx::read {

// What reading formatting in a part needs: its relationships (hyperlinks), its colours and the
// theme in force (theme fonts).
struct Ctx {
  const Rels* rels = nullptr;
  ColorCtx colors;
  std::shared_ptr<const ThemeInfo> theme;
};

// Line and paragraph spacing: points, or a proportion (1 is single).
struct Spacing {
  struct Points {
    float v = 0;
    bool operator==(const Points&) const = default;
  };
  struct Proportion {
    float v = 1;
    bool operator==(const Proportion&) const = default;
  };
  std::variant<Points, Proportion> v;
  bool operator==(const Spacing&) const = default;
};

// One paragraph level; an unset field is inherited from the layer below.
struct Lvl {
  slidora::model::RunStyle run;
  std::optional<slidora::model::Bullet> bullet;
  std::optional<float> margin;  // points
  std::optional<float> indent;
  std::optional<Spacing> space_before;
  std::optional<Spacing> space_after;
  std::optional<Spacing> line_spacing;
  std::optional<slidora::model::Align> align;

  // Every field `upper` sets, else the field of `lower`; run styles merge field by field.
  static Lvl over(const Lvl& upper, const Lvl& lower);
  bool operator==(const Lvl&) const = default;
};

using Levels = std::array<Lvl, 9>;

// Levels 1 to 9 of a list style ("lstStyle", "defaultTextStyle", a master's styles).
Levels list_style(const xml::El* style, const Ctx& ctx);
// Level n of a list style laid over `base`; a copy of the base when the style lacks it.
Lvl level_style(const xml::El& style, const Ctx& ctx, const Lvl& base, int n);
Lvl paragraph_level(const xml::El& props, const Ctx& ctx);
slidora::model::RunStyle run_style(const xml::El* props, const Ctx& ctx);
// "+mj…" and "+mn…" as the theme's fonts, unless theme references are kept.
std::string theme_font(std::string_view typeface, bool keep_theme, const ThemeInfo* theme);
// The bullet a "buChar" stands for in that bullet font (symbol fonts mapped to Unicode).
char32_t bullet_char(std::string_view chars, std::string_view font);

// One "gd" of an adjustment list: (index, raw value).
std::optional<std::pair<unsigned, float>> adjust_guide(const xml::El& guide);
// One "gs" of a gradient: (position 0..1, colour).
std::optional<std::pair<float, slidora::model::Color>> gradient_stop(const xml::El& stop, const ColorCtx& ctx,
                                                           const std::optional<slidora::model::Color>& placeholder);

// Exactly n cells: the surplus dropped, new empty cells appended.
void resize_cells(std::vector<slidora::model::Cell>& cells, std::size_t n);
// The text appended with vertical tabs as the model's line break U+2028.
void append_soft_breaks(std::string& out, std::string_view in);

}  // namespace slidora::pptx::read
