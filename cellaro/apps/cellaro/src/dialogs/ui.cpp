// Fonts, palettes and the child windows' placing and dress for the dialogs and the small windows.
#include "dialogs/ui.h"

#include <imgui/imgui.h>

#include <cmath>

#include "theme/fonts.h"

namespace ui {

const look::Palette& palette(theme::Look look) { return theme::palette(look, std::nullopt); }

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

void dress(const look::Palette& palette) {
  ImGuiStyle fresh;
  theme::apply(fresh, palette.dark ? theme::DARK_STYLE : theme::LIGHT_STYLE);
  ImGui::GetStyle() = fresh;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  if (ImFont* f = theme::font(theme::Family::Regular, theme::METRICS.body)) io.FontDefault = f;
}

void show_child(gui::Context& ctx, std::string_view word, gui::WindowOptions options, float drop,
                std::function<void(gui::Context&)> draw) {
  gui::ViewportId parent = ctx.current_viewport();
  if (auto info = ctx.viewport_info(parent); info && info->outer_rect) {
    const gui::Rect& r = *info->outer_rect;
    options.position = gui::Vec2{std::round((r.min.x + r.max.x - options.inner_size.x) / 2), r.min.y + drop};
  }
  ctx.show_viewport_deferred(child_id(word, parent), std::move(options),
                             [parent, draw = std::move(draw)](gui::Context& c) {
                               draw(c);
                               // The window it belongs to bakes the fonts it asked for first,
                               // between its own frames, and then has every window draw again.
                               if (theme::fonts_wanted()) c.request_repaint(parent);
                             });
}

gui::WindowOptions fixed_window(std::string title, gui::Vec2 size) {
  gui::WindowOptions o;
  o.title = std::move(title);
  o.inner_size = size;
  o.resizable = false;
  o.decorations = false;
  return o;
}

}  // namespace ui
