// HTML mail bodies to display documents: the element and style rules and the converter that
// walks the HTML5 parser's tree. Every input gives a document; the work on one body is bounded.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/html/css.h"
#include "postiva/html/document.h"
#include "plattform/html/limits.h"
#include "plattform/base64.h"

namespace postiva::html::dom {

// The inherited formatting context, copied down the tree.
struct Style {
  std::optional<std::uint32_t> quote_from;     // depth of the nearest marked quotation div
  std::optional<float> size;                   // CSS pixels
  std::shared_ptr<const std::string> link;
  std::optional<Color> color, highlight, background, surface;
  std::optional<std::uint8_t> heading;
  bool bold = false, italic = false, underline = false, strike = false, mono = false;
  bool tiny = false;  // text below 2 px is dropped
  TextAlign align = TextAlign::Left;
  std::uint8_t quote = 0;
};

struct Attr {
  std::string_view name, value;
};
using Attrs = std::span<const Attr>;

bool is_dropped(std::string_view name);
bool is_block(std::string_view name);
bool is_hidden(const css::Decls& decls);
void apply_tag(Style& style, std::string_view name, Attrs attrs, bool block);
void apply_decls(Style& style, const css::Decls& decls, bool block);
std::optional<TextAlign> parse_align(std::string_view value);
bool has_class(Attrs attrs, std::string_view name);
std::optional<std::string_view> attr(Attrs attrs, std::string_view name);
bool has_visible_border(const css::Decls& decls);
// How a data address's payload reads: blanks and "=" anywhere, either alphabet, as mail
// programs write it.
inline constexpr plattform::base64::Reading DATA_BASE64{.rule = plattform::base64::Rule::Forgiving};

// The bytes of a body converted; a longer body is cut there and marked as cut.
inline constexpr std::size_t BODY_LIMIT = std::size_t{32} << 20;

// What converting one body may cost beyond the fixed rules: the parser's memory, the number
// of elements it builds, their nesting (the converter flattens everything below depth 200
// anyway) and its time. A body past one of them shows its beginning, marked as cut. The
// memory limit also bounds the document the converter builds.
using ParseLimits = plattform::html::Limits;

Document parse_html(std::string_view html);
Document parse_html(std::string_view html, const ParseLimits& limits);

}  // namespace postiva::html::dom
