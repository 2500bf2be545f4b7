// Interface fonts: the free family standing in for the system font, the faces and sizes baked
// for the toolkit, and the lookup of a baked font by family and size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"
#include "plattform/text/font.h"
#include "plattform/text/interface_fonts.h"
#include "theme/theme.h"

struct ImFont;
struct ImFontAtlas;

namespace theme {

// Candidates in order; the first installed one with static weights wins. Baked fonts cannot
// set a variable font's weight axis, so a variable-only family would draw every weight alike.
inline constexpr std::string_view FAMILIES[] = {"Inter", "Noto Sans", "DejaVu Sans"};

// The family for interface text, found through fontconfig.
std::string interface_family(plattform::text::FontLibrary& fonts);

// The installed static weight nearest to a face's asked-for weight (510 → 500, 590 → 600).
int static_weight(int weight);

// Every (face, size) baked for the interface; the sizes are those the program draws at. Each
// is baked the first time it is asked for, but for start_sizes(), baked at install.
struct Baked {
  Family family;
  float size;
};
const std::vector<Baked>& baked_sizes();
// What an empty window's first frames draw with.
const std::vector<Baked>& start_sizes();
// The index in baked_sizes() of the family's size nearest `size`; -1 when the family has none.
int baked_index(Family family, float size);

// The font specs to bake for a family, in the order of baked_sizes().
std::vector<plattform::text::InterfaceFontSpec> interface_specs(std::string_view family);

// Baked fonts by family and size.
class Fonts {
 public:
  Fonts() = default;
  Fonts(std::vector<Baked> keys, std::vector<ImFont*> fonts) : keys_(std::move(keys)), fonts_(std::move(fonts)) {}
  // The baked font of the family nearest in size (the caller scales it); null when none.
  ImFont* get(Family family, float size) const;
  ImFont* get(FontId id) const { return get(id.family, id.size); }

 private:
  std::vector<Baked> keys_;
  std::vector<ImFont*> fonts_;
};

// The font every module draws with, from the current toolkit context's atlas: in the atlas
// install_fonts filled, the font of baked_sizes() the request resolves to (nearest size of
// the family); while that is not baked yet, it is noted as wanted and the nearest baked font
// of the family (else of Regular) stands in. An atlas filled in the order of baked_sizes() is
// read in that order; any other atlas (a test's default font) gives its default font for
// every family; no context gives null.
ImFont* font(Family family, float size);
// As font(), but null unless the current atlas holds the fonts install_fonts put there.
ImFont* interface_font(Family family, float size);
// In an atlas filled with every font of baked_sizes() in that order, the one the request
// resolves to; null for any other atlas.
ImFont* font_in_order(const ImFontAtlas& atlas, Family family, float size);

// Replaces the atlas's fonts by the interface fonts of `first`; the caller rebuilds the font
// texture (plattform::gui::Loop::rebuild_fonts). `library` must outlive the atlas.
plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, plattform::text::FontLibrary& library,
                                       float pixels_per_point, const std::vector<Baked>& first = start_sizes());

// Whether fonts were asked for that the atlas does not hold yet.
bool fonts_wanted();
// Adds the fonts asked for since to the atlas install_fonts filled, as it bakes them (the
// fallback faces, and the face for Chinese, Japanese and Korean once merged); true when it
// added any. Fonts handed out before stay valid. Only between frames: the caller rebuilds
// the font texture.
bool bake_wanted(ImFontAtlas& atlas, plattform::text::FontLibrary& library);
// How many of baked_sizes() the installed atlas holds.
int baked_count();

// Merges the face for Chinese, Japanese and Korean under the fonts install_fonts put into
// `atlas`, once; true when it did (the caller rebuilds the font texture).
bool merge_cjk(ImFontAtlas& atlas, plattform::text::FontLibrary& library);

}  // namespace theme
