// The engine's own words and the messages of its edits: English keys, looked up in the
// engine language in force on the calling thread.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/catalogue.h"
#include "plattform/result.h"

namespace cellaro::kern {

// Every row, for the catalogue check.
std::span<const plattform::TextRow> words() noexcept;

// The text of `key` in cellaro::kern::lang(); the key itself when no row has it.
std::string_view engine_text(std::string_view key) noexcept;

// A failure of an edit under one of these keys with the arguments for its "{}" in order; its
// message is the filled text in cellaro::kern::lang(), its shown words are chosen where it is shown.
plattform::Error edit_failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args = {});

}  // namespace cellaro::kern
