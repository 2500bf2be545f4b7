// The presentation's own file: a ZIP archive of "mimetype" (stored, first), "deck.json"
// (deflated) and the media the deck uses (stored), built and read in memory, with the reasons
// a file cannot be opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "model/deck.h"
#include "plattform/read_budget.h"

namespace model::file {

inline constexpr std::string_view MIME_TYPE = "application/vnd.zelmar.slidora+zip";
inline constexpr std::uint32_t VERSION = 2;  // written; every version up to it is read

enum class LoadErrorKind : std::uint8_t {
  NotPresentation,  // no ZIP archive, or neither "deck.json" nor "presentation.json"
  OldVersion,       // only "presentation.json": the previous generation's format
  TooNew,           // `version` is above VERSION
  Damaged,          // `detail` is the JSON reader's text
  TooLarge,         // over the read budget; `detail` is the kit's line in the interface language
};

struct LoadError {
  LoadErrorKind kind = LoadErrorKind::NotPresentation;
  std::uint32_t version = 0;
  std::string detail;
  bool operator==(const LoadError&) const = default;
};

// The line the open command shows under the file's name.
std::string message(const LoadError& error);

// The archive around the deck's JSON: media of `deck.media` that the deck uses, in the order
// of `Deck::used_media`; used names it does not hold are skipped. Equal input, equal bytes.
std::string pack(std::string_view deck_json, const Deck& deck);

// The bytes of "deck.json". An entry that cannot be read counts as missing.
tl::expected<std::string, LoadError> unpack(std::string_view archive);

// TooNew above VERSION, else nothing.
std::optional<LoadError> check_version(std::uint32_t version);

// Puts into `deck.media` every media entry of the archive that the deck uses; names whose
// entry is missing or unreadable are skipped. All entries together are charged to `budget`
// by their declared sizes, before each is read: going over it is TooLarge, and `deck.media`
// may then hold some of the entries.
std::optional<LoadError> unpack_media(std::string_view archive, Deck& deck, plattform::ReadBudget& budget);
// The same with a budget of its own.
std::optional<LoadError> unpack_media(std::string_view archive, Deck& deck, plattform::ReadLimits limits = {});

}  // namespace model::file
