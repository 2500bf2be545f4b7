// The slide page and the Stil content: layout, background, fill, outline, shadow, opacity.
#include <imgui/imgui.h>

#include <array>
#include <string>

#include "command/ids.h"
#include "slidora/doc/cmd_layout.h"
#include "slidora/doc/cmd_shapes_format.h"
#include "slidora/doc/inspect_style.h"
#include "slidora/i18n/i18n.h"
#include "inspector/format_rows.h"
#include "look/items.h"

namespace inspector {

namespace {

using slidora::model::color_kinds::Theme;

std::string tr_style(std::string_view key) { return std::string(slidora::i18n::t(key)); }

// A combo box of translated entries; the chosen index.
std::optional<std::size_t> style_combo(const char* id, std::span<const std::string_view> keys, std::size_t current,
                                       float width) {
  std::optional<std::size_t> chosen;
  ImGui::SetNextItemWidth(width);
  const std::string shown = current < keys.size() ? tr_style(keys[current]) : std::string();
  if (ImGui::BeginCombo(id, shown.c_str())) {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (ImGui::Selectable(tr_style(keys[i]).c_str(), i == current)) chosen = i;
    ImGui::EndCombo();
  }
  look::note_item(id, {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  return chosen;
}

constexpr std::array<std::string_view, 4> FILL_KINDS{"No Fill", "Solid Fill", "Gradient Fill", "Picture"};
constexpr std::array<std::string_view, 5> DASHES{"Solid", "Round Dot", "Dashes", "Dash Dot", "Long Dash"};
// The arrows in the list's order, and their labels.
constexpr std::array<slidora::model::Arrow, 6> ARROWS{slidora::model::Arrow::None, slidora::model::Arrow::Triangle, slidora::model::Arrow::Stealth,
                                             slidora::model::Arrow::Open, slidora::model::Arrow::Diamond, slidora::model::Arrow::Oval};
constexpr std::array<std::string_view, 6> ARROW_LABELS{"None#effect", "Arrow", "Pointed", "Open#shape", "Diamond", "Dot"};

// Two lines of six: each accent filled, then as an outline.
void style_swatches(Frame& f) {
  const look::Palette& l = f.look();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {6, 6});
  for (std::size_t i = 0; i < 6; ++i) {
    const auto slot = static_cast<slidora::model::Slot>(static_cast<std::size_t>(slidora::model::Slot::Accent1) + i);
    const slidora::model::Color::Rgb rgb = slidora::model::Color(Theme{slot, 0, 255}).resolve(f.theme);
    const ImU32 colour = IM_COL32(rgb.r, rgb.g, rgb.b, 255);
    for (int outline = 0; outline < 2; ++outline) {
      if (i % 3 != 0 || outline == 1) ImGui::SameLine();
      ImGui::PushID(static_cast<int>(i * 2) + outline);
      const bool clicked = ImGui::InvisibleButton("style", {32, 26});
      const look::Response hit = look::last_response();
      const ImVec2 a = hit.rect.min, b = hit.rect.max;
      ImDrawList* dl = ImGui::GetWindowDrawList();
      if (outline == 0) {
        dl->AddRectFilled({a.x + 3, a.y + 3}, {b.x - 3, b.y - 3}, colour, 4);
      } else {
        dl->AddRectFilled({a.x + 3, a.y + 3}, {b.x - 3, b.y - 3}, l.accent_tint.to_im(), 4);
        dl->AddRect({a.x + 3, a.y + 3}, {b.x - 3, b.y - 3}, colour, 4, 0, 2);
      }
      if (hit.hovered) dl->AddRect(a, b, l.hover.to_im(), 5, 0, 1);
      look::note_item("style-" + std::to_string(i * 2 + static_cast<std::size_t>(outline)), {a, b});
      if (clicked) f.shapes(slidora::doc::apply_style(slot, outline == 1));
      ImGui::PopID();
    }
  }
  ImGui::PopStyleVar();
}

// Each row changes its own part of the outline on every selected shape.
void outline_rows(Frame& f) {
  const look::Palette& l = f.look();
  const slidora::model::Line& line = f.first->line;
  const bool present = slidora::doc::outline_present(line);
  const std::array<std::string_view, 2> kinds{"None#effect", "Line"};
  if (const auto chosen = style_combo("##linekind", kinds, present ? 1 : 0, 110))
    if (*chosen == 0 || !present) f.shapes(slidora::doc::set_line_kind(*chosen == 1));
  if (!present) return;
  ImGui::SameLine();
  if (const auto c = colour_well(l, "line", line.color, f.theme, false); c && *c) f.shapes(slidora::doc::set_line_color(**c));
  row_label(l, "Width#line");
  float width = line.width;
  if (const Dragged d = drag(f.state, "##linewidth", width, 0.1f, 0.25f, 50, "%.2f pt", 110); d.changed)
    f.live(slidora::doc::LiveField::LineWidth, d.goes_on, slidora::doc::set_line_width(width));
  row_label(l, "Dash");
  if (const auto dash = style_combo("##dash", DASHES, static_cast<std::size_t>(line.dash), 130))
    f.shapes(slidora::doc::set_line_dash(static_cast<slidora::model::Dash>(*dash)));
  if (!f.first->is_line()) return;
  for (int end = 0; end < 2; ++end) {
    const slidora::model::Arrow arrow = end == 0 ? line.head : line.tail;
    row_label(l, end == 0 ? "Begin" : "End");
    std::size_t now = 0;
    for (std::size_t i = 0; i < ARROWS.size(); ++i)
      if (ARROWS[i] == arrow) now = i;
    ImGui::PushID(end);
    if (const auto chosen = style_combo("##arrow", ARROW_LABELS, now, 130)) f.shapes(slidora::doc::set_line_arrow(end == 1, ARROWS[*chosen]));
    ImGui::PopID();
  }
}

void shadow_rows(Frame& f) {
  const look::Palette& l = f.look();
  const std::optional<slidora::model::Shadow> shown = slidora::doc::shown_shadow(*f.first);
  bool on = shown.has_value();
  if (check_box("Drop Shadow", on))
    f.edit([on](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>& ids) { slidora::doc::set_shadow(d, slide, ids, on); });
  if (!shown) return;
  // Each row changes its own value; a shape without a shadow starts from the one shown.
  const slidora::model::Shadow base = *shown;
  struct Row {
    std::string_view label;
    const char* id;
    float value, speed, hi;
    const char* format;
    slidora::doc::ShadowField field;
  };
  const Row rows[] = {{"Blur", "##blur", base.blur, 0.2f, 30, "%.1f", slidora::doc::ShadowField::Blur},
                      {"Distance", "##distance", base.distance, 0.2f, 30, "%.1f", slidora::doc::ShadowField::Distance},
                      {"Angle", "##shadowangle", base.angle, 1, 359, "%.0f°", slidora::doc::ShadowField::Angle}};
  for (const Row& r : rows) {
    row_label(l, r.label);
    float value = r.value;
    if (const Dragged d = drag(f.state, r.id, value, r.speed, 0, r.hi, r.format, 150); d.changed)
      f.live(slidora::doc::LiveField::Shadow, d.goes_on, slidora::doc::set_shadow_field(r.field, value, base));
  }
}

}  // namespace

void fill_picker(Frame& f, const char* salt, ask::PictureUse use, const slidora::model::Fill& fill,
                 const std::function<void(slidora::doc::FillChange, Dragged)>& set) {
  const look::Palette& l = f.look();
  const auto whole = [&](slidora::model::Fill next) { set([next](slidora::model::Fill& to) { to = next; }, {}); };
  ImGui::PushID(salt);
  const slidora::doc::FillKind kind = slidora::doc::fill_kind(fill);
  if (const auto chosen = style_combo("##kind", FILL_KINDS, static_cast<std::size_t>(kind), 150)) {
    if (static_cast<slidora::doc::FillKind>(*chosen) == slidora::doc::FillKind::Picture && kind != slidora::doc::FillKind::Picture) f.picture(use);
    else if (const auto next = slidora::doc::fill_of_kind(fill, static_cast<slidora::doc::FillKind>(*chosen))) whole(*next);
  }
  if (const auto* solid = std::get_if<slidora::model::Fill::Solid>(&fill.v)) {
    ImGui::SameLine();
    if (const auto c = colour_well(l, salt, solid->color, f.theme, false); c && *c) whole(slidora::model::Fill{slidora::model::Fill::Solid{**c}});
  } else if (const auto* g = std::get_if<slidora::model::Gradient>(&fill.v)) {
    for (std::size_t i = 0; i < std::min<std::size_t>(g->stops.size(), 2); ++i) {
      if (i > 0) ImGui::SameLine();
      const std::string id = std::string(salt) + "-g" + std::to_string(i);
      if (const auto c = colour_well(l, id.c_str(), g->stops[i].second, f.theme, false); c && *c)
        set(slidora::doc::gradient_stop(i, **c, *g), {});
    }
    ImGui::SameLine();
    bool radial = g->radial;
    if (check_box("Radial", radial)) set(slidora::doc::gradient_radial(radial, *g), {});
    // The switch of this frame counts: a gradient made radial shows no angle.
    if (!radial) {
      row_label(l, "Angle");
      float angle = g->angle;
      if (const Dragged d = drag(f.state, "##angle", angle, 1, 0, 359, "%.0f°", 110); d.changed) set(slidora::doc::gradient_angle(angle, *g), d);
    }
  } else if (const auto* p = std::get_if<slidora::model::Fill::Picture>(&fill.v)) {
    if (push_button("Change Picture…")) f.picture(use, p->tile);
    ImGui::SameLine();
    bool tile = p->tile;
    if (check_box("Tile", tile)) whole(slidora::model::Fill{slidora::model::Fill::Picture{p->media, tile}});
  }
  ImGui::PopID();
}

void slide_content(Frame& f) {
  const look::Palette& l = f.look();
  const slidora::model::Deck& deck = f.view.doc.deck;
  {
    const std::string heading = tr_style("Slide Layout");
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float w = look::text_width(heading, 14, true);
    look::text(ImGui::GetWindowDrawList(), heading, {at.x + w / 2, at.y + 9}, 14, l.text.to_im(), true);
    ImGui::Dummy({w, 22});
  }
  std::string current;
  for (const slidora::model::Layout& layout : deck.layouts)
    if (layout.id == f.slide.layout) current = std::string(slidora::i18n::stored(layout.name));
  ImGui::SetNextItemWidth(-FLT_MIN);
  if (ImGui::BeginCombo("##layout", current.c_str())) {
    for (const slidora::model::Layout& layout : deck.layouts) {
      ImGui::PushID(static_cast<int>(layout.id));
      if (ImGui::Selectable(std::string(slidora::i18n::stored(layout.name)).c_str(), layout.id == f.slide.layout)) {
        const std::uint64_t id = layout.id;
        f.edit([id](slidora::doc::Doc& d, std::size_t slide, const std::vector<std::uint64_t>&) { slidora::doc::set_layout(d, slide, id); });
      }
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  look::note_item("layout", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});

  section(l, "Background");
  fill_picker(f, "bg", ask::PictureUse::Background, deck.background(f.slide), [&](slidora::doc::FillChange change, Dragged d) {
    f.asked.push_back(ask::Deck{[change](slidora::model::Deck& target, std::size_t slide) {
                                  slidora::model::Fill fill = target.background(target.slides[slide]);
                                  change(fill);
                                  target.slides[slide].background = fill;
                                },
                                d.changed ? slidora::doc::live_key(slidora::doc::LiveField::Background) : 0, d.goes_on});
  });
  if (f.slide.background) {
    if (push_button("As in Layout"))
      f.asked.push_back(ask::Deck{[](slidora::model::Deck& target, std::size_t slide) { target.slides[slide].background.reset(); }});
    wrap(button_width("Apply to All"), false);
    if (push_button("Apply to All"))
      f.asked.push_back(ask::Deck{[own = *f.slide.background](slidora::model::Deck& target, std::size_t) {
        for (slidora::model::Slide& s : target.slides) s.background = own;
      }});
  }

  section(l, "Slide");
  bool hidden = f.slide.hidden;
  if (check_box("Skip Slide", hidden)) f.run(command::SLIDE_HIDE);
}

void style_content(Frame& f) {
  const look::Palette& l = f.look();
  const bool line = f.first->is_line();
  const bool picture = std::holds_alternative<slidora::model::Kind::Picture>(f.first->kind.v);
  if (!line && !picture) style_swatches(f);
  if (!line) {
    section(l, "Fill");
    fill_picker(f, "fill", ask::PictureUse::ShapeFill, f.first->fill, [&](slidora::doc::FillChange change, Dragged d) {
      if (d.changed) f.live(slidora::doc::LiveField::FillAngle, d.goes_on, slidora::doc::change_fill(std::move(change)));
      else f.shapes(slidora::doc::change_fill(std::move(change)));
    });
  }
  section(l, "Border");
  outline_rows(f);
  section(l, "Shadow");
  shadow_rows(f);
  section(l, "Opacity");
  float opacity = f.first->opacity * 100;
  if (const Dragged d = percent(f.state, "##opacity", opacity, 0, 100, -FLT_MIN); d.changed)
    f.live(slidora::doc::LiveField::Opacity, d.goes_on, slidora::doc::set_opacity_percent(opacity));
}

}  // namespace inspector
