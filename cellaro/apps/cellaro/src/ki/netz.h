// The assistant's way to the service: the window's account asks on the chat's threads.
#pragma once

#include "konto/konto.h"
#include "konto_ui/client.h"

namespace ki {

// Whether the assistant is there for the account, and one exchange, through the account
// client. A failure of the account reaches the chat with its kind and a sentence in the
// window's language.
konto_ui::client::KiNetz netz(konto::Konto konto);

}  // namespace ki
