// Cell values and the ten spreadsheet error kinds, their conversions, the one order of
// values and the General text of a number.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tl/expected.hpp>

#include "cellaro/kern/text.h"

namespace cellaro::kern {

// A spreadsheet error kind. The indices are fixed: other modules store and compare them.
// Written as CellError::NA, CellError::Div0 ...; converts to its enumerator for switch
// statements. A value in a cell ("#DIV/0!"), not a failure: failures are plattform::Error.
struct CellError {
  enum Kind : std::uint8_t { Null, Div0, Value, Ref, Name, Num, NA, Spill, Calc, Circ };
  static constexpr std::size_t COUNT = 10;

  Kind kind = Null;

  constexpr CellError() noexcept = default;
  constexpr CellError(Kind k) noexcept : kind(k) {}  // NOLINT: implicit by design
  constexpr operator Kind() const noexcept { return kind; }

  std::string_view english() const noexcept;
  std::string_view german() const noexcept;
  // The form shown to the user: German for De, English for the three other languages.
  std::string_view local() const noexcept;

  // The kind whose English or German form equals the upper-cased text; blanks count.
  static std::optional<CellError> parse(std::string_view text);

  // All twenty (written form, kind) pairs, longest form first, for literal recognition.
  static std::span<const std::pair<std::string_view, CellError>> spellings();
};

// What a cell holds once computed or typed as a constant. Immutable, small, cheap to copy:
// copying a text only adds a holder to the shared bytes. Variant order is fixed.
class Value {
 public:
  enum class Kind : std::uint8_t { Empty = 0, Number = 1, Text = 2, Bool = 3, Error = 4 };

  Value() noexcept : kind_(Kind::Empty), num_(0) {}
  static Value number(double x) noexcept;
  static Value text(std::string s);
  static Value text(Text t) noexcept;
  static Value boolean(bool b) noexcept;
  static Value error(CellError e) noexcept;

  Value(const Value& o) noexcept;
  Value(Value&& o) noexcept;
  Value& operator=(const Value& o) noexcept;
  Value& operator=(Value&& o) noexcept;
  ~Value();

  Kind kind() const noexcept { return kind_; }
  bool is_empty() const noexcept { return kind_ == Kind::Empty; }  // an empty text is not
  bool is_number() const noexcept { return kind_ == Kind::Number; }
  bool is_text() const noexcept { return kind_ == Kind::Text; }
  bool is_bool() const noexcept { return kind_ == Kind::Bool; }
  bool is_error() const noexcept { return kind_ == Kind::Error; }

  // Payload access; each requires the matching kind.
  double num() const noexcept { return num_; }
  const Text& str() const noexcept { return txt_; }
  bool flag() const noexcept { return flag_; }
  CellError err() const noexcept { return err_; }

  // Conversions (engine language in force): see value.cpp for the table.
  tl::expected<double, CellError> as_number() const;
  Text as_text() const;
  tl::expected<bool, CellError> as_bool() const;

  // Same kind and payload (texts by content, numbers by ==). Not the order of compare.
  friend bool operator==(const Value& a, const Value& b) noexcept;

 private:
  void destroy() noexcept;
  void copy_from(const Value& o) noexcept;
  void move_from(Value&& o) noexcept;

  Kind kind_;
  union {
    double num_;
    bool flag_;
    CellError err_;
    Text txt_;
  };
};

namespace value {

// The one order of values: numbers, then texts ignoring case, then booleans, then errors.
// Empty counts as 0, the empty text or FALSE, whichever it meets.
std::strong_ordering compare(const Value& a, const Value& b);

// The General text of x with at most `digits` significant digits, in the engine language.
std::string general(double x, unsigned digits);

// n copies of one value, and a copy of a slice.
std::vector<Value> repeat(const Value& v, std::size_t n);
std::vector<Value> slice(std::span<const Value> values);

// The words for the booleans in the engine language.
std::string_view bool_word(bool b) noexcept;

}  // namespace value
}  // namespace cellaro::kern
