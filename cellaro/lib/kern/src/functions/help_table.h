// The compiled-in help data (help_table.cpp is generated).
#pragma once

#include "cellaro/kern/function_help.h"

namespace cellaro::kern::hilfe::data {

struct Label {
  std::string_view german;
  std::string_view english;
};

extern const Hilfe TABLE[500];   // sorted by name in byte order
extern const Label LABELS[262];  // sorted by the German word in byte order

}  // namespace cellaro::kern::hilfe::data
