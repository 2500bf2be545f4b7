// The search text as typed into the search field: free words and "key:value" conditions with
// German or English keys ("von:anna", "ist:ungelesen", "nach:01.02.24"), and whether a message
// satisfies it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model.h"

namespace postiva::query {

// Every text is lower case; each list entry must be found (as a substring) in its field.
struct Query {
  std::vector<std::string> words;
  std::vector<std::string> from;
  std::vector<std::string> to;
  std::vector<std::string> subject;
  std::vector<std::string> category;
  bool attachment = false;
  bool unread = false;
  bool flagged = false;
  std::optional<model::Time> after;   // at or after
  std::optional<model::Time> before;  // strictly before
  bool operator==(const Query&) const = default;

  static Query parse(std::string_view text);
  bool matches(const model::Message& message) const;
  bool is_empty() const;
};

}  // namespace postiva::query
