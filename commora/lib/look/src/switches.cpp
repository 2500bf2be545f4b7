// The kit's drawn check box, its segmented switch with the sliding pill and its search box.
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "kit_internal.h"
#include "look/anim.h"
#include "look/controls.h"
#include "look/icons.h"
#include "look/items.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"

namespace look {

namespace {



float mid(const plattform::gui::Rect& r) { return (r.min.y + r.max.y) / 2; }

}  // namespace

Response check(const Palette& l, std::string_view label, bool& on) {
  const std::string_view text = label_text(label);
  const Face f = face(l.faces, &TypeFaces::regular, 14);
  const float w = text_size(f, text).x;
  const std::string id(label.empty() ? std::string_view("##check") : label);
  const bool clicked = ImGui::InvisibleButton(id.c_str(), {w + 26, 24});
  Response r = last_response();
  note_item(label_key(label), r.rect);
  // Turned over before painting, so the frame of the click already shows the new state.
  if (clicked) {
    on = !on;
    r.clicked = r.changed = true;
  }
  if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
  const float lit = eased_flag(r.id, "on", on), hov = eased_flag(r.id, "h", r.hovered);
  if (!ImGui::IsRectVisible(r.rect.min, r.rect.max)) return r;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float cy = mid(r.rect);
  const plattform::gui::Rect box{{r.rect.min.x, cy - 8}, {r.rect.min.x + 16, cy + 8}};
  dl->AddRectFilled(box.min, box.max, im(mix(l.field, l.accent, lit)), 5);
  dl->AddRect({box.min.x + 0.5f, box.min.y + 0.5f}, {box.max.x - 0.5f, box.max.y - 0.5f},
              im(mix(mix(l.border, l.accent, hov), l.accent, lit)), 5, 0, 1);
  if (lit > 0) {
    const plattform::gui::Rect t = box.expand(-((1 - lit) * 3 + 2));
    icons::tick(dl, t.min, t.max, im(fade(l.on_accent, lit)));
  }
  text_at(dl, f, {r.rect.min.x + 26, cy - text_size(f, text).y / 2}, im(l.text), text);
  return r;
}

SegmentsFit fit_segments(std::span<const std::string_view> labels, float available,
                         const std::function<float(std::string_view, float)>& width) {
  SegmentsFit fit;
  const auto n = static_cast<float>(labels.size());
  auto total = [&](float size) {
    float t = 0;
    for (const std::string_view s : labels) t += width(s, size);
    return t;
  };
  float t = total(fit.size);
  const float room = available - 4 - 12 * n;
  float least = 6;
  if (t > 0 && t > room) {
    fit.size = std::min(12.5f, std::max(10.0f, room * 12.5f / t));
    t = total(fit.size);
    if (t > room) least = 4;
  }
  fit.padding = std::min(12.0f, std::max(least, (available - t - 4) / (2 * std::max(n, 1.0f))));
  for (const std::string_view s : labels) fit.widths.push_back(width(s, fit.size) + 2 * fit.padding);
  return fit;
}

Response segmented(const Palette& l, std::string_view id, std::span<const std::string_view> labels, std::size_t& selected) {
  const TypeFaces& faces = l.faces;
  const SegmentsFit fit = fit_segments(labels, ImGui::GetContentRegionAvail().x, [&](std::string_view s, float size) {
    return text_size(face(faces, &TypeFaces::semibold, size), label_text(s)).x;
  });
  const float whole = std::accumulate(fit.widths.begin(), fit.widths.end(), 0.0f) + 4;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const plattform::gui::Rect area{origin, {origin.x + whole, origin.y + 28}};
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(area.min, area.max, im(l.sand), 8);
  const std::string name(id);
  ImGui::PushID(name.c_str());
  const ImGuiID base = ImGui::GetID("switch");
  Response out;
  if (selected < labels.size()) {
    const float to_x = 2 + std::accumulate(fit.widths.begin(), fit.widths.begin() + static_cast<std::ptrdiff_t>(selected), 0.0f);
    const float x = glide(base, "x", to_x), w = glide(base, "w", fit.widths[selected]);
    const plattform::gui::Rect pill{{origin.x + x, origin.y + 2}, {origin.x + x + w, area.max.y - 2}};
    plattform::gui::Painter(dl).shadow(pill, 6, 10, fade(Color::rgb(l.text.r, l.text.g, l.text.b), 18.0f / 255), {0, 1});
    dl->AddRectFilled(pill.min, pill.max, im(l.paper), 6);
  }
  float x = origin.x + 2;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    ImGui::SetCursorScreenPos({x, origin.y});
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("segment", {fit.widths[i], 28});
    const Response r = last_response();
    ImGui::PopID();
    note_item(label_key(labels[i]), r.rect);
    if (r.hovered) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    const float h = eased_flag(r.id, "h", r.hovered);
    const Color ink = i == selected ? l.text : mix(l.muted, l.text, h);
    const Face f = face(faces, &TypeFaces::semibold, fit.size);
    const std::string_view text = label_text(labels[i]);
    const ImVec2 e = text_size(f, text);
    text_at(dl, f, {x + (fit.widths[i] - e.x) / 2, origin.y + (28 - e.y) / 2}, im(ink), text);
    if (clicked) {
      out.clicked = true;
      if (i != selected) {
        selected = i;
        out.changed = true;
      }
    }
    x += fit.widths[i];
  }
  ImGui::PopID();
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({whole, 28});
  out.rect = area;
  note_item(label_key(id), out.rect);
  return out;
}

Response search_field(const Palette& l, std::string_view id, std::string& text, std::string_view hint, float width,
                      Icon icon) {
  const std::string name(id);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const plattform::gui::Rect box{origin, {origin.x + width, origin.y + 32}};
  ImGui::Dummy({width, 32});
  const ImGuiID field = ImGui::GetID(name.c_str());
  const float e = eased_flag(field, "lit", plattform::gui::is_active(field));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->AddRectFilled(box.min, box.max, im(mix(l.sand, l.field, e)), 9);
  dl->AddRect({box.min.x + 0.5f, box.min.y + 0.5f}, {box.max.x - 0.5f, box.max.y - 0.5f}, im(mix(l.sand, l.accent, e)), 9, 0, 1);
  if (e > 0) {
    const plattform::gui::Rect ring = box.expand(1 + e + 1.25f);
    dl->AddRect(ring.min, ring.max, im(fade(l.accent, 0.22f * e)), 11 + 1.25f, 0, 2.5f);
  }
  const float cy = mid(box);
  if (icon != nullptr) icon(dl, {origin.x + 17 - 7, cy - 7}, {origin.x + 17 + 7, cy + 7}, im(mix(l.faint, l.accent, e)));
  // The field itself: frameless, its text vertically centred in the box.
  const ImVec2 after = ImGui::GetCursorScreenPos();
  if (l.faces.regular != nullptr) ImGui::PushFont(l.faces.regular);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));
  ImGui::PushStyleColor(ImGuiCol_TextDisabled, im(l.faint));
  ImGui::PushStyleColor(ImGuiCol_Text, im(l.text));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  const float inner = std::max(1.0f, width - 32 - 8);
  ImGui::SetCursorScreenPos({origin.x + 32, cy - ImGui::GetFrameHeight() / 2});
  ImGui::SetNextItemWidth(inner);
  const std::string shown_hint(hint);
  const bool changed = ImGui::InputTextWithHint(name.c_str(), shown_hint.c_str(), &text);
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(3);
  if (l.faces.regular != nullptr) ImGui::PopFont();
  Response r = last_response();
  r.changed = changed;
  note_item(label_key(id), r.rect);
  ImGui::SetCursorScreenPos(after);
  return r;
}

}  // namespace look
