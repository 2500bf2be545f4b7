// GROUPBY and PIVOTBY.
#include "functions/more_common.h"
#include "functions/more_families.h"

namespace kern::functions_more {

std::span<const Spec> groupby_table() { return {}; }

}  // namespace kern::functions_more
