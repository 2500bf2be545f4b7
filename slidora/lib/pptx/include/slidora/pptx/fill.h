// Fills, outlines and shadows of shapes and backgrounds, the theme's style references, and the
// pictures that fills point to, stored in the deck once per import.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slidora/model/shape.h"
#include "slidora/pptx/levels.h"
#include "slidora/pptx/reader.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

using Placeholder = std::optional<slidora::model::Color>;  // what "phClr" stands for

// One of the six fill elements; nothing tells the caller to look further.
std::optional<slidora::model::Fill> fill(R& r, const xml::El& e, const Ctx& ctx, const Placeholder& ph = std::nullopt);
// The first fill child of a properties element.
std::optional<slidora::model::Fill> first_fill(R& r, const xml::El* props, const Ctx& ctx, const Placeholder& ph = std::nullopt);
// A "fillRef" or "bgRef" into the theme's format scheme.
std::optional<slidora::model::Fill> style_ref(R& r, const xml::El& ref, const Ctx& ctx);
// The own background of a slide, layout or master root.
std::optional<slidora::model::Fill> background(R& r, const xml::El& root, const Ctx& ctx);
// The picture a "blipFill"'s "blip" embeds, as a media name of the deck.
std::optional<std::string> blip(R& r, const xml::El& blip_fill, const Ctx& ctx);
// The media name of a package part, stored on first use; nothing for XML or missing parts.
// A metafile picture is stored as it came, and counted as a loss only when it cannot be drawn;
// one whose conversion ran out of the deck's time is named in `R::undrawn`.
std::optional<std::string> media(R& r, const std::string& target);
// Whether the bytes are an enhanced or a Windows metafile, told by their first bytes.
bool is_metafile(std::string_view bytes);

// Outline elements, most specific first, with their placeholder colours.
using LineSources = std::vector<std::pair<const xml::El*, Placeholder>>;
slidora::model::Line line(const LineSources& sources, const ColorCtx& colors);
slidora::model::Arrow arrow(std::string_view type);
// The attribute of the first element's first child of that name that carries it.
const std::string_view* child_attr(const LineSources& sources, std::string_view child, std::string_view attr);

// Fill, outline and shadow of a shape from its own and inherited properties and its style.
void shape_style(R& r, const xml::El& shape, const xml::El* own, const std::vector<const xml::El*>& inherited,
                 const xml::El* style, const Ctx& ctx, slidora::model::Shape& out);

}  // namespace slidora::pptx::read
