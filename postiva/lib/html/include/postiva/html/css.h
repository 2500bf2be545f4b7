// The small part of CSS a mail body needs: the declarations of a style attribute, colours,
// lengths and font sizes. No selectors, no cascade; anything unreadable gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "postiva/html/document.h"

namespace postiva::html::css {

struct Decl {
  std::string_view name, value;  // borrowed from the style text, trimmed
};
using Decls = std::vector<Decl>;

Decls decls(std::string_view style);
void push_decl(Decls& out, std::string_view piece);
// The value of the last declaration of that name (ASCII case folded).
std::optional<std::string_view> get(const Decls& d, std::string_view name);

std::optional<Color> parse_color(std::string_view value);
std::optional<Color> parse_hex(std::string_view digits);
std::optional<Color> parse_rgb_function(std::string_view inner);
std::optional<Color> background_color(std::string_view value);

std::optional<std::pair<float, std::string>> number_and_unit(std::string_view value);
std::optional<float> parse_px(std::string_view value);
std::optional<float> parse_font_size(std::string_view value, float parent);
std::optional<float> legacy_font_size(std::string_view value);

}  // namespace postiva::html::css
