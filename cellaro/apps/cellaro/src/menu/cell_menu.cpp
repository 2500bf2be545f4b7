// The context menu of a cell: a fixed list of commands on the clicked place, then the
// chart kinds as a submenu. Every entry stays enabled; the command decides what it can do.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "command/command.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "menu/menu.h"
#include "plattform/gui/items.h"

namespace menu {

namespace {

// "Einfügen" here is the paste action, not the Insert menu.
constexpr std::array<command::Entry, 20> ROWS = {{
    {.id = command::EDIT_CUT, .label = "Cut"},
    {.id = command::EDIT_COPY, .label = "Copy"},
    {.id = command::EDIT_PASTE, .label = "Insert", .context = "paste"},
    {.id = command::EDIT_PASTE_VALUES, .label = "Paste Values"},
    {.id = command::EDIT_PASTE_TRANSPOSE, .label = "Paste Transposed"},
    {},
    {.id = command::FORMAT_CELLS, .label = "Format Cells…"},
    {.id = command::INSERT_NOTE, .label = "Note…"},
    {.id = command::INSERT_LINK, .label = "Link…"},
    {},
    {.id = command::INSERT_ROW_ABOVE, .label = "Insert Row Above"},
    {.id = command::INSERT_ROW_BELOW, .label = "Insert Row Below"},
    {.id = command::INSERT_COL_LEFT, .label = "Insert Column Left"},
    {.id = command::INSERT_COL_RIGHT, .label = "Insert Column Right"},
    {.id = command::TABLE_DELETE_ROWS, .label = "Delete Rows"},
    {.id = command::TABLE_DELETE_COLS, .label = "Delete Columns"},
    {},
    {.id = command::EDIT_CLEAR, .label = "Clear Contents"},
    {.id = command::TABLE_SORT_UP, .label = "Sort Ascending"},
    {.id = command::TABLE_SORT_DOWN, .label = "Sort Descending"},
}};

}  // namespace

std::span<const command::Entry> cell_rows() { return ROWS; }

std::optional<std::string_view> chart_entries() {
  std::optional<std::string_view> chosen;
  for (const char* id : chart_kinds()) {
    std::string label = command::label(command::get(id));
    label += "##";
    label += id;
    if (look::menu_item(label).clicked) chosen = id;  // closes the menu chain
  }
  return chosen;
}

std::optional<std::string_view> cell_menu() {
  std::optional<std::string_view> chosen;
  ImGui::PushID("cell-menu");
  for (const command::Entry& c : ROWS) {
    if (*c.id == '\0') {
      ImGui::Separator();
      continue;
    }
    std::string label = command::label(c);
    label += "##";
    label += c.id;
    // MenuItem closes the innermost popup itself when chosen.
    if (look::menu_item(label).clicked) chosen = c.id;
  }
  ImGui::Separator();
  std::string charts(i18n::t("Create Chart"));
  bool in_menu = ImGui::GetCurrentContext() != nullptr && plattform::gui::in_popup_window();
  if (in_menu) {
    if (ImGui::BeginMenu(charts.c_str())) {
      if (auto id = chart_entries()) chosen = id;
      ImGui::EndMenu();
    }
  } else {
    // Outside a menu the same entry opens the chart kinds as a popup of its own.
    if (look::framed_button(charts + "##charts").clicked) ImGui::OpenPopup("cell-menu-charts");
    if (ImGui::BeginPopup("cell-menu-charts")) {
      if (auto id = chart_entries()) chosen = id;
      ImGui::EndPopup();
    }
  }
  ImGui::PopID();
  return chosen;
}

}  // namespace menu
