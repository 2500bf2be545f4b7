// Escaping, the conversions of model values to DrawingML numbers, and the colour writer.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "plattform/chars.h"
#include "slidora/pptx/write_parts.h"

namespace slidora::pptx::write {

namespace {

std::int64_t saturate(double r) {
  if (std::isnan(r)) return 0;
  if (r >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::int64_t round_d(double v) { return saturate(std::round(v)); }

void hex2(std::string& out, std::uint8_t b) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out += digits[b >> 4];
  out += digits[b & 15];
}

void modifier(std::string& out, std::string_view name, std::int64_t val) {
  out += "<a:";
  out += name;
  out += " val=\"";
  append_int(out, val);
  out += "\"/>";
}

std::string_view slot_value(slidora::model::Slot slot) {
  switch (slot) {
    case slidora::model::Slot::Dk1: return "tx1";
    case slidora::model::Slot::Lt1: return "bg1";
    case slidora::model::Slot::Dk2: return "tx2";
    case slidora::model::Slot::Lt2: return "bg2";
    case slidora::model::Slot::Accent1: return "accent1";
    case slidora::model::Slot::Accent2: return "accent2";
    case slidora::model::Slot::Accent3: return "accent3";
    case slidora::model::Slot::Accent4: return "accent4";
    case slidora::model::Slot::Accent5: return "accent5";
    case slidora::model::Slot::Accent6: return "accent6";
    case slidora::model::Slot::Link: return "hlink";
    case slidora::model::Slot::FollowedLink: return "folHlink";
  }
  return "tx1";
}

}  // namespace

std::string content_type(std::string_view suffix) { return std::string(CT_PREFIX) + std::string(suffix); }

std::string rels_part_name(std::string_view part) {
  const auto slash = part.rfind('/');
  if (slash == std::string_view::npos) return "_rels/" + std::string(part) + ".rels";
  return std::string(part.substr(0, slash)) + "/_rels/" + std::string(part.substr(slash + 1)) + ".rels";
}

// Controls as references, so that a reader's attribute normalisation keeps them.
constexpr plattform::XmlEscaping ESCAPING{.apostrophe = "&apos;",
                                          .tab_and_line_feed_as_references = true,
                                          .replace_ill_formed = true};

void append_escaped(std::string& out, std::string_view text) { plattform::append_xml_escaped(out, text, ESCAPING); }

std::string xml_escape(std::string_view text) { return plattform::escape_xml(text, ESCAPING); }

std::int64_t emu(double points, Range range) {
  const std::int64_t v = round_d(points * 12700.0);
  const std::int64_t lo = range == Range::Position ? -EMU_MAX : 0;
  return std::clamp(v, lo, EMU_MAX);
}

std::int64_t angle(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  return round_d(static_cast<double>(r) * 60000.0);
}

std::int64_t fraction(double value) { return round_d(value * 100000.0); }

std::int64_t round_f(float value) { return saturate(static_cast<double>(std::round(value))); }

slidora::model::Color scale_alpha(const slidora::model::Color& color, float alpha) {
  if (!(alpha < 1)) return color;
  const float f = std::clamp(alpha, 0.0f, 1.0f);
  auto scale = [f](std::uint8_t byte) {
    return static_cast<std::uint8_t>(std::clamp<float>(std::round(static_cast<float>(byte) * f), 0, 255));
  };
  slidora::model::Color out = color;
  if (auto* rgb = std::get_if<slidora::model::Color::Rgb>(&out.v)) rgb->a = scale(rgb->a);
  if (auto* th = std::get_if<slidora::model::Color::Theme>(&out.v)) th->alpha = scale(th->alpha);
  return out;
}

std::string number_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

void write_color(const slidora::model::Color& color, std::string& out) {
  std::string_view element;
  std::string value;
  float bright = 0;
  std::uint8_t alpha = 255;
  if (const auto* th = std::get_if<slidora::model::Color::Theme>(&color.v)) {
    element = "schemeClr";
    value = slot_value(th->slot);
    bright = th->bright;
    alpha = th->alpha;
  } else {
    const auto& rgb = std::get<slidora::model::Color::Rgb>(color.v);
    element = "srgbClr";
    hex2(value, rgb.r);
    hex2(value, rgb.g);
    hex2(value, rgb.b);
    alpha = rgb.a;
  }
  std::string mods;
  if (bright > 0) {
    modifier(mods, "lumMod", round_f(std::clamp(1.0f - bright, -1.0f, 1.0f) * 100000.0f));
    modifier(mods, "lumOff", round_f(std::min(bright, 1.0f) * 100000.0f));
  } else if (bright < 0) {
    modifier(mods, "lumMod", round_f(std::clamp(1.0f + bright, -1.0f, 1.0f) * 100000.0f));
  }
  if (alpha != 255) modifier(mods, "alpha", round_d(alpha / 255.0 * 100000.0));
  out += "<a:";
  out += element;
  out += " val=\"";
  out += value;
  if (mods.empty()) {
    out += "\"/>";
    return;
  }
  out += "\">";
  out += mods;
  out += "</a:";
  out += element;
  out += '>';
}

}  // namespace slidora::pptx::write
