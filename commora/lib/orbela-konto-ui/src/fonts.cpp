// Panel fonts over the toolkit's baked fonts. The per-context record stands for the toolkit
// memory entry "orbela-konto-fonts-added": the frame it was computed in and its answer.
#include "konto_ui/fonts.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#include "plattform/text/font.h"

namespace konto_ui::fonts {

namespace {

// fontconfig's choice for the interface font stands in for the system font file.
std::optional<std::vector<std::uint8_t>> read_system_font() {
  plattform::text::FontLibrary lib;
  for (std::string_view family : {"Inter", "Noto Sans", "DejaVu Sans"}) {
    auto face = lib.find(family, 400, false);
    if (!face) continue;
    const std::string& path = lib.info(*face).path;
    if (path.empty()) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.bad() && !bytes.empty()) return bytes;
  }
  return std::nullopt;
}

FontData with_axes(std::shared_ptr<const std::vector<std::uint8_t>> bytes, float wght) {
  FontData d;
  d.bytes = std::move(bytes);
  Axis w{{'w', 'g', 'h', 't', 0}, wght};
  Axis o{{'o', 'p', 's', 'z', 0}, 17};
  d.axes = {w, o};
  return d;
}

void append_missing(std::vector<std::string>& to, const std::vector<std::string>& from) {
  for (const std::string& n : from)
    if (std::find(to.begin(), to.end(), n) == to.end()) to.push_back(n);
}

struct ContextFonts {
  FontDefinitions defs;
  std::vector<BakedFont> baked;
  int checked_frame = -1;  // the memory entry: frame and answer
  bool installed = false;
};

std::mutex registry_mutex;
std::map<const ImGuiContext*, ContextFonts>& registry() {
  static auto* r = new std::map<const ImGuiContext*, ContextFonts>();
  return *r;
}

bool installed_now() {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (ctx == nullptr) return false;
  std::lock_guard lock(registry_mutex);
  auto it = registry().find(ctx);
  if (it == registry().end()) return false;
  ContextFonts& c = it->second;
  if (c.checked_frame != ImGui::GetFrameCount()) {  // the frame count of `ctx`, the current one
    c.checked_frame = ImGui::GetFrameCount();
    c.installed = added(c.defs);
  }
  return c.installed;
}

FontId pick(float size, std::string_view family) {
  if (installed_now()) return {size, Family::named(family)};
  return {size, Family::proportional()};
}

}  // namespace

std::shared_ptr<const std::vector<std::uint8_t>> system_font_shared() {
  static const std::shared_ptr<const std::vector<std::uint8_t>> cell = [] {
    auto bytes = read_system_font();
    return bytes ? std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)) : nullptr;
  }();
  return cell;
}

const std::vector<std::uint8_t>* system_font() { return system_font_shared().get(); }

void add_fonts(FontDefinitions& defs, std::optional<std::string_view> semibold_fallback) {
  add_fonts_from(defs, semibold_fallback, system_font_shared());
}

void add_fonts_from(FontDefinitions& defs, std::optional<std::string_view> semibold_fallback,
                    std::shared_ptr<const std::vector<std::uint8_t>> font) {
  auto list_of = [&](const Family& f) {
    auto it = defs.families.find(f);
    return it == defs.families.end() ? std::vector<std::string>{} : it->second;
  };
  std::vector<std::string> proportional = list_of(Family::proportional());
  std::vector<std::string> fallback = proportional;
  if (semibold_fallback && defs.families.contains(Family::named(*semibold_fallback)))
    fallback = list_of(Family::named(*semibold_fallback));

  std::vector<std::string> regular, semibold;
  if (font) {
    defs.data.insert_or_assign(std::string(REGULAR_DATA), with_axes(font, 400));
    regular.emplace_back(REGULAR_DATA);
    defs.data.insert_or_assign(std::string(SEMIBOLD_DATA), with_axes(font, 590));
    semibold.emplace_back(SEMIBOLD_DATA);
  }
  append_missing(regular, proportional);
  append_missing(semibold, fallback);
  defs.families[Family::named(REGULAR_FAMILY)] = std::move(regular);
  defs.families[Family::named(SEMIBOLD_FAMILY)] = std::move(semibold);
}

bool added(const FontDefinitions& defs) {
  return defs.families.contains(Family::named(REGULAR_FAMILY)) &&
         defs.families.contains(Family::named(SEMIBOLD_FAMILY));
}

void use_fonts(const FontDefinitions& defs, std::vector<BakedFont> baked) {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (ctx == nullptr) return;
  std::lock_guard lock(registry_mutex);
  ContextFonts& c = registry()[ctx];
  c.defs = defs;
  c.baked = std::move(baked);
  // Seen from the next frame on, as the answer is kept for the current one.
}

FontId regular(float size) { return pick(size, REGULAR_FAMILY); }
FontId semibold(float size) { return pick(size, SEMIBOLD_FAMILY); }

ImFont* im_font(const FontId& id) {
  ImGuiContext* ctx = ImGui::GetCurrentContext();
  if (ctx == nullptr) return nullptr;
  {
    std::lock_guard lock(registry_mutex);
    auto it = registry().find(ctx);
    if (it != registry().end()) {
      for (const Family& f : {id.family, Family::proportional()}) {
        ImFont* best = nullptr;
        float distance = 0;
        for (const BakedFont& b : it->second.baked) {
          if (b.family != f || b.font == nullptr) continue;
          float d = std::fabs(b.size - id.size);
          if (best == nullptr || d < distance) best = b.font, distance = d;
        }
        if (best != nullptr) return best;
      }
    }
  }
  return ImGui::GetFont();
}

}  // namespace konto_ui::fonts
