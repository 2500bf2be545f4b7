// Number-format codes ("#,##0.00", "DD.MM.YYYY", "[Red]-0;0"): parsing into sections, the
// per-thread cache, classification, conversion between stored (English) and local notation,
// rendering of values through a code, and the day-number arithmetic of the 1900 system.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/rgb.h"
#include "cellaro/kern/value.h"

namespace cellaro::kern::numfmt {

// Kinds of date and time parts; the order matters to `kind` (three date, four time parts).
enum class DatePart : std::uint8_t { Year, Month, Day, Hour, Minute, Second, Elapsed, Fraction, AmPm };

// One token of a format section.
struct Tok {
  enum class Kind : std::uint8_t { Digit, Point, Comma, Percent, Exp, Part, At, General, Lit };

  Kind kind = Kind::Lit;
  char ch = 0;                        // Digit: '0', '#' or '?'; Part Elapsed: 'h', 'm' or 's'
  bool plus = false;                  // Exp: the sign is always shown ("E+")
  DatePart part = DatePart::Year;     // Part
  std::uint32_t len = 0;              // Part: run length; Fraction: number of zeros; AmPm: 0
                                      // for "AM/PM", 1 for "A/P"
  std::string lit;                    // Lit; AmPm "A/P": its two letters as written

  static Tok digit(char c) { Tok t; t.kind = Kind::Digit; t.ch = c; return t; }
  static Tok simple(Kind k) { Tok t; t.kind = k; return t; }
  static Tok exp(bool plus_sign) { Tok t; t.kind = Kind::Exp; t.plus = plus_sign; return t; }
  static Tok date(DatePart p, std::uint32_t n, char letter = 0) {
    Tok t; t.kind = Kind::Part; t.part = p; t.len = n; t.ch = letter; return t;
  }
  static Tok literal(std::string s) { Tok t; t.kind = Kind::Lit; t.lit = std::move(s); return t; }

  // Same variant and payload; Part tokens compare kinds, then the letter for Elapsed, the
  // form (and the letters of "A/P") for AmPm, the length otherwise.
  bool eq(const Tok& o) const noexcept;
  friend bool operator==(const Tok& a, const Tok& b) noexcept { return a.eq(b); }
};

struct Condition {
  std::string op;  // the leading run of "<", ">", "=" (may be empty or odd, e.g. "=>")
  double value = 0;
};

// One section of a code, fixed once parsed.
struct Section {
  std::vector<Tok> toks;
  std::optional<Condition> condition;
  std::uint32_t decimals = 0;    // digit placeholders after the first point (capped)
  std::optional<Rgb> colour;
  std::uint32_t percent = 0;     // each "%" multiplies by 100
  std::uint32_t scale = 0;       // each scaling comma divides by 1000
  bool date = false;
  bool text = false;
  bool grouping = false;
  bool exponent = false;

  static Section parse(std::string_view text);

  // The number x (already made positive where the section choice asks for it) through
  // this section, in the engine language.
  std::string number_text(double x) const;
};

// All sections of a code; never empty.
struct Format {
  std::vector<Section> sections;
  static Format parse(std::string_view code);
};

// The calling thread's cache of parsed codes, keyed by the exact code text; emptied whole
// once it holds more than 4096 codes. The handle stays valid after the cache lets go. Kept public.
std::shared_ptr<const Format> with_format(std::string_view code);

enum class Kind : std::uint8_t {
  General = 0, Number = 1, Currency = 2, Percent = 3, Date = 4, Time = 5, DateTime = 6,
  Scientific = 7, Text = 8,
};
Kind kind(std::optional<std::string_view> code);
std::uint32_t decimals(std::optional<std::string_view> code);

// The code with its decimal places removed ("#,##0.00 €" gives "#,##0 €"): axis ticks.
std::string without_decimals(std::string_view code);

// "MM/DD/YYYY" in English, "DD.MM.YYYY" otherwise.
std::string_view short_date();

enum class Direction : std::uint8_t { ToEnglish, ToGerman };
std::string to_local(std::string_view stored);
std::string from_local(std::string_view local);
std::string convert(std::string_view code, Direction d);
std::string convert_letters(std::string_view code, Direction d, bool swap);
std::string separators(std::string_view code);

// What the user sees of a value through a code, and the colour the code asks for.
struct Shown {
  std::string text;
  std::optional<Rgb> colour;
  friend bool operator==(const Shown&, const Shown&) = default;
};
Shown show(const Value& v, std::optional<std::string_view> code);

// A calendar date of the 1900 system (29 February 1900 included).
struct Civil {
  std::int32_t year = 1900;
  std::uint32_t month = 1;  // 1 to 12
  std::uint32_t day = 1;    // 1 to 31
  friend constexpr bool operator==(const Civil&, const Civil&) = default;
};
// Day number (rounded down; NaN counts as 0) to date.
Civil civil(double day_number);
// Date to day number; days and months 0, 13 and 14 roll over, nothing is rejected.
double date_serial(std::int32_t year, std::uint32_t month, std::uint32_t day);
// Weekday of a whole day number, 0 Monday to 6 Sunday (the 1900 quirk included).
std::uint32_t weekday(std::int64_t day);

}  // namespace cellaro::kern::numfmt
