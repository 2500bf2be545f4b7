#include "penmoro/view/text_rows.h"
#include "text_rows_internal.h"

namespace penmoro::view {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Header", "Kopfzeile", "Header", "Üst Bilgi", "Nagłówek"},
    {"Footer", "Fußzeile", "Footer", "Alt Bilgi", "Stopka"},
};

}  // namespace

std::span<const plattform::TextRow> text_rows() noexcept { return ROWS; }

std::string_view text_of(std::string_view key, plattform::Lang lang) {
  static const plattform::Catalogue texts{ROWS};
  return texts.text(key, lang);
}

std::string_view text_of(std::string_view key) { return text_of(key, plattform::interface_lang()); }

}  // namespace penmoro::view
