// Interface fonts baked into ImGui's atlas through its FreeType rasteriser, at the sizes the
// programs use times the display scale, with fallback faces merged in for the symbols.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui/imgui.h>

#include "plattform/result.h"
#include "plattform/text/font.h"

namespace plattform::text {

struct InterfaceFontSpec {
  std::string family = "DejaVu Sans";
  int weight = 400;
  bool italic = false;
  float size = 15;  // points
};

// Latin-1, Latin Extended-A (Turkish, Polish), General Punctuation, currency, letterlike
// symbols, arrows, mathematical operators, technical symbols (⌘ ⌥ ⏎), geometric shapes,
// miscellaneous symbols and dingbats (✓ ✗), then every character added since
// (gui::want_glyphs). Zero-terminated pairs, as ImGui wants them.
const ImWchar* interface_glyph_ranges();

// Clears `atlas` and adds one ImFont per spec, in order, rasterised at size × pixels_per_point
// and scaled back so that ImGui measures in points. The caller rebuilds the font texture
// (gui::Loop::rebuild_fonts). `fonts` must outlive the atlas: the atlas reads its font data.
Result<std::vector<ImFont*>> bake_interface_fonts(ImFontAtlas& atlas, FontLibrary& fonts,
                                                  const std::vector<InterfaceFontSpec>& specs,
                                                  float pixels_per_point);
// Adds one ImFont per spec after the atlas's fonts, as bake_interface_fonts does, without
// clearing it: fonts handed out before stay where they are. The spec that fails adds nothing
// (those before it stay added).
Result<std::vector<ImFont*>> add_interface_fonts(ImFontAtlas& atlas, FontLibrary& fonts,
                                                 const std::vector<InterfaceFontSpec>& specs,
                                                 float pixels_per_point);

// ImGui's FreeType rasteriser run over shares of the atlas's fonts on `parts` threads at once
// (0: as many as this process may run on, at most four), the shares' textures then laid one
// under the other: the same glyphs, metrics and coverage as one pass over every font, in about
// the time of the largest share. An atlas with rectangles of the program's own or colour glyphs
// is built in one pass. The number of shares built (1: one pass), 0 when the build failed.
int build_in_parts(ImFontAtlas& atlas, int parts);
// The atlas's builder that bake_interface_fonts sets: the atlas kept in the user's cache folder
// when it holds this build's (text/atlas_cache.h), else build_in_parts, the result then kept.
const ImFontBuilderIO* builder_in_parts();

// The face for Chinese, Japanese and Korean, merged late: loading it under every interface
// font costs hundreds of megabytes, so it comes only once such a character is shown.
inline constexpr const char* CJK_FAMILY = "Noto Sans CJK JP";

// Merges `family` as a fallback under each of `baked` (made from the same `specs` by
// bake_interface_fonts); the caller rebuilds the font texture. The number of fonts it was
// merged into: 0 when the family is not installed.
int merge_fallback(ImFontAtlas& atlas, FontLibrary& fonts, std::string_view family,
                   const std::vector<InterfaceFontSpec>& specs, const std::vector<ImFont*>& baked,
                   float pixels_per_point);

}  // namespace plattform::text
