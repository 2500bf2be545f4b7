// Characters the standard fonts cannot carry (Polish, Turkish, Greek, Cyrillic, …) are set
// in an embedded subset of a TrueType font: Liberation Sans, which has Helvetica's widths,
// in the cell's style, then any other installed TrueType font that has the character.
// Western text keeps the standard fonts, so its files do not change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cellaro::kern::pdf {

// A glyph of an embedded face; width in thousandths of the font size.
struct Glyph {
  std::uint16_t face = 0;  // written as resource /F(5 + face)
  std::uint16_t gid = 0;
  std::uint16_t width = 0;
};

// Whether c is drawn from an embedded face rather than the standard fonts: WinAnsi has no
// code for it and it is neither a control character nor the stand-in for broken UTF-8.
bool wants_extra(char32_t c) noexcept;

// The glyph that draws c in a style (0 regular, 1 bold, 2 italic, 3 bold italic), when an
// installed font has one. Thread-safe.
std::optional<Glyph> extra_glyph(char32_t c, int style) noexcept;

// The glyphs a file uses, per face: glyph id → the character it stands for.
struct FontUse {
  std::map<std::uint16_t, std::map<std::uint16_t, char32_t>> faces;
  void add(const Glyph& e, char32_t c) { faces[e.face].emplace(e.gid, c); }
};

// The PDF objects of one embedded face, numbered from `first`: the font the resources name
// (object `first`), its CID font, descriptor, font file and character map. None when the
// face cannot be subset.
std::optional<std::vector<std::string>> face_objects(std::uint16_t face,
                                                      const std::map<std::uint16_t, char32_t>& glyphs,
                                                      std::size_t first);

}  // namespace cellaro::kern::pdf
