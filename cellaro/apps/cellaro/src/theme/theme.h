// The spreadsheet window's look: two fixed palettes read by all drawing code, the toolkit
// style for both appearances, and the font families for interface and cell text.
#pragma once

#include <cstdint>
#include <optional>

#include "look/look.h"
#include "look/palette.h"
#include "plattform/gui/basics.h"
#include "theme/look.h"

struct ImGuiStyle;

namespace theme {

using Color = plattform::gui::Color;  // premultiplied

constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) { return Color::rgb(r, g, b); }

// Cellaro's two appearances. The panels read the same record: their hover is the shade.
inline constexpr look::Palette LIGHT{
    .band = rgb(0xec, 0xec, 0xee),
    .panel = rgb(0xf6, 0xf6, 0xf7),
    .canvas = rgb(0xff, 0xff, 0xff),
    .field = rgb(0xff, 0xff, 0xff),
    .grid = rgb(0xe3, 0xe3, 0xe6),
    .header = rgb(0xf4, 0xf4, 0xf6),
    .header_selected = rgb(0xdc, 0xeb, 0xe2),
    .text = rgb(0x1d, 0x1d, 0x1f),
    .muted = rgb(0x6e, 0x6e, 0x73),
    .faint = rgb(0xa1, 0xa1, 0xa6),
    .line = rgb(0xd8, 0xd8, 0xdc),
    .accent = rgb(0x2f, 0x7a, 0x4f),
    .on_accent = rgb(0xff, 0xff, 0xff),
    .link = rgb(0x2f, 0x7a, 0x4f),
    .accent_tint = Color::premultiplied(6, 14, 9, 30),  // #2f7a4f at alpha 30
    .hover = Color::premultiplied(0, 0, 0, 14),
    .shade = Color::premultiplied(0, 0, 0, 14),
    .surface = rgb(0xff, 0xff, 0xff),
    .danger = rgb(0xc0, 0x45, 0x3e),
    .dark = false};

inline constexpr look::Palette DARK{
    .band = rgb(0x2c, 0x2c, 0x2e),
    .panel = rgb(0x23, 0x23, 0x25),
    .canvas = rgb(0x1c, 0x1c, 0x1e),
    .field = rgb(0x1c, 0x1c, 0x1e),
    .grid = rgb(0x38, 0x38, 0x3b),
    .header = rgb(0x27, 0x27, 0x29),
    .header_selected = rgb(0x2b, 0x45, 0x37),
    .text = rgb(0xf2, 0xf2, 0xf4),
    .muted = rgb(0xa8, 0xa8, 0xad),
    .faint = rgb(0x6c, 0x6c, 0x70),
    .line = rgb(0x3e, 0x3e, 0x42),
    .accent = rgb(0x4f, 0xb0, 0x7c),
    .on_accent = rgb(0xff, 0xff, 0xff),
    .link = rgb(0x4f, 0xb0, 0x7c),
    .accent_tint = Color::premultiplied(12, 28, 19, 40),  // #4fb07c at alpha 40
    .hover = Color::premultiplied(16, 16, 16, 16),         // white at alpha 16
    .shade = Color::premultiplied(16, 16, 16, 16),
    .surface = rgb(0x3a, 0x3a, 0x3c),
    .danger = rgb(0xc0, 0x45, 0x3e),
    .dark = true};

// Whether the window paints dark: the preference decides, "system" follows what the system
// reports, and without a report the toolkit's fallback.
bool is_dark(Look preference, std::optional<bool> system_dark, bool fallback_dark = false);
const look::Palette& palette(Look preference, std::optional<bool> system_dark, bool fallback_dark = false);

// ---- Toolkit style ------------------------------------------------------------------

struct Stroke {
  float width;
  Color color;
};
struct Shadow {
  float dx, dy, blur, spread;
  Color color;
};

// The changes made to the toolkit's defaults for one appearance.
struct Style {
  Stroke frame_outline;         // non-interactive frames and separators
  Color text;                   // non-interactive widgets
  Stroke widget_outline;        // inactive widgets
  Color widget_text;
  Color widget_fill;
  Stroke active_outline;        // hovered, pressed and open widgets
  Color active_fill;
  float widget_radius;
  float active_growth;
  Shadow window_shadow;
  Stroke window_outline;
  Shadow popup_shadow;
  Stroke text_cursor;
  Stroke selection_outline;
  Color selection_fill;
  Color link;
  Color text_field;
  float window_radius;
  Color window_fill;
  float menu_radius;
  Color panel_fill;
};

extern const Style LIGHT_STYLE;
extern const Style DARK_STYLE;

// Spacing and text sizes, the same for both appearances (points).
struct Metrics {
  float item_spacing_x = 8, item_spacing_y = 6;
  float button_padding_x = 10, button_padding_y = 4;
  float min_widget_height = 24;
  float body = 13, button = 13, small = 11;  // proportional family
  float heading = 15;                        // "semibold"
  // The system window buttons sit in the system title bar on Linux: nothing to leave free.
  float title_bar_inset = 0;
};
inline constexpr Metrics METRICS{};

// One appearance's style as the kit's style values, put over what the style holds.
look::Style kit_style(const Style& values);
// Writes one appearance's style into an ImGui style that holds the toolkit's defaults.
void apply(ImGuiStyle& style, const Style& values);

// For the lifetime of the object, windows and popups begun get the look of the menu strip's
// menus (padding, border, rounding, the popup background), also inside a band that set its
// own padding and border.
class PopupLook {
 public:
  PopupLook();
  ~PopupLook();
  PopupLook(const PopupLook&) = delete;
  PopupLook& operator=(const PopupLook&) = delete;
};

// ---- Fonts ------------------------------------------------------------------------------

// The interface families, in the order they are installed.
enum class Family : uint8_t { Regular, Medium, Semibold, Bold, Italic, BoldItalic };

struct Face {
  Family family;
  const char* name;  // the family's name in the toolkit ("regular" is the proportional one)
  int weight;        // the weight the look asks for, on the variable-font axis (400 regular)
  bool italic;
};
inline constexpr Face FACES[] = {
    {Family::Regular, "regular", 400, false}, {Family::Medium, "medium", 510, false},
    {Family::Semibold, "semibold", 590, false}, {Family::Bold, "bold", 700, false},
    {Family::Italic, "italic", 400, true},     {Family::BoldItalic, "bold-italic", 700, true},
};

struct FontId {
  float size;  // points, already multiplied by the zoom where that applies
  Family family;
  bool operator==(const FontId&) const = default;
};

// The font for cell text wherever it is measured or drawn.
FontId cell_font(float size, bool bold, bool italic);

}  // namespace theme
