// Which free family replaces the system font, and baking it for the toolkit.
#include "theme/fonts.h"

#include <imgui/imgui.h>

#include <cmath>
#include <strings.h>

namespace theme {

namespace pt = plattform::text;

namespace {

bool same_family(const std::string& a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), b.size()) == 0;
}

// The family is installed itself (not a substitute) with a static face for each design.
bool usable(pt::FontLibrary& fonts, std::string_view family) {
  for (const Face& f : FACES) {
    auto id = fonts.find(family, static_weight(f.weight), f.italic);
    if (!id) return false;
    const pt::FaceInfo& info = fonts.info(*id);
    if (!same_family(info.family, family) || info.variable) return false;
  }
  return true;
}

}  // namespace

std::string interface_family(pt::FontLibrary& fonts) {
  for (std::string_view family : FAMILIES)
    if (usable(fonts, family)) return std::string(family);
  return std::string(FAMILIES[std::size(FAMILIES) - 1]);
}

int static_weight(int weight) {
  int w = static_cast<int>(std::lround(weight / 100.0)) * 100;
  return w < 100 ? 100 : w > 900 ? 900 : w;
}

const std::vector<Baked>& baked_sizes() {
  static const std::vector<Baked> sizes = [] {
    std::vector<Baked> out;
    for (float s : {10.5f, 11.0f, 11.5f, 12.0f, 12.5f, 13.0f, 15.0f}) out.push_back({Family::Regular, s});
    for (float s : {12.0f, 12.5f, 13.0f, 15.0f, 24.0f}) out.push_back({Family::Semibold, s});
    for (Family f : {Family::Medium, Family::Bold, Family::Italic, Family::BoldItalic})
      for (float s : {12.0f, 13.0f}) out.push_back({f, s});
    return out;
  }();
  return sizes;
}

std::vector<pt::InterfaceFontSpec> interface_specs(std::string_view family) {
  std::vector<pt::InterfaceFontSpec> specs;
  for (const Baked& b : baked_sizes()) {
    const Face& face = FACES[static_cast<int>(b.family)];
    specs.push_back({std::string(family), static_weight(face.weight), face.italic, b.size});
  }
  return specs;
}

ImFont* Fonts::get(Family family, float size) const {
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].family != family) continue;
    float d = std::fabs(keys_[i].size - size);
    if (!best || d < distance) best = fonts_[i], distance = d;
  }
  return best;
}

namespace {

// The fonts last installed, with the atlas they live in (one atlas serves every window).
struct Installed {
  const ImFontAtlas* atlas = nullptr;
  Fonts fonts;
  std::vector<pt::InterfaceFontSpec> specs;
  std::vector<ImFont*> baked;  // in the order of specs
  float pixels_per_point = 1;
  bool cjk = false;  // the face for Chinese, Japanese and Korean is merged
};
Installed& installed() {
  static Installed* i = new Installed();  // read by drawing code until the process ends
  return *i;
}

}  // namespace

ImFont* font(Family family, float size) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas == nullptr) return nullptr;
  if (installed().atlas == atlas) {
    if (ImFont* f = installed().fonts.get(family, size)) return f;
  }
  const std::vector<Baked>& keys = baked_sizes();
  if (atlas->Fonts.Size != static_cast<int>(keys.size()) || keys.empty()) {
    if (ImFont* current = ImGui::GetFont()) return current;
    return atlas->Fonts.Size > 0 && atlas->IsBuilt() ? atlas->Fonts[0] : nullptr;
  }
  std::vector<ImFont*> fonts(atlas->Fonts.begin(), atlas->Fonts.end());
  return Fonts(keys, std::move(fonts)).get(family, size);
}

plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, pt::FontLibrary& library, float pixels_per_point) {
  std::string family = interface_family(library);
  std::vector<pt::InterfaceFontSpec> specs = interface_specs(family);
  auto baked = pt::bake_interface_fonts(atlas, library, specs, pixels_per_point);
  if (!baked) return tl::unexpected(baked.error());
  Fonts fonts(baked_sizes(), *baked);
  installed() = Installed{&atlas, fonts, std::move(specs), std::move(*baked), pixels_per_point, false};
  return fonts;
}

bool merge_cjk(ImFontAtlas& atlas, pt::FontLibrary& library) {
  Installed& in = installed();
  if (in.atlas != &atlas || in.cjk) return false;
  in.cjk = true;
  return pt::merge_fallback(atlas, library, pt::CJK_FAMILY, in.specs, in.baked, in.pixels_per_point) > 0;
}

}  // namespace theme
