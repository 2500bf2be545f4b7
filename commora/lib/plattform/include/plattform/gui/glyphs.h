// The characters the interface fonts bake: fixed ranges for Latin and the symbols, and every
// other character the program shows or receives, added when it first appears, so that any
// script an installed font covers shows without baking whole scripts at start-up.
#pragma once

#include <string_view>

#include <imgui/imgui.h>

namespace plattform::gui {

// At most this many characters are added beyond the fixed ranges in one process.
inline constexpr int MAX_ADDED_GLYPHS = 8000;

// Notes the characters of the UTF-8 text that the ranges lack (those the toolkit can hold:
// the basic multilingual plane). True when any of them is new.
bool want_glyphs(std::string_view utf8);
// Whether noted characters wait to be baked.
bool glyphs_wanted();
// Puts the waiting characters into the ranges; true when there were any, and the font atlas
// has to be built again (outside a frame: ImFontAtlas::ClearTexData, then the loop builds it).
bool take_wanted_glyphs();
// The fixed ranges followed by the added characters, as zero-terminated pairs. The array
// stays at one address for the whole process, so fonts baked with it see later additions.
const ImWchar* glyph_ranges();
// On: the fixed ranges are the letters, punctuation and currency signs alone, and the symbol
// blocks (arrows, mathematical and technical signs, shapes, dingbats) are added character by
// character as they are noted, like any other script: a program that shows few of them bakes
// a third of the glyphs at start-up. Off (the default): the symbol blocks are fixed. Call
// before the fonts are baked; characters added before stay.
void set_symbols_on_first_use(bool on);
// Whether the ranges hold the character.
bool in_glyph_ranges(char32_t c);
// Whether the ranges hold a Chinese, Japanese or Korean character: the fonts for those are
// large, so programs merge them only once one is needed.
bool glyph_ranges_hold_cjk();
// Whether the character belongs to the Chinese, Japanese and Korean blocks.
bool cjk(char32_t c);

// Adds the font whose bytes `cfg` names (FontData, FontDataSize) with the atlas reading them in
// place: the toolkit would copy bytes it does not own into its heap first (a whole font file
// each, tens of megabytes for the fallback faces), and the bytes, a mapped file or another
// atlas's, outlive the atlas. The atlas never frees them.
ImFont* add_font_in_place(ImFontAtlas& atlas, ImFontConfig cfg);

// Shortens a built font's lookup tables, which the toolkit sizes by the highest character the
// font holds, to end below its stand-in glyph when that is the highest: the toolkit gives the
// stand-in for every character past the tables' end anyway, and U+FFFD alone would stretch
// them over the whole plane (six bytes a character, about 390 KB a font). Glyphs, advances
// and the stand-in stay as they were. Call after every build of the atlas.
void fit_glyph_index(ImFont& font);

// The toolkit's own steps around a build, for a builder that rasterises and places the glyphs
// itself: the first reserves the toolkit's rectangles (cursors, lines) in the atlas, the second,
// once the texture is filled, draws them and makes the fonts' lookup tables.
void begin_atlas_build(ImFontAtlas& atlas);
void finish_atlas_build(ImFontAtlas& atlas);
// The toolkit's builder record for an atlas that `build` builds, for `ImFontAtlas::FontBuilderIO`;
// one record a function, kept for the process.
const ImFontBuilderIO* builder_calling(bool (*build)(ImFontAtlas*));

}  // namespace plattform::gui
