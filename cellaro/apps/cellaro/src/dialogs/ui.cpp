// Fonts, palettes and the child-window frame for the dialogs and the small windows.
#include "dialogs/ui.h"

#include <imgui/imgui.h>

#include <cmath>

#include "app/app.h"
#include "theme/fonts.h"

namespace ui {

ImFont* font(theme::Family family, float size) {
  // The interface fonts are baked into the shared atlas in the order of baked_sizes().
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  const std::vector<theme::Baked>& keys = theme::baked_sizes();
  if (atlas == nullptr || static_cast<std::size_t>(atlas->Fonts.Size) != keys.size()) return nullptr;
  ImFont* best = nullptr;
  float distance = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].family != family) continue;
    float d = std::fabs(keys[i].size - size);
    if (best == nullptr || d < distance) best = atlas->Fonts[static_cast<int>(i)], distance = d;
  }
  return best;
}

const theme::Palette& palette(const app::App& app) { return theme::palette(app.look, std::nullopt); }

gui::Vec2 measure(std::string_view text, theme::Family family, float size) {
  ImFont* f = font(family, size);
  if (f == nullptr) f = ImGui::GetFont();
  return f->CalcTextSizeA(size, 1e9f, 0.0f, text.data(), text.data() + text.size());
}

void text_centred(gui::Painter& p, float x, float y, std::string_view text, theme::Family family,
                  float size, theme::Color color) {
  gui::Vec2 s = measure(text, family, size);
  p.text({std::round(x - s.x / 2), std::round(y)}, color, text, size, font(family, size));
}

gui::ViewportId child_id(std::string_view word, gui::ViewportId parent) {
  return gui::ViewportId::derive(word, parent.value);
}

void dress(const theme::Palette& palette) {
  ImGuiStyle fresh;
  theme::apply(fresh, palette.dark ? theme::DARK_STYLE : theme::LIGHT_STYLE);
  ImGui::GetStyle() = fresh;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  if (ImFont* f = font(theme::Family::Regular, theme::METRICS.body)) io.FontDefault = f;
}

bool escape_pressed(gui::Context& ctx) {
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::escape) return true;
  return false;
}

bool enter_pressed(gui::Context& ctx) {
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::enter && !e.mods.shift) return true;
  return false;
}

bool close_asked(gui::Context& ctx) {
  if (ctx.info().closes() || escape_pressed(ctx)) return true;
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::key && e.pressed && e.key == gui::Key::w && e.mods.command) return true;
  return false;
}

}  // namespace ui
