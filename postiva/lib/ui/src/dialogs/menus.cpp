// The thread menus drawn into the toolkit's popups: each frame the lines come afresh from the
// state, and a click runs its record through the command table and closes the menu.
#include <imgui/imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "dialogs_internal.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/paint.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/theme.h"

namespace postiva::ui::dialogs {

namespace {

constexpr std::string_view DRAFTS_FOLDER = "entwuerfe";

float least_width(std::string_view submenu) { return submenu == SNOOZE ? 230.0f : 210.0f; }

// The width of every row of a menu: the widest label whole where the kit's rows put it (from
// 34 points, with the room of a tick or chevron after it), at least the kit's 190.
float rows_width(const look::Palette& p, const std::vector<Item>& items) {
  const look::Face f = look::face(p.faces, &look::TypeFaces::regular, 14);
  float widest = 190;
  for (const Item& item : items) {
    if (item.kind == Item::Kind::separator) continue;
    const std::string_view label = std::string_view(item.label).substr(0, item.label.find("##"));
    widest = std::max(widest, std::ceil(look::text_size(f, label).x) + 64);
  }
  return widest;
}

void draw(MailApp& app, Ctx& ctx, const Targets& targets, const std::vector<Item>& items) {
  const look::Palette p = theme::baked_palette();
  const float widest = rows_width(p, items);
  for (const Item& item : items) {
    switch (item.kind) {
      case Item::Kind::separator: look::rule(p); break;
      case Item::Kind::submenu:
      {
        // The toolkit's menu entry opens the sub-menu; its line is drawn as the kit's rows
        // are (30 high, the label where theirs start, a chevron), and noted under its label.
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const float w = std::max(ImGui::GetContentRegionAvail().x, widest);
        const plattform::gui::Rect line{{at.x, at.y}, {at.x + w, at.y + 30}};
        look::note_item(item.label, line);
        ImGui::SetCursorScreenPos({at.x, at.y + (30 - ImGui::GetTextLineHeight()) / 2});
        ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_Header, IM_COL32(0, 0, 0, 0));
        ImGui::PushStyleColor(ImGuiCol_HeaderHovered, IM_COL32(0, 0, 0, 0));
        ImGui::SetNextWindowSizeConstraints({least_width(item.id), 0}, {FLT_MAX, FLT_MAX});
        const bool open = ImGui::BeginMenu(item.label.c_str());
        ImGui::PopStyleColor(3);
        const bool lit = open || ImGui::IsItemHovered();
        if (open) {
          const look::ItemScope scope(item.id);
          draw(app, ctx, targets, submenu_items(app, targets, item.id));
          ImGui::EndMenu();
        }
        ImDrawList* dl = ImGui::GetWindowDrawList();
        if (!ImGui::IsRectVisible(line.min, line.max)) {
          ImGui::SetCursorScreenPos({at.x, line.max.y});
          ImGui::Dummy({0, 0});
          break;
        }
        if (lit) dl->AddRectFilled(line.min, line.max, p.sand.to_im(), 6);
        const float cy = (line.min.y + line.max.y) / 2;
        const look::Face f = look::face(p.faces, &look::TypeFaces::regular, 14);
        look::text_at(dl, f, {line.min.x + 34, cy - look::text_size(f, item.label).y / 2}, p.text.to_im(), item.label);
        painter(Icon::ChevronRight)(dl, {line.max.x - 16 - 6, cy - 6}, {line.max.x - 16 + 6, cy + 6}, p.muted.to_im());
        ImGui::SetCursorScreenPos({at.x, line.max.y});
        ImGui::Dummy({0, 0});
        break;
      }
      case Item::Kind::command: {
        const theme::Color colour = item.danger     ? theme::DANGER
                                    : item.category ? theme::category(*item.category).strong
                                                    : theme::INK;
        const look::Response r = look::menu_row(p, {.icon = item.icon ? painter(*item.icon) : nullptr,
                                                     .label = item.label,
                                                     .checked = item.checked,
                                                     .colour = colour,
                                                     .min_width = widest});
        if (r.clicked) {
          commands::Call call{app, targets};
          commands::run(call, ctx, item.id);
          ImGui::CloseCurrentPopup();
        }
        break;
      }
    }
  }
}

void menu(MailApp& app, Ctx& ctx, const Targets& targets, std::vector<Item> items) { draw(app, ctx, targets, items); }

}  // namespace

void thread_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids, bool from_list) {
  const Targets targets{ids, from_list ? commands::Surface::row : commands::Surface::bar};
  menu(app, ctx, targets, thread_items(app, targets));
}

void snooze_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids) {
  const Targets targets{ids, commands::Surface::row};
  menu(app, ctx, targets, snooze_items(app, targets));
}

void category_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids) {
  const Targets targets{ids, commands::Surface::row};
  menu(app, ctx, targets, category_items(app, targets));
}

void move_menu(MailApp& app, Ctx& ctx, const std::vector<std::string>& ids) {
  const Targets targets{ids, commands::Surface::row};
  menu(app, ctx, targets, move_items(app, targets));
}

std::vector<std::string> row_targets(const std::string& row, const std::set<std::string>& selected) {
  if (selected.size() >= 2 && selected.contains(row)) return {selected.begin(), selected.end()};
  return {row};
}

bool row_has_menu(const MailApp& app) { return app.folder != DRAFTS_FOLDER && !app.hits && !app.searching; }

void row_menu(MailApp& app, Ctx& ctx, const look::Response& row, const std::string& thread) {
  if (!row_has_menu(app)) return;
  ImGui::PushID(thread.c_str());
  if (row.secondary_clicked) ImGui::OpenPopup("thread-menu");
  ImGui::SetNextWindowSizeConstraints({230, 0}, {FLT_MAX, FLT_MAX});
  if (ImGui::BeginPopup("thread-menu")) {
    const look::ItemScope scope("thread-menu");
    thread_menu(app, ctx, row_targets(thread, app.selected), true);
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

void more_menu(MailApp& app, Ctx& ctx, const look::Response& button) {
  if (button.clicked && !app.selected.empty() && row_has_menu(app)) ImGui::OpenPopup("more-menu");
  ImGui::SetNextWindowSizeConstraints({230, 0}, {FLT_MAX, FLT_MAX});
  if (ImGui::BeginPopup("more-menu")) {
    const look::ItemScope scope("more-menu");
    thread_menu(app, ctx, {app.selected.begin(), app.selected.end()}, false);
    ImGui::EndPopup();
  }
}

}  // namespace postiva::ui::dialogs
