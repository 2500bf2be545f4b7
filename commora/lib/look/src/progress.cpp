#include "look/progress.h"

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>

#include "look/framed.h"
#include "look/items.h"
#include "plattform/gui/painter.h"

namespace look {

namespace gui = plattform::gui;

namespace {

constexpr float WIDTH = 340, HEIGHT = 86, TEXT = 13;
// The moving part of the bar: a third of the track, once across in 1.4 s; its frames come
// ten a second, enough to look alive and few for a software renderer.
constexpr double SWEEP = 1.4;
constexpr double FRAME = 0.1;

}  // namespace

std::optional<double> progress_until_shown(double seconds, double delay) {
  if (seconds >= delay) return std::nullopt;
  return delay - std::max(0.0, seconds);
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

bool progress_band(gui::Context& ctx, const Palette& p, const ProgressBand& band, gui::Rect area) {
  if (auto wait = progress_until_shown(band.seconds, band.delay)) {
    ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(*wait));
    return false;
  }
  ctx.request_repaint_after(ctx.current_viewport(), std::chrono::duration<double>(FRAME));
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
    const ItemScope scope("progress");
    gui::Painter pt(ImGui::GetWindowDrawList());
    const gui::Rect box{{at.x, at.y}, {at.x + w, at.y + HEIGHT}};
    pt.rect_filled({{box.min.x, box.min.y + 2}, {box.max.x, box.max.y + 3}}, p.shade, 9);
    pt.rect_filled(box, p.surface, 8);
    pt.rect_stroke(box, p.line, 8, 1);
    note_item("band", box);

    const float left = box.min.x + 16, right = box.max.x - 16;
    ImFont* font = band.font ? band.font : ImGui::GetFont();
    // A long text (a file's name) is cut at the band's inner edge.
    pt.list()->PushClipRect({left, box.min.y}, {right, box.max.y}, true);
    pt.text({left, box.min.y + 14}, p.text, band.what, TEXT, font);
    pt.list()->PopClipRect();

    const gui::Rect track{{left, box.min.y + 40}, {right, box.min.y + 46}};
    pt.rect_filled(track, p.grid, 3);
    const double phase = std::fmod(std::max(0.0, band.seconds - band.delay), SWEEP) / SWEEP;
    const float part = (right - left) / 3;
    const float x0 = std::max(left, static_cast<float>(left - part + phase * ((right - left) + part)));
    const float x1 = std::min(right, x0 + part);
    if (x1 > x0) pt.rect_filled({{x0, track.min.y}, {x1, track.max.y}}, p.accent, 3);

    // Cancel at the right below the bar.
    const char* label = band.cancel.data();
    const ImVec2 size = font->CalcTextSizeA(TEXT, FLT_MAX, 0, label, label + band.cancel.size());
    const gui::Rect button{{right - size.x - 24, box.min.y + 54}, {right, box.min.y + 76}};
    ImGui::SetCursorScreenPos({button.min.x, button.min.y});
    cancel = hit_area(band.cancel, {button.width(), button.height()}).clicked;
    pt.rect_filled(button, ImGui::IsItemHovered() ? band.cancel_hovered.value_or(p.hover) : p.panel, 5);
    pt.rect_stroke(button, p.line, 5, 1);
    pt.text({button.min.x + 12, button.min.y + (button.height() - TEXT) * 0.5f - 1}, p.text, band.cancel, TEXT, font);
  }
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  return cancel;
}

}  // namespace look
