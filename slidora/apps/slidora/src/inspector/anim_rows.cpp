// Headings, row labels, seconds fields, choice buttons and drop-down lists of the pages.
#include "inspector/anim_rows.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <imgui/imgui.h>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"

namespace inspector {

namespace {

void note_row_item(std::string_view key) {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  look::note_item(key, {{min.x, min.y}, {max.x, max.y}});
}

// Text at the cursor, left-aligned and vertically centred in a line of `height`.
void label_at_cursor(std::string_view text, float size, bool bold, ImU32 colour, float width, float height) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({width, height});
  look::text(ImGui::GetWindowDrawList(), text, {at.x + look::text_width(text, size, bold) / 2, at.y + height / 2}, size, colour, bold);
}

}  // namespace

void heading(const look::Palette& l, std::string_view key) {
  const std::string_view shown = slidora::i18n::t(key);
  label_at_cursor(shown, 14, true, l.text.to_im(), look::text_width(shown, 14, true), 20);
  note_row_item(key);
}

bool seconds_field(std::string_view id, float& value, const Seconds& s) {
  ImGui::PushID(id.data(), id.data() + id.size());
  ImGui::SetNextItemWidth(std::max(60.0f, ImGui::GetContentRegionAvail().x));
  // The shown text is the format itself: it has no placeholder, so the field writes the
  // language's separator instead of the toolkit's point.
  const std::string shown = seconds_text(value, s.one_decimal);
  const bool changed = ImGui::DragFloat("##v", &value, s.speed, s.lo, s.hi, shown.c_str(), ImGuiSliderFlags_AlwaysClamp);
  ImGui::PopID();
  note_row_item(id);
  return changed;
}

bool text_button(const look::Palette& l, std::string_view key) {
  const look::Response r = look::button(l, slidora::i18n::t(key), false);
  look::note_item(key, r.rect);
  return r.clicked;
}

std::string seconds_text(float value, bool one_decimal) {
  const plattform::Lang lang = slidora::i18n::lang();
  if (one_decimal) return slidora::i18n::decimal_in(lang, 1, value) + " s";
  if (std::isfinite(value) && value == std::round(value)) return slidora::i18n::decimal_in(lang, 0, value) + " s";
  std::string text = slidora::i18n::decimal_in(lang, 2, value);
  if (std::isfinite(value) && text.back() == '0') text.pop_back();
  return text + " s";
}

bool choice_button(std::string_view key, std::string_view shown, bool chosen, float min_width, float min_height, float max_width) {
  const std::string label = std::string(shown) + "##" + std::string(key);
  const ImVec2 text = ImGui::CalcTextSize(std::string(shown).c_str());
  const ImVec2 pad = ImGui::GetStyle().FramePadding;
  ImVec2 size{std::max(min_width, text.x + 2 * pad.x), std::max(min_height, text.y + 2 * pad.y)};
  if (max_width > 0) size.x = std::min(size.x, max_width);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::PushClipRect(at, {at.x + size.x, at.y + size.y}, true);
  const bool clicked = ImGui::Selectable(label.c_str(), chosen, ImGuiSelectableFlags_None, size);
  ImGui::PopClipRect();
  note_row_item(key);
  return clicked;
}

std::optional<std::size_t> drop_down(std::string_view id, std::span<const std::string_view> keys, std::size_t current, float width,
                                     std::string_view shown) {
  std::optional<std::size_t> picked;
  if (look::begin_drop_down("##" + std::string(id), slidora::i18n::t(shown), width)) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const look::Response r = look::list_row(slidora::i18n::t(keys[i]), i == current);
      look::note_item(keys[i], r.rect);
      if (r.clicked && i != current) picked = i;
    }
    look::end_drop_down();
  }
  return picked;
}

}  // namespace inspector
