// Slidora's interface texts. The code writes every text in German; that text, with "|" and a
// context word where one German wording needs two translations ("Abstand|Schatten"), is the
// key of the catalogue. Numbers and dates are written here as the interface language does.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "plattform/catalogue.h"
#include "plattform/lang.h"

namespace i18n {

// The process's interface language, shared by every window and library; German until set.
// A stored value above Polish counts as German.
plattform::Lang lang() noexcept;
void set_lang(plattform::Lang l) noexcept;

// The text of `key` in `l`: the row's translation, else the German text (the part of a known
// key before its "|", else the key unchanged). Never allocates: a constant text or a prefix
// of `key`.
std::string_view t_in(plattform::Lang l, std::string_view key) noexcept;

// The same in the interface language: the form every label uses, every frame.
std::string_view t(std::string_view key) noexcept;

// A value put into a placeholder, in its plain display form. Numbers that need the language's
// grouping or decimal comma go through number_in or decimal_in first and come as text.
struct Shown {
  std::string text;

  Shown(std::string_view s) : text(s) {}
  Shown(const char* s) : text(s) {}
  Shown(std::string s) : text(std::move(s)) {}
  template <class N>
    requires(std::is_integral_v<N> && !std::is_same_v<N, bool> && !std::is_same_v<N, char>)
  Shown(N n) : text(std::to_string(n)) {}
  Shown(double x);
};

// `pattern` with its placeholders filled: "{}" takes the next value, "{0}", "{1}", ... the
// value of that index; "{{" and "}}" write one brace. A placeholder without a value writes
// nothing, values without a placeholder are ignored, any other brace is copied.
std::string fill(std::string_view pattern, std::span<const Shown> values);
std::string fill(std::string_view pattern, std::initializer_list<Shown> values);

// n with the language's thousands separator, only from five digits on: 1234, 12.345,
// -1,234,567, "12 345" with a no-break space in Polish.
std::string number_in(plattform::Lang l, std::int64_t n);

// x with exactly `decimals` digits after the separator (a comma in every language but
// English), no grouping; "NaN", "inf", "-inf" for the values that are no number.
std::string decimal_in(plattform::Lang l, std::uint16_t decimals, double x);

// A number the user typed: the language's grouping and blanks dropped, its decimal
// separator read as the point; none when what is left is no number.
std::optional<double> parse_number_in(plattform::Lang l, std::string_view text);

// Day, month and year as given, joined by "/" in English and by "." in the others.
std::string date(std::string_view year, std::string_view month, std::string_view day);

// The shown name of a shape named by a key and a number ("Rechteck 3" → "Rectangle 3"); a
// name the user typed comes back unchanged.
std::string shape_name(std::string_view name);

// Every row of the catalogue in table order (German, English, Turkish, Polish), for tests
// and for whoever must list them.
std::span<const plattform::TextRow> rows() noexcept;

}  // namespace i18n
