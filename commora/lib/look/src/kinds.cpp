// The kit's push buttons of six kinds, full-width menu rows and icon buttons: drawn by hand in
// the palette's colours, with hover and press easing in and out per widget identity.
#include <algorithm>
#include <string>

#include "look/anim.h"
#include "look/icons.h"
#include "kit_internal.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

// The label's shown part and its key: before and after "##".

// An invisible button of `size` at the cursor, keyed by the label; noted in the registry.
Response take(std::string_view label, ImVec2 size) {
  const std::string id(label.empty() ? std::string_view("##button") : label);
  const bool clicked = ImGui::InvisibleButton(id.c_str(), {std::max(size.x, 1.0f), std::max(size.y, 1.0f)});
  Response r = last_response(ImGuiHoveredFlags_AllowWhenDisabled);
  r.clicked = clicked;
  note_item(label_key(label), r.rect);
  return r;
}


bool enabled() { return !plattform::gui::drawing_disabled(); }

float padding(ButtonKind kind) { return kind == ButtonKind::quiet ? 9.0f : 14.0f; }

// A border of width 1 inside the rectangle's edge: the toolkit strokes half a point inside the
// corners it is given, so the line covers the edge's own pixels.
void inner_border(ImDrawList* dl, plattform::gui::Rect r, Color c, float rounding) {
  if (c.a != 0) dl->AddRect(r.min, r.max, im(c), rounding, 0, 1);
}

}  // namespace

float button_width(const Palette& l, ButtonKind kind, std::string_view label, bool icon) {
  const std::string_view text = label_text(label);
  const float w = text_size(face(l.faces, &TypeFaces::semibold, 13.5f), text).x;
  return w + 2 * padding(kind) + (icon ? (text.empty() ? 15.0f : 22.0f) : 0.0f);
}

Response button(const Palette& l, ButtonKind kind, std::string_view label, Icon icon, float height) {
  const std::string_view text = label_text(label);
  const Face f = face(l.faces, &TypeFaces::semibold, 13.5f);
  const float p = padding(kind), s = text.empty() ? 15.0f : 22.0f;
  const bool on = enabled();
  Response r = take(label, {button_width(l, kind, label, icon != nullptr), height});
  if (on && r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if (!on) r.hovered = r.held = false;
  if (!ImGui::IsRectVisible(r.rect.min, r.rect.max)) return r;
  const float eh = eased_flag(r.id, "h", r.hovered && on), ed = eased_flag(r.id, "d", r.held && on);
  const KindColours& k = l.button(kind);
  Color fill = mix(k.rest.fill, k.hovered.fill, eh), border = mix(k.rest.border, k.hovered.border, eh),
        ink = mix(k.rest.text, k.hovered.text, eh);
  if (kind == ButtonKind::quiet) {
    fill = mix(fade(k.hovered.fill, eh), l.pressed, ed);
  } else if (0.14f * ed > 0) {
    fill = mix(fill, l.text, 0.14f * ed);
  }
  if (!on) {
    fill = fade(fill, 0.45f);
    border = fade(border, 0.45f);
    ink = fade(ink, 0.45f);
  }
  const float sink = 0.6f * ed;
  const plattform::gui::Rect box{{r.rect.min.x + sink, r.rect.min.y + sink}, {r.rect.max.x - sink, r.rect.max.y - sink}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(box.min, box.max, im(fill), 8);
  inner_border(dl, box, border, 8);
  const float cy = (r.rect.min.y + r.rect.max.y) / 2;
  float x = r.rect.min.x + p;
  if (icon != nullptr) {
    const float cx = x + 7.5f;
    icon(dl, {cx - 7.5f, cy - 7.5f}, {cx + 7.5f, cy + 7.5f}, im(ink));
    x += s;
  }
  if (!text.empty()) text_at(dl, f, {x, cy - text_size(f, text).y / 2}, im(ink), text);
  return r;
}

Response menu_row(const Palette& l, const MenuRow& row) {
  const std::string_view text = label_text(row.label);
  const bool on = enabled();
  Response r = take(row.label, {std::max(ImGui::GetContentRegionAvail().x, row.min_width), 30});
  // The hand shows over disabled rows too: the menu is still the thing pointed at.
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  if (!ImGui::IsRectVisible(r.rect.min, r.rect.max)) return r;
  const Color given = row.colour.value_or(l.text);
  const Color ink = on ? given : l.faint;
  const Color icon_ink = !on ? l.faint : (given == l.text ? l.muted : given);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (on && r.hovered) dl->AddRectFilled(r.rect.min, r.rect.max, im(l.sand), 6);
  const float cy = (r.rect.min.y + r.rect.max.y) / 2;
  if (row.icon != nullptr) row.icon(dl, {r.rect.min.x + 16 - 7.5f, cy - 7.5f}, {r.rect.min.x + 16 + 7.5f, cy + 7.5f}, im(icon_ink));
  const Face f = face(l.faces, &TypeFaces::regular, 14);
  const float from = row.plain ? 12.0f : 34.0f;
  const std::string line = fit_line(f, text, r.rect.width() - from - 28);
  text_at(dl, f, {r.rect.min.x + from, cy - text_size(f, line).y / 2}, im(ink), line);
  if (row.checked) icons::tick(dl, {r.rect.max.x - 16 - 7, cy - 7}, {r.rect.max.x - 16 + 7, cy + 7}, im(l.accent));
  return r;
}

Response tool(const Palette& l, Icon icon, std::string_view tooltip, Color colour, float size) {
  const bool on = enabled();
  Response r = take(tooltip, {size, size});
  if (r.hovered) {
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (!tooltip.empty()) look::tooltip(label_text(tooltip));
  }
  if (!tooltip.empty() && !tooltips().contains(label_text(tooltip))) tooltips().emplace(label_text(tooltip));
  if (!on) r.held = false;
  if (!ImGui::IsRectVisible(r.rect.min, r.rect.max)) return r;
  const float eh = eased_flag(r.id, "h", r.hovered && on), ed = eased_flag(r.id, "d", r.held && on);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (eh > 0) {
    const float in = 0.8f * ed;
    dl->AddRectFilled({r.rect.min.x + in, r.rect.min.y + in}, {r.rect.max.x - in, r.rect.max.y - in},
                      im(fade(mix(l.sand, l.pressed, ed), eh)), 8);
  }
  const Color ink = on ? mix(colour, l.text, eh) : fade(colour, 0.4f);
  const float side = std::min(0.55f * size, 16.0f);
  const float cx = (r.rect.min.x + r.rect.max.x) / 2, cy = (r.rect.min.y + r.rect.max.y) / 2;
  if (icon != nullptr) icon(dl, {cx - side / 2, cy - side / 2}, {cx + side / 2, cy + side / 2}, im(ink));
  return r;
}

}  // namespace look
