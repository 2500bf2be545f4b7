// Shared texts and Unicode helpers. Case mapping goes through ICU's UTF-8 case mapper with
// the root locale; pure ASCII takes a byte loop.
#include "kern/text.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace kern {

struct Text::Rep {
  std::atomic<std::uint32_t> refs;
  std::size_t size;
  char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
};

Text::Text(std::string_view s) {
  if (s.empty()) return;
  void* mem = ::operator new(sizeof(Rep) + s.size());
  rep_ = new (mem) Rep{{1}, s.size()};
  std::memcpy(rep_->data(), s.data(), s.size());
}

Text::Text(const Text& o) noexcept : rep_(o.rep_) {
  if (rep_) rep_->refs.fetch_add(1, std::memory_order_relaxed);
}

Text& Text::operator=(const Text& o) noexcept {
  if (this != &o) {
    Text copy(o);
    *this = std::move(copy);
  }
  return *this;
}

namespace {
template <class R>
void release(R*& rep) noexcept {
  if (rep && rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    rep->~R();
    ::operator delete(rep);
  }
  rep = nullptr;
}
}  // namespace

Text& Text::operator=(Text&& o) noexcept {
  if (this != &o) {
    release(rep_);
    rep_ = o.rep_;
    o.rep_ = nullptr;
  }
  return *this;
}

Text::~Text() { release(rep_); }

std::string_view Text::view() const noexcept {
  if (!rep_) return {};
  return {rep_->data(), rep_->size};
}

namespace text {
namespace {

enum class Case { Upper, Lower };

std::string map_case(std::string_view s, Case c) {
  std::string out;
  if (is_ascii(s)) {
    out.assign(s);
    for (char& ch : out) {
      if (c == Case::Upper && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
      if (c == Case::Lower && ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
    }
    return out;
  }
  out.reserve(s.size() + s.size() / 4);
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode err = U_ZERO_ERROR;
  if (c == Case::Upper) {
    icu::CaseMap::utf8ToUpper("", 0, s, sink, nullptr, err);
  } else {
    icu::CaseMap::utf8ToLower("", 0, s, sink, nullptr, err);
  }
  if (U_FAILURE(err)) return std::string(s);
  return out;
}

bool is_space(UChar32 c) noexcept {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0d);
  return u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
}

}  // namespace

std::string upper(std::string_view s) { return map_case(s, Case::Upper); }
std::string lower(std::string_view s) { return map_case(s, Case::Lower); }

bool is_ascii(std::string_view s) noexcept {
  for (char ch : s) {
    if (static_cast<unsigned char>(ch) >= 0x80) return false;
  }
  return true;
}

bool ascii_iequal(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view trim_start(std::string_view s) noexcept {
  std::size_t i = 0;
  while (i < s.size()) {
    std::int32_t j = static_cast<std::int32_t>(i);
    UChar32 c;
    U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data()), j, static_cast<std::int32_t>(s.size()), c);
    if (c < 0 || !is_space(c)) break;
    i = static_cast<std::size_t>(j);
  }
  return s.substr(i);
}

std::string_view trim_end(std::string_view s) noexcept {
  std::size_t n = s.size();
  while (n > 0) {
    std::int32_t j = static_cast<std::int32_t>(n);
    UChar32 c;
    U8_PREV(reinterpret_cast<const std::uint8_t*>(s.data()), 0, j, c);
    if (c < 0 || !is_space(c)) break;
    n = static_cast<std::size_t>(j);
  }
  return s.substr(0, n);
}

std::string_view trim(std::string_view s) noexcept { return trim_end(trim_start(s)); }

std::size_t char_len(std::string_view s, std::size_t i) noexcept {
  if (i >= s.size()) return 0;
  auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return 1;
  }
  return n;
}

std::size_t count_chars(std::string_view s) noexcept {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += char_len(s, i)) ++n;
  return n;
}

}  // namespace text
}  // namespace kern
