// The accessibility check's result: one row per problem with a way to it.
#include <imgui/imgui.h>

#include <algorithm>
#include <string>
#include <variant>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"

namespace dialogs {

float width_of(const DialogState& d) {
  if (std::holds_alternative<Accessibility>(d)) return WIDE_WIDTH;
  if (std::holds_alternative<ChartData>(d)) return CHART_DATA_WIDTH;
  if (std::holds_alternative<CommandQuery>(d)) return QUERY_WIDTH;
  return BODY_WIDTH;
}

std::optional<Choice> draw(const look::Palette& l, Accessibility& d) {
  title(l, "Check Accessibility", WIDE_WIDTH);
  look::dialog_gap(4);
  if (d.problems.empty()) look::dialog_note(l, tr("No issues found."), WIDE_WIDTH);
  std::optional<Choice> choice;
  const float go_width = ImGui::CalcTextSize(tr("Go To").c_str()).x + 2 * ImGui::GetStyle().FramePadding.x;
  // At most 320 points high, scrolled beyond; 64 at least, also when empty.
  const float rows = static_cast<float>(d.problems.size()) * ImGui::GetFrameHeightWithSpacing();
  if (ImGui::BeginChild("problems", {WIDE_WIDTH, std::clamp(rows, 64.0f, 320.0f)})) {
    for (std::size_t i = 0; i < d.problems.size(); ++i) {
      const Problem& p = d.problems[i];
      ImGui::PushID(static_cast<int>(i));
      const float size = ImGui::GetFontSize();
      ImGui::SetWindowFontScale(12.0f / std::max(1.0f, size));
      ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
      ImGui::AlignTextToFramePadding();
      ImGui::TextUnformatted(slidora::i18n::fill(slidora::i18n::t("Slide {}"), {p.slide + 1}).c_str());
      ImGui::PopStyleColor();
      ImGui::SetWindowFontScale(1);
      ImGui::SameLine();
      const float text_end = ImGui::GetContentRegionMax().x - go_width - ImGui::GetStyle().ItemSpacing.x;
      ImGui::PushTextWrapPos(text_end);
      ImGui::TextUnformatted(p.text.c_str());
      ImGui::PopTextWrapPos();
      ImGui::SameLine(ImGui::GetContentRegionMax().x - go_width);
      if (ImGui::SmallButton(tr("Go To").c_str())) {
        d.go = i;
        choice = Choice::confirm;
      }
      look::note_item("go/" + std::to_string(i), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
      ImGui::PopID();
    }
  }
  ImGui::EndChild();
  look::dialog_gap(10);
  const look::ButtonRow row = look::button_row(l, WIDE_WIDTH, {{.label = tr("Close"), .primary = true, .cancel = true}});
  if (row.chosen) {
    d.go.reset();
    return Choice::cancel;
  }
  return choice;
}

}  // namespace dialogs
