// The inspector's small controls: heading and section captions, the stepper, the colour
// swatches, the chart-kind row with its drawn pictures, the gridlines toggle, and the text
// fields that write records.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/chart.h"
#include "command/ids.h"
#include "i18n/i18n.h"
#include "inspector/inspector_internal.h"
#include "look/items.h"
#include "plattform/gui/items.h"

namespace inspector {

namespace gui = plattform::gui;

namespace detail {

void push_font(theme::Family family, float size) { ImGui::PushFont(theme::font(family, size)); }
void pop_font() { ImGui::PopFont(); }

bool wide_button(std::string_view label) {
  return look::framed_button(label, {ImGui::GetContentRegionAvail().x, 0}).clicked;
}

namespace {

// A text field, noted in the registry of drawn items under its id without the "##".
look::Response field(const char* id, std::string& text, std::string_view hint, bool multiline, float height) {
  bool changed = false;
  if (multiline) {
    changed = ImGui::InputTextMultiline(id, &text, {-FLT_MIN, height});
  } else {
    ImGui::SetNextItemWidth(-FLT_MIN);
    std::string h(hint);
    changed = ImGui::InputTextWithHint(id, h.c_str(), &text);
  }
  look::Response r = look::last_response();
  r.changed = changed;
  std::string_view key(id);
  if (key.starts_with("##")) key.remove_prefix(2);
  look::note_item(key, r.rect);
  return r;
}

}  // namespace

bool live_field(Page& page, const char* id, std::string& text, std::string_view hint, bool multiline,
                float height) {
  State& st = page.state;
  const look::Response r = field(id, text, hint, multiline, height);
  const ImGuiID item = r.id;
  if (r.active && (!st.typing || st.typing->field != item)) {
    finish_typing(page.doc, st, page.asked);  // another field was typed into just before
    st.typing = Typing{item, page.doc.id, page.doc.snapshot(), false};
  }
  return r.changed;
}

std::string owner(const cellaro::doc::Doc& doc, std::string_view what, std::uint64_t index) {
  return std::to_string(doc.id) + "/" + std::to_string(doc.sheet) + "/" + std::string(what) + "/" +
         std::to_string(index);
}

std::optional<std::string> draft_field(Page& page, const char* id, const std::string& owner_key,
                                       const std::string& shown, std::string_view hint, bool enter_only) {
  State& st = page.state;
  const ImGuiID item = ImGui::GetID(id);
  const bool same_field = st.draft_field == item;
  const bool mine = same_field && st.draft_owner == owner_key;
  std::string text = mine ? st.draft : shown;
  if (field(id, text, hint, false, 0).active) {
    if (same_field && !mine) {
      // The record changed under the field: what was typed belongs to no record now.
      plattform::gui::clear_active();
      st.draft_field = 0;
      st.draft.clear();
      return std::nullopt;
    }
    st.draft_field = item;
    st.draft_owner = owner_key;
    st.draft = text;
    return std::nullopt;
  }
  if (!mine) {
    if (same_field) st.draft_field = 0;
    return std::nullopt;
  }
  // Let go this frame: Enter, a click elsewhere, or Tab.
  st.draft_field = 0;
  std::string typed = std::move(st.draft);
  st.draft.clear();
  if (enter_only && !ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) &&
      !ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false))
    return std::nullopt;
  return typed;
}

void apply(Page& page, const cellaro::doc::Action& action) {
  State& st = page.state;
  if (st.typing && st.typing->doc == page.doc.id && plattform::gui::is_active(st.typing->field)) {
    page.asked.push_back(ask::Write{action});
    st.typing->wrote = true;
    return;
  }
  page.change(action);
}

void finish_typing(const cellaro::doc::Doc& doc, State& st, Asked& asked) {
  if (!st.typing) return;
  if (ImGui::GetCurrentContext() != nullptr && plattform::gui::is_active(st.typing->field) && st.typing->doc == doc.id)
    return;  // still typing
  Typing done = std::move(*st.typing);
  st.typing.reset();
  if (done.wrote && done.doc == doc.id) asked.push_back(ask::Checkpoint{std::move(done.before)});
}

}  // namespace detail

void heading(std::string_view text) {
  detail::push_font(theme::Family::Semibold, 14);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  detail::pop_font();
  ImGui::Dummy({0, 8});
}

void section(std::string_view text, const look::Palette& palette) {
  ImGui::Dummy({0, 12});
  detail::push_font(theme::Family::Semibold, 12);
  ImGui::PushStyleColor(ImGuiCol_Text, palette.muted.to_im());
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  detail::pop_font();
  ImGui::Dummy({0, 2});
}

std::optional<std::uint32_t> stepper(std::string_view label, std::uint32_t value, std::uint32_t min,
                                     std::uint32_t max) {
  std::optional<std::uint32_t> out;
  std::string name(label);
  ImGui::PushID(name.c_str());
  look::ItemScope scope(label);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(name.c_str());
  ImGui::SameLine();
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  const std::string number = std::to_string(value);
  detail::push_font(theme::Family::Semibold, 13);
  const float number_w = ImGui::CalcTextSize(number.c_str()).x;
  detail::pop_font();
  const ImVec2 button{24, 22};

  ImGui::SetCursorPosX(right - button.x - spacing - number_w - spacing - button.x);
  if (look::framed_button("\u2212", button, std::nullopt, min < value).clicked) out = value - 1;
  ImGui::SameLine();
  ImGui::SetCursorPosX(right - button.x - spacing - number_w);
  detail::push_font(theme::Family::Semibold, 13);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(number.c_str());
  detail::pop_font();
  ImGui::SameLine();
  ImGui::SetCursorPosX(right - button.x);
  if (look::framed_button("+", button, std::nullopt, value < max).clicked) out = value + 1;
  ImGui::PopID();
  // A value read from a file may lie outside the range: one click brings it inside.
  if (out) out = std::clamp(*out, min, std::max(min, max));
  return out;
}

Swatch swatches(std::optional<cellaro::kern::Rgb> current, std::string_view clear_text, const look::Palette& palette) {
  Swatch out;
  gui::Painter p(ImGui::GetWindowDrawList());
  ImGui::PushID("swatches");
  look::ItemScope scope("swatches");
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6, 6});
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  for (std::size_t i = 0; i < SWATCHES.size(); ++i) {
    if (i > 0) {
      ImGui::SameLine();
      if (ImGui::GetCursorScreenPos().x + 20 > right) ImGui::NewLine();
    }
    ImGui::PushID(static_cast<int>(i));
    if (look::hit_area("##" + std::to_string(i), {20, 20}).clicked) out = Swatch{Swatch::Kind::Set, SWATCHES[i]};
    ImGui::PopID();
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    gui::Vec2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    cellaro::kern::Rgb rgb = SWATCHES[i];
    p.circle_filled(c, 9, theme::rgb(rgb.r, rgb.g, rgb.b));
    if (current && *current == rgb) p.circle_stroke(c, 10.5f, palette.accent, 2);
    else p.circle_stroke(c, 9, palette.line, 0.5f);
  }
  ImGui::PopStyleVar();
  std::string clear(clear_text);
  // Room above and below the text: a button without it cuts the tails of "y" and "p".
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {ImGui::GetStyle().FramePadding.x, 2});
  if (look::framed_button(clear).clicked) out = Swatch{Swatch::Kind::Clear, {}};
  ImGui::PopStyleVar();
  ImGui::PopID();
  return out;
}

void grid_toggle(Page& page) {
  if (page.shown.canvas) return;
  bool on = page.doc.current().gridlines;
  if (look::check(i18n::t("Gridlines"), on).changed) page.run(command::VIEW_GRIDLINES);
}

void glyph(gui::Painter& p, gui::Rect r, cellaro::kern::ChartKind kind, theme::Color color) {
  using K = cellaro::kern::ChartKind;
  const float w = r.width(), h = r.height();
  auto at = [&](float fx, float fy) { return gui::Vec2{r.min.x + fx * w, r.min.y + fy * h}; };
  auto bar = [&](float x0, float y0, float x1, float y1) { p.rect_filled({at(x0, y0), at(x1, y1)}, color, 1); };
  switch (kind) {
    case K::Column:
      bar(0.1f, 0.45f, 0.3f, 1), bar(0.4f, 0.15f, 0.6f, 1), bar(0.7f, 0.6f, 0.9f, 1);
      break;
    case K::StackedColumn:
      bar(0.15f, 0.5f, 0.4f, 1), bar(0.6f, 0.3f, 0.85f, 1);
      p.rect_filled({at(0.15f, 0.25f), at(0.4f, 0.46f)}, color.multiply(0.5f), 1);
      p.rect_filled({at(0.6f, 0.0f), at(0.85f, 0.26f)}, color.multiply(0.5f), 1);
      break;
    case K::Bar:
      bar(0, 0.1f, 0.55f, 0.3f), bar(0, 0.4f, 0.9f, 0.6f), bar(0, 0.7f, 0.4f, 0.9f);
      break;
    case K::Line:
    case K::Area: {
      gui::Vec2 pts[4] = {at(0, 0.8f), at(0.35f, 0.4f), at(0.65f, 0.6f), at(1, 0.1f)};
      if (kind == K::Area) {
        gui::Triangles t;
        for (std::uint32_t i = 0; i < 3; ++i) {
          auto b = static_cast<std::uint32_t>(t.vertices.size());
          t.vertices.insert(t.vertices.end(), {pts[i], pts[i + 1], {pts[i + 1].x, r.max.y}, {pts[i].x, r.max.y}});
          t.indices.insert(t.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        p.fill_triangles(t, color.multiply(0.4f));
      }
      for (int i = 0; i < 3; ++i) p.line(pts[i], pts[i + 1], color, 1.5f);
      break;
    }
    case K::Pie:
    case K::Donut: {
      gui::Vec2 c = at(0.5f, 0.5f);
      float radius = std::min(w, h) / 2;
      p.circle_filled(c, radius, color.multiply(0.45f));
      gui::Triangles t;
      t.vertices.push_back(c);
      for (int i = 0; i <= 12; ++i) {
        double a = -1.5707963 + 2.2 * i / 12;
        t.vertices.push_back({c.x + radius * static_cast<float>(std::cos(a)), c.y + radius * static_cast<float>(std::sin(a))});
        if (i > 0) t.indices.insert(t.indices.end(), {0u, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
      }
      p.fill_triangles(t, color);
      if (kind == K::Donut) p.circle_filled(c, radius * 0.5f, theme::Color::transparent());
      if (kind == K::Donut) p.circle_stroke(c, radius * 0.5f, color, 1);
      break;
    }
    case K::Scatter:
      for (auto [fx, fy] : {std::pair{0.15f, 0.75f}, {0.4f, 0.45f}, {0.6f, 0.6f}, {0.85f, 0.2f}, {0.3f, 0.25f}})
        p.circle_filled(at(fx, fy), std::max(1.5f, w * 0.09f), color);
      break;
  }
}

bool chart_kind(cellaro::kern::ChartKind& kind, const look::Palette& palette) {
  static constexpr std::string_view LABELS[8] = {"Column#chart", "Stacked", "Bar", "Line",
                                                 "Area", "Pie",     "Doughnut",   "Scatter"};
  bool changed = false;
  gui::Painter p(ImGui::GetWindowDrawList());
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGui::PushID("chart-kind");
  look::ItemScope scope("chart-kind");
  for (int i = 0; i < 8; ++i) {
    std::string_view label = i18n::t(LABELS[i]);
    std::string text(label);
    const float icon = 14;
    ImVec2 size{ImGui::CalcTextSize(text.c_str()).x + icon + 6 + 2 * style.FramePadding.x, 26};
    if (i > 0) {
      ImGui::SameLine(0, 6);
      if (ImGui::GetCursorScreenPos().x + size.x > right) ImGui::NewLine();
    }
    const auto k = static_cast<cellaro::kern::ChartKind>(i);
    const bool on = kind == k;
    ImGui::PushID(i);
    const look::Response hit = look::hit_area("##" + std::to_string(i), size);
    if (hit.clicked) {
      changed = changed || kind != k;
      kind = k;
    }
    const bool hovered = hit.hovered;
    ImGui::PopID();
    const gui::Rect r = hit.rect;
    if (on) {
      p.rect_filled(r, palette.accent_tint, 6);
      p.rect_stroke(r, palette.accent, 6, 1);
    } else {
      p.rect_filled(r, hovered ? palette.header : palette.surface, 6);
      p.rect_stroke(r, palette.line, 6, 0.5f);
    }
    const float x = r.min.x + style.FramePadding.x, cy = (r.min.y + r.max.y) / 2;
    glyph(p, {{x, cy - icon / 2}, {x + icon, cy + icon / 2}}, k, on ? palette.accent : palette.muted);
    p.text({x + icon + 6, cy - ImGui::GetFontSize() / 2}, on ? palette.text : palette.muted, text);
  }
  ImGui::PopID();
  return changed;
}

}  // namespace inspector
