// The compact writers of numbers and strings, the error texts of reading, and the enumeration
// tags every enumeration codec shares.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

#include "json_internal.h"
#include "slidora/model/container.h"
#include "slidora/model/json.h"
#include "plattform/json.h"
#include "plattform/utf8.h"

namespace slidora::model::json {

using plattform::Error;
using plattform::ErrorKind;

void write_u64(std::string& out, std::uint64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

void write_i64(std::string& out, std::int64_t value) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

namespace {

// Shortest round-trip digits in scientific form ("1.5e-07"), laid out as plain notation when
// the leading digit's exponent lies in [lo, hi], else as "1.5e-7".
template <class F>
void write_float(std::string& out, F value, int lo, int hi) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  if (std::signbit(value)) out += '-';
  value = std::fabs(value);
  if (value == 0) {
    out += "0.0";
    return;
  }
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e_at = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_at))
    if (c != '.') digits += c;
  int exponent = 0;
  const std::string_view exp_text = sci.substr(e_at + 1);
  std::from_chars(exp_text.data() + (exp_text[0] == '+' ? 1 : 0), exp_text.data() + exp_text.size(), exponent);
  const int n = static_cast<int>(digits.size());
  if (exponent < lo || exponent > hi) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
    return;
  }
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  } else if (n <= exponent + 1) {
    out += digits;
    out.append(static_cast<std::size_t>(exponent + 1 - n), '0');
    out += ".0";
  } else {
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out += '.';
    out.append(digits, static_cast<std::size_t>(exponent + 1));
  }
}

}  // namespace

namespace {
thread_local bool wide_floats = false;
}  // namespace

WideFloats::WideFloats() : previous_(wide_floats) { wide_floats = true; }
WideFloats::~WideFloats() { wide_floats = previous_; }

void write_f32(std::string& out, float value) {
  if (wide_floats) write_float(out, static_cast<double>(value), -5, 15);
  else write_float(out, value, -6, 12);
}
void write_f64(std::string& out, double value) { write_float(out, value, -5, 15); }

void write_string(std::string& out, std::string_view text) {
  // Keys and most texts are printable ASCII without quotes or backslashes, written as they are.
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; })) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Text that is not well-formed UTF-8 would make the whole file unreadable: each byte that
  // starts no valid sequence is written as U+FFFD instead.
  out += plattform::write_json(plattform::OrderedJson(plattform::valid_utf8(text) ? std::string(text)
                                                                                   : plattform::repair_utf8(text)));
}

float narrow(double value) {
  // Converting a double beyond the float range is undefined; from the midpoint between the
  // largest float and the next power of two on, rounding to nearest gives infinity.
  constexpr double LIMIT = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (value >= LIMIT) return std::numeric_limits<float>::infinity();
  if (value <= -LIMIT) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

std::string describe(const Value& v) {
  std::string out;
  switch (v.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return v.boolean ? "boolean `true`" : "boolean `false`";
    case Value::Kind::UInt:
      out = "integer `";
      write_u64(out, v.uint);
      return out + "`";
    case Value::Kind::Int:
      out = "integer `";
      write_i64(out, v.sint);
      return out + "`";
    case Value::Kind::Float:
      out = "floating point `";
      write_f64(out, v.real);
      return out + "`";
    case Value::Kind::String:
      out = "string ";
      write_string(out, v.text);
      return out;
    case Value::Kind::Array: return "sequence";
    case Value::Kind::Object: return "map";
  }
  return out;
}

// [SECTION] Error texts

std::string invalid_type(std::string_view found, std::string_view expected) {
  return "invalid type: " + std::string(found) + ", expected " + std::string(expected);
}
std::string invalid_type(const Value& found, std::string_view expected) { return invalid_type(describe(found), expected); }
std::string invalid_value(std::string_view found, std::string_view expected) {
  return "invalid value: " + std::string(found) + ", expected " + std::string(expected);
}
std::string invalid_value(const Value& found, std::string_view expected) {
  return invalid_value(describe(found), expected);
}
std::string invalid_length(std::size_t count, std::string_view expected) {
  return "invalid length " + std::to_string(count) + ", expected " + std::string(expected);
}
std::string missing_field(std::string_view key) { return "missing field `" + std::string(key) + "`"; }
std::string duplicate_field(std::string_view key) { return "duplicate field `" + std::string(key) + "`"; }
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string out = "unknown variant `" + std::string(name) + "`, expected one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += '`';
    out += names[i];
    out += '`';
  }
  return out;
}

std::optional<Error> check_version(const Doc& doc) {
  if (doc.version <= Doc::CURRENT_VERSION) return std::nullopt;
  return file::load_failure(ErrorKind::Invalid, file::TOO_NEW, {std::to_string(doc.version)});
}

// [SECTION] Single characters and enumeration tags

void Codec<char32_t>::write(std::string& out, char32_t c) {
  std::string text;
  plattform::append_utf8(text, c);
  write_string(out, text);
}

Status Codec<char32_t>::read(Value&& v, char32_t& out) {
  if (v.kind != Value::Kind::String) return wrong_type(v, "a character");
  // The reader only makes well-formed UTF-8: one character is one lead byte and its tail.
  const std::string& s = v.text;
  const auto lead = s.empty() ? 0u : static_cast<unsigned char>(s[0]);
  const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (s.empty() || s.size() != len) return failure(ErrorKind::Shape, invalid_value(v, "a character"));
  char32_t c = len == 1 ? lead : len == 2 ? (lead & 0x1F) : len == 3 ? (lead & 0x0F) : (lead & 0x07);
  for (std::size_t i = 1; i < len; ++i) c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  out = c;
  return {};
}

plattform::Result<Tagged> read_tag(Value&& v, std::span<const VariantInfo> variants) {
  std::vector<std::string_view> names;
  const auto find = [&](std::string_view name) -> plattform::Result<std::size_t> {
    for (std::size_t i = 0; i < variants.size(); ++i)
      if (variants[i].name == name) return i;
    for (const VariantInfo& s : variants) names.push_back(s.name);
    return failure(ErrorKind::Shape, unknown_variant(name, names));
  };
  Tagged tagged;
  if (v.kind == Value::Kind::String) {
    auto index = find(v.text);
    if (!index) return tl::unexpected(index.error());
    static constexpr std::string_view SHAPES[] = {"unit variant", "newtype variant", "tuple variant", "struct variant"};
    const VariantShape shape = variants[*index].shape;
    if (shape != VariantShape::Unit)
      return failure(ErrorKind::Shape, invalid_type("unit variant", SHAPES[static_cast<std::size_t>(shape)]));
    tagged.index = *index;
    return tagged;
  }
  if (v.kind != Value::Kind::Object) return wrong_type(v, "string or map");
  if (v.members.size() != 1) return failure(ErrorKind::Shape, invalid_value("map", "map with a single key"));
  auto index = find(v.members[0].key);
  if (!index) return tl::unexpected(index.error());
  tagged.index = *index;
  tagged.content = std::move(v.members[0].value);
  if (variants[*index].shape == VariantShape::Unit && tagged.content.kind != Value::Kind::Null)
    return wrong_type(tagged.content, "unit");
  return tagged;
}

void write_tag(std::string& out, std::string_view name, bool has_content) {
  if (!has_content) {
    write_string(out, name);
    return;
  }
  out += '{';
  write_string(out, name);
  out += ':';
}

}  // namespace slidora::model::json
