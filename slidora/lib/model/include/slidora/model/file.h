// Opening and saving the presentation's own file as a whole: the deck's JSON inside the archive,
// the media beside it, and writing to disk so that a failed save leaves the old file as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

#include "slidora/model/container.h"
#include "slidora/model/deck.h"
#include "plattform/result.h"

namespace slidora::model::file {

// A larger "deck.json" is refused before it is parsed: each parsed value takes far more memory
// than its text, and no real deck comes near this.
inline constexpr std::uint64_t MAX_DECK_JSON = 16ull << 20;

// The file's bytes. Equal decks give equal bytes.
std::string save(const Deck& deck);

// The deck with the media it uses, its geometry clamped (`clamp_geometry`), or why the bytes
// cannot be opened. The deck's JSON and all media share one read budget; a file over it, or
// one whose reading runs out of memory, is TooLarge.
plattform::Result<Deck> load(std::string_view bytes, plattform::ReadLimits limits = {});

// `save` written over the file at `path` (or where its link leads) atomically.
plattform::Result<void> save_to(const std::filesystem::path& path, const Deck& deck);

}  // namespace slidora::model::file
