// The mailbox objects of the Orbela API as the service client reads and writes them: folders,
// rules with their conditions and actions, the automatic reply. Readers never fail.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "postiva/engine/model.h"

namespace postiva::orbela {

model::Folder folder(const nlohmann::json& value);
model::Rule rule(const nlohmann::json& value);
// None for a value that is not an object or an "art" outside the known words.
std::optional<model::Condition> condition(const nlohmann::json& value);
std::optional<model::RuleAction> rule_action(const nlohmann::json& value);

nlohmann::json rule_out(const model::Rule& rule);
nlohmann::json condition_out(const model::Condition& condition);
nlohmann::json rule_action_out(const model::RuleAction& action);
// The automatic reply as `save_absence` sends it; `active` is the service's and never sent.
nlohmann::json absence_out(const model::Absence& absence);
model::Detected detected(const nlohmann::json& value);

}  // namespace postiva::orbela
