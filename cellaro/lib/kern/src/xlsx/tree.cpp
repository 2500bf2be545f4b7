// The element tree: building from the strict XML tokenizer, the accessors, and the walks,
// all iterative so that deep input cannot exhaust the call stack.
#include "cellaro/kern/xlsx/tree.h"

#include "cellaro/kern/xlsx/budget.h"
#include "plattform/chars.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <type_traits>

namespace cellaro::kern::xlsx {

namespace xml = plattform::xml;

// [SECTION] El

El::~El() {
  if (kids.empty()) return;
  // Flatten: children are destroyed only once their own children have been moved out, so
  // every destructor below runs with no kids and the depth of the tree never reaches the
  // call stack.
  std::vector<std::vector<El>> pending;
  pending.push_back(std::move(kids));
  while (!pending.empty()) {
    std::vector<El> level = std::move(pending.back());
    pending.pop_back();
    for (El& e : level)
      if (!e.kids.empty()) pending.push_back(std::move(e.kids));
  }
}

El& El::operator=(El&& other) noexcept {
  if (this != &other) {
    El old(std::move(*this));  // released iteratively by its destructor
    name = std::move(other.name);
    attrs = std::move(other.attrs);
    kids = std::move(other.kids);
    text = std::move(other.text);
  }
  return *this;
}

const El* El::kid(std::string_view n) const {
  for (const El& k : kids)
    if (k.name == n) return &k;
  return nullptr;
}

std::optional<std::string_view> El::attr(std::string_view n) const {
  for (const auto& [k, v] : attrs)
    if (k == n) return std::string_view(v);
  return std::nullopt;
}

std::vector<const El*> El::all(std::string_view n) const {
  std::vector<const El*> out;
  for (const El& k : kids)
    if (k.name == n) out.push_back(&k);
  return out;
}

std::vector<const El*> El::each(const El* el, std::string_view n) {
  return el ? el->all(n) : std::vector<const El*>{};
}

const El* El::find(std::string_view n) const {
  std::vector<const El*> stack{this};
  while (!stack.empty()) {
    const El* e = stack.back();
    stack.pop_back();
    if (e->name == n) return e;
    for (auto it = e->kids.rbegin(); it != e->kids.rend(); ++it) stack.push_back(&*it);
  }
  return nullptr;
}

void El::collect(std::string_view n, std::vector<const El*>& out) const {
  std::vector<const El*> stack;
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&*it);
  while (!stack.empty()) {
    const El* e = stack.back();
    stack.pop_back();
    if (e->name == n) {
      out.push_back(e);
      continue;
    }
    for (auto it = e->kids.rbegin(); it != e->kids.rend(); ++it) stack.push_back(&*it);
  }
}

bool El::flag(std::string_view n) const {
  const El* k = kid(n);
  if (!k) return false;
  auto v = k->attr("val");
  return !(v && (*v == "false" || *v == "0"));
}

std::string El::texts() const {
  std::string out;
  std::vector<const El*> stack{this};
  while (!stack.empty()) {
    const El* e = stack.back();
    stack.pop_back();
    if (e->name == "t") {
      out += e->text;
    } else if (e->name != "rPh") {
      for (auto it = e->kids.rbegin(); it != e->kids.rend(); ++it) stack.push_back(&*it);
    }
  }
  return out;
}

// [SECTION] Builder

Builder::Builder(TreeLimits limits) : limits_(limits) {
  // A read in progress may have tighter limits.
  TreeLimits in_force = ReadBudget::tree();
  limits_.elements = std::min(limits_.elements, in_force.elements);
  limits_.bytes = std::min(limits_.bytes, in_force.bytes);
  stack_.emplace_back();
}

std::optional<plattform::Error> Builder::charge(std::size_t bytes, std::size_t elements) {
  bytes_ += bytes;
  elements_ += elements;
  if (bytes_ > limits_.bytes || elements_ > limits_.elements) return too_large();
  return std::nullopt;
}

namespace {
// What a string holds on the heap: nothing while it fits inside, else its text and the
// allocator's header.
std::size_t heap(std::size_t n) { return n < 16 ? 0 : n + 1 + 16; }
}  // namespace

std::optional<plattform::Error> Builder::start(std::string_view name, Attrs attrs) {
  // Lists of elements and of attributes grow by doubling: up to half of them is spare room.
  std::size_t cost = 2 * sizeof(El) + heap(name.size()) +
                     2 * attrs.size() * sizeof(Attrs::value_type) + (attrs.empty() ? 0 : 16);
  for (const auto& [k, v] : attrs) cost += heap(k.size()) + heap(v.size());
  if (auto e = charge(cost, 1)) return e;
  El el;
  el.name = std::string(name);
  el.attrs = std::move(attrs);
  stack_.push_back(std::move(el));
  return std::nullopt;
}

std::optional<plattform::Error> Builder::text(std::string_view t) {
  if (auto e = charge(t.size(), 0)) return e;
  stack_.back().text += t;
  return std::nullopt;
}

std::optional<plattform::Error> Builder::end() {
  if (stack_.size() < 2) return damaged();
  El done = std::move(stack_.back());
  stack_.pop_back();
  stack_.back().kids.push_back(std::move(done));
  return std::nullopt;
}

Attrs decode_attrs(std::span<const xml::Attr> attrs) {
  Attrs out;
  out.reserve(attrs.size());
  for (const xml::Attr& a : attrs)
    out.emplace_back(std::string(xml::local_name(a.name)), std::string(a.value));
  return out;
}

std::optional<plattform::Error> Builder::step(const xml::Event& e) {
  switch (e.kind) {
    case xml::Kind::Start: return start(xml::local_name(e.name), decode_attrs(e.attrs));
    case xml::Kind::End: return end();
    case xml::Kind::Text:
    case xml::Kind::CData:
    case xml::Kind::Ref: return text(e.text);
    case xml::Kind::Eof: return std::nullopt;
    case xml::Kind::Error: return damaged();
  }
  return damaged();
}

Res<El> Builder::finish() {
  if (stack_.size() != 1 || stack_[0].kids.empty()) return fail(damaged());
  El root = std::move(stack_[0].kids.front());
  stack_.clear();
  return root;
}

Res<El> tree(std::string_view bytes, TreeLimits limits) {
  xml::Reader r(bytes, xml::Profile::Strict);
  Builder b(limits);
  for (;;) {
    const xml::Event& e = r.next();
    if (e.kind == xml::Kind::Eof) break;
    if (auto err = b.step(e)) return fail(std::move(*err));
  }
  return b.finish();
}

// [SECTION] Typed attributes

namespace {


template <class T>
std::optional<T> parse_unsigned(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
  if (s.size() <= 9) {  // an index or a style as files write them: no overflow in 64 bits
    std::uint64_t x = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return std::nullopt;
      x = x * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (x > std::numeric_limits<T>::max()) return std::nullopt;
    return static_cast<T>(x);
  }
  T v{};
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> parse_float(std::string_view s) {
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) body.remove_prefix(1);
  // Plain decimal notation only: no "inf", "nan" or hexadecimal forms.
  if (body.empty() || !((body[0] >= '0' && body[0] <= '9') || body[0] == '.')) return std::nullopt;
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  float v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

template <class T>
std::optional<T> num(std::string_view text) {
  std::string_view t = plattform::trim(text, plattform::Space::xml);
  if constexpr (std::is_same_v<T, float>)
    return parse_float(t);
  else
    return parse_unsigned<T>(t);
}

template <class T>
std::optional<T> val(const Attrs& attrs, std::string_view name) {
  for (const auto& [k, v] : attrs)
    if (k == name) return num<T>(v);
  return std::nullopt;
}

template std::optional<float> num<float>(std::string_view);
template std::optional<std::uint8_t> num<std::uint8_t>(std::string_view);
template std::optional<std::uint32_t> num<std::uint32_t>(std::string_view);
template std::optional<std::size_t> num<std::size_t>(std::string_view);

template std::optional<float> val<float>(const Attrs&, std::string_view);
template std::optional<std::uint8_t> val<std::uint8_t>(const Attrs&, std::string_view);
template std::optional<std::uint32_t> val<std::uint32_t>(const Attrs&, std::string_view);
template std::optional<std::size_t> val<std::size_t>(const Attrs&, std::string_view);

}  // namespace cellaro::kern::xlsx
