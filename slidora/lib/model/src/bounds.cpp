// Clamping what readers bring in: a frame of 1e38 points or a rotation of 1e300 degrees
// becomes something every later computation stays finite with.
#include <algorithm>
#include <array>
#include <cmath>

#include "slidora/model/bounds.h"

namespace slidora::model {

namespace {

void coordinate(float& v) { v = std::isfinite(v) ? std::clamp(v, -MAX_COORDINATE, MAX_COORDINATE) : 0.0f; }

void turn(float& degrees) {
  if (!std::isfinite(degrees)) degrees = 0;
  else if (std::fabs(degrees) > MAX_TURN) degrees = std::fmod(degrees, 360.0f);
}

void rect(Rect& r) {
  coordinate(r.x);
  coordinate(r.y);
  coordinate(r.w);
  coordinate(r.h);
}

void line(Line& l) { l.width = std::isnan(l.width) ? 0.0f : std::clamp(l.width, 0.0f, MAX_LINE_WIDTH); }

void fill(Fill& f) {
  if (auto* g = std::get_if<Gradient>(&f.v)) turn(g->angle);
}

void body(TextBody& t) {
  std::array<float, 4> inset = t.inset();
  for (float& v : inset) coordinate(v);
  // Unchanged insets keep the shared format they have.
  if (!std::equal(inset.begin(), inset.end(), t.inset().begin(), [](float a, float b) { return a == b; }))
    t.set_inset(inset);
}

void kind(Kind& k) {
  if (auto* path = std::get_if<Kind::Path>(&k.v)) {
    for (Path& p : path->paths)
      for (Seg& seg : p.segs) {
        if (auto* m = std::get_if<Seg::Move>(&seg.v)) coordinate(m->x), coordinate(m->y);
        if (auto* l = std::get_if<Seg::Line>(&seg.v)) coordinate(l->x), coordinate(l->y);
        if (auto* c = std::get_if<Seg::Cubic>(&seg.v))
          for (float* v : {&c->x1, &c->y1, &c->x2, &c->y2, &c->x, &c->y}) coordinate(*v);
      }
  } else if (auto* picture = std::get_if<Kind::Picture>(&k.v)) {
    for (float& side : picture->crop)
      if (!std::isfinite(side)) side = 0;
  } else if (auto* table = std::get_if<Table>(&k.v)) {
    for (float& w : table->cols) coordinate(w);
    for (Row& r : table->rows) {
      coordinate(r.height);
      for (Cell& c : r.cells) {
        body(c.text);
        fill(c.fill);
      }
    }
    line(table->border);
  } else if (auto* group = std::get_if<Kind::Group>(&k.v)) {
    for (Shape& m : group->members) clamp_geometry(m);
  }
}

}  // namespace

void clamp_geometry(Shape& shape) {
  rect(shape.frame);
  turn(shape.rot);
  line(shape.line);
  fill(shape.fill);
  if (shape.shadow) {
    coordinate(shape.shadow->blur);
    coordinate(shape.shadow->distance);
    turn(shape.shadow->angle);
  }
  if (shape.text) body(*shape.text);
  kind(shape.kind);
}

void clamp_geometry(Deck& deck) {
  const Deck fresh;
  if (!(deck.width > 0) || !std::isfinite(deck.width)) deck.width = fresh.width;
  if (!(deck.height > 0) || !std::isfinite(deck.height)) deck.height = fresh.height;
  deck.width = std::min(deck.width, MAX_COORDINATE);
  deck.height = std::min(deck.height, MAX_COORDINATE);
  for (Layout& l : deck.layouts) {
    fill(l.background);
    for (Shape& s : l.shapes) clamp_geometry(s);
  }
  for (Slide& s : deck.slides) {
    if (s.background) fill(*s.background);
    for (Shape& shape : s.shapes) clamp_geometry(shape);
    for (Comment& c : s.comments) coordinate(c.x), coordinate(c.y);
  }
}

}  // namespace slidora::model
