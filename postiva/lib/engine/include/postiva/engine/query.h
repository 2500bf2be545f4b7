// The search text as typed into the search field: free words and "key:value" conditions with
// German or English keys ("von:anna", "ist:ungelesen", "nach:01.02.24"), and whether a message
// satisfies it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "postiva/engine/model.h"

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
  // The same, with the message's texts lower-cased into `folded` once for every word and
  // condition; a search hands the same one from message to message so its room is reused.
  struct Folded;
  bool matches(const model::Message& message, Folded& folded) const;
  bool is_empty() const;
};

// A message's searched texts in lower case. Each list holds as many entries as the message
// has; only the parts the query looks into are filled.
struct Query::Folded {
  std::string subject, text;
  std::vector<std::string> from;        // name and address, none without a sender
  std::vector<std::string> recipients;  // name and address of each To then each Cc
  std::vector<std::string> attachments;
  std::vector<std::string> categories;
};

}  // namespace postiva::query
