// Postiva's interface texts in four languages: every text is a German and English pair at its
// point of use; Turkish and Polish come from catalogue rows keyed by the English text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "plattform/catalogue.h"
#include "plattform/lang.h"

namespace postiva::ui::text {

using plattform::Lang;

// The pair's text in `l`: the German or English text as given, else the catalogue's Turkish or
// Polish row for the pair (the English text when there is none). Static; allocates nothing.
std::string_view t(Lang l, std::string_view de, std::string_view en) noexcept;

// The same, with Turkish and Polish trying a context key ("absence") before the German text.
std::string_view t_in(Lang l, std::string_view context, std::string_view de, std::string_view en) noexcept;

// A counted phrase for counts above one: "3 Unterhaltungen archiviert"; Polish puts the phrase
// first, "Zarchiwizowane konwersacje: 3". Plain digits, no grouping.
std::string count(Lang l, std::uint64_t n, std::string_view de, std::string_view en);

// A backend's German failure sentence in `l`: the service client's fixed sentences and its
// "Orbela antwortet mit <status>." are translated; any other sentence stays as it came.
std::string engine_text(Lang l, std::string_view sentence);

// A failure of the engine worded in `l` (its key's row, else its message).
std::string words(Lang l, const plattform::Error& error);

// The sentence a window shows for a failure, in `l`: `words`, and for the three kinds that
// carry no sentence of their own (signed out, gone, no mailbox) the window's.
std::string error_text(Lang l, const plattform::Error& error);

// A failure in one of Postiva's own sentences: the pair's English text is its key, its message
// the pair in `l`, so that it is worded again where it is shown (in German as the pair has it).
// Both texts are static.
plattform::Error failure(plattform::ErrorKind kind, Lang l, std::string_view de, std::string_view en);

// The interface language of a locale code ("de_DE", " pl ", "EN"); none for any other. Kept public.
std::optional<Lang> from_code(std::string_view code) noexcept;

// How "ui.json" writes the language: "De", "En", "Tr", "Pl", and its strict reader.
std::string_view lang_name(Lang l) noexcept;
std::optional<Lang> lang_from_name(std::string_view name) noexcept;

// What the start found of "ui.json".
struct UiFile {
  enum class Kind : std::uint8_t { missing, invalid, read };
  Kind kind = Kind::missing;     // missing also when unreadable or without a home folder
  std::optional<Lang> lang;      // its "lang" when read and present
};

// The language at start: the file's "lang" (German when it has none), German for a file that is
// no valid preferences, the kit's rule for the system language when there is no file.
Lang start_lang(const UiFile& file) noexcept;

// The catalogue rows: the pairs, then the rows the overrides name ("Archive#verb").
std::span<const plattform::TextRow> rows() noexcept;
std::span<const plattform::TextRow> override_rows() noexcept;

// One override: a German text (or context key) and English text whose pair the English text
// alone does not name, and the row that translates it.
struct Override {
  std::string_view de, en, key;
};
std::span<const Override> overrides() noexcept;

// Postiva's one lookup: its rows, the overrides' rows, then the engine's sentences and the
// drafts reader's.
const plattform::Catalogue& catalogue();

}  // namespace postiva::ui::text
