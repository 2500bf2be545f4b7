#include "look/controls.h"

#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "kit_internal.h"
#include "look/anim.h"
#include "look/items.h"
#include "plattform/gui/inspect.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

// The item drawn last as a response, noted under `key` in the registry.
Response last_item(std::string_view key) {
  Response r = last_response();
  note_item(key, r.rect);
  return r;
}

// The registry's key of a field or control named by a toolkit id: what follows "##", else the id.
std::string_view key_of(std::string_view id) {
  const auto hashes = id.find("##");
  return hashes == std::string_view::npos ? id : id.substr(hashes + 2);
}

}  // namespace

int push_field_look(const Palette& l, bool typing) {
  ImGui::PushStyleColor(ImGuiCol_FrameBg, l.field.to_im());
  ImGui::PushStyleColor(ImGuiCol_Border, (typing ? l.accent : l.border).to_im());
  ImGui::PushStyleColor(ImGuiCol_TextDisabled, l.faint.to_im());
  ImGui::PushStyleColor(ImGuiCol_Text, l.text.to_im());
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {10, 7});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 8);
  if (l.faces.regular != nullptr) ImGui::PushFont(l.faces.regular);
  return 4;
}

void pop_field_look(int colours, const Palette* l) {
  if (l == nullptr) return;
  if (l->faces.regular != nullptr) ImGui::PopFont();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(colours);
}

void focus_ring(const Palette& l, const Response& r, bool lit, float rounding) {
  const float e = eased_flag(r.id, "focus", lit);
  if (e <= 0) return;
  // The ring's 2.5 points lie outside the field grown by 1 + e; the toolkit strokes half a
  // point inside the corners it is given.
  const plattform::gui::Rect ring = r.rect.expand(1 + e + 1.25f + 0.5f);
  ImGui::GetWindowDrawList()->AddRect(ring.min, ring.max, fade(l.accent, 0.22f * e).to_im(), rounding + 1.25f, 0, 2.5f);
}

Response check(std::string_view label, bool& on) {
  const std::string text(label);
  const bool toggled = ImGui::Checkbox(text.c_str(), &on);
  Response r = last_item(key_of(label));
  r.clicked = toggled;
  r.changed = toggled;
  return r;
}

Response radio(std::string_view label, bool chosen) {
  const std::string text(label);
  const bool clicked = ImGui::RadioButton(text.c_str(), chosen);
  Response r = last_item(key_of(label));
  r.clicked = clicked;
  r.changed = clicked && !chosen;
  return r;
}

float slider_height(const SliderLook& s) { return ImGui::GetFontSize() + 2 * s.padding_y; }

Response slider(std::string_view id, float& value, float lo, float hi, const SliderLook& s) {
  int colours = 0;
  if (s.track) {
    for (ImGuiCol slot : {ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive})
      ImGui::PushStyleColor(slot, s.track->to_im());
    colours += 3;
  }
  if (s.grip) {
    for (ImGuiCol slot : {ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive}) ImGui::PushStyleColor(slot, s.grip->to_im());
    colours += 2;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, s.padding_y});
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, s.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, s.rounding);
  ImGui::SetNextItemWidth(s.width);
  const std::string name(id);
  const bool moved = ImGui::SliderFloat(name.c_str(), &value, lo, hi, "", ImGuiSliderFlags_NoInput);
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(colours);
  Response r = last_item(key_of(id));
  r.changed = moved;
  return r;
}

Response swatch_grid(const Palette& l, std::string_view id, std::span<const std::optional<Color>> colours,
                     std::optional<Color>& current, std::string_view automatic_tip, const Measures& m) {
  const std::string name(id);
  ImGui::PushID(name.c_str());
  const ImVec2 first = ImGui::GetCursorScreenPos();
  Response whole;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (i > 0) ImGui::SameLine(0, m.swatch_gap);
    ImGui::PushID(static_cast<int>(i));
    const ImVec2 at = ImGui::GetCursorScreenPos();
    if (ImGui::InvisibleButton("swatch", {m.swatch, m.swatch})) {
      whole.clicked = true;
      whole.changed = current != colours[i];
      current = colours[i];
    }
    if (ImGui::IsItemHovered()) {
      whole.hovered = true;
      if (!colours[i] && !automatic_tip.empty()) tooltip(automatic_tip);
    }
    ImDrawList* dl = ImGui::GetWindowDrawList();
    const ImVec2 end{at.x + m.swatch, at.y + m.swatch};
    if (colours[i]) {
      dl->AddRectFilled(at, end, colours[i]->to_im(), m.swatch_rounding);
    } else {
      dl->AddRectFilled(at, end, IM_COL32_WHITE, m.swatch_rounding);
      const ImVec2 a = ImGui::CalcTextSize("A");
      dl->AddText({at.x + (m.swatch - a.x) / 2, at.y + (m.swatch - a.y) / 2}, IM_COL32_BLACK, "A");
    }
    const bool marked = current == colours[i];
    dl->AddRect(at, end, marked ? l.accent.to_im() : l.line.to_im(), m.swatch_rounding, 0, marked ? 2.0f : 1.0f);
    note_item(name + "/" + std::to_string(i), {at, end});
    ImGui::PopID();
  }
  ImGui::PopID();
  whole.rect = {first, ImGui::GetItemRectMax()};
  note_item(key_of(id), whole.rect);
  return whole;
}

// Whether the field `name` of the current window has had the keyboard since it was last drawn
// after a frame without it. Kept in the window's storage: the caller keeps no state for it.
bool has_had_keyboard(const std::string& name, bool active) {
  ImGuiStorage* store = ImGui::GetStateStorage();
  const ImGuiID drawn_key = ImGui::GetID((name + "/drawn").c_str());
  const ImGuiID had_key = ImGui::GetID((name + "/had").c_str());
  const int frame = ImGui::GetFrameCount();
  const bool fresh = store->GetInt(drawn_key, -2) != frame - 1;
  store->SetInt(drawn_key, frame);
  const bool had = active || (!fresh && store->GetBool(had_key, false));
  store->SetBool(had_key, had);
  return had;
}

Response text_field(std::string_view id, std::string& text, const TextField& f) {
  ImGuiInputTextFlags flags = ImGuiInputTextFlags_None;
  if (f.submit_on_enter) flags |= ImGuiInputTextFlags_EnterReturnsTrue;
  if (f.select_all_on_focus) flags |= ImGuiInputTextFlags_AutoSelectAll;
  if (f.read_only) flags |= ImGuiInputTextFlags_ReadOnly;
  if (f.password) flags |= ImGuiInputTextFlags_Password;
  if (f.width != 0) ImGui::SetNextItemWidth(f.width);
  const std::string name(id);
  const std::string before = f.submit_on_enter ? text : std::string();
  const int pushed = f.look != nullptr ? push_field_look(*f.look, plattform::gui::is_active(ImGui::GetID(name.c_str()))) : 0;
  const bool answered = f.hint.empty() ? ImGui::InputText(name.c_str(), &text, flags)
                                       : ImGui::InputTextWithHint(name.c_str(), f.hint.c_str(), &text, flags);
  const bool active = ImGui::IsItemActive();
  pop_field_look(pushed, f.look);
  Response r = last_item(key_of(id));
  if (f.look != nullptr) focus_ring(*f.look, r, active && plattform::gui::window_focused(), 10);
  if (f.submit_on_enter) {
    r.clicked = answered;
    r.changed = text != before;
  } else {
    r.changed = answered;
  }
  // Taken again while typed in, the field starts over as if just entered (its text selected).
  if (f.take_focus && active) plattform::gui::drop_active_item();
  if (f.take_focus || (f.take_keyboard_on_open && !has_had_keyboard(name, active))) ImGui::SetKeyboardFocusHere(-1);
  return r;
}

Response text_area(std::string_view id, std::string& text, const TextArea& f) {
  const std::string name(id);
  ImVec2 size = f.size;
  const ImVec2 room = ImGui::GetContentRegionAvail();
  if (size.x <= 0) size.x = room.x;
  if (size.y <= 0) size.y = room.y;
  const float base = ImGui::GetFontSize();
  const float text_size = f.text_size > 0 ? f.text_size : base;
  // The toolkit sizes text per window: scaled for the field, unscaled after it.
  ImGui::SetWindowFontScale(text_size / std::max(1.0f, base));
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const bool changed = ImGui::InputTextMultiline(name.c_str(), &text, size);
  const bool active = ImGui::IsItemActive();
  Response r = last_item(key_of(id));
  r.changed = changed;
  if (text.empty() && !active && !f.hint.empty()) {
    const ImGuiStyle& st = ImGui::GetStyle();
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), text_size, {at.x + st.FramePadding.x, at.y + st.FramePadding.y},
                                        ImGui::GetColorU32(ImGuiCol_TextDisabled), f.hint.c_str());
  }
  ImGui::SetWindowFontScale(1);
  return r;
}

Response segmented(const Palette& l, std::string_view id, std::span<const std::string_view> labels, std::size_t& selected,
                   float width) {
  Response out;
  if (labels.empty()) return out;
  ImGui::PushID(std::string(id).c_str());
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float height = ImGui::GetFrameHeight();
  const float each = width / static_cast<float>(labels.size());
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float rounding = ImGui::GetStyle().FrameRounding;
  dl->AddRectFilled(origin, {origin.x + width, origin.y + height}, l.surface.to_im(), rounding);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const ImVec2 min{origin.x + each * static_cast<float>(i), origin.y};
    const ImVec2 max{min.x + each, origin.y + height};
    ImGui::SetCursorScreenPos(min);
    ImGui::PushID(static_cast<int>(i));
    const bool clicked = ImGui::InvisibleButton("segment", {each, height});
    const bool hovered = ImGui::IsItemHovered();
    ImGui::PopID();
    note_item(labels[i], {min, max});
    if (i == selected)
      dl->AddRectFilled({min.x + 2, min.y + 2}, {max.x - 2, max.y - 2}, l.accent_tint.to_im(), rounding);
    else if (hovered)
      dl->AddRectFilled({min.x + 2, min.y + 2}, {max.x - 2, max.y - 2}, l.hover.to_im(), rounding);
    // A label wider than its segment is drawn smaller rather than cut.
    ImFont* font = ImGui::GetFont();
    const float wide = ImGui::CalcTextSize(labels[i].data(), labels[i].data() + labels[i].size()).x;
    const float size = wide > each - 10 ? ImGui::GetFontSize() * std::max(0.6f, (each - 10) / wide) : ImGui::GetFontSize();
    const ImVec2 ts = font->CalcTextSizeA(size, 1e9f, 0, labels[i].data(), labels[i].data() + labels[i].size());
    dl->AddText(font, size, {min.x + std::max(0.0f, (each - ts.x) / 2), min.y + (height - ts.y) / 2}, l.text.to_im(),
                labels[i].data(), labels[i].data() + labels[i].size());
    if (clicked) {
      out.clicked = true;
      if (i != selected) {
        selected = i;
        out.changed = true;
      }
    }
  }
  dl->AddRect(origin, {origin.x + width, origin.y + height}, l.line.to_im(), rounding);
  ImGui::PopID();
  // The cursor goes below the row, as after any other item.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({width, height});
  out.rect = {origin, {origin.x + width, origin.y + height}};
  note_item(id, out.rect);
  return out;
}

Response list_row(std::string_view label, bool marked) {
  const std::string text(label);
  const bool clicked = ImGui::Selectable(text.c_str(), marked);
  Response r = last_item(key_of(label));
  r.clicked = clicked;
  return r;
}

bool begin_drop_down(std::string_view id, std::string_view shown, float width) {
  if (width != 0) ImGui::SetNextItemWidth(width);
  const std::string name(id), text(shown);
  const bool open = ImGui::BeginCombo(name.c_str(), text.c_str());
  // While open, the last item is inside the list's window: the place noted while it was
  // closed stands.
  if (!open) note_item(key_of(id), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return open;
}

void end_drop_down() { ImGui::EndCombo(); }

}  // namespace look
