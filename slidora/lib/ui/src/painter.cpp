#include "slidora/ui/painter.h"

#include <algorithm>
#include <cmath>

#include <imgui/imgui.h>

#include "slidora/model/preset.h"
#include "plattform/text/atlas.h"
#include "plattform/text/draw.h"
#include "slidora/ui/chart.h"
#include "slidora/ui/doc_fonts.h"

namespace slidora::paint {

namespace {

namespace text = plattform::text;

constexpr float DEG = 0.017453292f;

slidora::model::Shape rect_shape(const slidora::model::Rect& frame) { return slidora::model::Shape::geom(0, "", frame, "rect"); }

slidora::layout::FaceOf face_of(Paint& p) {
  return [&p](std::string_view name, bool bold, bool italic) {
    if (!p.fonts) return slidora::layout::Face{std::string(name), false};
    const slidora::ui::fonts::Family f = p.fonts->family(*p.library, p.frame, name, bold, italic);
    return slidora::layout::Face{f.name, f.slant};
  };
}

slidora::layout::LayoutParams params(const Paint& p, std::optional<std::string_view> prompt) {
  slidora::layout::LayoutParams lp;
  lp.theme = &p.deck.theme;
  lp.slide_number = p.slide_no;
  if (prompt) lp.prompt = std::string(*prompt);
  lp.zoom = p.zoom;
  return lp;
}

float pixels_per_point() {
  if (!ImGui::GetCurrentContext()) return 1;
  const float s = ImGui::GetIO().DisplayFramebufferScale.x;
  return s > 0 ? s : 1;
}

// The laid text of a body in a local text rectangle, placed through the transform without
// its flips and turned with the shape.
void draw_text(Paint& p, const slidora::model::TextBody& body, const slidora::model::Rect& rect, Transform t, float scale,
               std::optional<std::string_view> prompt, float alpha) {
  if (!p.library || !p.atlas) return;
  const float saved_zoom = p.zoom;
  p.zoom = saved_zoom * scale;
  const slidora::layout::Laid laid = lay(p, body, prompt, rect.w);
  const float z = p.zoom;
  p.zoom = saved_zoom;
  if (laid.paras.empty() || !(z > 0)) return;

  t.flip_h = t.flip_v = false;
  const float angle = std::atan2(t.sin, t.cos);
  const float x0 = rect.x + body.inset()[0];
  const float y0 = rect.y + body.inset()[1] + anchor_offset(body, rect.h, z, laid.height) / z;
  gui::OpacityScope faded(p.painter, alpha);
  for (std::size_t i = 0; i < laid.paras.size() && i < body.paras.size(); ++i) {
    const slidora::layout::LPara& lp = laid.paras[i];
    if (lp.bullet) draw_galley_turned(p, *lp.bullet, t.map(x0 + lp.bullet_x / z, y0 + lp.y / z), angle);
    const float left = galley_left(lp, body.paras[i], body.wrap(), z);
    draw_galley_turned(p, *lp.galley, t.map(x0 + left / z, y0 + lp.y / z), angle);
  }
}

void placeholder_frame(Paint& p, const slidora::model::Rect& f) {
  const gui::Vec2 a{f.x * p.zoom + p.origin.x, f.y * p.zoom + p.origin.y};
  const gui::Vec2 b{(f.x + f.w) * p.zoom + p.origin.x, (f.y + f.h) * p.zoom + p.origin.y};
  gui::Polyline line;
  line.points = {a, {b.x, a.y}, b, {a.x, b.y}, a};
  gui::Stroke stroke;
  stroke.width = 0.8f;
  const gui::Color grey = gui::Color::premultiplied(128, 128, 128, 204);
  static const std::vector<float> pattern = {3, 3};
  gui::dash_each(line, pattern, 0, [&](const gui::Polyline& piece) { p.painter.polyline(piece, grey, stroke); });
}

void shape_text(Paint& p, const slidora::model::Shape& s, const Transform& t, const Fx& fx, float alpha) {
  const slidora::model::TextBody& body = *s.text;
  const auto* g = std::get_if<slidora::model::Kind::Geom>(&s.kind.v);
  const slidora::model::Rect rect = g ? slidora::model::geom::text_rect(g->preset, s.frame.w, s.frame.h)
                             : slidora::model::Rect{0, 0, s.frame.w, s.frame.h};
  std::optional<std::string_view> prompt;
  const auto german = prompt_for(s, body, plattform::Lang::De);
  if (p.editing && german) prompt = p.translate ? p.translate(*german) : *german;
  draw_text(p, body, rect, t, fx.scale, prompt, alpha);
  if (p.editing && german) placeholder_frame(p, s.frame);
}

void table(Paint& p, const slidora::model::Shape& s, const slidora::model::Table& tb, float alpha) {
  const auto cells = table_cells(p, s, tb);
  auto exists = [&](const PlacedCell& c) { return c.row < tb.rows.size() && c.col < tb.rows[c.row].cells.size(); };
  for (const PlacedCell& c : cells) {
    if (!exists(c)) continue;
    const slidora::model::Cell& cell = tb.rows[c.row].cells[c.col];
    slidora::model::Shape box = rect_shape({c.x, c.y, c.w, c.h});
    box.fill = cell.fill;
    box.line = tb.border;
    const Transform t = Transform::of(box, p.origin, p.zoom);
    fill(p, shape_paths(box), t, cell.fill, alpha);
    draw_text(p, cell.text, {0, 0, c.w, c.h}, t, 1, std::nullopt, alpha);
  }
  for (const PlacedCell& c : cells) {
    if (!exists(c)) continue;
    const slidora::model::Shape box = rect_shape({c.x, c.y, c.w, c.h});
    outline(p, shape_paths(box), Transform::of(box, p.origin, p.zoom), tb.border, false, alpha);
  }
}

void media(Paint& p, const slidora::model::Shape& s, const slidora::model::Kind::Media& m, const Transform& t, float alpha) {
  if (m.poster) {
    picture(p, t, *m.poster, {0, 0, 0, 0}, s.adjust, alpha);
  } else {
    fill(p, shape_paths(rect_shape(s.frame)), t, slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(30, 30, 34)}},
         alpha);
  }
  const gui::Vec2 c = t.map(s.frame.w / 2, s.frame.h / 2);
  const float u = badge_unit(s.frame.w, s.frame.h, p.zoom);
  const auto shade = static_cast<std::uint8_t>(std::clamp(std::lround(120.0f * alpha), 0L, 255L));
  p.painter.circle_filled(c, 1.5f * u, gui::Color::premultiplied(0, 0, 0, shade));
  p.painter.list()->AddTriangleFilled({c.x - 0.5f * u, c.y - 0.8f * u}, {c.x + 0.9f * u, c.y},
                                      {c.x - 0.5f * u, c.y + 0.8f * u},
                                      gui::Color::rgb(255, 255, 255).multiply(alpha).to_im());
}

}  // namespace

Fx neutral(std::uint64_t) { return {}; }

float shape_alpha(float paint_opacity, float shape_opacity, float fx_opacity) {
  const float a = paint_opacity * shape_opacity * fx_opacity;
  if (std::isnan(a)) return 0;
  return std::clamp(a, 0.0f, 1.0f);
}

Transform transform_of(const slidora::model::Shape& shape, const Fx& fx, gui::Vec2 origin, float zoom) {
  Transform t = Transform::of(shape, origin, zoom);
  const float a = (shape.rot + fx.rot) * DEG;
  t.cos = std::cos(a);
  t.sin = std::sin(a);
  t.scale = fx.scale;
  t.shift = {fx.dx, fx.dy};
  return t;
}

bool needs_underlay(const slidora::model::Fill& background, const slidora::model::Theme& theme) {
  const auto* solid = std::get_if<slidora::model::Fill::Solid>(&background.v);
  return !solid || solid->color.resolve(theme).a != 255;
}

std::optional<gui::Rect> reveal_clip(const slidora::model::Rect& frame, const Fx& fx, gui::Vec2 origin, float zoom) {
  if (!(fx.reveal < 1)) return std::nullopt;
  gui::Rect r{{(frame.x + fx.dx) * zoom + origin.x, (frame.y + fx.dy) * zoom + origin.y},
              {(frame.x + fx.dx + frame.w) * zoom + origin.x, (frame.y + fx.dy + frame.h) * zoom + origin.y}};
  r = r.expand(2);
  const float f = std::max(fx.reveal, 0.0f);
  switch (fx.dir) {
    case 1: r.min.x = r.max.x - f * r.width(); break;
    case 2: r.max.y = r.min.y + f * r.height(); break;
    case 3: r.min.y = r.max.y - f * r.height(); break;
    default: r.max.x = r.min.x + f * r.width(); break;
  }
  return r;
}

std::vector<const slidora::model::Shape*> decorations(const slidora::model::Deck& deck, const slidora::model::Slide& slide) {
  std::vector<const slidora::model::Shape*> out;
  const auto it = std::find_if(deck.layouts.begin(), deck.layouts.end(),
                               [&](const slidora::model::Layout& l) { return l.id == slide.layout; });
  if (it == deck.layouts.end()) return out;
  for (const slidora::model::Shape& s : it->shapes)
    if (!s.placeholder && !s.hidden) out.push_back(&s);
  return out;
}

Fx member_fx(const slidora::model::Shape& group, const Fx& fx) {
  Fx m = fx;
  m.opacity = group.opacity * fx.opacity;
  m.rot = 0;
  return m;
}

float badge_unit(float w, float h, float zoom) { return std::max(std::min(w, h) * 0.12f * zoom, 4.0f); }

std::vector<slidora::model::Path> shape_paths(const slidora::model::Shape& shape) {
  const float w = shape.frame.w, h = shape.frame.h;
  if (const auto* g = std::get_if<slidora::model::Kind::Geom>(&shape.kind.v)) return slidora::model::geom::preset(g->preset, w, h, g->adj);
  if (const auto* own = std::get_if<slidora::model::Kind::Path>(&shape.kind.v)) {
    std::vector<slidora::model::Path> out = own->paths;
    for (slidora::model::Path& path : out)
      for (slidora::model::Seg& seg : path.segs) {
        if (auto* m = std::get_if<slidora::model::Seg::Move>(&seg.v)) m->x *= w, m->y *= h;
        if (auto* l = std::get_if<slidora::model::Seg::Line>(&seg.v)) l->x *= w, l->y *= h;
        if (auto* c = std::get_if<slidora::model::Seg::Cubic>(&seg.v)) {
          c->x1 *= w, c->x2 *= w, c->x *= w;
          c->y1 *= h, c->y2 *= h, c->y *= h;
        }
      }
    return out;
  }
  return slidora::model::geom::preset("rect", w, h);
}

slidora::layout::Laid lay(Paint& p, const slidora::model::TextBody& body, std::optional<std::string_view> prompt, float width) {
  if (!p.library) return {};
  const float inner = std::max(width - body.inset()[0] - body.inset()[2], 1.0f);
  return slidora::layout::layout(*p.library, face_of(p), body, params(p, prompt), inner * p.zoom);
}

std::vector<PlacedCell> table_cells(Paint& p, const slidora::model::Shape& table_shape, const slidora::model::Table& table) {
  Measure measure = [&p](const slidora::model::TextBody& body, float width_px) {
    if (!p.library) return 0.0f;
    return slidora::layout::layout(*p.library, face_of(p), body, params(p, std::nullopt), width_px).height;
  };
  return table_cells(table_shape.frame, table, p.zoom, measure);
}

float galley_left(const slidora::layout::LPara& laid, const slidora::model::Para& para, bool wrap, float zoom) {
  const float width = laid.galley ? laid.galley->width : 0;
  switch (para.align()) {
    case slidora::model::Align::Center: return wrap ? para.margin() * zoom : laid.x - width * 0.5f;
    case slidora::model::Align::Right: return wrap ? para.margin() * zoom : laid.x - width;
    case slidora::model::Align::Left:
    case slidora::model::Align::Justify: break;
  }
  return laid.x;
}

void draw_galley_turned(Paint& p, const text::Galley& galley, gui::Vec2 at, float angle) {
  if (!p.atlas) return;
  ImDrawList* list = p.painter.list();
  if (std::abs(angle) < 1e-6f) {
    text::draw_galley(list, *p.atlas, galley, text::Placement{at, 1, 0});
    return;
  }
  const float c = std::cos(angle), s = std::sin(angle);
  auto turn = [&](float x, float y) { return ImVec2{at.x + x * c - y * s, at.y + x * s + y * c}; };
  auto quad = [&](const text::Rect& r, ImU32 col) {
    list->AddQuadFilled(turn(r.x, r.y), turn(r.right(), r.y), turn(r.right(), r.bottom()), turn(r.x, r.bottom()), col);
  };
  for (const text::Decoration& d : galley.decorations)
    if (d.kind == text::Decoration::Kind::highlight) quad(d.rect, text::to_im(d.color));

  const float ppp = pixels_per_point();
  const ImVec2 clip_min = list->GetClipRectMin(), clip_max = list->GetClipRectMax();
  for (const text::GlyphRun& run : galley.runs) {
    const ImU32 col = text::to_im(run.color);
    const float reach = run.size * 1.5f;
    for (std::uint32_t k = run.first_glyph; k < run.first_glyph + run.glyph_count && k < galley.glyphs.size(); ++k) {
      const text::Glyph& g = galley.glyphs[k];
      const ImVec2 pen = turn(g.x, g.y);
      if (pen.x + reach < clip_min.x || pen.x - reach > clip_max.x || pen.y + reach < clip_min.y ||
          pen.y - reach > clip_max.y)
        continue;
      const auto* e = p.atlas->get(run.face, g.id, run.size * ppp, 0);
      if (!e) continue;
      const float k_px = e->scale / ppp;
      const float x0 = g.x + static_cast<float>(e->left) * k_px, y0 = g.y - static_cast<float>(e->top) * k_px;
      const float x1 = x0 + static_cast<float>(e->width) * k_px, y1 = y0 + static_cast<float>(e->height) * k_px;
      p.atlas->upload();
      list->AddImageQuad(p.atlas->texture(e->page), turn(x0, y0), turn(x1, y0), turn(x1, y1), turn(x0, y1),
                         {e->u0, e->v0}, {e->u1, e->v0}, {e->u1, e->v1}, {e->u0, e->v1}, col);
    }
  }
  for (const text::Decoration& d : galley.decorations)
    if (d.kind != text::Decoration::Kind::highlight) quad(d.rect, text::to_im(d.color));
}

void shape(Paint& p, const slidora::model::Shape& s, const Fx& fx) {
  const float alpha = shape_alpha(p.opacity, s.opacity, fx.opacity);
  if (!(alpha > 0) || !paintable(s.frame) || !std::isfinite(s.rot)) return;
  ImDrawList* list = p.painter.list();
  const auto clip = reveal_clip(s.frame, fx, p.origin, p.zoom);
  if (clip) list->PushClipRect(clip->min, clip->max, true);

  const Transform t = transform_of(s, fx, p.origin, p.zoom);
  std::visit(
      [&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<K, slidora::model::Kind::Geom> || std::is_same_v<K, slidora::model::Kind::Path>) {
          const auto paths = shape_paths(s);
          shadow(p, s, t, alpha);
          if (!s.is_line()) {
            std::vector<slidora::model::Path> filled;
            for (const slidora::model::Path& q : paths)
              if (q.fill) filled.push_back(q);
            fill(p, filled, t, s.fill, alpha);
          }
          outline(p, paths, t, s.line, std::is_same_v<K, slidora::model::Kind::Path> || s.is_line(), alpha);
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Picture>) {
          shadow(p, s, t, alpha);
          picture(p, t, kind.media, kind.crop, s.adjust, alpha);
          if (s.line.color && s.line.width > 0) outline(p, shape_paths(rect_shape(s.frame)), t, s.line, false, alpha);
        } else if constexpr (std::is_same_v<K, slidora::model::Table>) {
          table(p, s, kind, alpha);
        } else if constexpr (std::is_same_v<K, slidora::model::Chart>) {
          chart(p, s, alpha);
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Group>) {
          const Fx member = member_fx(s, fx);
          for (const slidora::model::Shape& m : s.placed_members()) shape(p, m, member);
        } else if constexpr (std::is_same_v<K, slidora::model::Kind::Media>) {
          media(p, s, kind, t, alpha);
        }
      },
      s.kind.v);
  if (s.text) shape_text(p, s, t, fx, alpha);
  if (clip) list->PopClipRect();
}

void slide(Paint& p, const slidora::model::Slide& sl, const FxOf& fx) {
  const slidora::model::Fill background = p.deck.background(sl);
  p.text_slot = p.deck.text_slot(sl);
  const slidora::model::Rect page{0, 0, p.deck.width, p.deck.height};
  if (needs_underlay(background, p.deck.theme)) {
    slidora::model::Shape white = rect_shape(page);
    white.fill = slidora::model::Fill{slidora::model::Fill::Solid{slidora::model::Color::rgb(255, 255, 255)}};
    shape(p, white, Fx{});
  }
  slidora::model::Shape back = rect_shape(page);
  back.fill = background;
  shape(p, back, Fx{});
  for (const slidora::model::Shape* d : decorations(p.deck, sl)) shape(p, *d, Fx{});
  for (const slidora::model::Shape& s : sl.shapes) {
    if (s.hidden) continue;
    const Fx f = fx ? fx(s.id) : Fx{};
    if (!f.hidden) shape(p, s, f);
  }
}

}  // namespace slidora::paint
