// Every record of Postiva's mail engine and the small functions over them.
#pragma once

#include <string>
#include <string_view>

#include "postiva/engine/model/account.h"
#include "postiva/engine/model/mail.h"

namespace postiva::model {

// The role a folder key names; exact and case-sensitive, anything else is Custom.
Role role_from_key(std::string_view key);

// The wall clock in UTC as whole milliseconds since 1970.
Time now();

// 22 characters of the URL-safe Base64 alphabet, 132 bits from the OS entropy source.
std::string new_id();

}  // namespace postiva::model
