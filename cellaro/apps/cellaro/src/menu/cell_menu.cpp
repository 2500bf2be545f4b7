// The context menu of a cell: a fixed list of commands on the clicked place, then the
// chart kinds as a submenu. Every entry stays enabled; the command decides what it can do.
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include <array>
#include <string>

#include "app/app.h"
#include "i18n/i18n.h"
#include "menu/menu.h"

namespace menu {

namespace {

constexpr std::array<Command, 20> ROWS = {{
    {"edit.cut", "Ausschneiden"},
    {"edit.copy", "Kopieren"},
    {"edit.paste", "Einfügen"},
    {"edit.paste_values", "Werte einfügen"},
    {"edit.paste_transpose", "Transponiert einfügen"},
    {"", ""},
    {"format.cells", "Zellen formatieren …"},
    {"insert.note", "Notiz …"},
    {"insert.link", "Link …"},
    {"", ""},
    {"insert.row_above", "Zeile oberhalb einfügen"},
    {"insert.row_below", "Zeile unterhalb einfügen"},
    {"insert.col_left", "Spalte links einfügen"},
    {"insert.col_right", "Spalte rechts einfügen"},
    {"table.delete_rows", "Zeilen löschen"},
    {"table.delete_cols", "Spalten löschen"},
    {"", ""},
    {"edit.clear", "Inhalt löschen"},
    {"table.sort_up", "Aufsteigend sortieren"},
    {"table.sort_down", "Absteigend sortieren"},
}};

// "Einfügen" here is the paste action, not the Insert menu.
std::string_view label_of(const Command& c) {
  return std::string_view(c.id) == "edit.paste" ? i18n::tc(c.label, "paste") : i18n::t(c.label);
}

}  // namespace

std::span<const Command> cell_rows() { return ROWS; }

void chart_entries(app::App& app, plattform::gui::Context& ctx) {
  for (const Command& c : chart_kinds()) {
    std::string label(i18n::t(c.label));
    label += "##chart-kind";
    if (ImGui::MenuItem(label.c_str())) app.run(ctx, c.id);  // closes the menu chain
  }
}

void cell_menu(app::App& app, plattform::gui::Context& ctx) {
  ImGui::PushID("cell-menu");
  for (const Command& c : ROWS) {
    if (*c.id == '\0') {
      ImGui::Separator();
      continue;
    }
    std::string label(label_of(c));
    label += "##";
    label += c.id;
    // MenuItem closes the innermost popup itself when chosen.
    if (ImGui::MenuItem(label.c_str())) app.run(ctx, c.id);
  }
  ImGui::Separator();
  std::string charts(i18n::t("Diagramm erstellen"));
  ImGuiWindow* w = ImGui::GetCurrentContext() != nullptr ? ImGui::GetCurrentContext()->CurrentWindow : nullptr;
  bool in_menu = w != nullptr && (w->Flags & ImGuiWindowFlags_Popup) != 0;
  if (in_menu) {
    if (ImGui::BeginMenu(charts.c_str())) {
      chart_entries(app, ctx);
      ImGui::EndMenu();
    }
  } else {
    // Outside a menu the same entry opens the chart kinds as a popup of its own.
    if (ImGui::Button(charts.c_str())) ImGui::OpenPopup("cell-menu-charts");
    if (ImGui::BeginPopup("cell-menu-charts")) {
      chart_entries(app, ctx);
      ImGui::EndPopup();
    }
  }
  ImGui::PopID();
}

}  // namespace menu
