// The presentation: the workbook's sheets one at a time as canvas pages, fitted to the
// window, paged by keys and clicks.
#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "canvas/canvas.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "theme/theme.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

inline constexpr float BORDER = 80;  // free room around the page, each side
inline constexpr float MIN_ZOOM = 0.3f;
inline constexpr float MAX_ZOOM = 2.2f;
inline constexpr float PAGE_WIDTH = 0.8f;  // of the panel, for the layout

// The first key of the group pressed without modifiers, consumed so nothing else sees it.
bool take(gui::RawInput& in, std::initializer_list<gui::Key> keys) {
  for (gui::Key k : keys)
    if (in.consume_key(gui::Mods{}, k)) return true;
  return false;
}

}  // namespace

std::size_t turn(std::size_t page, std::size_t count, bool next, bool previous) {
  const std::size_t last = count == 0 ? 0 : count - 1;
  if (next) page = std::min(page + 1, last);
  if (previous) page = page == 0 ? 0 : page - 1;
  return std::min(page, last);
}

std::optional<Fit> fit(std::span<const Placed> placed, Rect panel) {
  float x0 = NAN, y0 = NAN, x1 = NAN, y1 = NAN;
  for (const Placed& p : placed) {
    x0 = std::fmin(x0, p.rect.min.x);
    y0 = std::fmin(y0, p.rect.min.y);
    x1 = std::fmax(x1, p.rect.max.x);
    y1 = std::fmax(y1, p.rect.max.y);
  }
  if (!(x1 >= x0 && y1 >= y0)) return std::nullopt;  // also when nothing is placed
  const float z = std::min((panel.width() - 2 * BORDER) / (x1 - x0), (panel.height() - 2 * BORDER) / (y1 - y0));
  Fit f;
  f.zoom = std::isnan(z) ? MAX_ZOOM : std::clamp(z, MIN_ZOOM, MAX_ZOOM);
  const gui::Vec2 centre{(panel.min.x + panel.max.x) / 2, (panel.min.y + panel.max.y) / 2};
  f.origin = {centre.x - (x0 + x1) / 2 * f.zoom, centre.y - (y0 + y1) / 2 * f.zoom};
  return f;
}

std::string page_label(std::string_view sheet, std::size_t page, std::size_t count) {
  return i18n::tf("{}  \u00b7  {} / {}", sheet, page + 1, count);
}

bool present(gui::Context& ctx, const cellaro::doc::Doc& d, std::optional<std::size_t>& shown, theme::Look look) {
  const look::Palette& pal = theme::palette(look, std::nullopt);
  gui::RawInput& in = ctx.input();
  const bool next = take(in, {gui::Key::right, gui::Key::space, gui::Key::page_down, gui::Key::down});
  const bool previous = take(in, {gui::Key::left, gui::Key::page_up, gui::Key::up});
  const bool end = take(in, {gui::Key::escape});
  if (end) {
    ctx.send(ctx.current_viewport(), gui::ViewportCommand::of(gui::ViewportCommand::Kind::leave_fullscreen));
    return false;
  }
  const std::size_t count = d.book.sheets.size();
  std::size_t page = turn(shown.value_or(d.sheet), count, next, previous);

  const ImVec2 size = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, pal.canvas.to_im());
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollWithMouse |
                                 ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("##presentation", nullptr, flags)) {
    const Rect panel{{0, 0}, {size.x, size.y}};
    ImGui::SetCursorScreenPos(panel.min);
    if (look::hit_area("##page", {std::max(1.0f, size.x), std::max(1.0f, size.y)}).pressed)
      page = turn(page, count, true, false);

    gui::Painter p(ImGui::GetWindowDrawList());
    if (page < count) {
      const cellaro::kern::Sheet& sheet = d.book.sheets[page];
      const std::vector<cellaro::kern::Table> tables = canvas::tables(sheet);
      const std::vector<Placed> placed = layout(sheet, tables, PAGE_WIDTH * panel.width());
      if (auto f = fit(placed, panel)) {
        p.list()->PushClipRect(panel.min, panel.max, true);
        draw(p, d.book, d.calc, page, tables, f->origin, f->zoom, placed, pal, false, 0,
             cellaro::doc::Picked{}, false, 0);
        p.list()->PopClipRect();
      } else if (ImFont* big = theme::font(theme::Family::Semibold, 28)) {
        const std::string_view name = sheet.name.view();
        ImVec2 ext = big->CalcTextSizeA(28, FLT_MAX, 0, name.data(), name.data() + name.size());
        p.text({(panel.width() - ext.x) / 2, (panel.height() - ext.y) / 2}, pal.faint, name, 28, big);
      }
      if (ImFont* small = theme::font(theme::Family::Regular, 12)) {
        const std::string label = page_label(sheet.name.view(), page, count);
        ImVec2 ext = small->CalcTextSizeA(12, FLT_MAX, 0, label.data(), label.data() + label.size());
        p.text({(panel.width() - ext.x) / 2, panel.max.y - 28 - ext.y / 2}, pal.faint, label, 12, small);
      }
    }
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(3);
  shown = page;
  return true;
}

}  // namespace canvas
