// Array shaping, array text, GROUPBY and PIVOTBY of the extended table.
// Not written yet: the family's table is empty.
#include "functions/more_families.h"

namespace kern::functions_more {

std::span<const Spec> more_arrays() { return {}; }

}  // namespace kern::functions_more
