// The ten tools through which the assistant reads and edits the open document: their
// catalogue (German names and descriptions, keys in sorted order), the execution of one call
// on the window's editor as one undo step, the command ids it may run, and the context text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "penmoro/doc/editor.h"

namespace penmoro::ai {

// The catalogue, the same for every window and interface language.
std::vector<nlohmann::json> tools();

struct Outcome {
  bool ok = false;
  std::string text;
  std::optional<std::string> command;  // run by the application before the answer is sent
};

// One call; the listing names styles in the interface language.
Outcome run(penmoro::doc::Editor& e, std::string_view tool, const nlohmann::json& args);

// Whether the "befehl" tool may run a command id.
bool allowed(std::string_view id);

// The short description of the document sent with every exchange.
std::string kontext(const penmoro::doc::Editor& e, std::uint64_t pages);

}  // namespace penmoro::ai
