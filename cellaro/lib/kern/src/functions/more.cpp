// The extended function table; its families are not built yet, so it is empty.
#include "functions/common.h"

namespace kern::functions_more {

std::span<const functions::Spec> more() { return {}; }

}  // namespace kern::functions_more
