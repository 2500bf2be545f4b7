// The presentation's own file: a ZIP archive of "mimetype" (stored, first), "deck.json"
// (deflated) and the media the deck uses (stored), built and read in memory, with the reasons
// a file cannot be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <span>

#include <tl/expected.hpp>

#include "slidora/model/deck.h"
#include "plattform/catalogue.h"
#include "plattform/read_budget.h"
#include "plattform/result.h"

namespace slidora::model::file {

inline constexpr std::string_view MIME_TYPE = "application/vnd.zelmar.slidora+zip";
inline constexpr std::uint32_t VERSION = 2;  // written; every version up to it is read

// Why a file does not open: a plattform::Error whose key is one of these texts (its message
// the same in the interface language when it failed), or the read budget's own TooLarge.
// No ZIP archive, or neither "deck.json" nor "presentation.json" (Invalid).
inline constexpr std::string_view NOT_PRESENTATION = "The file is not a Slidora presentation.";
// Only "presentation.json": the previous generation's format (OldFormat).
inline constexpr std::string_view OLD_VERSION =
    "The file comes from the previous Slidora version. Save it there as a PowerPoint file (.pptx) and open that here.";
// The version, the argument, is above VERSION (Invalid).
inline constexpr std::string_view TOO_NEW = "The file was saved with a newer Slidora version (format {}).";
// The JSON reader's text is the argument (Damaged).
inline constexpr std::string_view DAMAGED = "The file is damaged: {}";

// The rows of these texts in the four languages, for a program's catalogue.
std::span<const plattform::TextRow> load_texts() noexcept;

// The failure of one of these keys, its message in the interface language.
plattform::Error load_failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args = {});

// The archive around the deck's JSON: media of `deck.media` that the deck uses, in the order
// of `Deck::used_media`; used names it does not hold are skipped. Equal input, equal bytes.
std::string pack(std::string_view deck_json, const Deck& deck);

// The bytes of "deck.json". An entry that cannot be read counts as missing.
plattform::Result<std::string> unpack(std::string_view archive);

// TooNew above VERSION, else nothing.
std::optional<plattform::Error> check_version(std::uint32_t version);

// Puts into `deck.media` every media entry of the archive that the deck uses; names whose
// entry is missing or unreadable are skipped. All entries together are charged to `budget`
// by their declared sizes, before each is read: going over it is TooLarge, and `deck.media`
// may then hold some of the entries.
std::optional<plattform::Error> unpack_media(std::string_view archive, Deck& deck, plattform::ReadBudget& budget);
// The same with a budget of its own.
std::optional<plattform::Error> unpack_media(std::string_view archive, Deck& deck, plattform::ReadLimits limits = {});

}  // namespace slidora::model::file
