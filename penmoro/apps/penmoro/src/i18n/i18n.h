// Interface texts in the user's language. Penmoro writes every text in English where it is
// shown; that English text is the key of the catalogue. Numbers and counts are written here.
#pragma once

#include <string>
#include <string_view>

#include "plattform/lang.h"
#include "plattform/result.h"

namespace i18n {

// The process's interface language (shared with every library); above Polish counts as German.
plattform::Lang lang();
void set_lang(plattform::Lang l);

// The text of `key` in the interface language, or `key` itself (the same characters, not a
// copy) when the catalogue lacks it. Allocates nothing after the first lookup.
std::string_view t(std::string_view key);

// A failure's words in the interface language in force now, from the program's rows and the
// libraries' whose failures it shows; its message when no row has its key.
std::string words(const plattform::Error& error);

// The Turkish or Polish text of a key; empty when no row has the key.
std::string_view turkish(std::string_view key);
std::string_view polish(std::string_view key);

// n as the kit writes it in the interface language: "1,000", "1.000", "1000" but "10 000"
// (a no-break space) in Polish.
std::string number(std::uint64_t n);
// A count with its word ("Words", "matches", "replacements") in the form the language gives
// that count, from the catalogue's counted row ("{} words"); other words follow the number.
std::string counted(std::uint64_t n, std::string_view word);
// A number written with a decimal point, with the language's decimal separator.
std::string decimal(std::string number_text);
// The question before a changed document is closed.
std::string unsaved_question(std::string_view name);
// Lower case for matching, with the Turkish dotted and dotless i folded to "i".
std::string fold(std::string_view text);

}  // namespace i18n
