// Postiva's typefaces: the compiled-in Hanken Grotesk and Space Mono subsets registered in the
// font library and baked at the sizes the views use; without them Debian's DejaVu faces stand
// in, so the program looks plainer but works.
#include <cmath>
#include <memory>

#include "fonts_internal.h"
#include "plattform/gui/glyphs.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::theme {

namespace {

constexpr std::string_view HANKEN = "Hanken Grotesk", SPACE_MONO = "Space Mono";
// The signs of the symbol blocks in the window's own texts and the kit's: arrows, the minus
// sign and the check marks.
constexpr std::string_view INTERFACE_SIGNS = "\u2190\u2191\u2192\u2193\u2212\u2713\u2714\u2717\u2715";

int weight_of(Cut cut) {
  switch (cut) {
    case Cut::regular: return 400;
    case Cut::semibold: return 600;
    case Cut::bold: return 700;
    case Cut::extrabold: return 800;
    case Cut::mono: break;
  }
  return 400;
}

std::size_t index_of(Cut cut) { return static_cast<std::size_t>(cut); }

}  // namespace

Sized text_style(TextStyle s) noexcept {
  switch (s) {
    case TextStyle::small: return {Cut::regular, 12};
    case TextStyle::body: return {Cut::regular, 14};
    case TextStyle::monospace: return {Cut::mono, 12.5f};
    case TextStyle::button: return {Cut::semibold, 13.5f};
    case TextStyle::heading: return {Cut::extrabold, 22};
  }
  return {Cut::regular, 14};
}

bool embedded(Cut cut) noexcept { return !fonts::EMBEDDED[index_of(cut)].bytes.empty(); }

int register_fonts(plattform::text::FontLibrary& library) {
  int added = 0;
  for (Cut cut : CUTS) {
    const fonts::Embedded& e = fonts::EMBEDDED[index_of(cut)];
    if (e.bytes.empty()) continue;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(e.bytes.begin(), e.bytes.end());
    if (library.add_font_bytes(std::move(bytes), cut == Cut::mono ? SPACE_MONO : HANKEN)) ++added;
  }
  return added;
}

plattform::text::InterfaceFontSpec font_spec(Cut cut, float size) {
  plattform::text::InterfaceFontSpec spec;
  spec.size = size;
  spec.weight = weight_of(cut);
  if (cut == Cut::mono) spec.family = embedded(cut) ? std::string(SPACE_MONO) : "DejaVu Sans Mono";
  else spec.family = embedded(cut) ? std::string(HANKEN) : "DejaVu Sans";
  return spec;
}

const std::vector<Sized>& baked_sizes() {
  static const std::vector<Sized> sizes = [] {
    std::vector<Sized> out{text_style(TextStyle::body), text_style(TextStyle::small), text_style(TextStyle::monospace),
                           text_style(TextStyle::button), text_style(TextStyle::heading)};
    for (float s : {11.0f, 12.5f, 13.0f, 13.5f, 15.0f, 17.0f}) out.push_back({Cut::regular, s});
    for (float s : {11.0f, 12.0f, 12.5f, 14.0f, 15.0f}) out.push_back({Cut::semibold, s});
    for (float s : {13.0f, 14.0f, 16.0f}) out.push_back({Cut::bold, s});
    for (float s : {15.0f, 18.0f}) out.push_back({Cut::extrabold, s});
    return out;
  }();
  return sizes;
}

ImFont* Fonts::get(Cut cut, float size) const {
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < keys_.size() && i < fonts_.size(); ++i) {
    if (keys_[i].cut != cut || fonts_[i] == nullptr) continue;
    const float d = std::fabs(keys_[i].size - size);
    if (best == nullptr || d < distance) best = fonts_[i], distance = d;
  }
  return best;
}

ImFont* Fonts::get(TextStyle s) const {
  const Sized k = text_style(s);
  return get(k.cut, k.size);
}

Fonts baked() {
  const std::vector<Sized>& sizes = baked_sizes();
  const ImFontAtlas* atlas = ImGui::GetCurrentContext() != nullptr ? ImGui::GetIO().Fonts : nullptr;
  std::vector<ImFont*> fonts;
  // The theme bakes exactly its sizes, in their order; any other atlas keeps the toolkit's font.
  if (atlas != nullptr && static_cast<std::size_t>(atlas->Fonts.Size) == sizes.size())
    fonts.assign(atlas->Fonts.begin(), atlas->Fonts.end());
  return Fonts(sizes, std::move(fonts));
}

ImFont* face(Cut cut, float size) {
  // The nearest size found in place, without copying the tables.
  const std::vector<Sized>& sizes = baked_sizes();
  const ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas == nullptr || static_cast<std::size_t>(atlas->Fonts.Size) != sizes.size()) return ImGui::GetFont();
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].cut != cut) continue;
    const float d = std::fabs(sizes[i].size - size);
    if (best == nullptr || d < distance) best = atlas->Fonts[static_cast<int>(i)], distance = d;
  }
  return best != nullptr ? best : ImGui::GetFont();
}

look::Palette baked_palette() {
  const Fonts f = baked();
  look::Palette p = palette();
  p.faces = {f.get(Cut::regular, 14), f.get(Cut::semibold, 13.5f), f.get(Cut::bold, 13), f.get(Cut::extrabold, 18)};
  return p;
}

namespace {

// What install_fonts baked, so that the face for Chinese, Japanese and Korean can be merged
// under it once such a character is first shown.
struct Installed {
  ImFontAtlas* atlas = nullptr;
  plattform::text::FontLibrary* library = nullptr;
  std::vector<plattform::text::InterfaceFontSpec> specs;
  std::vector<ImFont*> baked;
  float pixels_per_point = 1;
  bool cjk = false;
};

Installed& installed() {
  static Installed in;
  return in;
}

}  // namespace

plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, plattform::text::FontLibrary& library,
                                       float pixels_per_point) {
  // The window shows few signs of the symbol blocks: they are baked as they first show, and the
  // first frame waits for a third of the glyphs. The interface's own signs are baked at once.
  plattform::gui::set_symbols_on_first_use(true);
  plattform::gui::want_glyphs(INTERFACE_SIGNS);
  plattform::gui::take_wanted_glyphs();
  register_fonts(library);
  std::vector<plattform::text::InterfaceFontSpec> specs;
  for (const Sized& k : baked_sizes()) specs.push_back(font_spec(k.cut, k.size));
  auto baked = plattform::text::bake_interface_fonts(atlas, library, specs, pixels_per_point);
  if (!baked) return tl::unexpected(baked.error());
  Installed& in = installed();
  in = Installed{&atlas, &library, std::move(specs), *baked, pixels_per_point, false};
  // Characters noted before, such as a CJK subject of the first list, are in the ranges now.
  if (plattform::gui::glyph_ranges_hold_cjk()) merge_cjk();
  return Fonts(baked_sizes(), std::move(*baked));
}

bool merge_cjk() {
  Installed& in = installed();
  if (in.atlas == nullptr || in.cjk) return false;
  in.cjk = true;
  return plattform::text::merge_fallback(*in.atlas, *in.library, plattform::text::CJK_FAMILY, in.specs, in.baked,
                                         in.pixels_per_point) > 0;
}

bool take_new_glyphs(ImFontAtlas& atlas) {
  if (!plattform::gui::take_wanted_glyphs()) return false;
  if (installed().atlas == &atlas && plattform::gui::glyph_ranges_hold_cjk()) merge_cjk();
  atlas.SetTexID(nullptr);
  atlas.ClearTexData();
  return true;
}

}  // namespace postiva::ui::theme
