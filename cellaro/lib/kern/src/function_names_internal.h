// The whole name table, for the library and its tests.
#pragma once

#include <span>

#include "cellaro/kern/function_names.h"

namespace cellaro::kern::functions {

// Every function (494) in table order: the 201 core functions first, then the others.
std::span<const FunctionName> table_names() noexcept;

}  // namespace cellaro::kern::functions
