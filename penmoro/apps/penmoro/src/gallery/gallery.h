// The start page of new documents: the built-in templates, the recent files, Open and Close.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "look/look.h"

namespace gallery {

struct Template {
  std::uint32_t number = 0;
  bool operator==(const Template&) const = default;
};
struct Recent {
  std::string path;
  bool operator==(const Recent&) const = default;
};
struct Open {
  bool operator==(const Open&) const = default;
};
struct Close {
  bool operator==(const Close&) const = default;
};
using Answer = std::variant<Template, Recent, Open, Close>;

// Draws into the current toolkit window; at most one answer a frame.
std::optional<Answer> gallery(const look::Look& look, const std::vector<std::string>& recent);

}  // namespace gallery
