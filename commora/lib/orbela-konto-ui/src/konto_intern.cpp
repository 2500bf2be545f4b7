// Shared pieces of the account pages: labels, measuring, trimming, spinner, popup anchors.
#include "konto_intern.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "konto_ui/seite.h"
#include "seite_finden.h"
#include "look/items.h"
#include "plattform/chars.h"
#include "plattform/gui/context.h"
#include "plattform/gui/items.h"
#include "plattform/gui/painter.h"
#include "plattform/text/utf.h"

namespace konto_ui::intern {

namespace gui = plattform::gui;

namespace {
std::vector<float>& columns() {
  static std::vector<float> edges;  // GUI thread only: local right edges of open columns
  return edges;
}
}  // namespace

draw::Response noted(std::string_view label, draw::Response r) {
  look::note_item(label, r.rect);
  return r;
}
draw::Response accent_button(const look::Palette& palette, std::string_view label) {
  return noted(label, draw::accent_button(palette, label));
}
draw::Response bordered_button(const look::Palette& palette, std::string_view label) {
  return noted(label, draw::bordered_button(palette, label));
}
draw::Response link(const look::Palette& palette, std::string_view label) { return noted(label, draw::link(palette, label)); }
draw::Response menu_row(const look::Palette& palette, std::string_view label, bool bold) {
  return noted(label, konto_ui::menu_row(palette, label, bold));
}

Column::Column(float width) : start_x_(ImGui::GetCursorScreenPos().x), width_(width) {
  ImGui::BeginGroup();
  columns().push_back(ImGui::GetCursorPos().x + width);
}

Column::~Column() {
  columns().pop_back();
  gui::reach_content_x(start_x_ + width_);
  ImGui::EndGroup();
}

float wrap_edge() { return columns().empty() ? 0.0f : columns().back(); }

ImVec2 measure(fonts::FontId fid, std::string_view text) {
  ImFont* font = fonts::im_font(fid);
  if (font == nullptr) return {0, fid.size};
  return font->CalcTextSizeA(fid.size, 1e9f, 0, text.data(), text.data() + text.size());
}

void label(fonts::FontId fid, draw::Color colour, std::string_view text, bool wrap) {
  ImFont* font = fonts::im_font(fid);
  ImGui::PushFont(font);
  ImGui::SetWindowFontScale(font != nullptr && font->FontSize > 0 ? fid.size / font->FontSize : 1);
  ImGui::PushStyleColor(ImGuiCol_Text, colour.to_im());
  if (wrap) ImGui::PushTextWrapPos(wrap_edge());
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  if (wrap) ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
  ImGui::SetWindowFontScale(1);
  ImGui::PopFont();
}

void space(float h) { ImGui::Dummy({0, h}); }

std::string shown_name(const konto::Status& status) {
  std::string name = plattform::repair_utf8(plattform::trim(status.account.name));
  return name.empty() ? status.account.email : name;
}

void spinner(float size, draw::Color colour, gui::Context* ctx) {
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({size, size});
  float r = size / 2 - 1.5f;
  float t = static_cast<float>(ImGui::GetTime());
  ImDrawList* list = ImGui::GetWindowDrawList();
  list->PathArcTo({at.x + size / 2, at.y + size / 2}, r, t * 6, t * 6 + 4.2f, 20);
  list->PathStroke(colour.to_im(), 0, 2);
  if (ctx != nullptr) ctx->request_repaint_after(ctx->current_viewport(), std::chrono::milliseconds(33));
}

draw::Response press_item(std::string_view id_text, ImVec2 size) {
  draw::Response r;
  ImVec2 pos = ImGui::GetCursorScreenPos();
  std::string id(id_text);
  r.clicked = gui::press_button(id.c_str(), size);
  r.rect = gui::Rect::from_size(pos, size);
  r.hovered = ImGui::IsItemHovered();
  r.held = ImGui::IsItemActive() && ImGui::IsMouseDown(ImGuiMouseButton_Left);
  return r;
}

void toggle_popup(ImGuiID popup) { gui::toggle_popup(popup); }

}  // namespace konto_ui::intern

namespace konto_ui {

std::optional<plattform::gui::Rect> drawn_at(std::string_view label) { return look::item(label); }

void forget_drawn() { look::forget_items(); }

}  // namespace konto_ui
