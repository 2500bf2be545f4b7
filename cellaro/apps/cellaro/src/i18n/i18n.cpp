// Lookups over the catalogue: one hash probe per text; context words build one short key.
#include "i18n/i18n.h"

#include <optional>

#include "doc/phrases.h"
#include "i18n/catalog.h"
#include "kern/phrases.h"
#include "plattform/result.h"

namespace i18n {
namespace catalog {

const Map& map() {
  // A function-local static: built once, also when several threads ask first at once.
  static const Map built = [] {
    Map m;
    m.reserve(rows().size());
    for (const plattform::TextRow& r : rows()) m.emplace(r.key, &r);
    // The engine's and the document's texts are shown by this program too; its own rows
    // come first.
    for (const plattform::TextRow& r : kern::phrases()) m.emplace(r.key, &r);
    for (const plattform::TextRow& r : doc::phrases()) m.emplace(r.key, &r);
    return m;
  }();
  return built;
}

}  // namespace catalog

namespace {

// The language to translate into; none for German, the language the code is written in.
std::optional<plattform::Lang> target() {
  const plattform::Lang l = plattform::interface_lang();
  if (l == plattform::Lang::De) return std::nullopt;
  return l;
}

// Key words of shortcut descriptions, replaced in this order.
constexpr std::array<std::string_view, 10> KEY_WORDS = {
    "Strg", "Umschalt", "Leertaste", "Bild ab", "Bild auf", "Pos1", "Ende", "Eingabe", " oder ", " beim Bearbeiten"};

}  // namespace

std::string_view t(std::string_view text) {
  const std::optional<plattform::Lang> l = target();
  if (!l) return text;
  auto it = catalog::map().find(text);
  return it == catalog::map().end() ? text : it->second->in(*l);
}

std::string_view tc(std::string_view text, std::string_view context) {
  const std::optional<plattform::Lang> l = target();
  if (!l) return text;
  std::string key;
  key.reserve(text.size() + 1 + context.size());
  key.append(text).append("#").append(context);
  auto it = catalog::map().find(key);
  return it == catalog::map().end() ? t(text) : it->second->in(*l);
}

std::string fill(std::string_view pattern, std::span<const std::string> args) {
  return plattform::fill(pattern, args);
}

std::string words(const plattform::Error& error) {
  if (error.key.empty()) return error.message;
  return plattform::fill(t(error.key), error.args);
}

std::string keys(std::string_view text) {
  std::string out(text);
  if (!target()) return out;
  for (std::string_view word : KEY_WORDS) {
    std::string_view with = t(word);
    std::size_t pos = 0;
    while ((pos = out.find(word, pos)) != std::string::npos) {
      out.replace(pos, word.size(), with);
      pos += with.size();
    }
  }
  return out;
}

}  // namespace i18n
