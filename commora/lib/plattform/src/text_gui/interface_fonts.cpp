// Interface fonts for ImGui: our font discovery picks the files, ImGui's FreeType rasteriser
// bakes them, and fallback faces are merged in for the symbols the main family lacks.
#include "plattform/text/interface_fonts.h"

#include <imgui/imgui_freetype.h>

#include "plattform/gui/glyphs.h"
#include "plattform/text/atlas_cache.h"

namespace plattform::text {

const ImWchar* interface_glyph_ranges() { return gui::glyph_ranges(); }

namespace {

// Faces merged under every interface font, for glyphs its own family lacks.
constexpr const char* merged_fallbacks[] = {"DejaVu Sans", "Noto Sans Symbols 2", "Noto Sans Symbols",
                                            "Noto Sans Math"};

// `into`: the font a merged face goes under; none: the font added last.
ImFont* add_face(ImFontAtlas& atlas, FontLibrary& fonts, FaceId face, float pixel_size, bool merge,
                 ImFont* into = nullptr) {
  std::span<const uint8_t> data = fonts.font_data(face);
  if (data.empty()) return nullptr;
  const FaceInfo& info = fonts.info(face);
  ImFontConfig cfg;
  cfg.FontData = const_cast<uint8_t*>(data.data());  // the font library keeps the bytes
  cfg.FontDataSize = static_cast<int>(data.size());
  cfg.SizePixels = pixel_size;
  cfg.GlyphRanges = interface_glyph_ranges();
  cfg.FontNo = info.index;
  cfg.MergeMode = merge;
  cfg.DstFont = into;
  cfg.PixelSnapH = false;
  if (info.synthetic_bold) cfg.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bold;
  if (info.synthetic_slant) cfg.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Oblique;
  std::snprintf(cfg.Name, sizeof cfg.Name, "%s %s %.0fpx", info.family.c_str(), info.style.c_str(),
                static_cast<double>(pixel_size));
  ImFont* font = gui::add_font_in_place(atlas, cfg);
  if (font) note_font_file(data.data(), data.size(), info.path);
  return font;
}

}  // namespace

Result<std::vector<ImFont*>> bake_interface_fonts(ImFontAtlas& atlas, FontLibrary& fonts,
                                                  const std::vector<InterfaceFontSpec>& specs,
                                                  float pixels_per_point) {
  atlas.Clear();
  atlas.FontBuilderIO = builder_in_parts();
  atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  return add_interface_fonts(atlas, fonts, specs, pixels_per_point);
}

Result<std::vector<ImFont*>> add_interface_fonts(ImFontAtlas& atlas, FontLibrary& fonts,
                                                 const std::vector<InterfaceFontSpec>& specs,
                                                 float pixels_per_point) {
  if (!(pixels_per_point > 0)) pixels_per_point = 1;
  std::vector<ImFont*> out;
  for (const InterfaceFontSpec& spec : specs) {
    if (!(spec.size > 0) || spec.size > 512) return fail_keyed(ErrorKind::Invalid, "interface font size out of range");
    float pixel_size = spec.size * pixels_per_point;
    FaceId primary = fonts.face(spec.family, spec.weight, spec.italic);
    ImFont* font = add_face(atlas, fonts, primary, pixel_size, false);
    if (!font) return fail_keyed(ErrorKind::NotFound, "no font data for {}", {spec.family});
    for (const char* family : merged_fallbacks) {
      auto fb = fonts.find(family, spec.weight, spec.italic);
      if (fb && *fb != primary) add_face(atlas, fonts, *fb, pixel_size, true);
    }
    font->Scale = 1.0f / pixels_per_point;  // glyphs in pixels, metrics in points
    out.push_back(font);
  }
  return out;
}

int merge_fallback(ImFontAtlas& atlas, FontLibrary& fonts, std::string_view family,
                   const std::vector<InterfaceFontSpec>& specs, const std::vector<ImFont*>& baked,
                   float pixels_per_point) {
  if (!(pixels_per_point > 0)) pixels_per_point = 1;
  int merged = 0;
  for (std::size_t i = 0; i < specs.size() && i < baked.size(); ++i) {
    auto face = fonts.find(family, specs[i].weight, specs[i].italic);
    if (!face || baked[i] == nullptr) continue;
    // A substitute the font lookup offers in its place adds nothing the fonts lack.
    if (fonts.info(*face).family.rfind(std::string(family), 0) != 0) continue;
    if (add_face(atlas, fonts, *face, specs[i].size * pixels_per_point, true, baked[i])) ++merged;
  }
  return merged;
}

}  // namespace plattform::text
