// Texts of the mail editor beyond the rows of the reading pane: where a draft is kept, the
// question about a mentioned attachment, why a file could not be attached and why a typed
// send-later time is not taken.
#include "rows.h"

#include <array>

#include "../rows_internal.h"

namespace postiva::ui::text {

namespace {

constexpr std::array<plattform::TextRow, 16> COMPOSE_ROWS{{
    row("Kept on this computer", "Auf diesem Gerät behalten", "Bu bilgisayarda saklandı", "Zachowano na tym komputerze"),
    row("The draft stays on this computer until it can be saved.",
        "Der Entwurf bleibt auf diesem Gerät, bis er gespeichert werden kann.",
        "Taslak kaydedilebilene kadar bu bilgisayarda kalır.",
        "Wersja robocza pozostanie na tym komputerze, dopóki nie będzie można jej zapisać."),
    row("The text mentions an attachment, but none is attached.",
        "Der Text nennt einen Anhang, aber es ist keiner angehängt.", "Metinde bir ekten söz ediliyor, ancak ek yok.",
        "Tekst wspomina o załączniku, ale niczego nie załączono."),
    row("The file is no longer there.", "Die Datei ist nicht mehr vorhanden.", "Dosya artık yok.", "Tego pliku już nie ma."),
    row("No permission to read the file.", "Keine Berechtigung, die Datei zu lesen.", "Dosyayı okuma izni yok.",
        "Brak uprawnień do odczytu pliku."),
    row("This is not a regular file.", "Das ist keine gewöhnliche Datei.", "Bu normal bir dosya değil.",
        "To nie jest zwykły plik."),
    row("The file could not be read: {}", "Die Datei konnte nicht gelesen werden: {}", "Dosya okunamadı: {}",
        "Nie można odczytać pliku: {}"),
    row("This date does not exist or is not written as DD.MM.YYYY HH:MM.",
        "Dieses Datum gibt es nicht, oder es ist nicht als TT.MM.JJJJ HH:MM geschrieben.",
        "Bu tarih yok ya da GG.AA.YYYY SS:DD biçiminde yazılmamış.",
        "Taka data nie istnieje albo nie jest zapisana jako DD.MM.RRRR GG:MM."),
    row("This time has already passed. Please choose a later one.",
        "Dieser Zeitpunkt ist schon vorbei. Bitte einen späteren wählen.", "Bu zaman geçti. Lütfen daha sonraki bir zaman seçin.",
        "Ten termin już minął. Wybierz późniejszy."),
    row("Not saved", "Nicht gespeichert", "Kaydedilmedi", "Nie zapisano"),
    row("The draft could not be kept on this computer: {}",
        "Der Entwurf konnte auf diesem Gerät nicht behalten werden: {}", "Taslak bu bilgisayarda saklanamadı: {}",
        "Nie można zachować wersji roboczej na tym komputerze: {}"),
    row("No drafts are kept on this computer.", "Auf diesem Gerät werden keine Entwürfe behalten.",
        "Bu bilgisayarda taslak saklanmıyor.", "Na tym komputerze nie są zachowywane wersje robocze."),
    row("Postiva ended before the mail was sent.", "Postiva wurde beendet, bevor die E-Mail gesendet war.",
        "Postiva, e-posta gönderilmeden önce kapandı.", "Postiva zakończyła działanie przed wysłaniem wiadomości."),
    row("Drafts that could not be read: {}. The file is at {}",
        "Nicht lesbare Entwürfe: {}. Die Datei liegt unter {}", "Okunamayan taslaklar: {}. Dosya şurada: {}",
        "Nieczytelne wersje robocze: {}. Plik znajduje się w {}"),
    row("The drafts kept on this computer could not be read. The file is at {}",
        "Die auf diesem Gerät behaltenen Entwürfe konnten nicht gelesen werden. Die Datei liegt unter {}",
        "Bu bilgisayarda saklanan taslaklar okunamadı. Dosya şurada: {}",
        "Nie można odczytać wersji roboczych zachowanych na tym komputerze. Plik znajduje się w {}"),
    row("The settings could not be read; the defaults apply. The file is at {}",
        "Die Einstellungen konnten nicht gelesen werden, es gelten die Standardwerte. Die Datei liegt unter {}",
        "Ayarlar okunamadı; varsayılanlar geçerli. Dosya şurada: {}",
        "Nie można odczytać ustawień; obowiązują ustawienia domyślne. Plik znajduje się w {}"),
}};

}  // namespace

std::span<const plattform::TextRow> compose_rows() noexcept { return COMPOSE_ROWS; }

}  // namespace postiva::ui::text
