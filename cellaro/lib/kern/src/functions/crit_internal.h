// Criteria: one value, usually a text such as ">=5" or "a*", parsed once and tested
// against many cell values. Shared by the conditional aggregates and the database
// functions.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "cellaro/kern/eval.h"

namespace cellaro::kern::functions {

struct Criteria {
  std::string_view op = "=";  // "=", "<>", "<", ">", "<=", ">="
  Value operand;
  std::optional<std::u32string> pattern;  // the operand lower-cased, when it holds * or ?

  static Criteria make(const Value& v);
  bool test(const Value& x) const;

 private:
  bool equal(const Value& x) const;
  std::string folded_;  // the text operand lower-cased, for the equality rule
  bool ascii_pattern_ = false;  // the pattern is plain ASCII, matchable on bytes
};

// Whether the whole text (lower-cased by the caller) matches the pattern: * any run, ?
// one character, ~ escapes the next character.
bool wildcard(std::u32string_view pattern, std::u32string_view text);

// Which positions of the first criteria range meet every (range, criterion) pair.
struct Mask {
  std::vector<char> hits;  // row-major
  std::size_t rows = 0;
  std::size_t cols = 0;
};
Mask matches(Ctx& ctx, std::span<const Expr> pairs);
// The numbers at matching positions of the target (the first criteria range when null),
// read in the shape of the first criteria range.
// An error at a matching position of the target is the result, as the data's error.
tl::expected<std::vector<double>, CellError> if_numbers(Ctx& ctx, std::span<const Expr> pairs,
                                                        const Expr* target);

Val count(Ctx& ctx, std::span<const Expr> args);
Val counta(Ctx& ctx, std::span<const Expr> args);
Val countblank(Ctx& ctx, std::span<const Expr> args);
// The counting rule of COUNT and the non-empty rule of COUNTA, for SUBTOTAL.
bool counts_as_number(const Value& v, bool from_range);

}  // namespace cellaro::kern::functions
