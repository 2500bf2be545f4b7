// One shape on a page: opacity, group members, shadow, transform, body by kind, link area and
// text; and tables, whose rows grow to fit their cells' texts.
#include <algorithm>
#include <cmath>

#include "slidora/model/preset.h"
#include "slidora/pdf/chart.h"
#include "slidora/pdf/draw.h"

namespace slidora::pdf {

namespace {

float finite0(float v) { return std::isfinite(v) ? v : 0.0f; }

Affine transform_of(const slidora::model::Shape& s, bool flip_h, bool flip_v, float dx, float dy) {
  const float x = finite0(s.frame.x), y = finite0(s.frame.y), w = finite0(s.frame.w), h = finite0(s.frame.h);
  const float rot = finite0(s.rot);
  return Affine::translate(x + dx, y + dy) * Affine::translate(w / 2, h / 2) * Affine::rotate(rot) *
         Affine::translate(-w / 2, -h / 2) * Affine::translate(flip_h ? w : 0, flip_v ? h : 0) *
         Affine::scale(flip_h ? -1.0f : 1.0f, flip_v ? -1.0f : 1.0f);
}

bool has_text(const slidora::model::TextBody& body) {
  for (const slidora::model::Para& p : body.paras)
    for (const slidora::model::Run& r : p.runs)
      if (!r.text.empty()) return true;
  return false;
}

std::vector<slidora::model::Seg> rect_path(float w, float h) {
  auto paths = slidora::model::geom::preset("rect", w, h);
  return paths.empty() ? std::vector<slidora::model::Seg>{} : paths.front().segs;
}

void stroke_frame(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& s, float w, float h) {
  if (auto stroke = line_stroke(s.line, ctx.deck->theme, true, ctx.opacity))
    if (auto path = segs_path(rect_path(w, h))) stroke_path(cr, *path, *stroke);
}

void media_placeholder(DrawCtx& ctx, cairo_t* cr, float w, float h) {
  fill_rect(cr, slidora::model::Rect{0, 0, w, h}, pack({32, 32, 36, 255}), ctx.opacity);
  const float side = std::isnan(w) ? h : std::isnan(h) ? w : std::min(w, h);
  const float s = 0.3f * side, cx = w / 2, cy = h / 2;
  if (auto tri = polygon_path({{cx - 0.35f * s, cy - 0.5f * s}, {cx + 0.55f * s, cy}, {cx - 0.35f * s, cy + 0.5f * s}},
                              true)) {
    emit_path(cr, *tri);
    cairo_set_source_rgba(cr, 1, 1, 1, clamp_opacity(ctx.opacity));
    cairo_fill(cr);
  }
}

}  // namespace

Affine shape_transform(const slidora::model::Shape& shape) { return transform_of(shape, shape.flip_h, shape.flip_v, 0, 0); }

std::vector<slidora::model::Path> shape_outline(const slidora::model::Shape& shape) {
  const float w = finite0(shape.frame.w), h = finite0(shape.frame.h);
  if (auto* g = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v)) return slidora::model::geom::preset(g->preset, w, h, g->adj);
  if (auto* p = std::get_if<slidora::model::Kind::Path>(&shape.kind.v)) {
    std::vector<slidora::model::Path> out = p->paths;
    for (slidora::model::Path& path : out)
      for (slidora::model::Seg& s : path.segs) {
        if (auto* m = std::get_if<slidora::model::Seg::Move>(&s.v))
          *m = {m->x * w, m->y * h};
        else if (auto* l = std::get_if<slidora::model::Seg::Line>(&s.v))
          *l = {l->x * w, l->y * h};
        else if (auto* c = std::get_if<slidora::model::Seg::Cubic>(&s.v))
          *c = {c->x1 * w, c->y1 * h, c->x2 * w, c->y2 * h, c->x * w, c->y * h};
      }
    return out;
  }
  return slidora::model::geom::preset("rect", w, h);
}

void draw_shadow(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape, const slidora::model::Shadow& shadow) {
  const float dist = finite0(shadow.distance);
  const float angle = std::isfinite(shadow.angle) ? shadow.angle : 90.0f;
  const float dx = std::cos(angle * static_cast<float>(M_PI) / 180) * dist;
  const float dy = std::sin(angle * static_cast<float>(M_PI) / 180) * dist;
  const auto color = shadow.color.resolve(ctx.deck->theme);
  const float opacity = paint_opacity(ctx, color.a);
  const bool geometric = std::holds_alternative<slidora::model::Kind::Geom>(shape.kind.v) ||
                         std::holds_alternative<slidora::model::Kind::Path>(shape.kind.v);
  const bool solid = !shape.is_line() && (!std::holds_alternative<slidora::model::Fill::None>(shape.fill.v) || !geometric);
  auto stroke = line_stroke(shape.line, ctx.deck->theme, true, ctx.opacity);
  if (stroke) {
    stroke->rgb = color;
    stroke->opacity = opacity;
  }
  Pushed pushed(ctx, cr, transform_of(shape, shape.flip_h, shape.flip_v, dx, dy));
  for (const slidora::model::Path& p : shape_outline(shape)) {
    const auto path = segs_path(p.segs);
    if (!path) continue;
    if (p.fill && solid) {
      emit_path(cr, *path);
      cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, opacity);
      cairo_fill(cr);
    } else if (stroke && p.stroke) {
      stroke_path(cr, *path, *stroke);
    }
  }
}

void draw_body(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape) {
  const float w = finite0(shape.frame.w), h = finite0(shape.frame.h);
  const auto& kind = shape.kind.v;
  if (std::holds_alternative<slidora::model::Kind::Geom>(kind) || std::holds_alternative<slidora::model::Kind::Path>(kind)) {
    draw_paths(ctx, cr, shape_outline(shape), shape.fill, shape.line, w, h, shape.is_line());
  } else if (auto* pic = std::get_if<slidora::model::Kind::Picture>(&kind)) {
    draw_picture(ctx, cr, pic->media, pic->crop, shape.adjust, w, h);
    stroke_frame(ctx, cr, shape, w, h);
  } else if (auto* table = std::get_if<slidora::model::Table>(&kind)) {
    draw_table(ctx, cr, *table);
  } else if (auto* chart = std::get_if<slidora::model::Chart>(&kind)) {
    draw_chart(ctx, cr, shape, *chart, w, h);
  } else if (auto* media = std::get_if<slidora::model::Kind::Media>(&kind)) {
    if (media->poster && ctx.deck->media.contains(*media->poster))
      draw_picture(ctx, cr, *media->poster, {}, shape.adjust, w, h);
    else
      media_placeholder(ctx, cr, w, h);
    stroke_frame(ctx, cr, shape, w, h);
  }
}

void draw_shape(DrawCtx& ctx, cairo_t* cr, const slidora::model::Shape& shape) {
  const float saved = ctx.opacity;
  const float own = std::isfinite(shape.opacity) ? std::clamp(shape.opacity, 0.0f, 1.0f) : 1.0f;
  ctx.opacity *= own;
  if (shape.group()) {
    for (const slidora::model::Shape& member : shape.placed_members()) draw_shape(ctx, cr, member);
    ctx.opacity = saved;
    return;
  }
  if (shape.shadow) draw_shadow(ctx, cr, shape, *shape.shadow);
  const float w = finite0(shape.frame.w), h = finite0(shape.frame.h);
  {
    Pushed pushed(ctx, cr, shape_transform(shape));
    draw_body(ctx, cr, shape);
    if (shape.link) add_link(ctx, slidora::model::Rect{0, 0, w, h}, *shape.link);
  }
  if (shape.text && has_text(*shape.text)) {
    Pushed pushed(ctx, cr, transform_of(shape, false, false, 0, 0));
    slidora::model::Rect r{0, 0, w, h};
    if (auto* g = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v)) r = slidora::model::geom::text_rect(g->preset, w, h);
    const auto& in = shape.text->inset();
    const float l = finite0(in[0]), t = finite0(in[1]), rr = finite0(in[2]), b = finite0(in[3]);
    const slidora::model::Rect box{r.x + l, r.y + t, std::max(0.0f, r.w - l - rr), std::max(0.0f, r.h - t - b)};
    draw_text_box(ctx, cr, *shape.text, box);
  }
  ctx.opacity = saved;
}

// [SECTION] Tables

std::vector<float> column_bounds(const slidora::model::Table& table) {
  std::vector<float> xs{0};
  for (float w : table.cols) xs.push_back(xs.back() + (std::isfinite(w) && w > 0 ? w : 0));
  return xs;
}

std::vector<float> row_bounds(DrawCtx& ctx, const slidora::model::Table& table, const std::vector<float>& xs) {
  const std::size_t n = table.cols.size();
  std::vector<float> ys{0};
  for (const slidora::model::Row& row : table.rows) {
    float height = std::isfinite(row.height) && row.height > 0 ? row.height : 0;
    for (std::size_t col = 0; col < row.cells.size(); ++col) {
      const slidora::model::Cell& cell = row.cells[col];
      if (cell.row_span != 1 || cell.col_span == 0) continue;
      const auto& in = cell.text.inset();
      const float width = xs[std::min(col + cell.col_span, n)] - xs[std::min(col, n)] - finite0(in[0]) - finite0(in[2]);
      const LaidText laid = layout::layout(cell.text, ctx.deck->theme, ctx.slide_number, ctx.fonts, width);
      const float need = finite0(in[1]) + laid.height + finite0(in[3]);
      if (need > height) height = need;
    }
    ys.push_back(ys.back() + height);
  }
  return ys;
}

std::vector<CellRect> cell_rects(const std::vector<float>& xs, const std::vector<float>& ys,
                                 const std::vector<slidora::model::Row>& rows) {
  std::vector<CellRect> out;
  const std::size_t n = xs.size() - 1, m = ys.size() - 1;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
      const slidora::model::Cell& cell = rows[r].cells[c];
      if (cell.row_span == 0 || cell.col_span == 0) continue;
      const float x = xs[std::min(c, n)], y = ys[std::min(r, m)];
      out.push_back(
          CellRect{r, c, {x, y, xs[std::min(c + cell.col_span, n)] - x, ys[std::min(r + cell.row_span, m)] - y}});
    }
  return out;
}

void draw_table(DrawCtx& ctx, cairo_t* cr, const slidora::model::Table& table) {
  const std::vector<float> xs = column_bounds(table);
  const std::vector<float> ys = row_bounds(ctx, table, xs);
  const std::vector<CellRect> cells = cell_rects(xs, ys, table.rows);
  for (const CellRect& c : cells) {
    const slidora::model::Cell& cell = table.rows[c.row].cells[c.col];
    {
      Pushed pushed(ctx, cr, Affine::translate(c.rect.x, c.rect.y));
      if (auto path = segs_path(rect_path(c.rect.w, c.rect.h)))
        draw_fill(ctx, cr, *path, cell.fill, c.rect.w, c.rect.h);
    }
    if (has_text(cell.text)) {
      const auto& in = cell.text.inset();
      const float l = finite0(in[0]), t = finite0(in[1]), r = finite0(in[2]), b = finite0(in[3]);
      draw_text_box(
          ctx, cr, cell.text,
          slidora::model::Rect{c.rect.x + l, c.rect.y + t, std::max(0.0f, c.rect.w - l - r), std::max(0.0f, c.rect.h - t - b)});
    }
  }
  if (auto stroke = line_stroke(table.border, ctx.deck->theme, true, ctx.opacity))
    for (const CellRect& c : cells) {
      const slidora::model::Rect& r = c.rect;
      if (auto path = polygon_path({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}}, true))
        stroke_path(cr, *path, *stroke);
    }
}

}  // namespace slidora::pdf
