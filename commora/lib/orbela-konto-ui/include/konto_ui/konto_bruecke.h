// Between a program's account client and the account pages: the page input taken from a
// `konto::Konto` each frame, and the returned actions carried out on it (on the account
// thread, since most of them block).
#pragma once

#include <string>

#include "konto/konto.h"
#include "konto_ui/seite.h"

namespace konto_ui {

// LookingUp while a lookup runs, else Choices while choices are pending, else from the origin.
SignInHint sign_in_hint(const konto::Konto& konto);

// Status, hint and problem from the account client; the rest as the program gives it.
PageInfo page_info(const konto::Konto& konto, std::string program_name, std::string version, bool cloud_available,
                   std::uint8_t appearance, text::Lang language);

// One account-thread action, blocking; sign-ins start as the user's own (not quiet).
void carry_out(konto::Konto& konto, const AccountAction& action);

}  // namespace konto_ui
