// The engine's own texts (formula errors, file messages, the names a written file gives
// its sheets and parts) as catalogue rows; the engine names a text by its English key and
// gets it in the language in force on the calling thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace cellaro::kern {

// Every row, for the catalogue check.
std::span<const plattform::TextRow> phrases();

// The text of `key` in the language in force (cellaro::kern::lang()); the key itself when no row
// has it. Placeholders "{}" are filled by the caller.
std::string phrase(std::string_view key);

// A failure naming its text by key, with the arguments for the text's "{}" in order; the
// message is the filled text in the language in force, the shown words are chosen later.
plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args = {});

}  // namespace cellaro::kern
