// A1 texts of positions and areas, their parsers, and the strict JSON forms used by the
// workbook's layout part.
#include "cellaro/kern/addr.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "addr_internal.h"
#include "cellaro/kern/text.h"

namespace cellaro::kern {
namespace {

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Column number (1-based) of one to three letters; nothing beyond XFD.
std::optional<std::uint32_t> letters_to_col(std::string_view s) {
  if (s.empty() || s.size() > 3) return std::nullopt;
  std::uint32_t v = 0;
  for (char c : s) {
    if (!is_letter(c)) return std::nullopt;
    char u = c >= 'a' ? static_cast<char>(c - 32) : c;
    v = v * 26 + static_cast<std::uint32_t>(u - 'A' + 1);
  }
  if (v > addr::COLS) return std::nullopt;
  return v - 1;
}

std::optional<std::uint32_t> read_u32(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::uint32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string_view strip_dollars(std::string_view s) {
  while (!s.empty() && s.front() == '$') s.remove_prefix(1);
  return s;
}

}  // namespace

std::string Pos::a1() const { return addr::col_name(col) + std::to_string(std::uint64_t{row} + 1); }

std::string Area::a1() const {
  if (whole_cols()) return addr::col_name(c0) + ":" + addr::col_name(c1);
  if (whole_rows()) return std::to_string(std::uint64_t{r0} + 1) + ":" + std::to_string(std::uint64_t{r1} + 1);
  if (r0 != r1 || c0 != c1) return Pos{r0, c0}.a1() + ":" + Pos{r1, c1}.a1();
  return Pos{r0, c0}.a1();
}

std::optional<Area> Area::parse(std::string_view t) {
  t = plattform::trim(t);
  std::size_t colon = t.find(':');
  if (colon == std::string_view::npos) {
    auto r = addr::parse_ref(t);
    if (!r) return std::nullopt;
    return Area{r->row, r->col, r->row, r->col};
  }
  std::string_view left = t.substr(0, colon), right = t.substr(colon + 1);
  auto a = addr::parse_ref(left);
  auto b = addr::parse_ref(right);
  if (a && b) {
    return Area{std::min(a->row, b->row), std::min(a->col, b->col), std::max(a->row, b->row),
                std::max(a->col, b->col)};
  }
  auto ca = letters_to_col(strip_dollars(left));
  auto cb = letters_to_col(strip_dollars(right));
  if (ca && cb) return Area{0, std::min(*ca, *cb), addr::LAST_ROW, std::max(*ca, *cb)};
  auto row_number = [](std::string_view s) -> std::optional<std::uint32_t> {
    s = strip_dollars(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || !std::all_of(s.begin(), s.end(), is_digit)) return std::nullopt;
    return read_u32(s);
  };
  auto ra = row_number(left);
  auto rb = row_number(right);
  if (ra && rb && *ra != 0 && *rb != 0 && std::max(*ra, *rb) <= addr::ROWS) {
    return Area{std::min(*ra, *rb) - 1, 0, std::max(*ra, *rb) - 1, addr::LAST_COL};
  }
  return std::nullopt;
}

namespace addr {

std::string col_name(std::uint32_t col) {
  char buf[8];
  std::size_t n = 0;
  std::uint64_t i = col;
  for (;;) {
    buf[n++] = static_cast<char>('A' + i % 26);
    if (i < 26) break;
    i = i / 26 - 1;
  }
  std::reverse(buf, buf + n);
  return std::string(buf, n);
}

std::optional<std::uint32_t> parse_col(std::string_view t) { return letters_to_col(t); }

std::optional<Ref> parse_ref(std::string_view t) {
  Ref r;
  std::size_t i = 0;
  if (i < t.size() && t[i] == '$') {
    r.col_abs = true;
    ++i;
  }
  std::size_t l0 = i;
  while (i < t.size() && is_letter(t[i])) ++i;
  std::string_view letters = t.substr(l0, i - l0);
  if (i < t.size() && t[i] == '$') {
    r.row_abs = true;
    ++i;
  }
  std::string_view digits = t.substr(i);
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit) || digits.front() == '0') {
    return std::nullopt;
  }
  auto row = read_u32(digits);
  if (!row) return std::nullopt;
  auto col = letters_to_col(letters);
  if (!col) return std::nullopt;
  if (*row < 1 || *row > ROWS) return std::nullopt;
  r.row = *row - 1;
  r.col = *col;
  return r;
}

// ---- JSON ----------------------------------------------------------------------------

std::string to_json(Pos p) { return fmt::format("{{\"row\":{},\"col\":{}}}", p.row, p.col); }

std::string to_json(const Area& a) {
  return fmt::format("{{\"r0\":{},\"c0\":{},\"r1\":{},\"c1\":{}}}", a.r0, a.c0, a.r1, a.c1);
}

namespace {

using json = nlohmann::json;

plattform::Error refused(plattform::ErrorKind k, std::string_view key, std::vector<std::string> args = {}) {
  return plattform::keyed_error(k, key, std::move(args));
}

// Reads {"a":1,"b":2} or [1,2] into fields, refusing repeated keys, which the DOM would
// silently merge.
class FieldReader final : public nlohmann::json_sax<json> {
 public:
  FieldReader(std::span<const std::string_view> names, std::span<std::uint32_t> out)
      : names_(names), out_(out), seen_(names.size(), false) {}

  std::optional<plattform::Error> error;

  bool null() override { return scalar(false, 0); }
  bool boolean(bool) override { return scalar(false, 0); }
  bool number_integer(number_integer_t) override { return scalar(false, 0); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(true, v); }
  bool number_float(number_float_t, const string_t&) override { return scalar(false, 0); }
  bool string(string_t&) override { return scalar(false, 0); }
  bool binary(binary_t&) override { return scalar(false, 0); }

  bool start_object(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }

  bool key(string_t& k) override {
    if (depth_ != 1) return true;  // inside a skipped value
    if (std::find(keys_.begin(), keys_.end(), k) != keys_.end()) {
      return stop(plattform::ErrorKind::RepeatedKey, "repeated key \"{}\"", {std::string(k)});
    }
    keys_.push_back(k);
    auto it = std::find(names_.begin(), names_.end(), k);
    current_ = it == names_.end() ? SKIP : static_cast<int>(it - names_.begin());
    return true;
  }

  bool parse_error(std::size_t pos, const std::string&, const nlohmann::detail::exception&) override {
    return stop(plattform::ErrorKind::Syntax, "malformed JSON at byte {}", {std::to_string(pos)});
  }

  tl::expected<void, plattform::Error> finish() const {
    if (error) return tl::unexpected(*error);
    if (object_) {
      for (std::size_t i = 0; i < names_.size(); ++i) {
        if (!seen_[i]) return tl::unexpected(refused(plattform::ErrorKind::MissingKey, "missing key \"{}\"", {std::string(names_[i])}));
      }
    } else if (count_ != names_.size()) {
      return tl::unexpected(refused(plattform::ErrorKind::Shape, "expected {} numbers, found {}", {std::to_string(names_.size()), std::to_string(count_)}));
    }
    return {};
  }

 private:
  static constexpr int NONE = -1, SKIP = -2;

  bool stop(plattform::ErrorKind k, std::string_view key, std::vector<std::string> args = {}) {
    if (!error) error = refused(k, key, std::move(args));
    return false;
  }

  bool open(bool is_object) {
    if (depth_ == 0) {
      object_ = is_object;
      depth_ = 1;
      return true;
    }
    if (depth_ == 1 && (!object_ || current_ != SKIP)) {
      return stop(plattform::ErrorKind::BadNumber, "expected an unsigned 32-bit integer");
    }
    ++depth_;
    return true;
  }

  bool close() {
    if (--depth_ == 1) current_ = NONE;
    return true;
  }

  bool scalar(bool is_unsigned, std::uint64_t v) {
    if (depth_ == 0) return stop(plattform::ErrorKind::Shape, "expected an object or an array");
    if (depth_ > 1) return true;
    std::size_t slot;
    if (object_) {
      if (current_ == SKIP) {
        current_ = NONE;
        return true;
      }
      slot = static_cast<std::size_t>(current_);
      seen_[slot] = true;
      current_ = NONE;
    } else {
      slot = count_++;
      if (slot >= out_.size()) return true;  // counted; the length check reports it
    }
    if (!is_unsigned || v > std::numeric_limits<std::uint32_t>::max()) {
      return stop(plattform::ErrorKind::BadNumber, "expected an unsigned 32-bit integer");
    }
    out_[slot] = static_cast<std::uint32_t>(v);
    return true;
  }

  std::span<const std::string_view> names_;
  std::span<std::uint32_t> out_;
  std::vector<bool> seen_;
  std::vector<std::string> keys_;
  int depth_ = 0;
  bool object_ = false;
  int current_ = NONE;
  std::size_t count_ = 0;
};

tl::expected<void, plattform::Error> read_fields(std::string_view text, std::span<const std::string_view> names,
                                          std::span<std::uint32_t> out) {
  FieldReader reader(names, out);
  try {
    bool ok = json::sax_parse(text.begin(), text.end(), &reader);
    if (!ok && !reader.error) return tl::unexpected(refused(plattform::ErrorKind::Syntax, "malformed JSON"));
  } catch (const std::exception& e) {
    return tl::unexpected(plattform::outside_words(plattform::ErrorKind::Syntax, e.what()));  // the parser's own words
  }
  return reader.finish();
}

tl::expected<void, plattform::Error> read_fields(const json& j, std::span<const std::string_view> names,
                                          std::span<std::uint32_t> out) {
  auto number = [](const json& v) -> std::optional<std::uint32_t> {
    if (!v.is_number_unsigned()) return std::nullopt;
    auto u = v.get<std::uint64_t>();
    if (u > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    return static_cast<std::uint32_t>(u);
  };
  if (j.is_object()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto it = j.find(std::string(names[i]));
      if (it == j.end()) return tl::unexpected(refused(plattform::ErrorKind::MissingKey, "missing key \"{}\"", {std::string(names[i])}));
      auto n = number(*it);
      if (!n) return tl::unexpected(refused(plattform::ErrorKind::BadNumber, "expected an unsigned 32-bit integer"));
      out[i] = *n;
    }
    return {};
  }
  if (j.is_array()) {
    if (j.size() != names.size()) {
      return tl::unexpected(refused(plattform::ErrorKind::Shape, "expected {} numbers, found {}", {std::to_string(names.size()), std::to_string(j.size())}));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto n = number(j[i]);
      if (!n) return tl::unexpected(refused(plattform::ErrorKind::BadNumber, "expected an unsigned 32-bit integer"));
      out[i] = *n;
    }
    return {};
  }
  return tl::unexpected(refused(plattform::ErrorKind::Shape, "expected an object or an array"));
}

constexpr std::array<std::string_view, 2> POS_KEYS{"row", "col"};
constexpr std::array<std::string_view, 4> AREA_KEYS{"r0", "c0", "r1", "c1"};

template <class Source>
tl::expected<Pos, plattform::Error> pos_from(const Source& src) {
  std::array<std::uint32_t, 2> v{};
  if (auto r = read_fields(src, POS_KEYS, v); !r) return tl::unexpected(r.error());
  return Pos{v[0], v[1]};
}

template <class Source>
tl::expected<Area, plattform::Error> area_from(const Source& src) {
  std::array<std::uint32_t, 4> v{};
  if (auto r = read_fields(src, AREA_KEYS, v); !r) return tl::unexpected(r.error());
  return Area{v[0], v[1], v[2], v[3]};
}

}  // namespace

tl::expected<Pos, plattform::Error> pos_from_json(std::string_view t) { return pos_from(t); }
tl::expected<Area, plattform::Error> area_from_json(std::string_view t) { return area_from(t); }
tl::expected<Pos, plattform::Error> pos_from_value(const nlohmann::json& j) { return pos_from(j); }
tl::expected<Area, plattform::Error> area_from_value(const nlohmann::json& j) { return area_from(j); }

}  // namespace addr
}  // namespace cellaro::kern
