// Shared texts and the engine's byte-level text helpers (ASCII comparison, character
// lengths); trimming and case mapping come from plattform.
#include "cellaro/kern/text.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace cellaro::kern {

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
}  // namespace cellaro::kern
