// Shared immutable UTF-8 texts and the engine's byte-level text helpers; trimming and case
// mapping (root locale) are plattform's, in plattform/chars.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "plattform/chars.h"

namespace cellaro::kern {

// An immutable UTF-8 text shared by reference count (atomic). Copies share the bytes;
// the default text is empty and allocates nothing.
class Text {
 public:
  Text() noexcept = default;
  explicit Text(std::string_view s);
  Text(const Text& o) noexcept;
  Text(Text&& o) noexcept : rep_(o.rep_) { o.rep_ = nullptr; }
  Text& operator=(const Text& o) noexcept;
  Text& operator=(Text&& o) noexcept;
  ~Text();

  std::string_view view() const noexcept;
  operator std::string_view() const noexcept { return view(); }
  std::string str() const { return std::string(view()); }
  std::size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return size() == 0; }

  // True when both hold the very same shared bytes (not merely equal contents).
  bool shares(const Text& o) const noexcept { return rep_ == o.rep_; }

  friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
  friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }

 private:
  struct Rep;
  Rep* rep_ = nullptr;
};

namespace text {

bool is_ascii(std::string_view s) noexcept;

// Equal when ASCII letters are compared without regard to case and every other byte
// exactly: how sheet names, defined names and list entries are matched.
bool ascii_iequal(std::string_view a, std::string_view b) noexcept;

// Length in bytes of the UTF-8 character that starts at s[i] (1 for a stray byte, never
// running past the end).
std::size_t char_len(std::string_view s, std::size_t i) noexcept;
// Number of characters (code points) in s.
std::size_t count_chars(std::string_view s) noexcept;

}  // namespace text
}  // namespace cellaro::kern
