// The shell's key helpers that the library keeps to itself and its tests.
#pragma once

#include <string>
#include <vector>

#include "ui/shell/keys.h"

namespace postiva::ui::shell {

// Every id a key press names: the shell's records and the thread actions' keys (each named by
// one of the records that share it: delete, read, flag).
std::vector<std::string> key_ids();

}  // namespace postiva::ui::shell
