// The assistant's tool catalogue: the nineteen tools through which it reads and changes the
// open deck, with their parameter schemas. Fixed English texts, the same for every window,
// deck and interface language; objects keep their members sorted by key.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace slidora::ki {

using Json = nlohmann::json;

// The whole catalogue, in the order the assistant is shown it.
std::vector<Json> werkzeuge();

// One tool description: name, description and an object schema of the properties and the
// names required.
Json werkzeug(std::string_view name, std::string_view description, const Json& properties,
              const std::vector<std::string_view>& required);

// A number or a string parameter with its description.
Json zahl(std::string_view description);
Json text(std::string_view description);

}  // namespace slidora::ki
