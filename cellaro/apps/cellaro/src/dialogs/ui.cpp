// Fonts, palettes and the child-window frame for the dialogs and the small windows.
#include "dialogs/ui.h"

#include <imgui/imgui.h>

#include <cmath>

#include "app/app.h"
#include "theme/fonts.h"

namespace ui {

const theme::Palette& palette(const app::App& app) { return theme::palette(app.look, std::nullopt); }

gui::Vec2 measure(std::string_view text, theme::Family family, float size) {
  ImFont* f = theme::font(family, size);
  if (f == nullptr) f = ImGui::GetFont();
  return f->CalcTextSizeA(size, 1e9f, 0.0f, text.data(), text.data() + text.size());
}

void text_centred(gui::Painter& p, float x, float y, std::string_view text, theme::Family family,
                  float size, theme::Color color) {
  gui::Vec2 s = measure(text, family, size);
  p.text({std::round(x - s.x / 2), std::round(y)}, color, text, size, theme::font(family, size));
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
  if (ImFont* f = theme::font(theme::Family::Regular, theme::METRICS.body)) io.FontDefault = f;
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
