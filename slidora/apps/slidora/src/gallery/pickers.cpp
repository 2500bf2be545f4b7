#include "gallery/pickers.h"

#include <cfloat>
#include <vector>

#include <imgui/imgui.h>

#include "slidora/doc/inspect_page.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "slidora/ui/doc_fonts.h"

namespace gallery {

namespace {

// The installed families, read once per process when the window's fonts are known.
const std::vector<std::string>& families(const slidora::ui::fonts::DocFonts* fonts) {
  static std::vector<std::string> list;
  static bool read = false;
  if (!read && fonts != nullptr)
    if (const auto registry = fonts->registry()) {
      list = registry->families();
      read = true;
    }
  static const std::vector<std::string> none;
  return read ? list : none;
}

}  // namespace

std::optional<std::string> font_picker(const char* id, const slidora::model::RunStyle& style, const slidora::model::Theme& theme,
                                       const slidora::ui::fonts::DocFonts* fonts, float width) {
  const std::string heading = slidora::i18n::fill(slidora::i18n::t("{} (Headings)"), {theme.heading_font});
  const std::string body = slidora::i18n::fill(slidora::i18n::t("{} (Body)"), {theme.body_font});
  const std::string now = style.font.value_or("");
  const slidora::doc::FontShown named = slidora::doc::font_shown(style.font, theme);
  const std::string shown = named.pattern.empty() ? named.name : slidora::i18n::fill(slidora::i18n::t(named.pattern), {named.name});
  std::optional<std::string> chosen;
  ImGui::SetNextItemWidth(width < 0 ? -FLT_MIN : width);
  ImGui::SetNextWindowSizeConstraints({0, 0}, {FLT_MAX, 400});
  const std::string key = std::string("##") + id;
  if (ImGui::BeginCombo(key.c_str(), shown.c_str())) {
    if (ImGui::Selectable(heading.c_str(), now == "+mj-lt")) chosen = "+mj-lt";
    look::note_item("heading-font", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    if (ImGui::Selectable(body.c_str(), now == "+mn-lt")) chosen = "+mn-lt";
    look::note_item("body-font", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    ImGui::Separator();
    for (const std::string& family : families(fonts))
      if (ImGui::Selectable(family.c_str(), family == now)) chosen = family;
    ImGui::EndCombo();
  }
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return chosen;
}

std::optional<float> spacing_picker(const char* id, float points, float width) {
  const auto preset = slidora::doc::spacing_preset(points);
  const std::string shown =
      preset ? std::string(slidora::i18n::t(slidora::doc::spacing_presets()[*preset].name)) : slidora::i18n::decimal_in(slidora::i18n::lang(), 1, points) + " pt";
  std::optional<float> chosen;
  ImGui::SetNextItemWidth(width);
  const std::string key = std::string("##") + id;
  if (ImGui::BeginCombo(key.c_str(), shown.c_str())) {
    for (std::size_t i = 0; i < slidora::doc::spacing_presets().size(); ++i) {
      const slidora::doc::SpacingPreset& p = slidora::doc::spacing_presets()[i];
      if (ImGui::Selectable(std::string(slidora::i18n::t(p.name)).c_str(), preset == i)) chosen = p.points;
      look::note_item(p.name, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    }
    ImGui::EndCombo();
  }
  if (look::last_response().hovered) look::tooltip(slidora::i18n::t("Character Spacing"));
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return chosen;
}

}  // namespace gallery
