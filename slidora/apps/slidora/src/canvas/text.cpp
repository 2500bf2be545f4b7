// Text editing on the canvas: geometry, keys and typed text, caret and selection.
#include "canvas/text.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include "slidora/doc/cmd_shapes.h"
#include "slidora/doc/cmd_table.h"
#include "slidora/i18n/i18n.h"
#include "slidora/model/exchange_clipboard.h"
#include "slidora/model/shape.h"
#include "slidora/ui/painter.h"

namespace canvas {

namespace gui = plattform::gui;
using gui::Event;
using gui::Key;

namespace {

const slidora::model::Shape* shape_in(const slidora::model::Slide& slide, std::uint64_t id) {
  const slidora::model::Shape* found = nullptr;
  for (const slidora::model::Shape& s : slide.shapes) slidora::model::find_shape(s, id, found);
  return found;
}

bool is_key(const Event& e) { return e.kind == Event::Kind::key && e.pressed; }
bool is_text(const Event& e) { return e.kind == Event::Kind::text || e.kind == Event::Kind::ime_commit; }

bool editing_key(Key k) {
  switch (k) {
    case Key::left: case Key::right: case Key::up: case Key::down: case Key::home: case Key::end:
    case Key::enter: case Key::escape: case Key::tab: case Key::backspace: case Key::delete_:
      return true;
    default:
      return false;
  }
}

void type(Editing& ed, std::string_view text, double now) {
  if (!ed.edit) return;
  slidora::doc::type_text(ed.doc, ed.doc.deck.slides[ed.slide], *ed.edit, text, now);
}

// One event while a text is edited; false when it ended editing.
bool edit_event(Editing& ed, KeysAsked& asked, const Event& e, const slidora::doc::Lines& lines, double now) {
  slidora::model::Slide& slide = ed.doc.deck.slides[ed.slide];
  slidora::doc::TextEdit& edit = *ed.edit;
  if (is_text(e)) {
    if (!command_held(e.mods) && !e.text.empty()) type(ed, e.text, now);
    return true;
  }
  if (e.kind == Event::Kind::paste) {
    if (!e.text.empty() && !std::string_view(e.text).starts_with(slidora::model::exchange::INLINE_PREFIX)) type(ed, e.text, now);
    return true;
  }
  if (e.kind == Event::Kind::copy || e.kind == Event::Kind::cut) {
    const slidora::model::TextBody* text = slidora::doc::edit_body(slide, edit);
    if (text == nullptr || edit.lo() == edit.hi()) return true;
    asked.copy = text->slice(edit.lo(), edit.hi());
    if (e.kind == Event::Kind::cut) slidora::doc::delete_text(ed.doc, slide, edit, slidora::doc::Move::Left, lines, now);
    return true;
  }
  if (!is_key(e)) return true;
  // Shift+Delete and Shift+Insert act through the clipboard event that follows their key.
  if (gui::clipboard_chord(e.key, e.mods)) return true;
  const slidora::model::TextBody* text = slidora::doc::edit_body(slide, edit);
  if (text == nullptr) return true;
  const bool cmd = command_held(e.mods);
  const bool shift = e.mods.shift;
  const bool option = e.mods.alt && !cmd;
  const auto move = [&](slidora::doc::Move m) { slidora::doc::move_caret(*text, edit, m, shift, lines, now); };
  switch (e.key) {
    case Key::up: move(cmd ? slidora::doc::Move::Start : slidora::doc::Move::Up); break;
    case Key::down: move(cmd ? slidora::doc::Move::End : slidora::doc::Move::Down); break;
    case Key::left: move(option || cmd ? slidora::doc::Move::WordLeft : slidora::doc::Move::Left); break;
    case Key::right: move(option || cmd ? slidora::doc::Move::WordRight : slidora::doc::Move::Right); break;
    case Key::home: move(cmd ? slidora::doc::Move::Start : slidora::doc::Move::LineStart); break;
    case Key::end: move(cmd ? slidora::doc::Move::End : slidora::doc::Move::LineEnd); break;
    case Key::a:
      if (cmd) slidora::doc::select_all(*text, edit, now);
      break;
    case Key::escape:
      ed.edit.reset();
      return false;
    case Key::enter:
      if (!cmd) type(ed, shift ? "\u2028" : "\n", now);
      break;
    case Key::tab: {
      if (cmd) break;
      const std::size_t para = text->locate(edit.caret).first;
      const bool listed = para < text->paras.size() &&
                          !std::holds_alternative<slidora::model::Bullet::None>(text->paras[para].bullet().v);
      if (const auto* cell = std::get_if<slidora::doc::CellTarget>(&edit.target)) {
        // Tab goes to the next cell and selects its text.
        const slidora::model::Shape* shape = shape_in(slide, edit.shape);
        const auto* table = shape != nullptr ? std::get_if<slidora::model::Table>(&shape->kind.v) : nullptr;
        const auto next = table != nullptr ? next_cell(*table, *cell, shift) : std::nullopt;
        if (next) {
          ed.edit = slidora::doc::start_edit(slide, ed.selection, edit.shape, *next, false, now);
        } else if (table != nullptr && !shift && !table->rows.empty()) {
          // Tab in the last cell adds a row below and goes on in its first cell.
          const std::size_t last = table->rows.size() - 1;
          const std::uint64_t id = edit.shape;
          slidora::doc::table_edit(ed.doc, ed.slide, id, {.act = slidora::doc::TableAct::Insert, .rows = true, .after = true},
                          {last, last, cell->col, cell->col});
          ed.edit = slidora::doc::start_edit(slide, ed.selection, id, slidora::doc::CellTarget{static_cast<std::uint32_t>(last + 1), 0},
                                    false, now);
        }
      } else if (!listed) {
        type(ed, "\t", now);
      } else if (listed) {
        ed.doc.typing.reset();
        ed.doc.snapshot();
        if (slidora::model::TextBody* b = slidora::doc::edit_body_mut(slide, edit)) slidora::doc::indent_paras(*b, edit.lo(), edit.hi(), shift);
      }
      break;
    }
    case Key::backspace:
      slidora::doc::delete_text(ed.doc, slide, edit, option ? slidora::doc::Move::WordLeft : cmd ? slidora::doc::Move::LineStart : slidora::doc::Move::Left,
                       lines, now);
      break;
    case Key::delete_:
      slidora::doc::delete_text(ed.doc, slide, edit, option ? slidora::doc::Move::WordRight : slidora::doc::Move::Right, lines, now);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

bool command_held(const gui::Mods& mods) {
  if (mods.altgr || (mods.ctrl && mods.alt)) return false;
  return mods.command || mods.ctrl;
}

std::optional<slidora::paint::TextGeo> edit_laid(Kit& kit, const slidora::model::Deck& deck, std::size_t slide, const slidora::doc::TextEdit& edit,
                                        View view) {
  if (slide >= deck.slides.size()) return std::nullopt;
  const slidora::model::Shape* shape = shape_in(deck.slides[slide], edit.shape);
  if (shape == nullptr) return std::nullopt;
  // Nothing is drawn: the context only lays text out.
  gui::Painter scratch(nullptr);
  slidora::paint::Paint p{scratch, deck, kit.images, &font_library(), kit.atlas.get()};
  p.frame = kit.frame;
  p.slide_no = static_cast<unsigned>(slide + 1);
  p.origin = view.origin;
  p.zoom = view.zoom;
  p.editing = true;
  p.lang = slidora::i18n::lang();
  std::optional<slidora::paint::CellAt> cell;
  if (const auto* c = std::get_if<slidora::doc::CellTarget>(&edit.target)) cell = slidora::paint::CellAt{c->row, c->col};
  const slidora::model::TextBody* body = slidora::doc::edit_body(deck.slides[slide], edit);
  if (body == nullptr) return std::nullopt;
  // The caret stands where typed text goes, not in the prompt of an empty placeholder.
  const slidora::paint::Lay lay = [&](const slidora::model::TextBody& b, std::optional<std::string_view>, float width_px) {
    return slidora::paint::lay(p, b, std::nullopt, width_px / std::max(view.zoom, 0.01f) + b.inset()[0] + b.inset()[2]);
  };
  auto geo = slidora::paint::text_geo(*shape, cell, slidora::paint::GeoView{view.origin, view.zoom, slidora::i18n::lang()}, lay);
  if (!geo) return std::nullopt;
  // The layout keeps centred and right-aligned rows by their anchor; the painter starts each
  // galley at its own left edge, and hits and carets must agree with what is drawn.
  for (std::size_t i = 0; i < geo->laid.paras.size() && i < body->paras.size(); ++i)
    geo->laid.paras[i].x = slidora::paint::galley_left(geo->laid.paras[i], body->paras[i], body->wrap(), view.zoom);
  return geo;
}

slidora::doc::Lines lines_of(const slidora::layout::Laid* laid) {
  slidora::doc::Lines lines;
  if (laid == nullptr || laid->paras.empty()) return lines;
  lines.edge = [laid](std::size_t pos, bool end) { return std::size_t{laid->line_edge(static_cast<std::uint32_t>(pos), end)}; };
  lines.step = [laid](std::size_t pos, bool down) { return std::size_t{laid->line_step(static_cast<std::uint32_t>(pos), down)}; };
  return lines;
}

bool takes(const Event& e, bool editing, std::size_t selected) {
  if (editing) {
    if (is_text(e)) return !command_held(e.mods);
    if (e.kind == Event::Kind::copy || e.kind == Event::Kind::cut || e.kind == Event::Kind::paste) return true;
    if (!is_key(e)) return false;
    return editing_key(e.key) || (e.key == Key::a && command_held(e.mods) && !e.mods.shift);
  }
  if (is_text(e)) return selected == 1 && !command_held(e.mods);
  if (!is_key(e) || command_held(e.mods)) return false;
  switch (e.key) {
    case Key::escape: case Key::tab: case Key::page_up: case Key::page_down:
    case Key::left: case Key::right: case Key::up: case Key::down:
      return true;
    case Key::enter:
      return selected == 1;
    case Key::delete_: case Key::backspace:
      return selected > 0;
    default:
      return false;
  }
}

bool start_shape_edit(Editing ed, std::uint64_t id, double now) {
  slidora::model::Slide& slide = ed.doc.deck.slides[ed.slide];
  const slidora::model::Shape* shape = shape_in(slide, id);
  if (shape == nullptr || shape->is_line()) return false;
  if (!shape->text && !std::holds_alternative<slidora::model::Kind::Geom>(shape->kind.v)) return false;
  ed.edit = slidora::doc::start_edit(slide, ed.selection, id, slidora::doc::BodyTarget{}, true, now);
  return true;
}

namespace {

// The top-level shape after (before) the first selected one, wrapping; the first shape when
// nothing or a group member is selected.
void tab_select(Editing& ed, bool back) {
  const auto& shapes = ed.doc.deck.slides[ed.slide].shapes;
  if (shapes.empty()) return;
  std::size_t next = 0;
  if (!ed.selection.empty()) {
    const auto it = std::find_if(shapes.begin(), shapes.end(),
                                 [&](const slidora::model::Shape& s) { return s.id == ed.selection.front(); });
    if (it != shapes.end()) {
      const auto i = static_cast<std::size_t>(it - shapes.begin());
      next = back ? (i + shapes.size() - 1) % shapes.size() : (i + 1) % shapes.size();
    }
  }
  ed.selection = {shapes[next].id};
}

void nudge(Editing& ed, float dx, float dy) {
  ed.doc.snapshot_typing(NUDGE_KEY);
  for (const std::uint64_t id : ed.selection)
    if (slidora::model::Shape* s = slidora::model::find_shape_mut(ed.doc.deck.slides[ed.slide].shapes, id); s != nullptr && !s->locked)
      slidora::model::offset_shape(*s, dx, dy);
}

}  // namespace

KeysAsked keys(Editing ed, const std::vector<Event>& events, const slidora::doc::Lines& lines, double now) {
  KeysAsked asked;
  if (ed.slide >= ed.doc.deck.slides.size()) return asked;
  const bool editing = ed.edit.has_value();
  const std::size_t slides = ed.doc.deck.slides.size();
  std::size_t shown = ed.slide;
  const auto go = [&](bool forward) {
    shown = forward ? std::min(shown + 1, slides - 1) : (shown > 0 ? shown - 1 : 0);
    if (shown != ed.slide) asked.slide = shown;
  };
  for (const Event& e : events) {
    if (editing) {
      if (!ed.edit || !edit_event(ed, asked, e, lines, now)) return asked;
      continue;
    }
    if (is_text(e)) {
      if (command_held(e.mods)) continue;
      if (ed.edit) {
        type(ed, e.text, now);  // the rest of what was typed into the shape just opened
      } else if (ed.selection.size() == 1 && start_shape_edit(ed, ed.selection.front(), now)) {
        type(ed, e.text, now);
      }
      continue;
    }
    if (!is_key(e) || command_held(e.mods) || ed.edit || asked.slide) continue;
    if (gui::clipboard_chord(e.key, e.mods)) continue;  // the cut that follows takes the shapes
    const float step = e.mods.shift ? 10.0f : 1.0f;
    const bool any = !ed.selection.empty();
    switch (e.key) {
      case Key::escape: ed.selection.clear(); break;
      case Key::enter:
        if (ed.selection.size() == 1) (void)start_shape_edit(ed, ed.selection.front(), now);
        break;
      case Key::tab: tab_select(ed, e.mods.shift); break;
      case Key::delete_:
      case Key::backspace:
        if (any) {
          slidora::doc::delete_shapes(ed.doc, ed.slide, ed.selection);
          ed.selection.clear();
        }
        break;
      case Key::page_down: go(true); break;
      case Key::page_up: go(false); break;
      case Key::down: any ? nudge(ed, 0, step) : go(true); break;
      case Key::up: any ? nudge(ed, 0, -step) : go(false); break;
      case Key::right: any ? nudge(ed, step, 0) : go(true); break;
      case Key::left: any ? nudge(ed, -step, 0) : go(false); break;
      default: break;
    }
  }
  return asked;
}

std::optional<slidora::doc::CellTarget> next_cell(const slidora::model::Table& table, slidora::doc::CellTarget from, bool back) {
  std::vector<slidora::doc::CellTarget> order;
  for (std::uint32_t r = 0; r < table.rows.size(); ++r)
    for (std::uint32_t c = 0; c < table.rows[r].cells.size(); ++c)
      if (table.rows[r].cells[c].row_span > 0 && table.rows[r].cells[c].col_span > 0) order.push_back({r, c});
  const auto it = std::find(order.begin(), order.end(), from);
  if (it == order.end()) return std::nullopt;
  if (back) return it == order.begin() ? std::nullopt : std::optional(*(it - 1));
  return it + 1 == order.end() ? std::nullopt : std::optional(*(it + 1));
}

bool fit_text(slidora::model::Shape& shape, float text_pt, float rect_h) {
  if (!shape.text) return false;
  slidora::model::TextBody& body = *shape.text;
  const float insets = body.inset()[1] + body.inset()[3];
  if (body.autofit() == slidora::model::Autofit::Resize) {
    const float wanted = std::max(insets + text_pt, 12.0f);
    if (std::abs(wanted - shape.frame.h) <= 0.5f) return false;
    shape.frame.h = wanted;
    return true;
  }
  if (body.autofit() != slidora::model::Autofit::Shrink) return false;
  // One step a frame, so that the scale settles over the frames that follow.
  const float room = rect_h - insets;
  if (body.scale() > 0.3f && text_pt > room + 0.5f) {
    body.set_scale(std::max(body.scale() * 0.94f, 0.3f));
    return true;
  }
  if (body.scale() < 1 && text_pt < room * 0.85f) {
    body.set_scale(std::min(body.scale() / 0.94f, 1.0f));
    return true;
  }
  return false;
}

bool paint_edit(gui::Painter& painter, const slidora::paint::TextGeo& geo, const slidora::doc::TextEdit& edit, const look::Palette& l,
                double now) {
  ImDrawList* dl = painter.list();
  if (dl == nullptr) return false;
  const auto lo = static_cast<std::uint32_t>(edit.lo());
  const auto hi = static_cast<std::uint32_t>(edit.hi());
  const auto v = [](gui::Vec2 p) { return ImVec2{p.x, p.y}; };
  for (const slidora::layout::SelRect& r : geo.laid.selection(lo, hi)) {
    const auto q = geo.quad(r.x0, r.y0, r.x1, r.y1);
    dl->AddQuadFilled(v(q[0]), v(q[1]), v(q[2]), v(q[3]), look::to_im(l.accent, 77));
  }
  bool shown = false;
  const double phase = std::fmod(std::max(0.0, now - edit.blink_start), BLINK_PERIOD);
  if (lo == hi && phase < BLINK_SHOWN) {
    float x = 0, y0 = 0, y1 = 16;
    if (!geo.laid.paras.empty()) {
      const slidora::layout::LPara* para = &geo.laid.paras.front();
      for (const slidora::layout::LPara& p : geo.laid.paras)
        if (p.start <= edit.caret) para = &p;
      const auto local = static_cast<std::uint32_t>(edit.caret > para->start ? edit.caret - para->start : 0);
      const auto r = para->galley->caret_rect({std::min(local, para->len), false});
      x = para->x + r.x;
      y0 = para->y + r.y;
      y1 = y0 + r.h;
    }
    auto q = geo.quad(x, y0, x, y1);
    // An upright caret runs through pixel centres (the toolkit's lines do from whole coordinates):
    // between two pixels it smears into both, paler.
    if (std::abs(q[0].x - q[3].x) < 0.01f) q[0].x = q[3].x = std::round((q[0].x + q[3].x) / 2);
    dl->AddLine(v(q[0]), v(q[3]), l.accent.to_im(), 1.6f);
    shown = true;
  }
  const auto frame = geo.quad(-geo.offset.x, -geo.offset.y, geo.size.x * geo.zoom - geo.offset.x,
                              geo.size.y * geo.zoom - geo.offset.y);
  dl->AddQuad(v(frame[0]), v(frame[1]), v(frame[2]), v(frame[3]), look::to_im(l.accent, 153), 1.0f);
  return shown;
}

}  // namespace canvas
