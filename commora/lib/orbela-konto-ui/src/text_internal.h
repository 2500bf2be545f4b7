// The account texts' rows, for the library and the catalogue check of its tests.
#pragma once

#include <span>

#include "konto_ui/text.h"

namespace konto_ui::text {

// account_rows() is declared with the account texts (konto_ui/text.h).

}  // namespace konto_ui::text
