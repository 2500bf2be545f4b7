// Interface texts in the user's language (plattform::interface_lang, shared by every library):
// the program names every text by its English key; these are its spelling of the kit's one
// lookup (plattform::Catalogue) over its own rows and the engine's.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "plattform/lang.h"
#include "plattform/result.h"

namespace i18n {

// The text of a key in the interface language, or the key itself when the catalogue has no
// entry. The result views either static data or `text`.
std::string_view t(std::string_view text);
// The same in a given language, for texts built for every language at once.
std::string_view t(std::string_view text, plattform::Lang lang);

// A short word whose translation depends on where it is shown ("Insert", "paste");
// falls back to t(text) when the catalogue has no entry for the context.
std::string_view tc(std::string_view text, std::string_view context);

// Replaces the n-th "{}" of `pattern` by args[n]; placeholders without an argument are
// dropped, surplus arguments ignored, single braces copied.
std::string fill(std::string_view pattern, std::span<const std::string> args);

template <class A>
std::string display(const A& a) {
  if constexpr (std::is_convertible_v<const A&, std::string_view>) {
    return std::string(std::string_view(a));
  } else {
    return fmt::format("{}", a);
  }
}

// The translated text with its placeholders filled by the display forms of the arguments.
template <class... A>
std::string tf(std::string_view text, const A&... args) {
  std::array<std::string, sizeof...(A)> shown{display(args)...};
  return fill(t(text), shown);
}

// A failure in the words of the interface language at the moment it is shown: its key
// looked up in the catalogue (the engine's texts included) and filled with its arguments.
// A failure without a key shows its message.
std::string words(const plattform::Error& error);
// A failure of this program under the catalogue key `key` with its arguments; its message is
// the text in the language of the moment, for logs.
plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args = {});
// Another program's or service's text as a sentence among ours: trimmed, its first letter
// capitalised, ended with a full stop unless it ends in one of . ! ? or an ellipsis.
std::string sentence(std::string_view text);

}  // namespace i18n
