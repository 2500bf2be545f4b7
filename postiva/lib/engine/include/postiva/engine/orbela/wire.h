// The mail objects of the Orbela API as the service client reads and writes them. Readers
// never fail: a missing, null or mistyped value gives the field's default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "postiva/engine/model.h"

namespace postiva::orbela {

// [SECTION] Shared accessors
// The text under `key` when `value` is an object holding a text there; else empty.
std::string text(const nlohmann::json& value, std::string_view key);
// A time from an integer (milliseconds) or an RFC 3339 text with offset; else none.
std::optional<model::Time> millis(const nlohmann::json& value);
// The text entries of an array, in order; others skipped.
std::vector<std::string> strings(const nlohmann::json& value);
// "zugesagt", "vorbehalt", "abgesagt"; Open for anything else.
model::Response reply(const std::optional<std::string>& word);
// A count: a non-negative integer, else 0.
std::uint64_t count(const nlohmann::json& value);
// RFC 3339 in UTC with three fraction digits and "Z"; empty outside the years 0000 to 9999.
std::string time_text(model::Time time);

// [SECTION] Objects
std::optional<model::Person> person(const nlohmann::json& value);
nlohmann::json person_out(const model::Person& person);
// The persons of an array; entries without a text "adresse" are skipped.
std::vector<model::Person> persons(const nlohmann::json& value);
model::Attachment attachment(const nlohmann::json& value);
model::Thread thread(const nlohmann::json& value);
model::Message message(const nlohmann::json& value);
model::Draft draft(const nlohmann::json& value);
nlohmann::json draft_out(const model::Draft& draft);

// A mailbox object of mailbox administration (defined with that code).
model::Mailbox mailbox(const nlohmann::json& value);

}  // namespace postiva::orbela
