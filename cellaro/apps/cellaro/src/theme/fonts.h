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

// The static weight that stands for a weight of the design (510 → 500, 590 → 600).
int static_weight(int weight);

// Every (face, size) baked for the interface; the sizes are those the program draws at.
struct Baked {
  Family family;
  float size;
};
const std::vector<Baked>& baked_sizes();

// The font specs to bake for a family, in the order of baked_sizes().
std::vector<plattform::text::InterfaceFontSpec> interface_specs(std::string_view family);

// The baked fonts of one atlas.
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

// The baked font of the family nearest in size in the current toolkit context's atlas: the
// fonts install_fonts put there, or an atlas filled in the order of baked_sizes(). Any other
// atlas (a test's default font) gives its default font for every family; no context gives null.
ImFont* font(Family family, float size);

// Replaces the atlas's fonts by the interface fonts; the caller rebuilds the font texture
// (plattform::gui::Loop::rebuild_fonts). `library` must outlive the atlas.
plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, plattform::text::FontLibrary& library,
                                       float pixels_per_point);

// Merges the face for Chinese, Japanese and Korean under the fonts install_fonts put into
// `atlas`, once; true when it did (the caller rebuilds the font texture).
bool merge_cjk(ImFontAtlas& atlas, plattform::text::FontLibrary& library);

}  // namespace theme
