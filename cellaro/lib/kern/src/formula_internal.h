// Helpers shared by the formula tokenizer, parser, printer and typed input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/value.h"
#include "plattform/result.h"

namespace cellaro::kern {
class Expr;
}

namespace cellaro::kern::formula::detail {

// Gives every call of a name bound by an enclosing LET or LAMBDA the binding's spelling.
void bind_calls(Expr& e);

// The code point at s[i] and its length in bytes; an ill-formed sequence gives U+FFFD
// with length 1 (never running past the end).
char32_t decode(std::string_view s, std::size_t i, std::size_t& len) noexcept;

// Unicode alphabetic or numeric (letters, marks of letters, all numbers).
bool is_alnum(char32_t c) noexcept;
// Unicode alphabetic.
bool is_alpha(char32_t c) noexcept;

constexpr bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// A token as the parser reads it: the texts are views into the formula (or into the
// caller's arena where doubled quotes had to be undone), so tokenizing allocates nothing
// once the buffers are warm. Kinds in the order of Tok::V.
enum class Kind : std::uint8_t {
  Number, Text, Error, Name, QuotedSheet, Op, LParen, RParen, Sep, Colon, Bang, LBrace,
  RBrace, RowSep
};

// Operator codes: the BinOp values, then "%".
inline constexpr std::uint8_t OP_PERCENT = 12;

struct Lex {
  Kind kind = Kind::Number;
  std::uint8_t op = 0;                   // Op
  CellError::Kind error = CellError::Null;       // Error
  double number = 0;                     // Number
  std::string_view text;                 // Text, Name, QuotedSheet; Op: its spelling
};

// Tokenizes into `out`, which is grown to s.size() when smaller (no token is shorter than
// one byte) and not otherwise resized; `count` is the number of tokens. Quoted texts with
// doubled quotes are undone into `arena`, which must not change while the tokens are in
// use. False with the message in `error` on failure.
bool lex(std::string_view s, bool local, std::vector<Lex>& out, std::size_t& count,
         std::string& arena, plattform::Error& error);

}  // namespace cellaro::kern::formula::detail
