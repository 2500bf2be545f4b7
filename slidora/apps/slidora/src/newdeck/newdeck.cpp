// The new-presentation screen's layout.
#include "newdeck/newdeck.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/widgets.h"
#include "menu/entries.h"
#include "slidora/model/design.h"

namespace newdeck {

namespace {

constexpr int PER_ROW = 4;
constexpr float ACROSS = 18, DOWN = 16;

// The title in bold: the window has one interface face, so it is drawn twice.
void screen_title(const look::Palette& l, std::string_view text) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  constexpr float size = 20;
  dl->AddText(nullptr, size, at, l.text.to_im(), text.data(), text.data() + text.size());
  dl->AddText(nullptr, size, {at.x + 0.6f, at.y}, l.text.to_im(), text.data(), text.data() + text.size());
  ImGui::Dummy({WIDTH, size + 4});
}

}  // namespace

Asked body(const look::Palette& l, start::Start& state, prefs::Prefs& p, canvas::Kit& slides, plattform::gui::Vec2 size,
           bool keys) {
  Asked asked;
  const look::ItemScope scope("start");
  const auto designs = slidora::model::templates::designs();
  const std::size_t rows = (designs.size() + PER_ROW - 1) / PER_ROW;
  const float card_h = start::CARD_WIDTH * 9 / 16 + 2 + 18;
  const float block = 24 + 14 + static_cast<float>(rows) * (card_h + DOWN) + 14 + 28 + 10 + 28;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float left = origin.x + std::max(0.0f, (size.x - WIDTH) / 2);
  ImGui::SetCursorScreenPos({left, origin.y + std::max(0.0f, (size.y - block) / 2)});
  screen_title(l, slidora::i18n::t("Choose Theme"));
  ImGui::Dummy({0, 14 - ImGui::GetStyle().ItemSpacing.y});

  std::optional<std::size_t> clicked;
  const float grid_top = ImGui::GetCursorScreenPos().y;
  float grid_bottom = grid_top;
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const float x = left + static_cast<float>(i % PER_ROW) * (start::CARD_WIDTH + ACROSS);
    const float y = grid_top + static_cast<float>(i / PER_ROW) * (card_h + DOWN);
    ImGui::SetCursorScreenPos({x, y});
    start::design_card(l, slides, i, state.selected, clicked, asked.create);
    grid_bottom = std::max(grid_bottom, ImGui::GetItemRectMax().y);
  }
  if (clicked) state.selected = *clicked;

  ImGui::SetCursorScreenPos({left, grid_bottom + 14});
  ImGui::AlignTextToFramePadding();
  const std::string_view like = slidora::i18n::t("Work like");
  ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
  ImGui::TextUnformatted(like.data(), like.data() + like.size());
  ImGui::PopStyleColor();
  ImGui::SameLine(0, 12);
  asked.prefs_changed = start::work_like(l, p);

  ImGui::SetCursorScreenPos({left, ImGui::GetCursorScreenPos().y + 10});
  const float row_y = ImGui::GetCursorPosY();
  if (look::button(l, slidora::i18n::t("Open…"), false).clicked) asked.commands.emplace_back(command::FILE_OPEN);
  if (!p.recent.empty()) {
    ImGui::SameLine(0, 8);
    const look::Response recent = look::button(l, slidora::i18n::t("Recently Opened"), false);
    if (recent.clicked) ImGui::OpenPopup("recent");
    if (ImGui::BeginPopup("recent")) {
      const look::ItemScope list("recent");
      menu::recent_files_list(asked.commands, p.recent);
      ImGui::EndPopup();
    }
  }
  ImGui::SetCursorPos({left - ImGui::GetWindowPos().x, row_y});
  bool cancel = false;
  start::confirm_buttons(l, WIDTH, keys, asked.create, cancel);
  asked.cancel = cancel && !asked.create;
  return asked;
}

}  // namespace newdeck
