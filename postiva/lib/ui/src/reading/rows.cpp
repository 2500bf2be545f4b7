// Catalogue rows of the reading pane's own failures and of an invitation answer that names
// no verdict.
#include "rows.h"

#include <array>

#include "../rows_internal.h"

namespace postiva::ui::text {

namespace {

constexpr std::array<plattform::TextRow, 3> ROWS{{
    row("{} is not a folder", "{} ist kein Ordner", "{} bir klasör değil", "{} nie jest folderem"),
    row("Answer", "Antwort", "Yanıt", "Odpowiedź"),
    row("No program on this computer opens this file.", "Kein Programm auf diesem Rechner öffnet diese Datei.",
        "Bu bilgisayarda bu dosyayı açan bir program yok.", "Żaden program na tym komputerze nie otwiera tego pliku."),
}};

}  // namespace

std::span<const plattform::TextRow> reading_pane_rows() noexcept { return ROWS; }

}  // namespace postiva::ui::text
