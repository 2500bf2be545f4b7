// Lookups over the catalogue: one hash probe per text; context words build one short key.
#include "i18n/i18n.h"

#include "i18n/catalog.h"
#include "i18n/catalog_dialogs.h"
#include "i18n/catalog_keys.h"

namespace i18n {
namespace catalog {

namespace {

// The main table and the texts that later modules keep in tables of their own.
Map build(const std::array<Pair, SIZE>& table, std::size_t language) {
  Map map;
  map.reserve(table.size());
  for (const Pair& p : table) map.emplace(p.de, p.text);
  for (const Pair& p : dialog_pairs(language)) map.emplace(p.de, p.text);
  for (const Pair& p : key_pairs(language)) map.emplace(p.de, p.text);
  return map;
}

}  // namespace

const Map& Maps::operator[](std::size_t i) const {
  // A function-local static: built once, also when several threads ask first at once.
  static const std::array<Map, 3> maps{build(EN, 0), build(TR, 1), build(PL, 2)};
  return maps.at(i);
}

}  // namespace catalog

namespace {

// The map of the current language, or null for German.
const catalog::Map* current() {
  switch (plattform::interface_lang()) {
    case plattform::Lang::En: return &catalog::MAPS[0];
    case plattform::Lang::Tr: return &catalog::MAPS[1];
    case plattform::Lang::Pl: return &catalog::MAPS[2];
    case plattform::Lang::De: break;
  }
  return nullptr;
}

// Key words of shortcut descriptions, replaced in this order.
constexpr std::array<std::string_view, 10> KEY_WORDS = {
    "Strg", "Umschalt", "Leertaste", "Bild ab", "Bild auf", "Pos1", "Ende", "Eingabe", " oder ", " beim Bearbeiten"};

}  // namespace

std::string_view t(std::string_view text) {
  const catalog::Map* map = current();
  if (!map) return text;
  auto it = map->find(text);
  return it == map->end() ? text : it->second;
}

std::string_view tc(std::string_view text, std::string_view context) {
  const catalog::Map* map = current();
  if (!map) return text;
  std::string key;
  key.reserve(text.size() + 1 + context.size());
  key.append(text).append("#").append(context);
  auto it = map->find(key);
  return it == map->end() ? t(text) : it->second;
}

std::string fill(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size() + 16 * args.size());
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      if (next < args.size()) out += args[next];
      ++next;
      i += 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

std::string keys(std::string_view text) {
  std::string out(text);
  if (!current()) return out;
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
