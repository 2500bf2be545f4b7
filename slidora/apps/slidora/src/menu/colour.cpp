#include "menu/colour.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "slidora/i18n/i18n.h"
#include "look/items.h"

namespace menus {

namespace {

constexpr float SWATCH_W = 19, SWATCH_H = 16, SWATCH_GAP = 3;

ImU32 im(slidora::model::Color::Rgb c) { return IM_COL32(c.r, c.g, c.b, c.a); }

// One swatch; true when clicked. Theme swatches have a hairline frame and a ring on hover.
bool swatch(const look::Palette& l, const std::string& key, slidora::model::Color::Rgb fill, bool theme) {
  ImGui::PushID(key.c_str());
  const bool clicked = ImGui::InvisibleButton("s", {SWATCH_W, SWATCH_H});
  const look::Response hit = look::last_response();
  ImGui::PopID();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, im(fill), 2);
  if (theme) {
    dl->AddRect(a, b, l.line.to_im(), 2, 0, 0.5f);
    if (hit.hovered) dl->AddRect({a.x - 1, a.y - 1}, {b.x + 1, b.y + 1}, l.accent.to_im(), 3, 0, 1.5f);
  }
  look::note_item(key, {a, b});
  return clicked;
}

void heading(const look::Palette& l, const char* key) {
  const std::string text(slidora::i18n::t(key));
  ImGui::GetWindowDrawList()->AddText(nullptr, 11, ImGui::GetCursorScreenPos(), l.muted.to_im(), text.c_str());
  ImGui::Dummy({1, 15});
}

}  // namespace

std::array<float, 6> brightness_steps(std::array<std::uint8_t, 3> base) {
  const int sum = base[0] + base[1] + base[2];
  if (sum < 150) return {0, 0.5f, 0.35f, 0.25f, 0.15f, 0.05f};
  if (sum > 720) return {0, -0.05f, -0.15f, -0.25f, -0.35f, -0.5f};
  return {0, 0.8f, 0.6f, 0.4f, -0.25f, -0.5f};
}

slidora::model::Color theme_swatch(const slidora::model::Theme& theme, std::size_t row, std::size_t column) {
  const slidora::model::Slot slot = COLOUR_COLUMNS[column];
  const float step = brightness_steps(theme.colors[static_cast<std::size_t>(slot)])[row];
  return slidora::model::Color(slidora::model::Color::Theme{slot, step, 255});
}

std::array<slidora::model::Color, 10> standard_colours() {
  static constexpr const char* HEX[] = {"C00000", "FF0000", "FFC000", "FFFF00", "92D050",
                                        "00B050", "00B0F0", "0070C0", "002060", "7030A0"};
  std::array<slidora::model::Color, 10> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = slidora::model::Color::hex(HEX[i]).value_or(slidora::model::Color{});
  return out;
}

ColourPick colour_menu(const look::Palette& l, const slidora::model::Theme& theme, slidora::model::Color::Rgb current, bool offer_none) {
  ColourPick pick;
  bool close = false;
  ImGui::Dummy({240, 0});
  heading(l, "Theme Colours");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {SWATCH_GAP, SWATCH_GAP});
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t col = 0; col < COLOUR_COLUMNS.size(); ++col) {
      if (col > 0) ImGui::SameLine();
      const slidora::model::Color c = theme_swatch(theme, row, col);
      if (swatch(l, "theme-" + std::to_string(row) + "-" + std::to_string(col), c.resolve(theme), true)) {
        pick = std::optional(c);
        close = true;
      }
    }
    if (row == 0 || row == 5) ImGui::Dummy({0, 4});
  }
  ImGui::PopStyleVar();
  heading(l, "Standard Colours");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {SWATCH_GAP, SWATCH_GAP});
  const std::array<slidora::model::Color, 10> plain = standard_colours();
  for (std::size_t i = 0; i < plain.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    if (swatch(l, "plain-" + std::to_string(i), plain[i].resolve(theme), false)) {
      pick = std::optional(plain[i]);
      close = true;
    }
  }
  ImGui::PopStyleVar();
  ImGui::Separator();
  ImGui::TextUnformatted(std::string(slidora::i18n::t("More Colours")).c_str());
  ImGui::SameLine();
  // The toolkit's picker edits straight components, so they are stored as they come.
  float rgba[4] = {current.r / 255.0f, current.g / 255.0f, current.b / 255.0f, current.a / 255.0f};
  if (ImGui::ColorEdit4("##more", rgba, ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_AlphaBar |
                                           ImGuiColorEditFlags_AlphaPreviewHalf)) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    pick = std::optional(slidora::model::Color::rgb(byte(rgba[0]), byte(rgba[1]), byte(rgba[2]), byte(rgba[3])));
  }
  look::note_item("more", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  if (offer_none) {
    const std::string none(slidora::i18n::t("None"));
    if (ImGui::Button(none.c_str())) {
      pick = std::optional<slidora::model::Color>{};
      close = true;
    }
    look::note_item("None", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  }
  if (close) ImGui::CloseCurrentPopup();
  return pick;
}

ColourPick colour_well(const look::Palette& l, const char* id, const std::optional<slidora::model::Color>& current,
                       const slidora::model::Theme& theme, bool offer_none) {
  ColourPick pick;
  ImGui::PushID(id);
  const bool open = ImGui::InvisibleButton("well", {46, 22});
  const look::Response hit = look::last_response();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(a, b, (hit.hovered ? l.hover : l.surface).to_im(), 4);
  dl->AddRect(a, b, l.line.to_im(), 4);
  const slidora::model::Color::Rgb shown = current ? current->resolve(theme) : slidora::model::Color::Rgb{0, 0, 0, 0};
  const ImVec2 sa{a.x + 5, a.y + 5}, sb{a.x + 30, b.y - 5};
  if (current) dl->AddRectFilled(sa, sb, im(shown), 2);
  else dl->AddLine({sa.x, sb.y}, {sb.x, sa.y}, IM_COL32(200, 40, 40, 255), 1.5f);
  dl->AddRect(sa, sb, l.line.to_im(), 2);
  const ImVec2 chevron[3] = {{b.x - 12, a.y + 10}, {b.x - 9, a.y + 13}, {b.x - 6, a.y + 10}};
  dl->AddPolyline(chevron, 3, l.muted.to_im(), 0, 1.2f);
  look::note_item(id, {a, b});
  if (open) {
    ImGui::SetNextWindowPos({a.x, b.y + 2});
    ImGui::OpenPopup("colour-menu");
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 8});
  const bool shown_menu = ImGui::BeginPopup("colour-menu");
  ImGui::PopStyleVar();
  if (shown_menu) {
    pick = colour_menu(l, theme, shown, offer_none);
    ImGui::EndPopup();
  }
  ImGui::PopID();
  return pick;
}

}  // namespace menus
