#include "gallery/shape_gallery.h"

#include <cmath>

#include <imgui/imgui.h>

#include "command/command.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"
#include "menu/shapes.h"
#include "plattform/gui/painter.h"
#include "slidora/ui/hit.h"

namespace gallery {

namespace {

constexpr const char* OPENERS[] = {"ribbon/Home/Shapes", "ribbon/Insert/Shapes", "ribbon/Shape Format/Shapes", "ribbon/Picture Format/Shapes",
                                   "ribbon/Table Design/Shapes", "ribbon/Chart Design/Shapes"};

// Under the "Formen" button that was clicked, else at the pointer.
ImVec2 shape_anchor() {
  const ImVec2 pointer = ImGui::GetIO().MousePos;
  for (const char* path : OPENERS)
    if (const auto r = look::item(path);
        r && pointer.x >= r->min.x && pointer.x <= r->max.x && pointer.y >= r->min.y && pointer.y <= r->max.y)
      return {r->min.x, r->max.y + 2};
  return pointer;
}

bool cell(const look::Palette& l, const char* preset, const char* label) {
  const bool clicked = ImGui::InvisibleButton(preset, {SHAPE_CELL_W, SHAPE_CELL_H});
  const look::Response hit = look::last_response();
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (hit.hovered) {
    dl->AddRectFilled(a, b, l.hover.to_im(), 5);
    look::tooltip(slidora::i18n::t(label));
  }
  plattform::gui::Painter painter(dl);
  slidora::paint::preset_preview(painter, {{a.x + 6, a.y + 6}, {b.x - 6, b.y - 6}}, preset, plattform::gui::Color::rgb(0xd9, 0x82, 0x2b),
                        plattform::gui::Color::premultiplied(0xae, 0x68, 0x22, 0xcc));
  look::note_item(preset, {a, b});
  return clicked;
}

}  // namespace

void shape_gallery(bool open, const look::Palette& l, std::vector<std::string>& out) {
  if (open) {
    ImGui::SetNextWindowPos(shape_anchor());
    ImGui::OpenPopup("shapes");
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 10});
  const bool shown = ImGui::BeginPopup("shapes");
  ImGui::PopStyleVar();
  if (!shown) return;
  const look::ItemScope scope("shapes");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4, 4});
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const char* chosen = nullptr;
  for (const menu::ShapeGroup& group : menu::shape_groups()) {
    const std::string name(slidora::i18n::t(group.label));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({SHAPE_GALLERY_WIDTH, 14});
    look::text(dl, name, {at.x + look::text_width(name, 11, false) / 2, at.y + 7}, 11, l.muted.to_im(), false);
    // A row that wraps at the popup's width.
    const float left = ImGui::GetCursorScreenPos().x;
    float x = left;
    bool first = true;
    for (const auto& [preset, label] : group.shapes) {
      if (!first) {
        if (x + 4 + SHAPE_CELL_W <= left + SHAPE_GALLERY_WIDTH) ImGui::SameLine(0, 4);
        else x = left;
      }
      if (cell(l, preset, label)) chosen = preset;
      x = ImGui::GetItemRectMax().x;
      first = false;
    }
    ImGui::Dummy({0, 4});
  }
  ImGui::PopStyleVar();
  if (chosen != nullptr) {
    out.push_back(command::with_arg(command::INSERT_SHAPE, chosen));
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace gallery
