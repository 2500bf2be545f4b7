#include "prefs/prefs.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/framed.h"

namespace prefs {

namespace {

constexpr float TILE_W = 86, TILE_H = 52, LABEL_COLUMN = 140, FIELD = 220;

bool tile(const look::Palette& look, const char* id, icons::Icon icon, std::string_view label, bool selected) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton(id, {TILE_W, TILE_H});
  const look::Response hit = look::last_response();
  const bool hover = hit.hovered;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (selected)
    dl->AddRectFilled(at, {at.x + TILE_W, at.y + TILE_H}, look.accent_tint.to_im(), 7);
  else if (hover)
    dl->AddRectFilled(at, {at.x + TILE_W, at.y + TILE_H}, look.hover.to_im(), 7);
  const ImU32 c = (selected ? look.accent : look.text).to_im();
  const float cx = at.x + TILE_W / 2;
  icon(dl, {cx - 10, at.y + 18 - 10}, {cx + 10, at.y + 18 + 10}, c);
  icons::text(dl, label, {cx, at.y + TILE_H - 11}, 11.5f, c, false);
  return clicked;
}

void label_cell(std::string_view key) {
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  if (!key.empty()) {
    const std::string t = std::string(i18n::t(key));
    const float w = ImGui::CalcTextSize(t.c_str()).x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, LABEL_COLUMN - w - 8));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(t.c_str());
  }
  ImGui::TableSetColumnIndex(1);
}

bool combo(const char* id, float width, const std::string& shown, const std::vector<std::pair<std::string, std::string>>& rows,
           std::string& value) {
  bool changed = false;
  ImGui::SetNextItemWidth(width);
  if (ImGui::BeginCombo(id, shown.c_str())) {
    for (const auto& [text, code] : rows)
      if (ImGui::Selectable(text.c_str(), value == code) && value != code) {
        value = code;
        changed = true;
      }
    ImGui::EndCombo();
  }
  return changed;
}

void rows(Pane pane, penmoro::settings::Settings& s, const std::vector<std::string>& fonts) {
  if (pane == Pane::General) {
    label_cell("Name");
    ImGui::SetNextItemWidth(FIELD);
    ImGui::InputText("##name", &s.author);
    label_cell("Language");
    const std::vector<std::pair<std::string, std::string>> langs = {{std::string(i18n::t("Like the System")), "system"},
                                                                     {"English", "en"},
                                                                     {"Deutsch", "de"},
                                                                     {"Türkçe", "tr"},
                                                                     {"Polski", "pl"}};
    combo("##lang", FIELD, language_shown(s.language), langs, s.language);
    label_cell("Appearance");
    const std::vector<std::pair<std::string, std::string>> looks = {
        {std::string(i18n::t("Like the System")), "system"}, {std::string(i18n::t("Light")), "light"}, {std::string(i18n::t("White")), "white"}, {std::string(i18n::t("Dark")), "dark"}};
    std::string look(penmoro::settings::code(s.appearance));
    combo("##look", FIELD, std::string(i18n::t(look_name(s.appearance))), looks, look);
    if (auto chosen = penmoro::settings::appearance_of(look)) s.appearance = *chosen;
    label_cell("On Start");
    ImGui::Checkbox(std::string(i18n::t("Show the document gallery")).c_str(), &s.gallery);
    return;
  }
  label_cell("Default Font");
  std::vector<std::pair<std::string, std::string>> list;
  for (const std::string& f : fonts) list.emplace_back(f, f);
  combo("##pfont", 160, s.font, list, s.font);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(80);
  ImGui::DragFloat("##psize", &s.size, 0.5f, 6, 72, "%g pt", ImGuiSliderFlags_AlwaysClamp);
  s.size = size_within(s.size);
  label_cell("Typing");
  ImGui::Checkbox(std::string(i18n::t("Smart quotes")).c_str(), &s.smart_quotes);
  label_cell("");
  ImGui::Checkbox(std::string(i18n::t("Start lists with * and 1.")).c_str(), &s.autoformat);
  label_cell("");
  ImGui::Checkbox(std::string(i18n::t("Check spelling as you type")).c_str(), &s.spell);
}

}  // namespace

std::string_view look_name(penmoro::settings::Appearance appearance) {
  switch (appearance) {
    case penmoro::settings::Appearance::Dark: return "Dark";
    case penmoro::settings::Appearance::Light: return "Light";
    case penmoro::settings::Appearance::White: return "White";
    case penmoro::settings::Appearance::System: break;
  }
  return "Like the System";
}

std::string language_shown(std::string_view code) {
  if (code == "en") return "English";
  if (code == "de") return "Deutsch";
  if (code == "tr") return "Türkçe";
  if (code == "pl") return "Polski";
  return std::string(i18n::t("Like the System"));
}

float size_within(float size) {
  if (!std::isfinite(size)) return 11;
  return std::clamp(size, 6.0f, 72.0f);
}

float tiles_left(float width) { return std::round(std::max(0.0f, width - 2 * TILE_W) / 2 * 32) / 32; }

bool panes(const look::Palette& look, Pane& pane, penmoro::settings::Settings& s, const std::vector<std::string>& fonts) {
  const penmoro::settings::Settings before = s;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float width = ImGui::GetContentRegionAvail().x;
  const float left = ImGui::GetCursorPosX();
  ImGui::Dummy({1, 8});
  const std::string title = std::string(i18n::t("Settings"));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  icons::text(dl, title, {at.x + width / 2, at.y + 13.0f / 2}, 13, look.text.to_im(), true);
  ImGui::Dummy({1, 13 + 8});
  ImGui::SetCursorPosX(left + tiles_left(width));
  if (tile(look, "general", icons::sidebar, std::string(i18n::t("General")), pane == Pane::General)) pane = Pane::General;
  ImGui::SameLine(0, 0);
  if (tile(look, "editing", icons::brush, std::string(i18n::t("Editing")), pane == Pane::Editing)) pane = Pane::Editing;
  const ImVec2 line = ImGui::GetCursorScreenPos();
  const float wx = ImGui::GetWindowPos().x;
  dl->AddRectFilled({wx, line.y}, {wx + ImGui::GetWindowSize().x, line.y + 1}, look.line.to_im());
  ImGui::Dummy({1, 1 + 18});
  if (ImGui::BeginTable("prefs-grid", 2)) {
    ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthFixed, LABEL_COLUMN);
    ImGui::TableSetupColumn("control", ImGuiTableColumnFlags_WidthStretch);
    rows(pane, s, fonts);
    ImGui::EndTable();
  }
  return !(s == before);
}

bool window(const look::Palette& look, bool& open, Pane& pane, penmoro::settings::Settings& s,
            const std::vector<std::string>& fonts) {
  if (!open) return false;
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  bool keep = true;
  bool changed = false;
  if (look::begin_titled_window("prefs", i18n::t("Settings"), keep,
                                {.at = {vp->WorkPos.x + vp->WorkSize.x / 2, vp->WorkPos.y + vp->WorkSize.y / 2},
                                 .pivot = {0.5f, 0.5f},
                                 .place_always = false,
                                 .size = {500, 380},
                                 .size_always = false,
                                 .resizable = true,
                                 .escape_closes = true,
                                 .background = look.panel.to_im(),
                                 .rounding = 0}))
    changed = panes(look, pane, s, fonts);
  look::end_titled_window();
  if (!keep) open = false;
  return changed;
}

}  // namespace prefs
