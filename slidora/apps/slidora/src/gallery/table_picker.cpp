#include "gallery/table_picker.h"

#include <algorithm>
#include <cmath>

#include "command/command.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"

namespace gallery {

namespace {

std::size_t index_at(float offset, std::size_t count) {
  const float cell = std::floor(std::max(0.0f, offset) / PICK_PITCH);
  return std::min(static_cast<std::size_t>(std::isfinite(cell) ? cell : 0) + 1, count);
}

// Under the table button that was clicked, else at the pointer.
ImVec2 table_anchor() {
  const ImVec2 pointer = ImGui::GetIO().MousePos;
  if (const auto r = look::item("ribbon/Insert/Table");
      r && pointer.x >= r->min.x && pointer.x <= r->max.x && pointer.y >= r->min.y && pointer.y <= r->max.y)
    return {r->min.x, r->max.y + 2};
  return pointer;
}

}  // namespace

TableSize table_size_at(ImVec2 offset) { return {index_at(offset.y, PICK_ROWS), index_at(offset.x, PICK_COLUMNS)}; }

std::string table_heading(const std::optional<TableSize>& last) {
  if (!last || last->rows == 0) return std::string(slidora::i18n::t("Insert Table"));
  return slidora::i18n::fill(slidora::i18n::t("{} x {} Table"), {std::to_string(last->columns), std::to_string(last->rows)});
}

void table_size_picker(bool open, const look::Palette& l, std::optional<TableSize>& last, std::vector<std::string>& out) {
  if (open) {
    ImGui::SetNextWindowPos(table_anchor());
    ImGui::OpenPopup("tblpick");
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {10, 10});
  const bool shown = ImGui::BeginPopup("tblpick");
  ImGui::PopStyleVar();
  if (!shown) return;
  const look::ItemScope scope("tblpick");
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const std::string heading = table_heading(last);
  const ImVec2 top = ImGui::GetCursorScreenPos();
  ImGui::Dummy({look::text_width(heading, 12, false), 18});
  look::text(dl, heading, {top.x + look::text_width(heading, 12, false) / 2, top.y + 9}, 12, l.text.to_im(), false);
  look::note_item("heading", {top, {top.x + look::text_width(heading, 12, false), top.y + 18}});

  const bool clicked = ImGui::InvisibleButton("grid", {PICK_PITCH * PICK_COLUMNS, PICK_PITCH * PICK_ROWS});
  const look::Response hit = look::last_response();
  const ImVec2 g = ImGui::GetItemRectMin();
  look::note_item("grid", {g, ImGui::GetItemRectMax()});
  if (hit.hovered && ImGui::IsMousePosValid()) {
    const ImVec2 p = ImGui::GetIO().MousePos;
    last = table_size_at({p.x - g.x, p.y - g.y});
  }
  const ImU32 accent = l.accent.to_im();
  const ImU32 lit = look::to_im(l.accent, static_cast<std::uint8_t>(std::lround(255 * 0.35)));
  for (std::size_t r = 0; r < PICK_ROWS; ++r)
    for (std::size_t c = 0; c < PICK_COLUMNS; ++c) {
      const ImVec2 a{g.x + PICK_PITCH * static_cast<float>(c), g.y + PICK_PITCH * static_cast<float>(r)};
      const ImVec2 b{a.x + PICK_CELL, a.y + PICK_CELL};
      const bool on = last && r < last->rows && c < last->columns;
      dl->AddRectFilled(a, b, on ? lit : l.surface.to_im(), 2);
      dl->AddRect(a, b, on ? accent : l.line.to_im(), 2, 0, 0.7f);
    }
  if (clicked && last && last->rows > 0) {
    out.push_back(command::with_arg(command::INSERT_TABLE_SIZED, std::to_string(last->rows) + "," + std::to_string(last->columns)));
    ImGui::CloseCurrentPopup();
  }
  ImGui::Dummy({0, 4});
  const std::string custom(slidora::i18n::t("Custom Table Size…"));
  const look::Response r = look::button(l, custom, false);
  look::note_item("custom", r.rect);
  if (r.clicked) {
    out.emplace_back(command::INSERT_TABLE);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace gallery
