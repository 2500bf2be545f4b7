// Which free family replaces the system font, and baking it for the toolkit.
#include "theme/fonts.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>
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

const std::vector<Baked>& start_sizes() {
  // Counted in the first frames of an empty workbook: the menu strip, the ribbon with its
  // font buttons, the formula bar, the sheet tabs and the status bar.
  static const std::vector<Baked> sizes{
      {Family::Regular, 10.5f}, {Family::Regular, 11.0f},  {Family::Regular, 11.5f}, {Family::Regular, 12.0f},
      {Family::Regular, 12.5f}, {Family::Regular, 13.0f},  {Family::Semibold, 12.0f}, {Family::Semibold, 12.5f},
      {Family::Semibold, 13.0f}, {Family::Bold, 12.0f},    {Family::Italic, 12.0f},  {Family::Italic, 13.0f}};
  return sizes;
}

int baked_index(Family family, float size) {
  const std::vector<Baked>& keys = baked_sizes();
  int best = -1;
  float distance = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].family != family) continue;
    float d = std::fabs(keys[i].size - size);
    if (best < 0 || d < distance) best = static_cast<int>(i), distance = d;
  }
  return best;
}

namespace {

pt::InterfaceFontSpec spec_of(std::string_view family, const Baked& b) {
  const Face& face = FACES[static_cast<int>(b.family)];
  return {std::string(family), static_weight(face.weight), face.italic, b.size};
}

}  // namespace

std::vector<pt::InterfaceFontSpec> interface_specs(std::string_view family) {
  std::vector<pt::InterfaceFontSpec> specs;
  for (const Baked& b : baked_sizes()) specs.push_back(spec_of(family, b));
  return specs;
}

ImFont* Fonts::get(Family family, float size) const {
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i].family != family || fonts_[i] == nullptr) continue;
    float d = std::fabs(keys_[i].size - size);
    if (!best || d < distance) best = fonts_[i], distance = d;
  }
  return best;
}

namespace {

// The fonts last installed, with the atlas they live in (one atlas serves every window).
struct Installed {
  const ImFontAtlas* atlas = nullptr;
  const ImFont* first = nullptr;  // the atlas's first font: a later atlas at the same place is another
  std::string family;
  std::vector<ImFont*> by_key;   // by index of baked_sizes(); null while not baked
  std::vector<char> wanted;      // by index of baked_sizes(): asked for, not baked
  std::vector<char> failed;      // by index of baked_sizes(): would not bake, stays stood in for
  std::vector<pt::InterfaceFontSpec> specs;
  std::vector<ImFont*> baked;  // in the order of specs, which is the atlas's order
  float pixels_per_point = 1;
  bool cjk = false;  // the face for Chinese, Japanese and Korean is merged
};
Installed& installed() {
  static Installed* i = new Installed();  // read by drawing code until the process ends
  return *i;
}

bool holds_installed(const ImFontAtlas* atlas) {
  const Installed& in = installed();
  return atlas != nullptr && in.atlas == atlas && !in.baked.empty() && atlas->Fonts.Size == static_cast<int>(in.baked.size()) &&
         atlas->Fonts[0] == in.first;
}

}  // namespace

ImFont* interface_font(Family family, float size) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (!holds_installed(atlas)) return nullptr;
  Installed& in = installed();
  const int i = baked_index(family, size);
  if (i < 0) return nullptr;
  if (ImFont* f = in.by_key[static_cast<std::size_t>(i)]) return f;
  if (!in.failed[static_cast<std::size_t>(i)]) in.wanted[static_cast<std::size_t>(i)] = 1;
  // This frame draws with the nearest font there is; the next one with its own.
  const Fonts fonts(baked_sizes(), in.by_key);
  if (ImFont* f = fonts.get(family, size)) return f;
  if (ImFont* f = fonts.get(Family::Regular, size)) return f;
  return in.baked.front();
}

ImFont* font(Family family, float size) {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  if (atlas == nullptr) return nullptr;
  if (ImFont* f = interface_font(family, size)) return f;
  if (ImFont* f = font_in_order(*atlas, family, size)) return f;
  if (ImFont* current = ImGui::GetFont()) return current;
  return atlas->Fonts.Size > 0 && atlas->IsBuilt() ? atlas->Fonts[0] : nullptr;
}

ImFont* font_in_order(const ImFontAtlas& atlas, Family family, float size) {
  if (atlas.Fonts.Size != static_cast<int>(baked_sizes().size())) return nullptr;
  const int i = baked_index(family, size);
  return i < 0 ? nullptr : atlas.Fonts[i];
}

plattform::Result<Fonts> install_fonts(ImFontAtlas& atlas, pt::FontLibrary& library, float pixels_per_point,
                                       const std::vector<Baked>& first) {
  installed() = Installed{};
  std::string family = interface_family(library);
  std::vector<pt::InterfaceFontSpec> specs;
  for (const Baked& b : first) specs.push_back(spec_of(family, b));
  auto baked = pt::bake_interface_fonts(atlas, library, specs, pixels_per_point);
  if (!baked) return tl::unexpected(baked.error());
  if (baked->empty()) return plattform::fail_keyed(plattform::ErrorKind::Invalid, "no interface fonts asked for");
  Installed in;
  in.atlas = &atlas;
  in.first = baked->front();
  in.family = family;
  const std::size_t count = baked_sizes().size();
  in.by_key.assign(count, nullptr);
  in.wanted.assign(count, 0);
  in.failed.assign(count, 0);
  for (std::size_t k = 0; k < first.size(); ++k) {
    const int i = baked_index(first[k].family, first[k].size);
    if (i >= 0 && in.by_key[static_cast<std::size_t>(i)] == nullptr) in.by_key[static_cast<std::size_t>(i)] = (*baked)[k];
  }
  in.specs = std::move(specs);
  in.baked = *baked;
  in.pixels_per_point = pixels_per_point;
  installed() = std::move(in);
  return Fonts(first, std::move(*baked));
}

bool fonts_wanted() {
  const Installed& in = installed();
  return std::find(in.wanted.begin(), in.wanted.end(), 1) != in.wanted.end();
}

bool bake_wanted(ImFontAtlas& atlas, pt::FontLibrary& library) {
  Installed& in = installed();
  if (!fonts_wanted()) return false;
  if (!holds_installed(&atlas)) {
    std::fill(in.wanted.begin(), in.wanted.end(), 0);
    return false;
  }
  const std::vector<Baked>& keys = baked_sizes();
  std::vector<pt::InterfaceFontSpec> specs;
  std::vector<ImFont*> added;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!std::exchange(in.wanted[i], 0) || in.by_key[i] != nullptr) continue;
    pt::InterfaceFontSpec spec = spec_of(in.family, keys[i]);
    // One at a time: a spec that fails leaves the atlas as it was.
    auto font = pt::add_interface_fonts(atlas, library, {spec}, in.pixels_per_point);
    if (!font || font->size() != 1) {
      in.failed[i] = 1;
      continue;
    }
    in.by_key[i] = font->front();
    specs.push_back(std::move(spec));
    added.push_back(font->front());
  }
  if (added.empty()) return false;
  if (in.cjk) pt::merge_fallback(atlas, library, pt::CJK_FAMILY, specs, added, in.pixels_per_point);
  in.specs.insert(in.specs.end(), specs.begin(), specs.end());
  in.baked.insert(in.baked.end(), added.begin(), added.end());
  return true;
}

int baked_count() {
  int n = 0;
  for (ImFont* f : installed().by_key) n += f != nullptr;
  return n;
}

bool merge_cjk(ImFontAtlas& atlas, pt::FontLibrary& library) {
  Installed& in = installed();
  if (!holds_installed(&atlas) || in.cjk) return false;
  in.cjk = true;
  return pt::merge_fallback(atlas, library, pt::CJK_FAMILY, in.specs, in.baked, in.pixels_per_point) > 0;
}

}  // namespace theme
