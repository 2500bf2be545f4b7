// The engine's own words and the messages of its edits: English keys, looked up in the
// engine language in force on the calling thread.
#pragma once

#include <span>
#include <string_view>

#include "plattform/catalogue.h"

namespace kern {

// Every row, for the catalogue check.
std::span<const plattform::TextRow> words() noexcept;

// The text of `key` in kern::lang(); the key itself when no row has it.
std::string_view engine_text(std::string_view key) noexcept;

}  // namespace kern
