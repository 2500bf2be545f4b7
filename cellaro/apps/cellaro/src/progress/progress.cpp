#include "progress/progress.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "i18n/i18n.h"
#include "look/framed.h"
#include "plattform/gui/painter.h"
#include "theme/fonts.h"

namespace progress {

namespace {

constexpr float WIDTH = 340, HEIGHT = 86;
// The moving part of the bar: a third of the track, once across in 1.4 s.
constexpr double SWEEP = 1.4;
// Frames of the moving bar: enough to look alive, few enough for a software renderer.
constexpr double FRAME = 0.1;

ImFont* font(float size) {
  if (ImFont* f = theme::font(theme::Family::Regular, size)) return f;
  return ImGui::GetFont();
}

}  // namespace

std::optional<double> until_shown(double seconds) {
  if (seconds >= DELAY) return std::nullopt;
  return DELAY - std::max(0.0, seconds);
}

bool take_escape(std::vector<gui::Event>& events) {
  bool pressed = false;
  std::erase_if(events, [&](const gui::Event& e) {
    if (e.kind != gui::Event::Kind::key || e.key != gui::Key::escape) return false;
    pressed = pressed || e.pressed;
    return true;
  });
  return pressed;
}

bool show(gui::Context& ctx, std::string_view what, double seconds, theme::Look look, gui::Rect area) {
  if (auto wait = until_shown(seconds)) {
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*wait));
    return false;
  }
  ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(FRAME));
  const look::Palette& p = theme::palette(look, std::nullopt);
  const float w = std::min(WIDTH, std::max(160.0f, area.width() - 24));
  const ImVec2 at{std::round(area.min.x + (area.width() - w) * 0.5f), std::round(area.min.y + 18)};
  ImGui::SetNextWindowPos(at);
  ImGui::SetNextWindowSize({w, HEIGHT});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
  bool cancel = false;
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
  if (ImGui::Begin("##progress", nullptr, flags)) {
    gui::Painter pt(ImGui::GetWindowDrawList());
    const gui::Rect box{{at.x, at.y}, {at.x + w, at.y + HEIGHT}};
    pt.rect_filled({{box.min.x, box.min.y + 2}, {box.max.x, box.max.y + 3}}, p.shade, 9);
    pt.rect_filled(box, p.surface, 8);
    pt.rect_stroke(box, p.line, 8, 1);

    const float L = box.min.x + 16, R = box.max.x - 16;
    ImFont* f = font(13.0f);
    std::string label(what);
    pt.text({L, box.min.y + 14}, p.text, label, 13.0f, f);

    // The track with a third of it sweeping across: the work's length is not known.
    const gui::Rect track{{L, box.min.y + 40}, {R, box.min.y + 46}};
    pt.rect_filled(track, p.grid, 3);
    const double phase = std::fmod(std::max(0.0, seconds - DELAY), SWEEP) / SWEEP;
    const float part = (R - L) / 3;
    const float x0 = std::max(L, static_cast<float>(L - part + phase * ((R - L) + part)));
    const float x1 = std::min(R, x0 + part);
    if (x1 > x0) pt.rect_filled({{x0, track.min.y}, {x1, track.max.y}}, p.accent, 3);

    // Cancel, at the right below the bar.
    std::string cancel_label(i18n::t("Cancel"));
    const ImVec2 size = f->CalcTextSizeA(13.0f, FLT_MAX, 0, cancel_label.c_str());
    const gui::Rect button{{R - size.x - 24, box.min.y + 54}, {R, box.min.y + 76}};
    ImGui::SetCursorScreenPos(button.min);
    cancel = look::hit_area("progress-cancel", button.size()).clicked;
    pt.rect_filled(button, ImGui::IsItemHovered() ? p.header_selected : p.panel, 5);
    pt.rect_stroke(button, p.line, 5, 1);
    pt.text({button.min.x + 12, button.min.y + (button.height() - 13.0f) * 0.5f - 1}, p.text, cancel_label, 13.0f, f);
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  return cancel;
}

}  // namespace progress
