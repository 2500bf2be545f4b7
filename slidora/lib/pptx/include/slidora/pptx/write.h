// The PowerPoint export: a deck as the bytes of a .pptx package, built in memory, and the
// same saved to a file by atomic replacement.
#pragma once

#include <filesystem>
#include <string>

#include "slidora/model/deck.h"
#include "plattform/result.h"

namespace slidora::pptx::write {

// The whole package. Reads the deck only. An archive that cannot be finished, or comes out
// empty, is an Io error; the caller's file is never touched here.
plattform::Result<std::string> write_package(const slidora::model::Deck& deck);

// The package written to `target` through a temporary file that replaces it only once it is
// complete; on any failure the old file stays as it was.
plattform::Result<void> write_file(const slidora::model::Deck& deck, const std::filesystem::path& target);

}  // namespace slidora::pptx::write
