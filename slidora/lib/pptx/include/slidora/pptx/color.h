// Colours of DrawingML: the colour element of a container with its luminance, shade, tint and
// alpha modifiers folded into the model's one brightness, and the colour map of a master.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "slidora/model/color.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

using Rgb3 = std::array<std::uint8_t, 3>;

struct ColorCtx {
  bool keep_theme = true;  // scheme colours stay theme references
  // The slots "bg1", "tx1", "bg2" and "tx2" stand for.
  std::array<slidora::model::Slot, 4> map{slidora::model::Slot::Lt1, slidora::model::Slot::Dk1, slidora::model::Slot::Lt2, slidora::model::Slot::Dk2};
  std::array<Rgb3, slidora::model::SLOT_COUNT> colors{};  // the theme's, in slot order
};

// The colour of the container's first colour element; `placeholder` is what "phClr" means.
std::optional<slidora::model::Color> read_color(const xml::El& container, const ColorCtx& ctx,
                                       const std::optional<slidora::model::Color>& placeholder = std::nullopt);
// A copy of `base` with the aliases the element names re-pointed.
ColorCtx read_color_map(const ColorCtx& base, const xml::El* map);
std::optional<slidora::model::Slot> slot_by_name(std::string_view name);
// The "val" of the first modifier child of that name as a fraction ("50%" and 50000 are 0.5).
std::optional<double> modifier(const xml::El::List& children, std::string_view name);
// Towards white for positive, towards black for negative brightness.
Rgb3 brighten(Rgb3 rgb, float bright);
// The colour a preset name stands for; nothing for names outside the table.
std::optional<Rgb3> preset_color(std::string_view name);

}  // namespace slidora::pptx::read
