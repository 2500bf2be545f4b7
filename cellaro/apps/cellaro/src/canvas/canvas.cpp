// The canvas view: the sheet laid out as a page in a scroll area, with cell selection, the
// in-cell editor, gestures on tables, charts and text boxes and in-place text boxes.
#include "canvas/canvas.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "grid/grid.h"
#include "paint/cells.h"
#include "editor/editor.h"
#include "cellaro/kern/formula.h"
#include "look/framed.h"
#include "menu/menu.h"
#include "theme/theme.h"
#include "plattform/gui/items.h"

namespace canvas {

namespace gui = plattform::gui;

namespace {

inline constexpr float MIN_ZOOM = 0.25f;
inline constexpr float MAX_ZOOM = 4.0f;
const gui::Vec2 PAD{96, 144};  // room right of and below the page's content
inline constexpr const char* MENU = "##canvas_menu";

// The product of this frame's pinch and Command-wheel factors.
float zoom_factor(gui::Context& ctx) {
  float f = 1;
  for (const gui::Event& e : ctx.input().events)
    if (e.kind == gui::Event::Kind::zoom && std::isfinite(e.factor) && e.factor > 0) f *= e.factor;
  return f;
}

float round32(float v) { return std::round(v * 32) / 32; }

Rect unite(const Rect& a, const Rect& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)}, {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// Every byte of a colour scaled, as the reference tints want it.
theme::Color scaled(theme::Color c, float f) {
  auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(std::floor(v * f + 0.5f), 0.0f, 255.0f)); };
  return theme::Color::premultiplied(s(c.r), s(c.g), s(c.b), s(c.a));
}

// The screen rectangle of the in-place text field of box i.
Rect field_rect(const cellaro::kern::TextBox& tb, gui::Vec2 origin, float zoom) {
  const float lines = static_cast<float>(text_lines(tb.text.view()) + 1);
  const gui::Vec2 at{origin.x + tb.at.x * zoom, origin.y + tb.at.y * zoom};
  return {at, {at.x + tb.width * zoom, at.y + lines * tb.size * LINE_HEIGHT * zoom}};
}

// The rectangle of a table cell from the cell rectangles of the table's body on screen.
struct Cells {
  const cellaro::kern::Sheet& sheet;
  const cellaro::kern::Table& table;
  Rect body;
  float zoom;
  Rect at(std::uint32_t row, std::uint32_t col) const {
    return cell_rect(sheet, table.area.r0, table.area.c0, row, col, body.min.x, body.min.y, zoom);
  }
  Rect area(const cellaro::kern::Area& a) const { return unite(at(a.r0, a.c0), at(a.r1, a.c1)); }
};

std::optional<cellaro::kern::Area> clamp_area(const cellaro::kern::Area& a, const cellaro::kern::Area& to) {
  cellaro::kern::Area c{std::max(a.r0, to.r0), std::max(a.c0, to.c0), std::min(a.r1, to.r1), std::min(a.c1, to.c1)};
  if (c.r0 > c.r1 || c.c0 > c.c1) return std::nullopt;
  return c;
}

void formula_marks(const cellaro::doc::Doc& d, const std::optional<editor::Edit>& edit, gui::Painter& p, const Cells& cells) {
  if (!edit || edit->text.empty() || edit->text.front() != '=') return;
  const std::string_view shown = d.current().name.view();
  const std::size_t own = edit->sheet;
  const std::string_view own_name = own < d.book.sheets.size() ? d.book.sheets[own].name.view() : std::string_view{};
  const std::vector<grid::RefMark> refs = grid::formula_refs(edit->text);
  for (std::size_t k = 0; k < refs.size(); ++k) {
    const std::string_view sheet = refs[k].sheet ? std::string_view(*refs[k].sheet) : own_name;
    if (!cellaro::kern::formula::same_sheet(sheet, shown)) continue;
    const cellaro::kern::Pos a = refs[k].first, b = refs[k].second;
    const cellaro::kern::Area area{std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col)};
    auto clamped = clamp_area(area, cells.table.area);
    if (!clamped) continue;
    const Rect r = cells.area(*clamped);
    const theme::Color c = grid::ref_color(k);
    p.rect_filled(r, scaled(c, 0.08f));
    p.rect_stroke(r, c, 0, 1.5f);
  }
}

void selection_marks(const cellaro::doc::Doc& d, gui::Painter& p, const Cells& cells, const look::Palette& pal) {
  const cellaro::kern::Area sel = d.sel.area();
  const cellaro::kern::Area& t = cells.table.area;
  const cellaro::kern::Area shown = clamp_area(sel, t).value_or(cellaro::kern::Area{t.r0, t.c0, t.r0, t.c0});
  const cellaro::kern::Pos cur = d.sel.cursor;
  paint::PainterOut out(p);
  paint::selection(out, cells.area(shown), cells.at(cur.row, cur.col), pal, false);
}

// The in-place field of a text box; ends the edit when it loses the focus or on Escape.
void text_editor(const cellaro::doc::Doc& d, const State& state, const Hands& hands, gui::Vec2 origin, float zoom) {
  if (!state.editing) return;
  const cellaro::kern::Sheet& sheet = d.current();
  const std::size_t i = *state.editing;
  if (i >= sheet.texts.size()) {
    hands.end_text_edit();
    return;
  }
  if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
    hands.end_text_edit();  // before the field, which would revert the text on Escape
    return;
  }
  const cellaro::kern::TextBox& tb = sheet.texts[i];
  const Rect r = field_rect(tb, origin, zoom);
  const float size = tb.size * zoom;
  ImFont* f = theme::font(tb.bold ? theme::Family::Bold : theme::Family::Regular, size);
  std::string text = tb.text.str();

  ImGui::SetCursorScreenPos(r.min);
  if (f != nullptr) ImGui::PushFont(f);
  if (f != nullptr && f->FontSize > 0) ImGui::SetWindowFontScale(size / f->FontSize);
  // No padding: the text stays where the box painted it.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {0, 0});
  ImGui::PushID(static_cast<int>(i));
  const ImGuiID id = ImGui::GetID("##text_box");
  // The field lost the keyboard since the last frame (another field, a click elsewhere).
  const bool active = gui::is_active(id);
  const bool taken = gui::was_active_last_frame(id) && !active;
  if (!taken && !active) ImGui::SetKeyboardFocusHere();
  ImGui::InputTextMultiline("##text_box", &text, {std::max(1.0f, r.width()), std::max(1.0f, r.height())});
  const bool lost = taken || ImGui::IsItemDeactivated();
  ImGui::PopID();
  ImGui::PopStyleVar();
  ImGui::SetWindowFontScale(1);
  if (f != nullptr) ImGui::PopFont();

  if (!(sheet.texts[i].text == text)) hands.type(i, std::move(text));
  if (lost) hands.end_text_edit();
}

}  // namespace

Asked show(gui::Context& ctx, const Shown& shown, State& state, std::optional<editor::Edit>& edit, const Hands& hands,
           gui::Rect area) {
  Asked asked;
  const cellaro::doc::Doc& d = shown.doc;
  if (d.sheet >= d.book.sheets.size()) return asked;
  const look::Palette& pal = theme::palette(shown.look, std::nullopt);
  const Rect filled{{round32(area.min.x), round32(area.min.y)}, {round32(area.max.x), round32(area.max.y)}};
  ImGui::GetWindowDrawList()->AddRectFilled(filled.min, filled.max, pal.canvas.to_im());

  const ImVec2 mouse = ImGui::GetIO().MousePos;
  float window_zoom = shown.zoom;
  if (const float factor = zoom_factor(ctx); factor != 1 && area.contains(mouse)) {
    window_zoom = std::clamp(factor * shown.zoom, MIN_ZOOM, MAX_ZOOM);
    asked.zoom = window_zoom;
  }
  const float zoom = std::clamp(window_zoom, MIN_ZOOM, MAX_ZOOM);

  const float width = area.width() / zoom;
  Page page = page_of(d.current(), width);
  gui::Vec2 content = PAD;
  for (const Placed& p : page.placed)
    content = {std::fmax(content.x, p.rect.max.x + PAD.x), std::fmax(content.y, p.rect.max.y + PAD.y)};

  ImGui::SetCursorScreenPos(area.min);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleColor(ImGuiCol_ChildBg, pal.canvas.to_im());
  const bool open = ImGui::BeginChild("##canvas", area.size(), false, ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PopStyleColor();
  ImGui::PopStyleVar();
  if (open) {
    const ImVec2 visible = ImGui::GetContentRegionAvail();
    const gui::Vec2 body{std::max(content.x * zoom, visible.x), std::max(content.y * zoom, visible.y)};
    look::hit_area("##page", {std::max(1.0f, body.x), std::max(1.0f, body.y)},
                   ImGuiButtonFlags_MouseButtonLeft | ImGuiButtonFlags_MouseButtonRight);
    ImGui::SetItemAllowOverlap();  // the in-place field and the cell editor lie on top
    const ImGuiID page_id = plattform::gui::last_item_id();
    const gui::Vec2 origin = ImGui::GetItemRectMin();
    state.origin = origin;
    state.width = width;
    ImGui::OpenPopupOnItemClick(MENU, ImGuiPopupFlags_MouseButtonRight);

    Pointer ptr;
    ptr.pos = mouse;
    const look::Response sheet_hit = look::last_response(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
    ptr.hovered = sheet_hit.hovered;
    if (state.editing && *state.editing < d.current().texts.size() &&
        field_rect(d.current().texts[*state.editing], origin, zoom).contains(mouse))
      ptr.hovered = false;  // the in-place field takes its own clicks
    ptr.pressed = ptr.hovered && sheet_hit.pressed;
    ptr.held = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    ptr.shift = ImGui::GetIO().KeyShift;
    ptr.double_click = ptr.hovered && sheet_hit.double_clicked;
    ptr.secondary = ptr.hovered && sheet_hit.secondary_clicked;

    if (ptr.hovered) {
      switch (shape(d, state, page, origin, zoom, mouse)) {
        case Shape::Move: ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeAll); break;
        case Shape::Resize: ImGui::SetMouseCursor(ImGuiMouseCursor_ResizeNWSE); break;
        case Shape::Grab: ImGui::SetMouseCursor(ImGuiMouseCursor_Hand); break;
        case Shape::Cell:
        case Shape::Arrow: ImGui::SetMouseCursor(ImGuiMouseCursor_Arrow); break;
      }
    }

    const Effects fx = hands.input(page, origin, zoom, ptr);
    if (fx.release_focus && !gui::none_active() && !gui::is_active(page_id)) gui::clear_active();

    // What this frame changed shows in this frame.
    page = page_of(d.current(), width);
    if (std::exchange(state.reveal, false)) {
      // A new object: scroll so that it shows whole, or at least its top.
      for (const Placed& item : page.placed) {
        const bool picked =
            (item.kind == Kind::Chart && d.object == cellaro::doc::Picked{cellaro::doc::PickChart{item.index}}) ||
            (item.kind == Kind::Text && d.object == cellaro::doc::Picked{cellaro::doc::PickTextBox{item.index}});
        if (!picked) continue;
        const float top = item.rect.min.y * zoom, end = item.rect.max.y * zoom, scroll = ImGui::GetScrollY();
        if (top < scroll || end > scroll + visible.y) ImGui::SetScrollY(std::max(0.0f, top - 24));
      }
    }
    if (std::exchange(state.reveal_cell, false)) {
      // The active cell of a table: scrolled so that it shows, with some room around it.
      const cellaro::kern::Pos at = d.sel.cursor;
      for (std::size_t t = 0; t < page.tables.size() && t < page.placed.size(); ++t) {
        const cellaro::kern::Area& a = page.tables[t].area;
        if (at.row < a.r0 || at.row > a.r1 || at.col < a.c0 || at.col > a.c1) continue;
        const Rect& b = page.placed[t].body;
        const Rect c = cell_rect(d.current(), a.r0, a.c0, at.row, at.col, b.min.x * zoom, b.min.y * zoom, zoom);
        const float sx = ImGui::GetScrollX(), sy = ImGui::GetScrollY();
        if (c.min.y < sy || c.max.y > sy + visible.y) ImGui::SetScrollY(std::max(0.0f, c.min.y - 24));
        if (c.min.x < sx || c.max.x > sx + visible.x) ImGui::SetScrollX(std::max(0.0f, c.min.x - 24));
        break;
      }
    }
    const std::pair<cellaro::kern::Pos, cellaro::kern::Pos> now{d.sel.anchor, d.sel.cursor};
    if (now != state.seen) {
      state.hidden = false;
      state.seen = now;
    }
    const std::optional<std::size_t> active = active_table(d, state, page);
    const bool editing = state.editing.has_value();

    gui::Painter p(ImGui::GetWindowDrawList());
    draw(p, d.book, d.calc, d.sheet, page.tables, origin, zoom, page.placed, pal, active.has_value(),
         active.value_or(0), d.object, editing, state.editing.value_or(0));

    if (active) {
      const Cells cells{d.current(), page.tables[*active], on_screen(page.placed[*active].body, origin, zoom), zoom};
      formula_marks(d, edit, p, cells);
      selection_marks(d, p, cells, pal);
      if (edit && edit->sheet == d.sheet && !edit->in_bar) {
        const cellaro::kern::Pos e = edit->pos;
        const cellaro::kern::Area& a = cells.table.area;
        if (a.r0 <= e.row && e.row <= a.r1 && a.c0 <= e.col && e.col <= a.c1)
          asked.editor = editor::cell(ctx, {d, shown.look, window_zoom}, edit, cells.at(e.row, e.col));
      }
    }

    text_editor(d, state, hands, origin, zoom);

    theme::PopupLook look;
    if (ImGui::BeginPopup(MENU)) {
      if (auto id = menu::cell_menu()) asked.command = *id;
      ImGui::EndPopup();
    }
  }
  ImGui::EndChild();
  return asked;
}

}  // namespace canvas
