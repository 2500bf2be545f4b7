// JSON forms of tables, charts and text boxes, and the strict reader they are read with.
#include "cellaro/kern/model_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include <fmt/format.h>

#include "model_json_internal.h"
#include "plattform/json.h"

namespace cellaro::kern::model {
namespace {

using json = nlohmann::json;

constexpr std::array<std::string_view, 8> KIND_NAMES{"Column", "StackedColumn", "Bar", "Line",
                                                     "Area",   "Pie",           "Donut", "Scatter"};

// ---- Writing ----------------------------------------------------------------------------

void put_text(std::string& out, std::string_view s) {
  // Ill-formed UTF-8 is replaced rather than refused: writing cannot fail.
  out += json(std::string(s)).dump(-1, ' ', false, json::error_handler_t::replace);
}

void put_float(std::string& out, float x) {
  if (!std::isfinite(x)) {
    out += "null";
    return;
  }
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, x);  // shortest form that reads back
  out.append(buf, r.ptr);
}

void put_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

void put_point(std::string& out, const Point& p) {
  out += '[';
  put_float(out, p.x);
  out += ',';
  put_float(out, p.y);
  out += ']';
}

void put_opt_point(std::string& out, const std::optional<Point>& p) {
  if (p) {
    put_point(out, *p);
  } else {
    out += "null";
  }
}

// ---- Strict parsing ---------------------------------------------------------------------

constexpr std::size_t MAX_DEPTH = 256;

// ---- Reading records --------------------------------------------------------------------

plattform::Error fail(plattform::ErrorKind k, std::string_view what, std::string_view key, std::string_view msg) {
  return plattform::keyed_error(k, "{}, \"{}\": {}", {std::string(what), std::string(key), std::string(msg)});
}

struct Field {
  std::string_view key;
  bool optional = false;  // may be missing (and then reads as none)
};

// The values of the fields, from an object (any order, unknown keys skipped) or from an
// array of exactly one value per field. Missing optional fields are null pointers.
template <std::size_t N>
tl::expected<std::array<const json*, N>, plattform::Error> fields(const json& j, std::string_view what,
                                                           const std::array<Field, N>& spec) {
  std::array<const json*, N> out{};
  if (j.is_array()) {
    if (j.size() != N) {
      return tl::unexpected(plattform::keyed_error(plattform::ErrorKind::Shape, "{}: expected {} values, found {}",
                                                   {std::string(what), std::to_string(N), std::to_string(j.size())}));
    }
    for (std::size_t i = 0; i < N; ++i) out[i] = &j[i];
    return out;
  }
  if (!j.is_object()) {
    return tl::unexpected(plattform::keyed_error(plattform::ErrorKind::Shape, "{}: expected an object", {std::string(what)}));
  }
  for (std::size_t i = 0; i < N; ++i) {
    auto it = j.find(std::string(spec[i].key));
    if (it != j.end()) {
      out[i] = &*it;
    } else if (!spec[i].optional) {
      return tl::unexpected(fail(plattform::ErrorKind::MissingKey, what, spec[i].key, "missing"));
    }
  }
  return out;
}

// One field reader per type; each gives the value or the error naming the key.
struct Reader {
  std::string_view what;

  tl::expected<std::uint64_t, plattform::Error> unsigned_(const json& v, std::string_view key,
                                                   std::uint64_t max) const {
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > max) {
      return tl::unexpected(fail(plattform::ErrorKind::BadNumber, what, key,
                                 fmt::format("expected an integer from 0 to {}", max)));
    }
    return v.get<std::uint64_t>();
  }
  tl::expected<std::uint32_t, plattform::Error> u32(const json& v, std::string_view key) const {
    return unsigned_(v, key, std::numeric_limits<std::uint32_t>::max()).map([](std::uint64_t x) {
      return static_cast<std::uint32_t>(x);
    });
  }
  tl::expected<std::uint8_t, plattform::Error> u8(const json& v, std::string_view key) const {
    return unsigned_(v, key, 255).map([](std::uint64_t x) { return static_cast<std::uint8_t>(x); });
  }
  tl::expected<bool, plattform::Error> boolean(const json& v, std::string_view key) const {
    if (!v.is_boolean()) return tl::unexpected(fail(plattform::ErrorKind::Shape, what, key, "expected true or false"));
    return v.get<bool>();
  }
  tl::expected<Text, plattform::Error> text(const json& v, std::string_view key) const {
    if (!v.is_string()) return tl::unexpected(fail(plattform::ErrorKind::Shape, what, key, "expected a string"));
    return Text(v.get_ref<const std::string&>());
  }
  tl::expected<float, plattform::Error> f32(const json& v, std::string_view key) const {
    if (!v.is_number()) return tl::unexpected(fail(plattform::ErrorKind::Shape, what, key, "expected a number"));
    float x = static_cast<float>(v.get<double>());
    if (!std::isfinite(x)) return tl::unexpected(fail(plattform::ErrorKind::BadNumber, what, key, "number out of range"));
    return x;
  }
  tl::expected<Point, plattform::Error> point(const json& v, std::string_view key) const {
    if (!v.is_array() || v.size() != 2) {
      return tl::unexpected(fail(plattform::ErrorKind::Shape, what, key, "expected an array of two numbers"));
    }
    auto x = f32(v[0], key);
    if (!x) return tl::unexpected(x.error());
    auto y = f32(v[1], key);
    if (!y) return tl::unexpected(y.error());
    return Point{*x, *y};
  }
  // Missing (null pointer) or null reads as none.
  tl::expected<std::optional<Point>, plattform::Error> opt_point(const json* v, std::string_view key) const {
    if (!v || v->is_null()) return std::optional<Point>{};
    return point(*v, key).map([](Point p) { return std::optional<Point>(p); });
  }
  // Corners in order and clamped to the sheet, so no stale area from a file is kept.
  tl::expected<Area, plattform::Error> area(const json& v, std::string_view key) const {
    auto a = addr::area_from_value(v);
    if (!a) return tl::unexpected(fail(a.error().kind, what, key, a.error().message));
    Area r{std::min(a->r0, a->r1), std::min(a->c0, a->c1), std::max(a->r0, a->r1), std::max(a->c0, a->c1)};
    r.r0 = std::min(r.r0, addr::LAST_ROW);
    r.r1 = std::min(r.r1, addr::LAST_ROW);
    r.c0 = std::min(r.c0, addr::LAST_COL);
    r.c1 = std::min(r.c1, addr::LAST_COL);
    return r;
  }
  tl::expected<Pos, plattform::Error> pos(const json& v, std::string_view key) const {
    auto p = addr::pos_from_value(v);
    if (!p) return tl::unexpected(fail(p.error().kind, what, key, p.error().message));
    return Pos{std::min(p->row, addr::LAST_ROW), std::min(p->col, addr::LAST_COL)};
  }
  tl::expected<ChartKind, plattform::Error> kind(const json& v, std::string_view key) const {
    const json* name = &v;
    // {"Donut": null} is the form of an enumeration without data.
    if (v.is_object() && v.size() == 1 && v.begin().value().is_null()) {
      auto k = chart_kind_from(v.begin().key());
      if (k) return *k;
    }
    if (name->is_string()) {
      if (auto k = chart_kind_from(name->get_ref<const std::string&>())) return *k;
    }
    return tl::unexpected(fail(plattform::ErrorKind::Shape, what, key, "unknown chart type"));
  }
};

template <class T, class E>
bool take(T& out, tl::expected<T, E>&& r, std::optional<E>& err) {
  if (!r) {
    if (!err) err = std::move(r.error());
    return false;
  }
  out = std::move(*r);
  return true;
}

template <class F>
auto from_text(std::string_view text, F read) -> decltype(read(std::declval<const json&>())) {
  auto j = parse_strict(text);
  if (!j) return tl::unexpected(j.error());
  return read(*j);
}

}  // namespace

std::string_view chart_kind_name(ChartKind k) noexcept {
  auto i = static_cast<std::size_t>(k);
  return i < KIND_NAMES.size() ? KIND_NAMES[i] : KIND_NAMES[0];
}

std::optional<ChartKind> chart_kind_from(std::string_view name) noexcept {
  for (std::size_t i = 0; i < KIND_NAMES.size(); ++i) {
    if (KIND_NAMES[i] == name) return static_cast<ChartKind>(i);
  }
  return std::nullopt;
}

std::string to_json(const Table& t) {
  std::string out = "{\"name\":";
  put_text(out, t.name.view());
  out += ",\"area\":" + addr::to_json(t.area);
  out += fmt::format(",\"header_rows\":{},\"header_cols\":{},\"footer_rows\":{},\"style\":{}",
                     t.header_rows, t.header_cols, t.footer_rows, unsigned{t.style});
  out += ",\"banded\":";
  put_bool(out, t.banded);
  out += ",\"title\":";
  put_bool(out, t.title);
  out += ",\"at\":";
  put_opt_point(out, t.at);
  out += '}';
  return out;
}

std::string to_json(const Chart& c) {
  std::string out = "{\"kind\":\"";
  out += chart_kind_name(c.kind);
  out += "\",\"data\":" + addr::to_json(c.data) + ",\"title\":";
  put_text(out, c.title.view());
  out += ",\"legend\":";
  put_bool(out, c.legend);
  out += ",\"by_rows\":";
  put_bool(out, c.by_rows);
  out += ",\"anchor\":" + addr::to_json(c.anchor) + ",\"at\":";
  put_opt_point(out, c.at);
  out += ",\"size\":";
  put_point(out, c.size);
  out += '}';
  return out;
}

std::string to_json(const TextBox& t) {
  std::string out = "{\"text\":";
  put_text(out, t.text.view());
  out += ",\"at\":";
  put_point(out, t.at);
  out += ",\"width\":";
  put_float(out, t.width);
  out += ",\"size\":";
  put_float(out, t.size);
  out += ",\"bold\":";
  put_bool(out, t.bold);
  out += '}';
  return out;
}

tl::expected<nlohmann::json, plattform::Error> parse_strict(std::string_view text) {
  return plattform::parse_strict_json(text, MAX_DEPTH);
}

tl::expected<Table, plattform::Error> table_from_value(const json& j) {
  static constexpr std::array<Field, 9> SPEC{{{"name"},
                                              {"area"},
                                              {"header_rows"},
                                              {"header_cols"},
                                              {"footer_rows"},
                                              {"style"},
                                              {"banded"},
                                              {"title"},
                                              {"at", true}}};
  auto f = fields(j, "table", SPEC);
  if (!f) return tl::unexpected(f.error());
  const Reader r{"table"};
  const auto& v = *f;
  Table t;
  std::optional<plattform::Error> err;
  take(t.name, r.text(*v[0], "name"), err) && take(t.area, r.area(*v[1], "area"), err) &&
      take(t.header_rows, r.u32(*v[2], "header_rows"), err) &&
      take(t.header_cols, r.u32(*v[3], "header_cols"), err) &&
      take(t.footer_rows, r.u32(*v[4], "footer_rows"), err) && take(t.style, r.u8(*v[5], "style"), err) &&
      take(t.banded, r.boolean(*v[6], "banded"), err) && take(t.title, r.boolean(*v[7], "title"), err) &&
      take(t.at, r.opt_point(v[8], "at"), err);
  if (err) return tl::unexpected(*err);
  return t;
}

tl::expected<Chart, plattform::Error> chart_from_value(const json& j) {
  static constexpr std::array<Field, 8> SPEC{{{"kind"},
                                              {"data"},
                                              {"title"},
                                              {"legend"},
                                              {"by_rows"},
                                              {"anchor"},
                                              {"at", true},
                                              {"size"}}};
  auto f = fields(j, "chart", SPEC);
  if (!f) return tl::unexpected(f.error());
  const Reader r{"chart"};
  const auto& v = *f;
  Chart c;
  std::optional<plattform::Error> err;
  take(c.kind, r.kind(*v[0], "kind"), err) && take(c.data, r.area(*v[1], "data"), err) &&
      take(c.title, r.text(*v[2], "title"), err) && take(c.legend, r.boolean(*v[3], "legend"), err) &&
      take(c.by_rows, r.boolean(*v[4], "by_rows"), err) && take(c.anchor, r.pos(*v[5], "anchor"), err) &&
      take(c.at, r.opt_point(v[6], "at"), err) && take(c.size, r.point(*v[7], "size"), err);
  if (err) return tl::unexpected(*err);
  return c;
}

tl::expected<TextBox, plattform::Error> text_box_from_value(const json& j) {
  static constexpr std::array<Field, 5> SPEC{{{"text"}, {"at"}, {"width"}, {"size"}, {"bold"}}};
  auto f = fields(j, "text box", SPEC);
  if (!f) return tl::unexpected(f.error());
  const Reader r{"text box"};
  const auto& v = *f;
  TextBox t;
  std::optional<plattform::Error> err;
  take(t.text, r.text(*v[0], "text"), err) && take(t.at, r.point(*v[1], "at"), err) &&
      take(t.width, r.f32(*v[2], "width"), err) && take(t.size, r.f32(*v[3], "size"), err) &&
      take(t.bold, r.boolean(*v[4], "bold"), err);
  if (err) return tl::unexpected(*err);
  return t;
}

tl::expected<Table, plattform::Error> table_from_json(std::string_view text) {
  return from_text(text, [](const json& j) { return table_from_value(j); });
}
tl::expected<Chart, plattform::Error> chart_from_json(std::string_view text) {
  return from_text(text, [](const json& j) { return chart_from_value(j); });
}
tl::expected<TextBox, plattform::Error> text_box_from_json(std::string_view text) {
  return from_text(text, [](const json& j) { return text_box_from_value(j); });
}

}  // namespace cellaro::kern::model
