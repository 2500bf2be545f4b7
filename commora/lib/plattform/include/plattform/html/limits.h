// What parsing one HTML text may cost: the parser's memory, the number of elements, how deep
// elements nest and the parser's time. Kept apart from the parser's header so that callers
// that only pass limits on do not see the parser.
#pragma once

#include <chrono>
#include <cstdint>
#include <span>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace plattform::html {

struct Limits {
  std::uint64_t bytes = std::uint64_t{256} << 20;
  std::uint64_t elements = 200'000;
  // Elements nested deeper than this are left out before parsing (their text stays).
  std::uint32_t nesting = 400;
  // The parser's time, a last line behind the limits above: markup can still make it slow
  // in ways the prepass does not foresee (end tags the parser ignores while the prepass
  // counted them closed). Past it the text is parsed once more, much shorter.
  std::chrono::milliseconds time{5'000};
};

// Which limit made the parse take only a beginning of the text.
enum class Cut : std::uint8_t { No, Elements, Memory, Time };

// The one-line message for a reader that refuses a cut text rather than show a beginning:
// "The file is too large to open" naming the element or memory limit, or the time it took
// (kind Timeout). `cut` is not Cut::No.
Error cut_error(Cut cut, const Limits& limits);

// The rows of these messages, for the programs' catalogues.
std::span<const TextRow> html_texts() noexcept;

}  // namespace plattform::html
