// The assistant's requests through the window's account client.
#include "ki/netz.h"

#include "i18n/i18n.h"
#include "konto_ui/teilen_text.h"
#include "plattform/lang.h"

namespace ki {

namespace {

// What the assistant's panel says of a failure: a sentence in the window's language, not
// the account client's name for its kind.
std::string message(const konto::Error& e) {
  const plattform::Lang lang = plattform::interface_lang();
  switch (e.kind) {
    case konto::Error::Kind::Offline: return std::string(konto_ui::teilen_text::t(lang, "No connection to Orbela."));
    case konto::Error::Kind::SignedOut:
      return std::string(konto_ui::teilen_text::t(lang, "Please sign in to Orbela again."));
    case konto::Error::Kind::Refused: break;
  }
  return e.text.empty() ? std::string(i18n::t("Orbela hat die Anmeldung nicht angenommen.")) : e.text;
}

}  // namespace

tl::expected<bool, std::string> KiNetz::an() {
  auto on = konto_.ki_an();
  if (!on) return tl::unexpected(message(on.error()));
  return *on;
}

tl::expected<nlohmann::json, std::string> KiNetz::runde(const nlohmann::json& body) {
  auto answer = konto_.ki_runde(body);
  if (!answer) return tl::unexpected(message(answer.error()));
  return std::move(*answer);
}

}  // namespace ki
