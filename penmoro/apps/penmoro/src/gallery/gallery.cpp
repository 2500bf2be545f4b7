#include "gallery/gallery.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cstdlib>

#include "i18n/i18n.h"
#include "icons/icons.h"
#include "plattform/utf8.h"

namespace gallery {

namespace {

// A text whose top-left corner is at `at`.
void text_at(ImDrawList* dl, std::string_view s, ImVec2 at, float size, ImU32 c, bool bold = false) {
  const float w = icons::text_width(s, size, bold);
  icons::text(dl, s, {at.x + w / 2, at.y + size / 2}, size, c, bold);
}

// A sheet with a few grey lines standing for the template's text.
bool card(const look::Look& look, const std::string& caption, int lines) {
  constexpr float W = 150, H = 230, PAGE = 200;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool clicked = ImGui::InvisibleButton("card", {W, H});
  const bool hover = ImGui::IsItemHovered();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // A soft shadow, wider while the pointer is over the card.
  const float blur = hover ? 14 : 8;
  for (int i = 1; i <= 6; ++i) {
    const float g = blur * static_cast<float>(i) / 6;
    dl->AddRectFilled({at.x - g / 2, at.y + 2 - g / 2}, {at.x + W + g / 2, at.y + 2 + PAGE + g / 2},
                      IM_COL32(0, 0, 0, 45 / 6), 3 + g / 2);
  }
  dl->AddRectFilled(at, {at.x + W, at.y + PAGE}, IM_COL32_WHITE, 3);
  if (hover) dl->AddRect(at, {at.x + W, at.y + PAGE}, look.accent.im(), 3, 0, 2);
  for (int i = 0; i < lines; ++i) {
    const float y = at.y + 30 + static_cast<float>(i) * 14;
    dl->AddRectFilled({at.x + 20, y}, {at.x + (i % 3 == 2 ? 90 : W - 20), y + 5}, IM_COL32(210, 213, 219, 255), 2);
  }
  icons::text(dl, caption, {at.x + W / 2, at.y + H - 12}, 12.5f, look.text.im(), false);
  return clicked;
}

}  // namespace

std::string home_short(std::string_view folder, const char* home) {
  if (home == nullptr || *home == '\0' || !plattform::valid_utf8(home)) return std::string(folder);
  const std::string_view h(home);
  std::string out;
  std::size_t i = 0;
  for (std::size_t j; (j = folder.find(h, i)) != std::string_view::npos; i = j + h.size()) {
    out.append(folder.substr(i, j - i));
    out += '~';
  }
  out.append(folder.substr(i));
  return out;
}

Shown shown(std::string_view path, const char* home) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {plattform::repair_utf8(path), ""};
  const std::string_view folder = slash == 0 ? std::string_view("/") : path.substr(0, slash);
  return {plattform::repair_utf8(path.substr(slash + 1)), plattform::repair_utf8(home_short(folder, home))};
}

std::optional<Answer> gallery(const look::Look& look, const std::vector<std::string>& recent) {
  std::optional<Answer> answer;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // Title 22 points bold, 40 points in, 20 points above the cards.
  ImGui::SetCursorPos({40, 40});
  text_at(dl, std::string(i18n::t("New Document")), ImGui::GetCursorScreenPos(), TITLE_SIZE, look.text.im(), true);
  ImGui::SetCursorPos({40, 40 + TITLE_SIZE + 20});
  struct Entry {
    const char* key;
    int lines;
  };
  static constexpr Entry TEMPLATES[] = {{"Blank Document", 0}, {"Letter (DIN 5008)", 7}, {"Report", 9}, {"Minutes", 8}};
  const float row_y = ImGui::GetCursorPosY();
  for (std::uint32_t n = 0; n < 4; ++n) {
    if (n > 0) ImGui::SameLine(0, 22);
    ImGui::PushID(static_cast<int>(n));
    if (card(look, std::string(i18n::t(TEMPLATES[n].key)), TEMPLATES[n].lines)) answer = Template{n};
    ImGui::PopID();
  }
  ImGui::SameLine(0, 20);
  ImGui::SetCursorPosY(row_y);
  ImGui::BeginGroup();
  text_at(dl, std::string(i18n::t("Recent")), ImGui::GetCursorScreenPos(), 13, look.text.im(), true);
  ImGui::Dummy({1, 13 + 6});
  if (recent.empty()) {
    text_at(dl, std::string(i18n::t("No Recent Documents")), ImGui::GetCursorScreenPos(), 13, look.muted.im());
    ImGui::Dummy({1, 16});
  }
  const char* home = std::getenv("HOME");
  for (std::size_t i = 0; i < std::min(recent.size(), RECENT_SHOWN); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("recent", {300, 40})) answer = Recent{recent[i]};
    if (ImGui::IsItemHovered()) dl->AddRectFilled(at, {at.x + 300, at.y + 40}, look.hover.im(), 6);
    const Shown s = shown(recent[i], home);
    text_at(dl, s.name, {at.x + 10, at.y + 7}, 13, look.text.im());
    text_at(dl, s.folder, {at.x + 10, at.y + 24}, 11, look.muted.im());
    ImGui::PopID();
  }
  ImGui::EndGroup();
  // Below the cards, or below a longer recent column.
  ImGui::SetCursorPosX(40);
  ImGui::Dummy({1, 24});
  ImGui::SetCursorPosX(40);
  if (ImGui::Button(std::string(i18n::t("Open…")).c_str())) answer = Open{};
  ImGui::SameLine();
  if (ImGui::Button(std::string(i18n::t("Cancel")).c_str()) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
    answer = Close{};
  return answer;
}

}  // namespace gallery
