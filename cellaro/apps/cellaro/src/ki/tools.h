// The assistant's tool catalogue: the sixteen German tools with their argument schemas, as
// the window hands them to its chat, which sends them with every exchange.
#pragma once

#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ki {

// Objects keep their keys in byte order, so the catalogue is written the same every time.
using Json = nlohmann::json;

// A text argument with its description.
Json s(std::string_view description);
// One tool: "description", "inputSchema" (object, properties, required) and "name".
Json tool(std::string_view name, std::string_view description, Json properties,
          const std::vector<std::string_view>& required);
// The sixteen tools in their fixed order.
std::vector<Json> tools();

}  // namespace ki
