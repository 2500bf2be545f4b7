// The document's texts in the one catalogue shape, checked with every other table for
// completeness and placeholders.
#include "cellaro/doc/phrases.h"

#include <algorithm>

#include "plattform/lang.h"

namespace cellaro::doc {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Untitled", "Ohne Titel", "Untitled", "Adsız", "Bez tytułu"},
    {"Copy#noun", "Kopie", "Copy", "Kopya", "Kopia"},
    {"Text", "Text", "Text", "Metin", "Tekst"},
    {"The file cannot be saved: {}", "Die Datei lässt sich nicht sichern: {}",
     "The file cannot be saved: {}", "Dosya kaydedilemiyor: {}", "Nie można zapisać pliku: {}"},
};

}  // namespace

std::span<const plattform::TextRow> phrases() { return ROWS; }

std::string phrase(std::string_view key) {
  const auto* row = std::find_if(std::begin(ROWS), std::end(ROWS), [key](const plattform::TextRow& r) { return r.key == key; });
  if (row == std::end(ROWS)) return std::string(key);
  return std::string(row->in(plattform::interface_lang()));
}

plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args) {
  std::string message = plattform::fill(phrase(key), args);
  return plattform::Error{kind, std::move(message), std::string(key), std::move(args)};
}

}  // namespace cellaro::doc
