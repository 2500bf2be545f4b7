// The inspector panel: the page of the selected chart or text box, or the tab bar over the
// three pages for cells. Typing that spans frames becomes one undo step at the end.
#include "inspector/inspector.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <string>
#include <variant>

#include "chart/chart.h"
#include "i18n/i18n.h"
#include "inspector/inspector_internal.h"
#include "look/items.h"

namespace inspector {

namespace gui = plattform::gui;

namespace {

// The three tabs over the cells' pages, showing `shown`; returns the tab chosen now. The
// window keeps the tab, so that commands (Format Cells) can choose a page too.
std::uint8_t tab_bar(const look::Palette& pal, std::uint8_t shown) {
  int tab = std::clamp(int{shown}, 0, 2);
  const std::string_view labels[3] = {i18n::t("Table"), i18n::t("Cell"), i18n::t("Text")};

  const gui::Vec2 origin = ImGui::GetCursorScreenPos();
  const float W = ImGui::GetContentRegionAvail().x;
  gui::Painter p(ImGui::GetWindowDrawList());
  p.rect_filled({origin, {origin.x + W, origin.y + 26}}, pal.shade, 7);
  const float seg = W / 3;
  gui::Rect rects[3];
  for (int i = 0; i < 3; ++i) {
    rects[i] = {{origin.x + static_cast<float>(i) * seg + 2, origin.y + 2},
                {origin.x + static_cast<float>(i + 1) * seg - 2, origin.y + 24}};
    ImGui::SetCursorScreenPos(rects[i].min);
    std::string id = "seg" + std::string(labels[i]);
    if (look::hit_area(id, rects[i].size()).clicked) tab = i;
    look::note_item("inspector-tab/" + std::to_string(i), rects[i]);
  }
  for (int i = 0; i < 3; ++i) {
    const bool on = i == tab;
    if (on) {
      p.rect_filled(rects[i], pal.surface, 5);
      p.rect_stroke(rects[i], pal.line, 5, 0.5f);
    }
    const theme::Family family = on ? theme::Family::Semibold : theme::Family::Regular;
    const float w = ::chart::text_width(labels[i], 12, family);
    p.text({(rects[i].min.x + rects[i].max.x - w) / 2, (rects[i].min.y + rects[i].max.y - 12) / 2},
           on ? pal.text : pal.muted, labels[i], 12, theme::font(family, 12));
  }
  ImGui::SetCursorScreenPos({origin.x, origin.y + 26});
  ImGui::Dummy({0, 0});
  return static_cast<std::uint8_t>(tab);
}

}  // namespace

Asked show(gui::Context& ctx, const Shown& shown, State& state, gui::Rect area) {
  Asked asked;
  Page page{ctx, shown, state, asked, shown.doc};
  const look::Palette& pal = theme::palette(shown.look, std::nullopt);
  // The band has no padding of its own: 16 left, 14 right, 4 top, 8 bottom.
  gui::Rect inner{{area.min.x + 16, area.min.y + 4}, {area.max.x - 14, area.max.y - 8}};
  if (inner.width() <= 0 || inner.height() <= 0) return asked;
  ImGui::SetCursorScreenPos(inner.min);
  // Texts and the scroll bar follow the palette, whatever the toolkit's style says.
  ImGui::PushStyleColor(ImGuiCol_Text, pal.text.to_im());
  ImGui::PushStyleColor(ImGuiCol_TextDisabled, pal.faint.to_im());
  ImGui::PushStyleColor(ImGuiCol_ScrollbarBg, theme::Color::transparent().to_im());
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrab, pal.line.to_im());
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabHovered, pal.faint.to_im());
  ImGui::PushStyleColor(ImGuiCol_ScrollbarGrabActive, pal.muted.to_im());
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 6);
  ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarRounding, 3);
  ImGui::BeginChild("inspector-body", inner.size(), false,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground);
  ImGui::Dummy({0, 10 - ImGui::GetStyle().ItemSpacing.y});

  const cellaro::doc::Picked picked = shown.doc.object;
  if (const auto* c = std::get_if<cellaro::doc::PickChart>(&picked)) {
    heading(i18n::t("Chart"));
    chart(page, pal, c->index);
  } else if (const auto* t = std::get_if<cellaro::doc::PickTextBox>(&picked)) {
    heading(i18n::t("Text Box"));
    text_box(page, pal, t->index);
  } else {
    state.tab = tab_bar(pal, state.tab);
    ImGui::Dummy({0, 10 - ImGui::GetStyle().ItemSpacing.y});
    ImGui::BeginChild("inspector-scroll", {0, 0}, false, ImGuiWindowFlags_NoBackground);
    switch (state.tab) {
      case 0: table(page, pal); break;
      case 1: cell(page, pal); break;
      default: text(page, pal); break;
    }
    ImGui::EndChild();
  }
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(6);
  detail::finish_typing(shown.doc, state, asked);
  return asked;
}

std::optional<ask::Checkpoint> settle(const cellaro::doc::Doc& doc, State& state) {
  Asked asked;
  detail::finish_typing(doc, state, asked);
  if (asked.empty()) return std::nullopt;
  return std::get<ask::Checkpoint>(std::move(asked.front()));
}

}  // namespace inspector
