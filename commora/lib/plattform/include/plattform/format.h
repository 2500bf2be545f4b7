// The one way the suite writes numbers and fills placeholders: numbers with the minus, the
// separators and the grouping that ICU's locale data gives each interface language.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "plattform/lang.h"
#include "plattform/local_time.h"

namespace plattform {

// [SECTION] Numbers
//
// Grouping follows each language's locale data, not one rule for all:
//   German, English, Turkish  1.000  10.000   (English with ",")
//   Polish                    1000   10 000   (a no-break space, and only from five digits)

std::string number_text(std::int64_t n, Lang l);
std::string number_text(std::uint64_t n, Lang l);

// Any integer type but bool and char, so that int, long and size_t need no cast.
template <class N>
  requires(std::is_integral_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char> &&
           !std::is_same_v<N, std::int64_t> && !std::is_same_v<N, std::uint64_t>)
std::string number_text(N n, Lang l) {
  if constexpr (std::is_signed_v<N>) return number_text(static_cast<std::int64_t>(n), l);
  else return number_text(static_cast<std::uint64_t>(n), l);
}

// x with exactly `decimals` digits (at most 100) after the language's decimal separator,
// rounded to nearest on the exact binary value (a tie to the even digit), grouped as
// number_text unless `grouped` is false. "NaN", "inf" and "-inf" for what is no number.
std::string decimal_text(double x, int decimals, Lang l, bool grouped = true);

// The language's decimal separator: "." in English, "," in the other three.
std::string_view decimal_separator(Lang l);

// [SECTION] Placeholders
//
// One syntax for every text of the suite, fmt's replacement fields without format specs:
//   "{}"      the next positional value, in order
//   "{0}"     the positional value of that index, whatever "{}" have taken
//   "{name}"  the value named so (lower-case ASCII letters), as often as it stands
//   "{{" "}}" one brace
// A "{}" or "{0}" without a value writes nothing; a name without a value stays as written
// (a text may be filled in two steps, or hold braces of its own). Values without a
// placeholder are ignored, any other brace is copied, and values are never read for
// placeholders themselves.

struct Named {
  std::string_view name;
  std::string_view value;
};

std::string fill(std::string_view pattern, std::span<const std::string> args, std::span<const Named> named = {});
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// [SECTION] Dates
//
// The short forms of a day, day and month with two digits and the year with four:
//   Dotted   07.03.2025   German, Turkish and Polish
//   Slashed  07/03/2025   day first, as English presentations write it
//   Iso      2025-03-07   as English documents write it
enum class DateForm : std::uint8_t { Dotted, Slashed, Iso };

std::string date_text(const LocalDate& d, DateForm form);
// The form an interface language writes: `english` in English, dotted in the other three.
DateForm date_form(Lang l, DateForm english) noexcept;

}  // namespace plattform
