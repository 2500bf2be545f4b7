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
  const plattform::Lang lang = plattform::interface_lang();
  std::string text = e.message;
  if (e.kind == plattform::ErrorKind::Offline)
    text = konto_ui::teilen_text::t(lang, "No connection to Orbela.");
  else if (e.kind == plattform::ErrorKind::SignedOut)
    text = konto_ui::teilen_text::t(lang, "Please sign in to Orbela again.");
  else if (text.empty())
    text = i18n::t("Orbela didn't accept the sign-in.");
  return plattform::Error{e.kind, std::move(text)};
}

}  // namespace

konto_ui::client::KiNetz netz(konto::Konto konto) { return konto_ui::client::KiNetz(std::move(konto), message); }

}  // namespace ki
