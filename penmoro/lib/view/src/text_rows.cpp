#include "view/text_rows.h"

namespace view {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Header", "Kopfzeile", "Header", "Üst Bilgi", "Nagłówek"},
    {"Footer", "Fußzeile", "Footer", "Alt Bilgi", "Stopka"},
};

}  // namespace

std::span<const plattform::TextRow> text_rows() noexcept { return ROWS; }

}  // namespace view
