// The account bridge's helpers that the library keeps to itself and its tests.
#pragma once

#include "konto_ui/konto_bruecke.h"

namespace konto_ui {

// False for what the program does itself (appearance, about window, account settings); the
// others go to the account thread after the problem text was cleared.
bool for_account_thread(const AccountAction& action);

}  // namespace konto_ui
