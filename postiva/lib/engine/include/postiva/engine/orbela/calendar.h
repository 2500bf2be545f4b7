// The calendar objects of the Orbela API as the service client reads and writes them:
// calendars, events with their attendees and repeat rule. Readers never fail.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "postiva/engine/model.h"

namespace postiva::orbela {

model::Calendar calendar(const nlohmann::json& value);
// None for a value that is not an object or lacks a readable "beginn" or "ende".
std::optional<model::Event> event(const nlohmann::json& value);
// The event as the service is sent it, with this machine's zone offset and zone name now.
nlohmann::json event_out(const model::Event& event);
// The free/busy entry of one person; an entry that is not an object gives an empty one.
model::Busy busy_entry(const nlohmann::json& value);

}  // namespace postiva::orbela
