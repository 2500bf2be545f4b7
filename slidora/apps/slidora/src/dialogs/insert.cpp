// The table-size and symbol dialogs.
#include <imgui/imgui.h>

#include <algorithm>
#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "plattform/utf8.h"

namespace dialogs {

namespace {

// A count typed or dragged past its range lands on the nearer end.
void drag_count(const char* id, std::size_t& value, std::size_t most) {
  int v = static_cast<int>(std::min(value, most));
  ImGui::SetNextItemWidth(70);
  ImGui::DragInt(id, &v, 0.1f, 1, static_cast<int>(most), "%d", ImGuiSliderFlags_AlwaysClamp);
  value = static_cast<std::size_t>(std::max(v, 1));
}

}  // namespace

void clamp(TableSize& t) {
  t.rows = std::clamp<std::size_t>(t.rows, 1, MAX_TABLE_ROWS);
  t.columns = std::clamp<std::size_t>(t.columns, 1, MAX_TABLE_COLUMNS);
}

std::u32string symbols() { return plattform::decode_utf8(SYMBOL_SET); }

std::optional<Choice> draw(const look::Palette& l, TableSize& d) {
  title(l, "Insert Table", BODY_WIDTH);
  look::dialog_gap(8);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(tr("Rows").c_str());
  ImGui::SameLine();
  drag_count("##rows", d.rows, MAX_TABLE_ROWS);
  ImGui::SameLine();
  ImGui::TextUnformatted(tr("Columns#table").c_str());
  ImGui::SameLine();
  drag_count("##columns", d.columns, MAX_TABLE_COLUMNS);
  clamp(d);
  look::dialog_gap(10);
  return confirm_or_cancel(l, "Insert");
}

std::optional<Choice> draw(const look::Palette& l, Symbol& d) {
  title(l, "Symbol", BODY_WIDTH);
  look::dialog_gap(8);
  std::optional<Choice> choice;
  const std::u32string set = symbols();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  ImGui::SetWindowFontScale(18.0f / std::max(1.0f, ImGui::GetFontSize()));
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (i % SYMBOLS_PER_ROW != 0) ImGui::SameLine();
    const std::string glyph = plattform::encode_utf8(std::u32string(1, set[i]));
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button(glyph.c_str(), {34, 34})) {
      d.chosen = set[i];
      choice = Choice::confirm;
    }
    look::note_item("symbol/" + std::to_string(i), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    ImGui::PopID();
  }
  ImGui::SetWindowFontScale(1);
  ImGui::PopStyleVar();
  look::dialog_gap(10);
  const look::ButtonRow row = look::button_row(l, BODY_WIDTH, {{.label = tr("Close"), .cancel = true}});
  if (row.chosen) return Choice::cancel;
  return choice;
}

}  // namespace dialogs
