// The number and text formatters of content streams and the page canvas that writes
// operators with them (y turned upward on the way out).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "pdf/fonts.h"
#include "pdf/pdf_internal.h"
#include "plattform/utf8.h"

namespace cellaro::kern::pdf {
namespace {

void put_uint(std::string& out, std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

}  // namespace

float sane(float x, float fallback) noexcept {
  if (!std::isfinite(x)) return fallback;
  if (x < 0) return 0;
  return x > MAX_LENGTH ? MAX_LENGTH : x;
}

void put_f(std::string& out, float x) {
  // Anything that is not a number a viewer can read becomes 0; far values are held.
  double v = std::isfinite(x) ? static_cast<double>(x) : 0.0;
  if (v > 1e9) v = 1e9;
  if (v < -1e9) v = -1e9;
  long long h = std::llround(v * 100.0);
  if (h == 0) {
    out += '0';
    return;
  }
  if (h < 0) {
    out += '-';
    h = -h;
  }
  auto whole = static_cast<std::uint64_t>(h / 100);
  auto frac = static_cast<unsigned>(h % 100);
  put_uint(out, whole);
  if (frac == 0) return;
  out += '.';
  out += static_cast<char>('0' + frac / 10);
  if (frac % 10 != 0) out += static_cast<char>('0' + frac % 10);
}

void put_c(std::string& out, Rgb c) {
  auto one = [&](std::uint8_t ch) {
    unsigned t = (2u * ch * 1000u + 255u) / 510u;  // thousandths, rounded
    out += static_cast<char>('0' + t / 1000);
    out += '.';
    out += static_cast<char>('0' + t / 100 % 10);
    out += static_cast<char>('0' + t / 10 % 10);
    out += static_cast<char>('0' + t % 10);
  };
  one(c.r);
  out += ' ';
  one(c.g);
  out += ' ';
  one(c.b);
}

void put_text(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint8_t code = win(plattform::next_char(text, i));
    if (code == '(' || code == ')' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (code >= 127) {
      out += '\\';
      out += static_cast<char>('0' + (code >> 6));
      out += static_cast<char>('0' + ((code >> 3) & 7));
      out += static_cast<char>('0' + (code & 7));
    } else {
      out += static_cast<char>(code);
    }
  }
}

void put_show(std::string& out, std::string_view text, bool more) {
  std::vector<std::size_t> ends = euro_ends(text);
  // A euro sign that ends this piece but not the line gets its gap too.
  if (more && text.ends_with("\xE2\x82\xAC")) ends.push_back(text.size());
  if (ends.empty()) {
    out += '(';
    put_text(out, text);
    out += ") Tj";
    return;
  }
  // The gap after a euro sign matches what `width` counts for it.
  out += '[';
  std::size_t from = 0;
  for (std::size_t e : ends) {
    out += '(';
    put_text(out, text.substr(from, e - from));
    out += ") -188 ";
    from = e;
  }
  out += '(';
  put_text(out, text.substr(from));
  out += ")] TJ";
}

namespace {

// A stretch of a line set in one font: the standard font (face < 0) or an embedded face.
struct Run {
  int face = -1;
  std::size_t from = 0, to = 0;  // bytes of the line
  std::string gids;              // hex glyph ids of an embedded run
};

std::vector<Run> runs(std::string_view s, int style, FontUse* use) {
  std::vector<Run> out;
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t at = i;
    char32_t c = plattform::next_char(s, i);
    std::optional<Glyph> g;
    if (wants_extra(c)) g = extra_glyph(c, style);
    int face = g ? g->face : -1;
    if (out.empty() || out.back().face != face) out.push_back(Run{face, at, at, {}});
    out.back().to = i;
    if (g) {
      static constexpr char D[] = "0123456789ABCDEF";
      for (int sh = 12; sh >= 0; sh -= 4) out.back().gids += D[(g->gid >> sh) & 15];
      if (use != nullptr) use->add(*g, c);
    }
  }
  return out;
}

void put_font(std::string& out, int resource, float size) {
  out += "/F";
  put_uint(out, static_cast<std::uint64_t>(resource));
  out += ' ';
  put_f(out, size);
  out += " Tf ";
}

}  // namespace

void Canvas::text(int font, float size, Rgb c, float x, float y, std::string_view s) {
  std::vector<Run> parts = runs(s, font - 1, fonts);
  auto resource = [&](const Run& r) { return r.face < 0 ? font : 5 + r.face; };
  out += "BT ";
  put_font(out, parts.empty() ? font : resource(parts[0]), size);
  put_c(out, c);
  out += " rg ";
  put_f(out, x);
  out += ' ';
  put_f(out, h - y);
  out += " Td ";
  if (parts.size() <= 1 && (parts.empty() || parts[0].face < 0)) {
    put_show(out, s);
  } else {
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const Run& r = parts[k];
      if (k > 0) {
        out += ' ';
        put_font(out, resource(r), size);
      }
      if (r.face < 0) {
        put_show(out, s.substr(r.from, r.to - r.from), r.to < s.size());
      } else {
        out += '<';
        out += r.gids;
        out += "> Tj";
      }
    }
  }
  out += " ET\n";
}

void Canvas::fill(Rgb c, const R& r) {
  put_c(out, c);
  out += " rg ";
  put_f(out, r.x);
  out += ' ';
  put_f(out, h - (r.y + r.h));
  out += ' ';
  put_f(out, r.w);
  out += ' ';
  put_f(out, r.h);
  out += " re f\n";
}

void Canvas::line(Rgb c, float width, std::string_view dash, float x1, float y1, float x2,
                  float y2) {
  put_c(out, c);
  out += " RG ";
  put_f(out, width);
  out += " w [";
  out += dash;
  out += "] 0 d ";
  put_f(out, x1);
  out += ' ';
  put_f(out, h - y1);
  out += " m ";
  put_f(out, x2);
  out += ' ';
  put_f(out, h - y2);
  out += " l S\n";
}

void Canvas::clip(const R& r) {
  out += "q ";
  put_f(out, r.x);
  out += ' ';
  put_f(out, h - (r.y + r.h));
  out += ' ';
  put_f(out, r.w);
  out += ' ';
  put_f(out, r.h);
  out += " re W n\n";
}

void Canvas::boxes(std::span<const R> rs, Rgb c, float width) {
  put_c(out, c);
  out += " RG ";
  put_f(out, width);
  out += " w\n";
  for (const R& r : rs) {
    put_f(out, r.x);
    out += ' ';
    put_f(out, h - (r.y + r.h));
    out += ' ';
    put_f(out, r.w);
    out += ' ';
    put_f(out, r.h);
    out += " re\n";
  }
  out += "S\n";
}

void Canvas::move(std::string& path, float x, float y) const {
  put_f(path, x);
  path += ' ';
  put_f(path, h - y);
  path += " m ";
}

void Canvas::point(std::string& path, float x, float y, bool first) const {
  put_f(path, x);
  path += ' ';
  put_f(path, h - y);
  path += first ? " m " : " l ";
}

void Canvas::fill_path(Rgb c, std::string_view path) {
  put_c(out, c);
  out += " rg ";
  out += path;
  out += "h f\n";
}

void Canvas::stroke_polyline(Rgb c, std::string_view path) {
  put_c(out, c);
  out += " RG 1.5 w 1 j [] 0 d ";
  out += path;
  out += "S\n";
}

void Canvas::fill_down(Rgb c, std::string_view path, float last_x, float base_y, float first_x) {
  put_c(out, c);
  out += " rg ";
  out += path;
  put_f(out, last_x);
  out += ' ';
  put_f(out, h - base_y);
  out += " l ";
  put_f(out, first_x);
  out += ' ';
  put_f(out, h - base_y);
  out += " l h f\n";
}

void Canvas::wedge(float cx, float cy, Rgb c, float r, float a0, float a1) {
  double sweep = static_cast<double>(a1) - a0;
  if (!std::isfinite(sweep) || !std::isfinite(r)) return;
  auto px = [&](double u) { return static_cast<float>(cx + r * std::cos(u)); };
  auto py = [&](double u) { return static_cast<float>(cy + r * std::sin(u)); };
  std::string path;
  if (sweep >= 6.2821856) {
    move(path, px(a0), py(a0));
  } else {
    move(path, cx, cy);
    put_f(path, px(a0));
    path += ' ';
    put_f(path, h - py(a0));
    path += " l ";
  }
  constexpr double QUARTER = std::numbers::pi / 2;
  // The slack keeps a float quarter or full turn from needing one more piece.
  int n = std::max(1, static_cast<int>(std::ceil(sweep / QUARTER - 1e-6)));
  if (n > 64) n = 64;
  double t = sweep / n;
  double k = 4.0 / 3.0 * std::tan(t / 4) * r;
  for (int i = 0; i < n; ++i) {
    double u0 = a0 + i * t;
    double u1 = u0 + t;
    float pts[6] = {
        static_cast<float>(px(u0) + k * -std::sin(u0)), static_cast<float>(py(u0) + k * std::cos(u0)),
        static_cast<float>(px(u1) - k * -std::sin(u1)), static_cast<float>(py(u1) - k * std::cos(u1)),
        px(u1), py(u1)};
    for (int j = 0; j < 6; j += 2) {
      put_f(path, pts[j]);
      path += ' ';
      put_f(path, h - pts[j + 1]);
      path += ' ';
    }
    path += "c ";
  }
  fill_path(c, path);
}

Rgb lighter(Rgb c, float k) noexcept {
  auto one = [&](std::uint8_t ch) {
    double v = std::round(255.0 - (255.0 - ch) * static_cast<double>(k));
    return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
  };
  return {one(c.r), one(c.g), one(c.b)};
}

}  // namespace cellaro::kern::pdf
