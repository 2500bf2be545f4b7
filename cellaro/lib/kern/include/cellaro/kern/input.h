// Reading what users type: numbers in the conventions of the engine language, and (below)
// the recognition of typed cell input.
#pragma once

#include <optional>
#include <string_view>

namespace cellaro::kern::input {

// A number read from text, with the format code its typed form implies ("#,##0.00 €",
// "0%", "0.00E+00", "#,##0" ...); no code for a plain number. Codes are static texts.
struct Number {
  double value = 0;
  std::optional<std::string_view> code;
};

// Reads a number written in the engine language: decimal and group separators, a sign,
// euro marks, percent, exponent. Nothing when the text is no such number.
std::optional<Number> number(std::string_view text);

}  // namespace cellaro::kern::input

// ---------------------------------------------------------------------------------------
// Typed input recognition (input::parse and its helpers) is declared below this line.
// ---------------------------------------------------------------------------------------

#include <cstdint>
#include <string>

#include <tl/expected.hpp>

#include "plattform/result.h"

#include "cellaro/kern/formula.h"

namespace cellaro::kern::input {

// What a typed text is: the cell input and the format code its typed form implies
// ("0%", "DD.MM.YYYY", "hh:mm" ...; static texts, none for most inputs).
struct Typed {
  Input input;
  std::optional<std::string_view> code;
};

// Recognises typed cell input in the engine language: forced text, formula, boolean,
// error literal, number, date, time, or text as typed. A dot date without a year takes
// `default_year`. Fails only with the parser's message for a formula that does not parse.
plattform::Result<Typed> parse(std::string_view text, std::int32_t default_year);

}  // namespace cellaro::kern::input
