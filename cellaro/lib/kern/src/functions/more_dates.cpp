// Day counts and working days of the extended table.
// Not written yet: the family's table is empty.
#include "functions/more_families.h"

namespace kern::functions_more {

std::span<const Spec> more_dates() { return {}; }

}  // namespace kern::functions_more
