// The rows of the selection pane and what a click on them does.
#include "selection/pane.h"

#include <algorithm>

#include "slidora/doc/doc.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/panel.h"
#include "look/widgets.h"
#include "slidora/model/deck.h"

namespace selection {

std::vector<Row> rows(const slidora::model::Slide& slide) {
  std::vector<Row> out;
  out.reserve(slide.shapes.size());
  for (auto it = slide.shapes.rbegin(); it != slide.shapes.rend(); ++it) out.push_back({it->id, std::string(slidora::i18n::shape_name(it->name)), it->hidden});
  return out;
}

std::vector<std::uint64_t> clicked(std::span<const std::uint64_t> selection, const Row& row, bool extend) {
  std::vector<std::uint64_t> out(selection.begin(), selection.end());
  if (row.hidden) return out;
  if (!extend) return {row.id};
  if (const auto at = std::ranges::find(out, row.id); at != out.end()) out.erase(at);
  else out.push_back(row.id);
  return out;
}

void set_hidden(slidora::doc::Doc& d, std::size_t index, std::span<const std::uint64_t> ids, bool hidden,
                std::vector<std::uint64_t>& selected) {
  if (d.deck.slides.empty()) return;
  d.typing.reset();
  d.snapshot();
  slidora::model::Slide& slide = d.deck.slides[std::min(index, d.deck.slides.size() - 1)];
  for (slidora::model::Shape& s : slide.shapes) {
    if (!ids.empty() && std::ranges::find(ids, s.id) == ids.end()) continue;
    s.hidden = hidden;
    if (hidden) std::erase(selected, s.id);
  }
}

namespace {

// A small text button; `arrow` (1 up, -1 down) paints a triangle in place of the text.
bool small(const look::Palette& l, std::string_view key, const std::string& text, int arrow = 0) {
  const float w = arrow != 0 ? 24 : look::text_width(text, 11.5f, false) + 12;
  const look::Response r = look::tool_button(key, {w, 20}, 4, {std::nullopt, l.line.to_im(), l.hover.to_im()}, false, false,
                                             [&](const look::Response& at) {
                                               const ImVec2 c{(at.rect.min.x + at.rect.max.x) / 2, (at.rect.min.y + at.rect.max.y) / 2};
                                               const float d = 4.0f * static_cast<float>(arrow);
                                               if (arrow != 0)
                                                 ImGui::GetWindowDrawList()->AddTriangleFilled({c.x - 5, c.y + d}, {c.x + 5, c.y + d},
                                                                                               {c.x, c.y - d}, l.text.to_im());
                                               else look::text(ImGui::GetWindowDrawList(), text, c, 11.5f, l.text.to_im(), false);
                                             });
  look::note_item(key, r.rect);
  return r.clicked;
}

// The rename field of a row: it takes the keyboard in its first frame; leaving it hands the
// text on unless Escape left it. `rename.focused` goes false when it is over.
void name_field(Rename& rename, float width, Asked& asked) {
  if (!rename.focused) ImGui::SetKeyboardFocusHere();
  const look::Response r = look::text_field("##rename", rename.text, {.width = width, .submit_on_enter = true});
  look::note_item("rename", r.rect);
  const bool was_focused = rename.focused;
  rename.focused = true;
  if (!was_focused || !ImGui::IsItemDeactivated()) return;
  rename.focused = false;
  if (!ImGui::IsKeyPressed(ImGuiKey_Escape, false)) asked.renamed = rename;
}

}  // namespace

Asked panel(const slidora::model::Slide& slide, std::span<const std::uint64_t> selected, const look::Palette& l, float right, float top,
            float bottom, std::optional<Rename>& rename) {
  Asked asked;
  const ImVec2 min{right - WIDTH, top};
  look::panel("selection", min, {WIDTH, bottom - top}, l.panel, [&] {
    const look::ItemScope scope("selection");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddLine(min, {min.x, bottom}, l.line.to_im(), 0.7f);
    const float left = min.x + 12, inner = WIDTH - 24;
    look::text(dl, slidora::i18n::t("Selection"), {left + look::text_width(slidora::i18n::t("Selection"), 13, true) / 2, top + 20}, 13, l.text.to_im(), true);
    const std::string close(slidora::i18n::t("Close"));
    ImGui::SetCursorScreenPos({left + inner - look::text_width(close, 11.5f, false) - 12, top + 10});
    if (small(l, "Close", close)) asked.close = true;
    // The layer buttons sit left of "Schließen": the row below is full with its two texts.
    ImGui::SetCursorScreenPos({left + inner - look::text_width(close, 11.5f, false) - 12 - 56, top + 10});
    if (small(l, "Bring Forward", {}, 1)) asked.command = command::ARR_FORWARD;
    if (look::last_response().hovered) look::tooltip(slidora::i18n::t("Bring Forward One Layer"));
    ImGui::SameLine(0, 4);
    if (small(l, "Send Backward", {}, -1)) asked.command = command::ARR_BACKWARD;
    if (look::last_response().hovered) look::tooltip(slidora::i18n::t("Send Backward One Layer"));
    ImGui::SetCursorScreenPos({left, top + 38});
    if (small(l, "Show All", std::string(slidora::i18n::t("Show All")))) asked.show.emplace();
    ImGui::SameLine(0, 4);
    if (small(l, "Hide All", std::string(slidora::i18n::t("Hide All")))) asked.hide.emplace();
    dl->AddLine({left, top + 66}, {left + inner, top + 66}, l.line.to_im(), 0.7f);

    const bool extend = ImGui::GetIO().KeyShift;
    float y = top + 74;
    const look::ItemScope list("rows");
    for (const Row& row : rows(slide)) {
      if (y + 22 > bottom) break;
      ImGui::PushID(static_cast<int>(row.id));
      ImGui::SetCursorScreenPos({left, y});
      const ImU32 eye = look::to_im((row.hidden ? l.muted : l.text), l.dark ? 200 : 150);
      if (ImGui::InvisibleButton("eye", {18, 18})) {
        (row.hidden ? asked.show : asked.hide) = std::vector<std::uint64_t>{row.id};
      }
      if (look::last_response().hovered) look::tooltip(slidora::i18n::t(row.hidden ? "Show#pane" : "Hide"));
      dl->AddCircle({left + 9, y + 9}, 6, eye, 0, 1.2f);
      dl->AddCircleFilled({left + 9, y + 9}, 2, eye);
      if (row.hidden) dl->AddLine({left + 3, y + 15}, {left + 15, y + 3}, l.muted.to_im(), 1.4f);
      const bool chosen = std::ranges::find(selected, row.id) != selected.end();
      ImGui::SetCursorScreenPos({left + 24, y - 1});
      const std::string key = row.name.empty() ? std::to_string(row.id) : row.name;
      if (rename && rename->id == row.id) {
        name_field(*rename, inner - 24, asked);
        if (asked.renamed || !rename->focused) rename.reset();
        ImGui::PopID();
        y += 24;
        continue;
      }
      const look::Response r = look::tool_button(
          key, {inner - 24, 20}, 4, {l.accent_tint.to_im(), l.line.to_im(), l.hover.to_im()}, chosen, false, [&](const look::Response& at) {
            look::text(dl, row.name, {at.rect.min.x + 6 + look::text_width(row.name, 11.5f, false) / 2, (at.rect.min.y + at.rect.max.y) / 2},
                       11.5f, (row.hidden ? l.muted : l.text).to_im(), false);
          });
      ImGui::PopID();
      if (r.double_clicked) {
        const slidora::model::Shape* shape = slide.shape(row.id);
        rename = Rename{row.id, shape != nullptr ? shape->name : row.name, false};
      } else if (r.clicked) {
        asked.select = clicked(selected, row, extend);
      }
      y += 24;
    }
  });
  return asked;
}

}  // namespace selection
