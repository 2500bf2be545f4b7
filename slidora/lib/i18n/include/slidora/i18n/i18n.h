// Slidora's interface texts. The code writes every text in English; that text, with "#" and a
// context word where one English wording needs two texts ("Insert#tab"), is the key of the
// catalogue. Documents keep the German names the model gives their layouts, designs and shapes;
// those are shown through stored(). Numbers and dates are written here as the interface
// language does.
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
#include "plattform/result.h"

namespace slidora::i18n {

// The process's interface language, shared by every window and library; German until set.
// A stored value above Polish counts as German.
plattform::Lang lang() noexcept;
void set_lang(plattform::Lang l) noexcept;

// The text of `key` in `l`: the row's text, else the key unchanged (a text the user typed).
// Never allocates: a constant text or `key` itself.
std::string_view t_in(plattform::Lang l, std::string_view key) noexcept;

// The same in the interface language: the form every label uses, every frame.
std::string_view t(std::string_view key) noexcept;

// A failure's words in the interface language of the moment (`plattform::Catalogue::words`):
// worded where it is shown, it follows a language switch since it happened.
std::string words(const plattform::Error& error);

// Whether the catalogue has a row keyed `key`.
bool has(std::string_view key) noexcept;

// A German wording that a document or a library holds rather than the code (a layout's,
// design's or shape's name, a placeholder's prompt) in `l`: the text of the first row whose
// German text it is, else the wording unchanged.
std::string_view stored_in(plattform::Lang l, std::string_view german) noexcept;

// The same in the interface language.
std::string_view stored(std::string_view german) noexcept;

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

// The shown name of a shape named by the model's German word and a number ("Rechteck 3" →
// "Rectangle 3"); a name the user typed comes back unchanged.
std::string shape_name(std::string_view name);

// Every row of the catalogue in table order, for tests and for whoever must list them.
std::span<const plattform::TextRow> rows() noexcept;

}  // namespace slidora::i18n
