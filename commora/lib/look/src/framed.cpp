#include "look/framed.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "look/items.h"
#include "plattform/gui/items.h"

namespace look {

namespace {

std::string_view framed_key(std::string_view label) {
  const auto hashes = label.find("##");
  return hashes == std::string_view::npos ? label : label.substr(hashes + 2);
}

std::string_view shown_part(std::string_view label) {
  const auto hashes = label.find("##");
  return hashes == std::string_view::npos ? label : label.substr(0, hashes);
}

// The item drawn last as a response, noted under `key`.
Response framed_item(std::string_view key, bool clicked) {
  Response r = last_response();
  r.clicked = clicked;
  note_item(key, r.rect);
  return r;
}

ImU32 darkened(ImU32 c, float f) {
  auto part = [&](int shift) { return static_cast<ImU32>(static_cast<float>((c >> shift) & 0xFF) * f) & 0xFF; };
  return IM_COL32(part(IM_COL32_R_SHIFT), part(IM_COL32_G_SHIFT), part(IM_COL32_B_SHIFT), (c >> IM_COL32_A_SHIFT) & 0xFF);
}

}  // namespace

ButtonColours filled_button(ImU32 fill) { return {fill, darkened(fill, 0.88f), darkened(fill, 0.76f), IM_COL32_WHITE}; }

Response framed_button(std::string_view label, ImVec2 size, const std::optional<ButtonColours>& colours, bool enabled) {
  const std::string id(label);
  if (!enabled) ImGui::BeginDisabled();
  if (colours) {
    ImGui::PushStyleColor(ImGuiCol_Button, colours->fill);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, colours->hovered);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, colours->held);
    ImGui::PushStyleColor(ImGuiCol_Text, colours->text);
  }
  const bool clicked = ImGui::Button(id.c_str(), size);
  if (colours) ImGui::PopStyleColor(4);
  if (!enabled) ImGui::EndDisabled();
  return framed_item(framed_key(label), clicked && enabled);
}

Response small_button(std::string_view label) {
  const std::string id(label);
  const bool clicked = ImGui::SmallButton(id.c_str());
  return framed_item(framed_key(label), clicked);
}

float framed_button_width(std::string_view label) {
  const std::string_view shown = shown_part(label);
  return ImGui::CalcTextSize(shown.data(), shown.data() + shown.size()).x + 2 * ImGui::GetStyle().FramePadding.x;
}

float framed_row_start(std::span<const std::string_view> labels, float right, float gap, float least) {
  float row = 0;
  for (std::size_t i = 0; i < labels.size(); ++i) row += (i > 0 ? gap : 0) + framed_button_width(labels[i]);
  return std::max(least, right - row);
}

Response hit_area(std::string_view id, ImVec2 size, ImGuiButtonFlags buttons) {
  const std::string name(id);
  const bool clicked = ImGui::InvisibleButton(name.c_str(), size, buttons);
  return framed_item(framed_key(id), clicked);
}

Response menu_item(std::string_view label, bool enabled) {
  const std::string text(label);
  const bool chosen = ImGui::MenuItem(text.c_str(), nullptr, false, enabled);
  return framed_item(framed_key(label), chosen);
}

Response choice_row(std::string_view label, bool marked, ImVec2 size, ImGuiSelectableFlags flags) {
  const std::string text(label);
  const bool chosen = ImGui::Selectable(text.c_str(), marked, flags, size);
  return framed_item(framed_key(label), chosen);
}

bool begin_floating_dialog(const char* id, const FloatingDialog& d) {
  const ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos({vp->Pos.x + vp->Size.x / 2, vp->Pos.y + d.top}, ImGuiCond_Always, {0.5f, 0.0f});
  ImGui::SetNextWindowSizeConstraints({d.min_width, 0}, {FLT_MAX, FLT_MAX});
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                                 ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {ImGui::GetStyle().ItemSpacing.x, d.row_gap});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, d.padding);
  if (d.background)
    ImGui::PushStyleColor(ImGuiCol_WindowBg, *d.background);
  else
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_WindowBg));
  return ImGui::Begin(id, nullptr, flags);
}

void end_floating_dialog() {
  ImGui::End();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}

namespace {

// What each titled window open pushed: colours, style values.
std::vector<std::pair<int, int>>& titled_pushed() {
  static std::vector<std::pair<int, int>> open;
  return open;
}

}  // namespace

bool begin_titled_window(const char* id, std::string_view title, bool& open, const TitledWindow& w) {
  ImGui::SetNextWindowPos(w.at, w.place_always ? ImGuiCond_Always : ImGuiCond_Appearing, w.pivot);
  ImGui::SetNextWindowSize(w.size, w.size_always ? ImGuiCond_Always : ImGuiCond_Appearing);
  int colours = 0, vars = 0;
  if (w.background) {
    ImGui::PushStyleColor(ImGuiCol_WindowBg, *w.background);
    ++colours;
  }
  if (w.rounding) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, *w.rounding);
    ++vars;
  }
  titled_pushed().emplace_back(colours, vars);
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  if (!w.resizable) flags |= ImGuiWindowFlags_NoResize;
  if (!w.movable) flags |= ImGuiWindowFlags_NoMove;
  if (w.size.y == 0) flags |= ImGuiWindowFlags_AlwaysAutoResize;
  // The title shown may change with the language; the window stays the one of `id`.
  const std::string name = std::string(title) + "###" + id;
  const bool shown = ImGui::Begin(name.c_str(), &open, flags);
  if (shown && w.escape_closes && ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) &&
      ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false))
    open = false;
  return shown;
}

void end_titled_window() {
  ImGui::End();
  const auto [colours, vars] = titled_pushed().back();
  titled_pushed().pop_back();
  ImGui::PopStyleVar(vars);
  ImGui::PopStyleColor(colours);
}

}  // namespace look
