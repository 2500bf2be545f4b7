// The worksheet functions the category popup and the command search offer: those of the
// help table that the engine implements, in the table's order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cellaro/kern/function_help.h"

namespace ribbon {

// The help records of implemented functions whose category is `category` (0 to 10).
std::vector<const cellaro::kern::hilfe::Hilfe*> in_category(std::size_t category);

}  // namespace ribbon
