// Every transition kind as layers of the old and new slide, and the pieces of the patterned ones.
#include "slidora/ui/transition.h"

#include <algorithm>
#include <cmath>

namespace slidora::show {

namespace gui = plattform::gui;
using slidora::model::Dir;
using slidora::model::TransitionKind;

namespace {

gui::Rect moved(gui::Rect r, float dx, float dy) { return {{r.min.x + dx, r.min.y + dy}, {r.max.x + dx, r.max.y + dy}}; }

gui::Vec2 centre(const gui::Rect& r) { return {(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2}; }

// A layer scaled by `s` about the rectangle's centre.
Layer scaled(bool old, const gui::Rect& r, float scale, float s, float opacity) {
  const gui::Vec2 c = centre(r);
  return {old, {c.x - s * r.width() / 2, c.y - s * r.height() / 2}, scale * s, opacity, std::nullopt};
}

gui::Vec2 direction(Dir d, const gui::Rect& r) {
  switch (d) {
    case Dir::Right: return {r.width(), 0};
    case Dir::Left: return {-r.width(), 0};
    case Dir::Up: return {0, -r.height()};
    case Dir::Down: return {0, r.height()};
  }
  return {0, 0};
}

// Strips across the slide: vertical ones (the direction Up) or horizontal ones.
gui::Rect strip(const gui::Rect& r, bool vertical, int i, int n, float part) {
  if (vertical) {
    const float w = r.width() / static_cast<float>(n), x = r.min.x + static_cast<float>(i) * w;
    return {{x, r.min.y}, {x + part * w, r.max.y}};
  }
  const float h = r.height() / static_cast<float>(n), y = r.min.y + static_cast<float>(i) * h;
  return {{r.min.x, y}, {r.max.x, y + part * h}};
}

void iris(std::vector<Piece>& out, const gui::Rect& r, float e, bool circle) {
  const float W = r.width(), H = r.height();
  const gui::Vec2 c = centre(r);
  const float rho = e * std::sqrt(W * W + H * H) / 2;
  for (int i = 0; i < 60; ++i) {
    const float y0 = r.min.y + static_cast<float>(i) * H / 60, y1 = r.min.y + static_cast<float>(i + 1) * H / 60 + 0.5f;
    const float ym = r.min.y + (static_cast<float>(i) + 0.5f) * H / 60;
    const float off = std::abs(ym - c.y);
    float a = 0;
    if (circle) {
      const float q = rho * rho - off * off;
      a = q > 0 ? std::sqrt(q) : 0;
    } else if (H > 0) {
      a = (rho - off) * W / H;
    }
    if (!(a > 0)) continue;
    out.push_back({{{c.x - a, y0}, {c.x + a, y1}}, 0, 0});
  }
}

}  // namespace

float progress(float duration, double t0, double now) {
  const double d = std::isfinite(duration) ? std::max(static_cast<double>(duration), 0.05) : 0.05;
  const double p = (now - t0) / d;
  return std::isnan(p) ? 1.0f : static_cast<float>(std::clamp(p, 0.0, 1.0));
}

float eased(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }

std::vector<Piece> transition_pieces(TransitionKind kind, Dir dir, const gui::Rect& r, float e) {
  std::vector<Piece> out;
  const bool vertical = dir == Dir::Up;
  switch (kind) {
    case TransitionKind::RandomBars:
      for (int i = 0; i < 40; ++i)
        if (e > static_cast<float>((i * 7919 + 13) % 97) / 97.0f) out.push_back({strip(r, vertical, i, 40, 1), 0, 0});
      break;
    case TransitionKind::Blinds:
      for (int i = 0; i < 8; ++i) out.push_back({strip(r, vertical, i, 8, std::clamp(e, 0.0f, 1.0f)), 0, 0});
      break;
    case TransitionKind::Checker: {
      const float cw = r.width() / 10, ch = r.height() / 6;
      for (int row = 0; row < 6; ++row)
        for (int k = 0; k < 10; ++k) {
          const float f = std::clamp(1.6f * e - 0.06f * static_cast<float>(k) - (row % 2 == 1 ? 0.05f : 0.0f), 0.0f, 1.0f);
          const gui::Vec2 at{r.min.x + static_cast<float>(k) * cw, r.min.y + static_cast<float>(row) * ch};
          out.push_back({gui::Rect::from_size(at, {f * cw, ch}), 0, 0});
        }
      break;
    }
    case TransitionKind::Comb:
      for (int i = 0; i < 10; ++i) {
        const float sign = i % 2 == 0 ? 1.0f : -1.0f;
        const float dx = vertical ? 0 : sign * (1 - e) * r.width();
        const float dy = vertical ? sign * (1 - e) * r.height() : 0;
        out.push_back({moved(strip(r, vertical, i, 10, 1), dx, dy), dx, dy});
      }
      break;
    case TransitionKind::Circle: iris(out, r, e, true); break;
    case TransitionKind::Diamond: iris(out, r, e, false); break;
    default: break;
  }
  return out;
}

Picture picture(const slidora::model::Transition& tr, const gui::Rect& r, float scale, float e) {
  Picture pic;
  auto& L = pic.layers;
  const Layer old_in_place{true, r.min, scale, 1, std::nullopt};
  const Layer new_in_place{false, r.min, scale, 1, std::nullopt};
  const float W = r.width(), H = r.height();
  const gui::Vec2 c = centre(r);
  switch (tr.kind) {
    case TransitionKind::Push: {
      const gui::Vec2 d = direction(tr.dir, r);
      L.push_back({true, {r.min.x + e * d.x, r.min.y + e * d.y}, scale, 1, std::nullopt});
      L.push_back({false, {r.min.x + (e - 1) * d.x, r.min.y + (e - 1) * d.y}, scale, 1, std::nullopt});
      break;
    }
    case TransitionKind::Wipe: {
      gui::Rect clip = r;
      switch (tr.dir) {
        case Dir::Right: clip.max.x = r.min.x + e * W; break;
        case Dir::Left: clip.min.x = r.max.x - e * W; break;
        case Dir::Up: clip.min.y = r.max.y - e * H; break;
        case Dir::Down: clip.max.y = r.min.y + e * H; break;
      }
      L.push_back(old_in_place);
      L.push_back({false, r.min, scale, 1, clip});
      break;
    }
    case TransitionKind::Cover: {
      const gui::Vec2 d = direction(tr.dir, r);
      L.push_back(old_in_place);
      L.push_back({false, {r.min.x + (e - 1) * d.x, r.min.y + (e - 1) * d.y}, scale, 1, std::nullopt});
      break;
    }
    case TransitionKind::Reveal: {
      const gui::Vec2 d = direction(tr.dir, r);
      L.push_back(new_in_place);
      L.push_back({true, {r.min.x + e * d.x, r.min.y + e * d.y}, scale, 1, std::nullopt});
      break;
    }
    case TransitionKind::Split:
      L.push_back(old_in_place);
      L.push_back({false, r.min, scale, 1, gui::Rect{{c.x - e * W / 2, r.min.y}, {c.x + e * W / 2, r.max.y}}});
      break;
    case TransitionKind::Zoom:
      L.push_back({true, r.min, scale, 1 - e, std::nullopt});
      L.push_back(scaled(false, r, scale, 0.4f + 0.6f * e, e));
      break;
    case TransitionKind::Flip:
      if (e < 0.5f) L.push_back(scaled(true, r, scale, 0.85f + 0.15f * (1 - 2 * e), 1 - 2 * e));
      else L.push_back(scaled(false, r, scale, 0.85f + 0.15f * (2 * e - 1), 2 * e - 1));
      break;
    case TransitionKind::Cut: L.push_back(new_in_place); break;
    case TransitionKind::Flash: {
      L.push_back(e < 0.5f ? old_in_place : new_in_place);
      const float a = std::clamp((1 - std::abs(2 * e - 1)) * 255 + 0.5f, 0.0f, 255.0f);
      pic.flash = static_cast<std::uint8_t>(a);
      break;
    }
    case TransitionKind::RandomBars:
    case TransitionKind::Blinds:
    case TransitionKind::Checker:
    case TransitionKind::Comb:
    case TransitionKind::Circle:
    case TransitionKind::Diamond:
      L.push_back(old_in_place);
      for (const Piece& p : transition_pieces(tr.kind, tr.dir, r, e))
        L.push_back({false, {r.min.x + p.dx, r.min.y + p.dy}, scale, 1, p.rect});
      break;
    case TransitionKind::Doors:
    case TransitionKind::Window: {
      L.push_back(scaled(false, r, scale, 0.85f + 0.15f * e, tr.kind == TransitionKind::Window ? e : 1));
      const bool up = tr.dir == Dir::Up;
      const gui::Rect first = up ? gui::Rect{r.min, {r.max.x, c.y}} : gui::Rect{r.min, {c.x, r.max.y}};
      const gui::Rect second = up ? gui::Rect{{r.min.x, c.y}, r.max} : gui::Rect{{c.x, r.min.y}, r.max};
      const float dx = up ? 0 : e * W / 2, dy = up ? e * H / 2 : 0;
      L.push_back({true, {r.min.x - dx, r.min.y - dy}, scale, 1, moved(first, -dx, -dy)});
      L.push_back({true, {r.min.x + dx, r.min.y + dy}, scale, 1, moved(second, dx, dy)});
      break;
    }
    case TransitionKind::Gallery: {
      L.push_back(scaled(false, r, scale, 0.85f + 0.15f * e, 1));
      const float s2 = 1 - 0.3f * e;
      L.push_back({true, {c.x - s2 * W / 2 - 1.1f * e * W, c.y - s2 * H / 2}, scale * s2, 1 - 0.5f * e, std::nullopt});
      break;
    }
    default:  // None, Fade, Dissolve
      L.push_back(old_in_place);
      L.push_back({false, r.min, scale, e, std::nullopt});
      break;
  }
  return pic;
}

}  // namespace slidora::show
