// The format panel's changes of fills, outlines, shadows, text boxes, pictures, charts and tables.
#include "slidora/doc/inspect_style.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "slidora/doc/cmd_table.h"

namespace slidora::doc {

namespace {

using slidora::model::color_kinds::Theme;

slidora::model::Color slot_colour(slidora::model::Slot slot, float bright = 0) { return slidora::model::Color(Theme{slot, bright, 255}); }

void each_leaf_of(slidora::model::Shape& s, const std::function<void(slidora::model::Shape&)>& change) {
  if (auto* g = s.group()) {
    for (slidora::model::Shape& m : g->members) each_leaf_of(m, change);
    return;
  }
  change(s);
}

const slidora::model::Shape* first_leaf(const slidora::model::Shape& s) {
  if (const auto* g = s.group()) {
    for (const slidora::model::Shape& m : g->members)
      if (const slidora::model::Shape* leaf = first_leaf(m)) return leaf;
    return nullptr;
  }
  return &s;
}

float held_in(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }

// The shape's own text colour, runs and paragraph ends alike.
void set_text_colour(slidora::model::Shape& s, const slidora::model::Color& color) {
  if (!s.text) return;
  for (slidora::model::Para& p : s.text->paras) {
    for (slidora::model::Run& r : p.runs) r.style.change([&](slidora::model::RunStyle& st) { st.color = color; });
    p.end.change([&](slidora::model::RunStyle& st) { st.color = color; });
  }
}

}  // namespace

FillKind fill_kind(const slidora::model::Fill& fill) { return static_cast<FillKind>(fill.v.index()); }

std::optional<slidora::model::Fill> fill_of_kind(const slidora::model::Fill& now, FillKind chosen) {
  if (chosen == fill_kind(now) || chosen == FillKind::Picture) return std::nullopt;
  const auto* solid = std::get_if<slidora::model::Fill::Solid>(&now.v);
  const slidora::model::Color c = solid != nullptr ? solid->color : slot_colour(slidora::model::Slot::Accent1);
  switch (chosen) {
    case FillKind::None: return slidora::model::Fill{slidora::model::Fill::None{}};
    case FillKind::Solid: return slidora::model::Fill{slidora::model::Fill::Solid{c}};
    case FillKind::Gradient:
      return slidora::model::Fill{slidora::model::Gradient{{{0.0f, c}, {1.0f, slot_colour(slidora::model::Slot::Accent1, -0.4f)}}, 90, false}};
    case FillKind::Picture: break;
  }
  return std::nullopt;
}

ShapeChange set_fill(slidora::model::Fill fill) {
  return [fill = std::move(fill)](slidora::model::Shape& s) { s.fill = fill; };
}

ShapeChange change_fill(FillChange change) {
  return [change = std::move(change)](slidora::model::Shape& s) { change(s.fill); };
}

namespace {

FillChange gradient_change(const slidora::model::Gradient& base, std::function<void(slidora::model::Gradient&)> change) {
  return [base, change = std::move(change)](slidora::model::Fill& fill) {
    auto* g = std::get_if<slidora::model::Gradient>(&fill.v);
    if (g == nullptr) g = &fill.v.emplace<slidora::model::Gradient>(base);
    change(*g);
  };
}

}  // namespace

FillChange gradient_stop(std::size_t stop, slidora::model::Color color, const slidora::model::Gradient& base) {
  return gradient_change(base, [stop, color](slidora::model::Gradient& g) {
    if (stop < g.stops.size()) g.stops[stop].second = color;
  });
}

FillChange gradient_radial(bool radial, const slidora::model::Gradient& base) {
  return gradient_change(base, [radial](slidora::model::Gradient& g) { g.radial = radial; });
}

FillChange gradient_angle(float angle, const slidora::model::Gradient& base) {
  const float a = held_in(angle, 0, 359);
  return gradient_change(base, [a](slidora::model::Gradient& g) { g.angle = a; });
}

ShapeChange apply_style(slidora::model::Slot slot, bool outline_only) {
  return [slot, outline_only](slidora::model::Shape& s) {
    if (outline_only) {
      s.fill = slidora::model::Fill{slidora::model::Fill::None{}};
      s.line = slidora::model::Line{slot_colour(slot), 2};
      set_text_colour(s, slot_colour(slidora::model::Slot::Dk1));
    } else {
      s.fill = slidora::model::Fill{slidora::model::Fill::Solid{slot_colour(slot)}};
      s.line = slidora::model::Line{slot_colour(slot, -0.25f), 1};
      set_text_colour(s, slot_colour(slidora::model::Slot::Lt1));
    }
  };
}

bool outline_present(const slidora::model::Line& line) { return line.color.has_value() && line.width > 0; }

slidora::model::Line line_of_kind(slidora::model::Line now, bool present) {
  if (!present) {
    now.color.reset();
    return now;
  }
  if (outline_present(now)) return now;
  now.color = slot_colour(slidora::model::Slot::Dk1);
  now.width = std::max(now.width, 1.0f);
  return now;
}

ShapeChange set_line_kind(bool present) {
  return [present](slidora::model::Shape& s) { s.line = line_of_kind(s.line, present); };
}

ShapeChange set_line_color(slidora::model::Color color) {
  return [color](slidora::model::Shape& s) { s.line.color = color; };
}

ShapeChange set_line_dash(slidora::model::Dash dash) {
  return [dash](slidora::model::Shape& s) { s.line.dash = dash; };
}

ShapeChange set_line_arrow(bool tail, slidora::model::Arrow arrow) {
  return [tail, arrow](slidora::model::Shape& s) { (tail ? s.line.tail : s.line.head) = arrow; };
}

ShapeChange set_line_width(float width) {
  const float w = held_in(width, 0.25f, 50);
  return [w](slidora::model::Shape& s) { s.line.width = w; };
}

std::optional<slidora::model::Shadow> shown_shadow(const slidora::model::Shape& shape) {
  const slidora::model::Shape* leaf = first_leaf(shape);
  return leaf != nullptr ? leaf->shadow : std::nullopt;
}

ShapeChange set_shadow_field(ShadowField field, float value, const slidora::model::Shadow& base) {
  return [field, value, base](slidora::model::Shape& s) {
    each_leaf_of(s, [&](slidora::model::Shape& leaf) {
      slidora::model::Shadow& sh = leaf.shadow ? *leaf.shadow : leaf.shadow.emplace(base);
      switch (field) {
        case ShadowField::Blur: sh.blur = held_in(value, 0, 30); break;
        case ShadowField::Distance: sh.distance = held_in(value, 0, 30); break;
        case ShadowField::Angle: sh.angle = held_in(value, 0, 359); break;
      }
    });
  };
}

ShapeChange set_opacity_percent(float percent) {
  const float o = held_in(percent, 0, 100) / 100;
  return [o](slidora::model::Shape& s) { s.opacity = o; };
}

ShapeChange set_anchor(slidora::model::Anchor anchor) {
  return [anchor](slidora::model::Shape& s) {
    if (s.text) s.text->set_anchor(anchor);
  };
}

ShapeChange set_autofit(slidora::model::Autofit autofit) {
  return [autofit](slidora::model::Shape& s) {
    if (!s.text) return;
    s.text->set_autofit(autofit);
    if (autofit != slidora::model::Autofit::Shrink) s.text->set_scale(1);
  };
}

ShapeChange set_wrap(bool wrap) {
  return [wrap](slidora::model::Shape& s) {
    if (s.text) s.text->set_wrap(wrap);
  };
}

ShapeChange set_inset(float value) {
  const float v = held_in(value, 0, 100);
  return [v](slidora::model::Shape& s) {
    if (s.text) s.text->set_inset({v, v / 2, v, v / 2});
  };
}

ShapeChange set_crop(std::array<float, 4> crop) {
  for (float& c : crop) c = held_in(c, 0, MAX_CROP);
  return [crop](slidora::model::Shape& s) {
    if (auto* p = std::get_if<slidora::model::Kind::Picture>(&s.kind.v)) p->crop = crop;
  };
}

ShapeChange set_crop_side(std::size_t side, float fraction) {
  const float f = held_in(fraction, 0, MAX_CROP);
  return [side, f](slidora::model::Shape& s) {
    if (auto* p = std::get_if<slidora::model::Kind::Picture>(&s.kind.v); p != nullptr && side < p->crop.size()) p->crop[side] = f;
  };
}

ShapeChange set_adjust_field(AdjustField field, float value) {
  const float v = held_in(value, -1, 1);
  return [field, v, value](slidora::model::Shape& s) {
    switch (field) {
      case AdjustField::Brightness: s.adjust.brightness = v; break;
      case AdjustField::Contrast: s.adjust.contrast = v; break;
      case AdjustField::Saturation: s.adjust.saturation = v; break;
      case AdjustField::Grayscale: s.adjust.grayscale = value != 0; break;
    }
  };
}

ShapeChange set_adjust(slidora::model::Adjust adjust) {
  adjust.brightness = held_in(adjust.brightness, -1, 1);
  adjust.contrast = held_in(adjust.contrast, -1, 1);
  adjust.saturation = held_in(adjust.saturation, -1, 1);
  return [adjust](slidora::model::Shape& s) { s.adjust = adjust; };
}

ShapeChange replace_picture(std::string media) {
  return [media = std::move(media)](slidora::model::Shape& s) {
    if (auto* p = std::get_if<slidora::model::Kind::Picture>(&s.kind.v)) p->media = media;
  };
}

ShapeChange set_chart_kind(slidora::model::ChartKind kind) {
  return [kind](slidora::model::Shape& s) {
    if (auto* c = std::get_if<slidora::model::Chart>(&s.kind.v)) c->kind = kind;
  };
}

ShapeChange set_chart_flag(ChartFlag flag, bool on) {
  return [flag, on](slidora::model::Shape& s) {
    auto* c = std::get_if<slidora::model::Chart>(&s.kind.v);
    if (c == nullptr) return;
    (flag == ChartFlag::Legend ? c->legend : flag == ChartFlag::Labels ? c->labels : c->stacked) = on;
  };
}

ShapeChange set_chart_title(std::optional<std::string> title) {
  return [title = std::move(title)](slidora::model::Shape& s) {
    if (auto* c = std::get_if<slidora::model::Chart>(&s.kind.v)) c->title = title;
  };
}

bool stackable(slidora::model::ChartKind kind) {
  return kind == slidora::model::ChartKind::Column || kind == slidora::model::ChartKind::Bar || kind == slidora::model::ChartKind::Area;
}

ShapeChange set_table_flag(TableFlag flag, bool on) {
  return [flag, on](slidora::model::Shape& s) {
    auto* t = std::get_if<slidora::model::Table>(&s.kind.v);
    if (t == nullptr) return;
    (flag == TableFlag::Header ? t->header : flag == TableFlag::Banded ? t->banded : t->first_col) = on;
    table_command(*t, {.act = TableAct::Style, .style = 0}, {});
  };
}

ShapeChange set_table_border_color(std::optional<slidora::model::Color> color) {
  return [color](slidora::model::Shape& s) {
    if (auto* t = std::get_if<slidora::model::Table>(&s.kind.v)) t->border.color = color;
  };
}

ShapeChange set_table_border_width(float width) {
  const float w = held_in(width, 0, 12);
  return [w](slidora::model::Shape& s) {
    if (auto* t = std::get_if<slidora::model::Table>(&s.kind.v)) t->border.width = w;
  };
}

ShapeChange set_cell_fill(std::optional<CellAt> cell, std::optional<slidora::model::Color> color) {
  const slidora::model::Fill fill = color ? slidora::model::Fill{slidora::model::Fill::Solid{*color}} : slidora::model::Fill{slidora::model::Fill::None{}};
  return [cell, fill](slidora::model::Shape& s) {
    auto* t = std::get_if<slidora::model::Table>(&s.kind.v);
    if (t == nullptr) return;
    if (cell) {
      if (cell->row < t->rows.size() && cell->col < t->rows[cell->row].cells.size()) t->rows[cell->row].cells[cell->col].fill = fill;
      return;
    }
    for (slidora::model::Row& r : t->rows)
      for (slidora::model::Cell& c : r.cells) c.fill = fill;
  };
}

}  // namespace slidora::doc
