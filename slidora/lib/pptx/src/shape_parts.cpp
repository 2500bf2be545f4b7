// The small readers of shape parts: frames and the placement of group children, placeholder
// keys, picture crops and corrections, transparency carried into colours, font references.
#include "slidora/pptx/shapes.h"

#include <algorithm>
#include <cmath>

namespace slidora::pptx::read {

using namespace std::string_view_literals;

namespace {

double finite_or(std::optional<double> v, double fallback) { return v && std::isfinite(*v) ? *v : fallback; }

void set_alpha(slidora::model::Color& c, std::uint8_t a) {
  if (auto* rgb = std::get_if<slidora::model::Color::Rgb>(&c.v)) rgb->a = a;
  else std::get<slidora::model::Color::Theme>(c.v).alpha = a;
}

std::uint8_t alpha_of(const slidora::model::Color& c) {
  if (const auto* rgb = std::get_if<slidora::model::Color::Rgb>(&c.v)) return rgb->a;
  return std::get<slidora::model::Color::Theme>(c.v).alpha;
}

// Rescales the colour for an opacity of m; true when it can be carried.
bool rescale(slidora::model::Color& c, float a, float m) {
  const std::uint8_t old = alpha_of(c);
  const double v = std::min(255.0, std::round(old / 255.0 / m * 255.0));
  set_alpha(c, static_cast<std::uint8_t>(v));
  return old / 255.0f <= a + 0.01f;
}

bool blank(std::string_view s) { return xml::trim(s).empty(); }

}  // namespace

Placement Placement::group(const Placement& p, const xml::El& x) {
  const xml::El* off = x.child("off");
  const xml::El* ext = x.child("ext");
  const double ox = off ? finite_or(off->num("x"), 0) / 12700 : 0;
  const double oy = off ? finite_or(off->num("y"), 0) / 12700 : 0;
  const double ew = ext ? finite_or(ext->num("cx"), 0) / 12700 : 0;
  const double eh = ext ? finite_or(ext->num("cy"), 0) / 12700 : 0;
  const xml::El* choff = x.child("chOff");
  const xml::El* chext = x.child("chExt");
  const double cx = choff && choff->num("x") ? *choff->num("x") / 12700 : ox;
  const double cy = choff && choff->num("y") ? *choff->num("y") / 12700 : oy;
  const double cw = chext && chext->num("cx") ? *chext->num("cx") / 12700 : ew;
  const double ch = chext && chext->num("cy") ? *chext->num("cy") / 12700 : eh;
  const double fx = cw > 0 ? ew / cw : 1;
  const double fy = ch > 0 ? eh / ch : 1;
  Placement out = p;
  out.m[0][0] = p.m[0][0] * fx;
  out.m[1][0] = p.m[1][0] * fx;
  out.m[0][1] = p.m[0][1] * fy;
  out.m[1][1] = p.m[1][1] * fy;
  const double lx = ox - cx * fx, ly = oy - cy * fy;
  out.tx = p.m[0][0] * lx + p.m[0][1] * ly + p.tx;
  out.ty = p.m[1][0] * lx + p.m[1][1] * ly + p.ty;
  out.sx = p.sx * fx;
  out.sy = p.sy * fy;
  return out;
}

slidora::model::Rect Placement::map(double x, double y, double w, double h) const {
  const double cx = x + w / 2, cy = y + h / 2;
  const double px = m[0][0] * cx + m[0][1] * cy + tx;
  const double py = m[1][0] * cx + m[1][1] * cy + ty;
  const double pw = w * sx, ph = h * sy;
  return slidora::model::Rect{static_cast<float>(px - pw / 2), static_cast<float>(py - ph / 2), static_cast<float>(pw),
                     static_cast<float>(ph)};
}

std::optional<Xfrm> xfrm(const xml::El& e) {
  const xml::El* off = e.child("off");
  const xml::El* ext = e.child("ext");
  if (!off || !ext) return std::nullopt;
  Xfrm x;
  x.x = finite_or(off->num("x"), 0) / 12700;
  x.y = finite_or(off->num("y"), 0) / 12700;
  x.w = std::max(0.0, finite_or(ext->num("cx"), 0) / 12700);
  x.h = std::max(0.0, finite_or(ext->num("cy"), 0) / 12700);
  x.rot = finite_or(e.num("rot"), 0) / 60000;
  x.flip_h = e.flag("flipH").value_or(false);
  x.flip_v = e.flag("flipV").value_or(false);
  return x;
}

slidora::model::Rect bounds(const std::vector<slidora::model::Shape>& list) {
  if (list.empty()) return {};
  float l = list.front().frame.x, t = list.front().frame.y;
  float rr = l + list.front().frame.w, b = t + list.front().frame.h;
  for (const slidora::model::Shape& s : list) {
    const slidora::model::Rect& f = s.frame;
    if (!std::isnan(f.x)) l = std::min(l, f.x), rr = std::max(rr, f.x + f.w);
    if (!std::isnan(f.y)) t = std::min(t, f.y), b = std::max(b, f.y + f.h);
  }
  return slidora::model::Rect{l, t, rr - l, b - t};
}

std::string_view ph_key(const std::string* type) {
  if (!type) return "body";
  if (*type == "title" || *type == "ctrTitle") return "title";
  for (std::string_view k : {"dt"sv, "ftr"sv, "hdr"sv, "sldNum"sv})
    if (*type == k) return k;
  return "body";
}

std::optional<std::uint32_t> ph_idx(const xml::El& ph) {
  auto v = ph.num("idx");
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(std::clamp(std::trunc(*v), 0.0, 4294967295.0));
}

float crop_side(const xml::El* src, std::string_view letter) {
  const std::string_view* v = src ? src->attr(letter) : nullptr;
  if (!v) return 0;
  std::string_view t = xml::trim(*v);
  double divisor = 100000;
  if (t.ends_with('%')) t.remove_suffix(1), divisor = 100;
  auto n = xml::parse_number(t);
  if (!n || !std::isfinite(*n / divisor)) return 0;
  return static_cast<float>(*n / divisor);
}

BlipAdjust blip_adjust(const xml::El* b) {
  BlipAdjust out;
  if (!b) return out;
  auto unit = [](float v) { return std::clamp(v, -1.0f, 1.0f); };
  if (const xml::El* lum = b->child("lum")) {
    out.adjust.brightness = unit(crop_side(lum, "bright"));
    out.adjust.contrast = unit(crop_side(lum, "contrast"));
  }
  if (const xml::El* hsl = b->child("hsl")) out.adjust.saturation = unit(crop_side(hsl, "sat"));
  if (b->child("grayscl")) out.adjust.grayscale = true;
  if (const xml::El* a = b->child("alphaModFix")) {
    auto amt = a->num("amt");
    const double f = amt && std::isfinite(*amt / 100000) ? *amt / 100000 : 1.0;
    const float v = static_cast<float>(std::clamp(f, 0.0, 1.0));
    if (v < 1.0f) out.alpha = v;
  }
  return out;
}

bool apply_opacity(slidora::model::Shape& s, float a) {
  s.opacity = a;
  const float m = std::max(a, 0.001f);
  bool ok = true;
  if (s.line.color && s.line.width > 0) ok = rescale(*s.line.color, a, m) && ok;
  if (s.shadow) ok = rescale(s.shadow->color, a, m) && ok;
  if (s.text) {
    for (slidora::model::Para& p : s.text->paras) {
      for (slidora::model::Run& run : p.runs) {
        const bool shown = !blank(run.text);
        if (!run.style->color && shown) ok = false;
        run.style.change([&](slidora::model::RunStyle& st) {
          if (st.color && !rescale(*st.color, a, m) && shown) ok = false;
          if (st.highlight && !rescale(*st.highlight, a, m) && shown) ok = false;
        });
      }
      if (p.end->color) p.end.change([&](slidora::model::RunStyle& st) { rescale(*st.color, a, m); });
    }
  }
  return ok;
}

Levels font_ref(const xml::El& ref, const Ctx& ctx) {
  Lvl l;
  const std::string_view* idx = ref.attr("idx");
  l.run.font = theme_font(idx && *idx == "major" ? "+mj-lt" : "+mn-lt", ctx.colors.keep_theme, ctx.theme.get());
  l.run.color = read_color(ref, ctx.colors);
  Levels out;
  out.fill(l);
  return out;
}

}  // namespace slidora::pptx::read
