// The assistant's requests through the window's account client.
#include "ki/netz.h"

#include <utility>

#include "i18n/i18n.h"
#include "konto_ui/teilen_text.h"
#include "plattform/lang.h"

namespace ki {

namespace {

// What the assistant's panel says of a failure: a sentence in the window's language, not
// the account client's name for its kind.
plattform::Error message(const plattform::Error& e) {
  std::string_view key;
  if (e.kind == plattform::ErrorKind::Offline) key = "No connection to Orbela.";
  else if (e.kind == plattform::ErrorKind::SignedOut) key = "Please sign in to Orbela again.";
  else if (e.message.empty() && e.key.empty()) key = "Orbela didn't accept the sign-in.";
  if (key.empty()) return e;
  // The sharing panels' texts are rows of the program's catalogue.
  return plattform::Error{e.kind, std::string(i18n::t(key)), std::string(key)};
}

}  // namespace

konto_ui::client::KiNetz netz(konto::Konto konto) { return konto_ui::client::KiNetz(std::move(konto), message); }

}  // namespace ki
