#include "gallery/gallery.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <filesystem>

#include "i18n/i18n.h"

namespace gallery {

namespace {

std::string tr(std::string_view key) { return std::string(i18n::t(key)); }

// A sheet with a few grey lines standing for the template's text.
bool tile(const look::Look& look, const char* id, const std::string& name, int lines) {
  constexpr float W = 150, H = 196;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton(id, {W, H + 28});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const bool hover = ImGui::IsItemHovered();
  dl->AddRectFilled(at, {at.x + W, at.y + H}, IM_COL32(255, 255, 255, 255), 3);
  dl->AddRect(at, {at.x + W, at.y + H}, hover ? look.accent.im() : look.line.im(), 3, 0, hover ? 2.0f : 1.0f);
  for (int i = 0; i < lines; ++i) {
    const float y = at.y + 30 + static_cast<float>(i) * 14;
    dl->AddRectFilled({at.x + 20, y}, {at.x + (i % 3 == 2 ? 90 : W - 20), y + 5}, IM_COL32(210, 213, 219, 255), 2);
  }
  const ImVec2 size = ImGui::CalcTextSize(name.c_str());
  dl->AddText({at.x + (W - size.x) / 2, at.y + H + 6}, look.text.im(), name.c_str());
  return clicked;
}

}  // namespace

std::optional<Answer> gallery(const look::Look& look, const std::vector<std::string>& recent) {
  std::optional<Answer> answer;
  ImGui::SetCursorPos({40, 28});
  ImGui::PushStyleColor(ImGuiCol_Text, look.text.im());
  ImGui::TextUnformatted(tr("New Document").c_str());
  ImGui::SetCursorPosX(40);
  ImGui::Dummy({1, 8});
  struct Entry {
    const char* key;
    int lines;
  };
  static constexpr Entry TEMPLATES[] = {{"Blank Document", 0}, {"Letter (DIN 5008)", 7}, {"Report", 9}, {"Minutes", 8}};
  ImGui::SetCursorPosX(40);
  for (std::uint32_t n = 0; n < 4; ++n) {
    if (n > 0) ImGui::SameLine(0, 24);
    ImGui::PushID(static_cast<int>(n));
    if (tile(look, "template", tr(TEMPLATES[n].key), TEMPLATES[n].lines)) answer = Template{n};
    ImGui::PopID();
  }
  ImGui::SetCursorPosX(40);
  ImGui::Dummy({1, 16});
  ImGui::SetCursorPosX(40);
  ImGui::TextUnformatted(tr("Recent").c_str());
  ImGui::PopStyleColor();
  if (recent.empty()) {
    ImGui::SetCursorPosX(40);
    ImGui::TextDisabled("%s", tr("No Recent Documents").c_str());
  }
  for (std::size_t i = 0; i < recent.size(); ++i) {
    ImGui::SetCursorPosX(40);
    ImGui::PushID(static_cast<int>(i));
    const std::string name = std::filesystem::path(recent[i]).filename().string();
    if (ImGui::Selectable(name.c_str(), false, 0, {420, 0})) answer = Recent{recent[i]};
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", recent[i].c_str());
    ImGui::PopID();
  }
  ImGui::SetCursorPosX(40);
  ImGui::Dummy({1, 12});
  ImGui::SetCursorPosX(40);
  if (ImGui::Button(tr("Open…").c_str())) answer = Open{};
  ImGui::SameLine();
  if (ImGui::Button(tr("Close").c_str())) answer = Close{};
  return answer;
}

}  // namespace gallery
