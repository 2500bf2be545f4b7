// Drawing helpers of the reading pane.
#include "reading/draw.h"

#include <cmath>

#include "look/marks.h"
#include "look/paint.h"
#include "plattform/gui/glyphs.h"
#include "plattform/gui/painter.h"

namespace postiva::ui::reading::draw {

namespace gui = plattform::gui;

ImU32 im(Color c) { return ImGui::GetColorU32(c.to_im()); }

float hover(const Ui& ui, ImGuiID id, bool on, float seconds) {
  ImGuiStorage* store = ImGui::GetStateStorage();
  float v = store->GetFloat(id, 0);
  const float target = on ? 1.0f : 0.0f;
  if (v != target) {
    const float step = ImGui::GetIO().DeltaTime / std::max(seconds, 0.001f);
    v = on ? std::min(1.0f, v + step) : std::max(0.0f, v - step);
    store->SetFloat(id, v);
    ui.ctx.request_animation_frame(ui.ctx.current_viewport());
  }
  return v;
}

ImFont* font(const Ui& ui, Cut cut, float size) {
  ImFont* f = ui.fonts.get(cut, size);
  return f != nullptr ? f : ImGui::GetFont();
}

float width_of(const Ui& ui, Cut cut, float size, std::string_view text) {
  return font(ui, cut, size)->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size()).x;
}

ImVec2 line(const Ui& ui, Cut cut_as, float size, Color colour, std::string_view text, float max_width) {
  KeptLine once;
  return line(ui, once, cut_as, size, colour, text, max_width);
}

const KeptLine& cut(KeptLine& line, ImFont* f, float size, std::string_view text, float room) {
  if (line.made && line.font == f && line.glyphs == f->Glyphs.Size && line.baked == f->FontSize && line.size == size &&
      line.room == room && line.text == text)
    return line;
  line.made = true;
  line.font = f;
  line.glyphs = f->Glyphs.Size;
  line.baked = f->FontSize;
  line.size = size;
  line.room = room;
  line.text.assign(text);
  line.shown = room > 0 ? look::fit_line(look::Face{f, size, false}, look::one_line(text), room) : std::string(text);
  const ImVec2 extent = f->CalcTextSizeA(size, 1e9f, 0, line.shown.data(), line.shown.data() + line.shown.size());
  line.width = extent.x;
  line.height = extent.y;
  return line;
}

ImVec2 line(const Ui& ui, KeptLine& kept, Cut cut_as, float size, Color colour, std::string_view text, float max_width) {
  ImFont* f = font(ui, cut_as, size);
  const float room = max_width > 0 ? max_width : std::max(8.0f, ImGui::GetContentRegionAvail().x);
  const KeptLine& l = cut(kept, f, size, text, room);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  plattform::gui::want_glyphs(l.shown);
  ImGui::GetWindowDrawList()->AddText(f, size, at, im(colour), l.shown.data(), l.shown.data() + l.shown.size());
  ImGui::Dummy({std::max(l.width, 1.0f), std::max(l.height, size)});
  return {l.width, std::max(l.height, size)};
}

void wrapped(const Ui& ui, Cut cut, float size, Color colour, std::string_view text) {
  ImFont* f = font(ui, cut, size);
  const float wrap = std::max(8.0f, ImGui::GetContentRegionAvail().x);
  const ImVec2 extent = f->CalcTextSizeA(size, 1e9f, wrap, text.data(), text.data() + text.size());
  const ImVec2 at = ImGui::GetCursorScreenPos();
  plattform::gui::want_glyphs(text);
  ImGui::GetWindowDrawList()->AddText(f, size, at, im(colour), text.data(), text.data() + text.size(), wrap);
  ImGui::Dummy({std::max(extent.x, 1.0f), std::max(extent.y, size)});
}

bool icon_button(const Pen& pen, Icon icon, std::string_view label, Color colour, float size) {
  return look::tool(pen.palette, ui::painter(icon), label, colour, size).clicked;
}

bool button(const Pen& pen, look::ButtonKind kind, std::string_view label, std::optional<Icon> icon, float height) {
  return look::button(pen.palette, kind, label, icon ? ui::painter(*icon) : nullptr, height).clicked;
}

std::optional<std::size_t> notice(const Pen& pen, Icon icon, Color ink, Color fill, std::string_view text,
                                  std::span<const look::NoticeAction> actions) {
  return look::notice(pen.palette, look::InkOnFill{ink, fill}, ui::painter(icon), text, actions).clicked;
}

void spinner(const Ui& ui, ImVec2 centre, float radius) {
  const float turn = static_cast<float>(std::fmod(ImGui::GetTime() * 1.4, 1.0)) * 6.2831853f;
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PathArcTo(centre, radius, turn, turn + 4.4f, 24);
  dl->PathStroke(im(theme::SECONDARY), 0, 2.5f);
  ui.ctx.request_animation_frame(ui.ctx.current_viewport());
}

void begin_box(Box& box, const char* id, const BoxLook& look, float width) {
  box.look = look;
  box.width = width > 0 ? width : ImGui::GetContentRegionAvail().x;
  box.min = ImGui::GetCursorScreenPos();
  ImDrawList* dl = ImGui::GetWindowDrawList();
  box.split.Split(dl, 2);
  box.split.SetCurrentChannel(dl, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, look.padding);
  box.open = ImGui::BeginTable(id, 1, ImGuiTableFlags_PadOuterX, {box.width, 0});
  ImGui::PopStyleVar();
  if (box.open) {
    ImGui::TableSetupColumn("content", ImGuiTableColumnFlags_WidthStretch);
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
  }
}

void end_box(Box& box) {
  ImDrawList* dl = ImGui::GetWindowDrawList();
  if (box.open) ImGui::EndTable();
  const ImVec2 max{box.min.x + box.width, ImGui::GetItemRectMax().y};
  box.split.SetCurrentChannel(dl, 0);
  gui::Painter p(dl);
  const gui::Rect r{{box.min.x, box.min.y}, {max.x, max.y}};
  if (box.look.shadow)
    p.shadow(r, box.look.rounding, box.look.shadow->blur, box.look.shadow->colour,
             {box.look.shadow->dx, box.look.shadow->dy}, box.look.shadow->spread);
  p.rect_filled(r, box.look.fill, box.look.rounding);
  if (box.look.border.a > 0) p.rect_stroke(r, box.look.border, box.look.rounding, 1);
  box.split.Merge(dl);
}

}  // namespace postiva::ui::reading::draw
