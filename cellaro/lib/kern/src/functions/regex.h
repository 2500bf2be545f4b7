// The small regular-expression engine of REGEXEXTRACT and REGEXREPLACE: a recursive-descent
// parser to a tree of nodes and a backtracking matcher over Unicode characters, bounded by a
// recursion depth and a step budget. No look-around, back-references or inline flags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cellaro::kern::regex {

// The character tests a class may carry besides its ranges.
enum class Test : std::uint8_t { Digit, Word, Space };

struct Re {
  enum class Kind : std::uint8_t { Literal, Any, Class, Start, End, Boundary, Group, Repeat };
  Kind kind = Kind::Literal;
  char32_t ch = 0;                                     // Literal
  std::vector<std::pair<char32_t, char32_t>> ranges;   // Class, inclusive
  std::vector<Test> tests;                             // Class
  bool flag = false;  // Class: negated; Boundary: \b; Group: capturing; Repeat: greedy
  unsigned group = 0;                                  // Group: its number
  std::vector<std::vector<Re>> alts;                   // Group: alternatives
  std::unique_ptr<Re> node;                            // Repeat: the repeated node
  std::uint32_t min = 0, max = 0;                      // Repeat

  bool single_position() const noexcept { return kind != Kind::Group && kind != Kind::Repeat; }
};

inline constexpr std::uint32_t UNBOUNDED = 4294967295u;
inline constexpr unsigned MAX_DEPTH = 2000;
inline constexpr std::uint32_t MAX_STEPS = 2'000'000;
// Groups nested deeper than this make a pattern invalid: such a group could never match
// within MAX_DEPTH, and parsing it would only spend the stack.
inline constexpr unsigned MAX_NESTING = 1000;

// A compiled pattern: capturing group 0 around the alternatives, and the group count.
struct Pattern {
  Re root;
  unsigned groups = 0;
};

// The pattern's characters parsed, or nothing when it is invalid.
std::optional<Pattern> compile(std::u32string_view pattern);

// One entry per group, 0 the whole match; empty when the group took no part.
using Capture = std::optional<std::pair<std::size_t, std::size_t>>;
using Captures = std::vector<Capture>;

class Matcher {
 public:
  Matcher(const Pattern& p, std::u32string_view text, bool ignore_case);

  // The first match, searching from character position `from`.
  std::optional<Captures> find(std::size_t from = 0);
  // Every match, left to right, without overlap; one budget for the whole search.
  std::vector<Captures> all();
  // The text of a capture entry; empty for an empty entry.
  std::u32string_view part(const Capture& c) const;

  std::uint32_t steps() const noexcept { return steps_; }

 private:
  class Cont;
  bool one(const Re& n, std::size_t pos, const Cont& k);
  bool seq(const std::vector<Re>& nodes, std::size_t i, std::size_t pos, const Cont& k);
  bool repeat(const Re& n, std::uint32_t count, std::size_t pos, const Cont& k);
  std::optional<std::size_t> step(const Re& n, std::size_t pos) const;
  bool test(const Re& n, char32_t c) const;
  bool spend();

  const Pattern& pattern_;
  std::u32string_view text_;
  bool ignore_case_;
  // Full lower- and upper-case mappings of each text character, when case is ignored.
  std::vector<std::u32string> lower_, upper_;
  Captures caps_;
  unsigned depth_ = 0;
  std::uint32_t steps_ = 0;
};

// Word characters as \w and \b see them: alphabetic or numeric in Unicode, or "_".
bool is_word(char32_t c);

}  // namespace cellaro::kern::regex
