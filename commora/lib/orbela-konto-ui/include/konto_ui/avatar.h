// The round avatar of the signed-in person (a coloured disc with initials) or a neutral person
// outline while nobody is signed in; and the initials rule.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "konto_ui/draw.h"
#include "konto_ui/seite.h"

namespace konto_ui {

inline constexpr std::array<plattform::gui::Color, 8> AVATAR_COLOURS = {
    plattform::gui::Color::rgb(0x0F, 0x6C, 0xBD), plattform::gui::Color::rgb(0x7A, 0x4C, 0xB2),
    plattform::gui::Color::rgb(0x03, 0x7C, 0x80), plattform::gui::Color::rgb(0xAE, 0x2D, 0x9F),
    plattform::gui::Color::rgb(0xB0, 0x3E, 0x10), plattform::gui::Color::rgb(0x3B, 0x57, 0xC4),
    plattform::gui::Color::rgb(0x3D, 0x6E, 0x04), plattform::gui::Color::rgb(0x8A, 0x5B, 0x0A)};

// One or two upper-case letters (full Unicode mapping: "ß" gives "SS"), or "?".
std::string initials(std::string_view name, std::string_view email);

// The colour of an address: FNV-1a over its trimmed, lower-cased bytes, modulo 8; 5 when empty.
std::size_t avatar_colour_index(std::string_view email);

// The placeholder's measures for a diameter (head radius, stroke width).
struct PlaceholderFigure {
  float head_radius = 0;
  float stroke = 0;
};
PlaceholderFigure placeholder_figure(float diameter);

// Font size factor of the initials: larger for a single character.
float initials_font_size(std::string_view initials, float diameter);

// Paints only; reserves no space and takes no input.
void paint_avatar(const konto::Status& status, const look::Palette& palette, float cx, float cy, float diameter);

}  // namespace konto_ui
