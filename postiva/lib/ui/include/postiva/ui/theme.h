// Postiva's light, warm-paper look: the kit palette and toolkit style it installs, the shadows
// and category colours its own widgets use, and its typefaces (Hanken Grotesk in four cuts,
// Space Mono) compiled in, with Debian's fonts standing in where the build had none.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <imgui/imgui.h>

#include "look/look.h"
#include "look/palette.h"
#include "plattform/gui/basics.h"
#include "plattform/result.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"

namespace postiva::ui::theme {

using plattform::gui::Color;

// The colours every view names.
inline constexpr Color INK = Color::rgb(0x15, 0x26, 0x41);         // text, the sidebar
inline constexpr Color INK_HOVER = Color::rgb(0x22, 0x3a, 0x5e);   // a dark button under the pointer
inline constexpr Color PAPER = Color::rgb(0xff, 0xfd, 0xf9);       // windows, menus, cards, list surfaces
inline constexpr Color BACKGROUND = Color::rgb(0xf4, 0xf1, 0xea);  // the window behind the cards
inline constexpr Color FAINT_FILL = Color::rgb(0xf8, 0xf4, 0xec);  // stripes, subtle areas, hover
inline constexpr Color CARD_LINE = Color::rgb(0xee, 0xe9, 0xde);   // card borders, a menu row under the pointer
inline constexpr Color OUTLINE = Color::rgb(0xe5, 0xdf, 0xd2);     // windows, menus, separators
inline constexpr Color CONTROL_LINE = Color::rgb(0xd5, 0xcd, 0xbb);  // controls at rest
inline constexpr Color SECONDARY = Color::rgb(0x5c, 0x6b, 0x83);   // secondary text, icon buttons
inline constexpr Color FAINT = Color::rgb(0x8b, 0x95, 0xa7);       // hints, disabled rows
inline constexpr Color BLUE = Color::rgb(0x2a, 0x5f, 0x9e);        // links, focus, active states
inline constexpr Color AMBER = Color::rgb(0xc8, 0x86, 0x1a);       // the accent button, active states
inline constexpr Color AMBER_HOVER = Color::rgb(0xb5, 0x78, 0x15);
inline constexpr Color SELECTION = Color::rgb(0x9e, 0xb6, 0xd3);
inline constexpr Color PRESSED = Color::rgb(0xe5, 0xea, 0xee);
inline constexpr Color DANGER = Color::rgb(0xa2, 0x44, 0x2c);
inline constexpr Color DANGER_FILL = Color::rgb(0xf6, 0xe9, 0xe4);
// On the navy side column (the mail folders, the calendar's month and calendars), over INK.
inline constexpr Color SIDE_TEXT = Color::rgb(0xcf, 0xd3, 0xd6);
inline constexpr Color SIDE_MUTED = Color::rgb(0x8e, 0x9b, 0xae);  // headings, counts, idle icons
inline constexpr Color SIDE_HOVER = Color::rgb(0x1f, 0x33, 0x52);  // a row under the pointer
inline constexpr Color SIDE_LIT = Color::rgb(0x2a, 0x43, 0x6a);    // the chosen row, the shown span

// Soft shadows under windows and pop-ups (the colour premultiplied).
struct Shadow {
  float dx = 0, dy = 0;  // offset
  float blur = 0, spread = 0;
  Color colour;
};
inline constexpr Shadow WINDOW_SHADOW{0, 22, 60, 0, Color::premultiplied(7, 12, 20, 80)};
inline constexpr Shadow POPUP_SHADOW{0, 10, 30, 0, Color::premultiplied(4, 7, 12, 48)};

inline constexpr float WINDOW_ROUNDING = 14, POPUP_ROUNDING = 11, CONTROL_ROUNDING = 8;
inline constexpr float MIN_CONTROL_HEIGHT = 28;
inline constexpr float ANIMATION_SECONDS = 0.16f;  // the toolkit's own fades

// A category's strong colour (text, icons, outlines) and soft one (fills), by its colour number
// modulo 8; the last also serves names the start data does not define.
struct CategoryColour {
  Color strong, soft;
};
CategoryColour category(std::int64_t colour) noexcept;

// The palette of the kit's roles in Postiva's colours; one light look for both appearances.
const look::Palette& palette();
// The toolkit style: colours of every widget state, radii, spacing, padding, scroll bars.
look::Style style();
// Writes the style into the toolkit's, whatever the system's appearance.
void apply(ImGuiStyle& style);

// Around the start of a scrolling child window `size` big at the cursor (0 takes the room
// left): its scroll-bar handle, hidden at rest, shows at 0.55 while the pointer is over the
// area. The toolkit itself tells only a pointer over the bar (0.8).
class ScrollArea {
 public:
  explicit ScrollArea(ImVec2 size = {0, 0});
  ~ScrollArea();
  ScrollArea(const ScrollArea&) = delete;
  ScrollArea& operator=(const ScrollArea&) = delete;
};
// The handle's opacity at rest, under the pointer anywhere over its area, and over the bar or
// dragging it.
inline constexpr float SCROLL_HANDLE_REST = 0, SCROLL_HANDLE_AREA = 0.55f, SCROLL_HANDLE_BAR = 0.8f;

// [SECTION] Fonts

enum class Cut : std::uint8_t { regular, semibold, bold, extrabold, mono };
inline constexpr std::array<Cut, 5> CUTS{Cut::regular, Cut::semibold, Cut::bold, Cut::extrabold, Cut::mono};

// The toolkit's five named sizes.
enum class TextStyle : std::uint8_t { small, body, monospace, button, heading };
struct Sized {
  Cut cut;
  float size;  // points
};
Sized text_style(TextStyle s) noexcept;

// Registers the compiled-in subsets in `library` under "Hanken Grotesk" and "Space Mono"; how
// many cuts they gave (0 when the build found none).
int register_fonts(plattform::text::FontLibrary& library);
// Whether this build compiled the cut's subset in.
bool embedded(Cut cut) noexcept;

// The family and weight a cut is baked from: the compiled-in face, else Debian's.
plattform::text::InterfaceFontSpec font_spec(Cut cut, float size);

// The baked fonts, by cut and size; body text first, so that the toolkit's default is Hanken
// Grotesk Regular at 14 points.
class Fonts {
 public:
  Fonts() = default;
  Fonts(std::vector<Sized> keys, std::vector<ImFont*> fonts) : keys_(std::move(keys)), fonts_(std::move(fonts)) {}
  // The font of that cut nearest to `size`; null when none is baked.
  ImFont* get(Cut cut, float size) const;
  ImFont* get(TextStyle s) const;

 private:
  std::vector<Sized> keys_;
  std::vector<ImFont*> fonts_;
};

// The sizes baked: the five text styles first, then those the views draw with.
const std::vector<Sized>& baked_sizes();

// The fonts the theme baked into the toolkit's current atlas, found again by their order; none
// when the atlas holds other fonts than the theme's.
Fonts baked();
// The baked font of that cut nearest to `size`; the toolkit's current font when none is baked.
// Cheap enough for every text of every row.
ImFont* face(Cut cut, float size);
// The palette writing with the baked faces: body, labels, small bold and titles.
look::Palette baked_palette();

// Registers the subsets and bakes every size into `atlas` (the caller rebuilds its texture).
plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, plattform::text::FontLibrary& library,
                                       float pixels_per_point);
// Merges the installed face for Chinese, Japanese and Korean under every baked font, once;
// false when it was merged before, nothing was installed or the face is missing.
bool merge_cjk();
// Between frames: puts the characters shown for the first time into the baked ranges (with
// the CJK face when they need it) and clears `atlas`'s texture so that it is built again;
// false when nothing was new.
bool take_new_glyphs(ImFontAtlas& atlas);

}  // namespace postiva::ui::theme
