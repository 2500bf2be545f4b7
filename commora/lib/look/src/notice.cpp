#include "look/notice.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "look/items.h"

namespace look {

namespace {

constexpr float MARGIN_X = 12, MARGIN_Y = 7, ICON = 16, BUTTON = 26;

}  // namespace

Notice notice(const Palette& l, const InkOnFill& colours, Icon icon, std::string_view text,
              std::span<const NoticeAction> actions) {
  Notice out;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const float gap = ImGui::GetStyle().ItemSpacing.x;
  // The buttons from the right edge leftwards, then the text in what is left.
  std::vector<float> widths;
  float buttons = 0;
  for (const NoticeAction& a : actions) {
    widths.push_back(button_width(l, a.kind, a.label, false));
    buttons += widths.back() + gap;
  }
  const float text_x = origin.x + MARGIN_X + ICON + gap;
  const float right = origin.x + width - MARGIN_X;
  const float wrap = std::max(8.0f, right - buttons - text_x);
  const Face f = face(l.faces, &TypeFaces::regular, 13.5f);
  ImFont* font = f.font != nullptr ? f.font : ImGui::GetFont();
  const ImVec2 extent = font->CalcTextSizeA(f.size, FLT_MAX, wrap, text.data(), text.data() + text.size());
  const float inner = std::max({extent.y, ICON, actions.empty() ? 0.0f : BUTTON});
  const plattform::gui::Rect band{origin, {origin.x + width, origin.y + inner + 2 * MARGIN_Y}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(band.min, band.max, colours.fill.to_im(), 8);
  const float top = origin.y + MARGIN_Y;
  const float line = std::min(extent.y, f.size * 1.3f);  // the first line's height
  const float icon_y = top + std::max(0.0f, (std::min(inner, line) - ICON) / 2);
  if (icon != nullptr) icon(dl, {origin.x + MARGIN_X, icon_y}, {origin.x + MARGIN_X + ICON, icon_y + ICON}, colours.ink.to_im());
  dl->AddText(font, f.size, {text_x, top + std::max(0.0f, (inner - extent.y) / 2)}, colours.ink.to_im(), text.data(),
              text.data() + text.size(), wrap);
  {
    const ItemScope scope("notice");
    float x = right;
    for (std::size_t i = 0; i < actions.size(); ++i) {
      x -= widths[i];
      ImGui::SetCursorScreenPos({x, top + (inner - BUTTON) / 2});
      ImGui::PushID(static_cast<int>(i));
      if (button(l, actions[i].kind, actions[i].label, nullptr, BUTTON).clicked) out.clicked = i;
      ImGui::PopID();
      x -= gap;
    }
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(band.size());
  out.band.rect = band;
  note_item("notice", band);
  return out;
}

}  // namespace look
