// The document's own texts (the untitled name, the copy suffix, a new text box's text, the
// file messages) as catalogue rows, keyed by their English version and shown in the
// interface language.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace cellaro::doc {

// Every row, for the catalogue check and the program's catalogue.
std::span<const plattform::TextRow> phrases();

// The text of `key` in the interface language; the key itself when no row has it.
std::string phrase(std::string_view key);

// A failure naming its text by key, with the arguments for the text's "{}" in order; the
// message is the filled text in the interface language, the shown words are chosen later.
plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args = {});

}  // namespace cellaro::doc
