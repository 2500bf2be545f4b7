// The program's spelling of the kit's lookup (plattform::Catalogue) over its and the engine's rows.
#include "i18n/i18n.h"

#include <utility>

#include "appkit/command.h"
#include "cellaro/doc/phrases.h"
#include "i18n/catalog.h"
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/words.h"
#include "konto_ui/teilen_text.h"
#include "konto_ui/text.h"
#include "plattform/read_budget.h"
#include "plattform/chars.h"
#include "plattform/result.h"

namespace i18n {
namespace catalog {

const plattform::Catalogue& catalogue() {
  // A function-local static: built once, also when several threads ask first at once.
  // The engine's, the document's and the sharing panels' texts are shown by this program too
  // (failures among them are worded where shown); its own rows come first.
  static const plattform::Catalogue built{rows(), cellaro::kern::phrases(), cellaro::kern::words(), cellaro::doc::phrases(), plattform::read_budget_texts(),
                                          konto_ui::teilen_text::rows(), konto_ui::text::account_rows(),
                                          appkit::command_texts()};
  return built;
}

}  // namespace catalog

std::string_view t(std::string_view text) { return catalog::catalogue().text(text, plattform::interface_lang()); }

std::string_view t(std::string_view text, plattform::Lang lang) { return catalog::catalogue().text(text, lang); }

std::string_view tc(std::string_view text, std::string_view context) {
  return catalog::catalogue().text(text, context, plattform::interface_lang());
}

std::string fill(std::string_view pattern, std::span<const std::string> args) {
  return plattform::fill(pattern, args);
}

std::string words(const plattform::Error& error) { return catalog::catalogue().words(error, plattform::interface_lang()); }

plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args) {
  std::string message = fill(t(key), args);
  return plattform::Error{kind, std::move(message), std::string(key), std::move(args)};
}

std::string sentence(std::string_view text) {
  std::string s(plattform::trim(text));
  if (s.empty()) return s;
  if (s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  const char last = s.back();
  if (last != '.' && last != '!' && last != '?' && !s.ends_with("\u2026")) s += '.';
  return s;
}


}  // namespace i18n
