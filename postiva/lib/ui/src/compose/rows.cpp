// Texts of the mail editor beyond the rows of the reading pane: where a draft is kept, the
// question about a mentioned attachment, why a file could not be attached and why a typed
// send-later time is not taken, what the editor says about a send or a close still open, and
// the drafts rescued at start.
#include "rows.h"

#include <array>

#include "../rows_internal.h"

namespace postiva::ui::text {

namespace {

constexpr std::array<plattform::TextRow, 23> COMPOSE_ROWS{{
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
    row("Postiva ended while the mail was being sent.", "Postiva wurde beendet, während die E-Mail gesendet wurde.",
        "Postiva, e-posta gönderilirken kapandı.", "Postiva zakończyła działanie podczas wysyłania wiadomości."),
    row("May not have been sent: {}", "Vielleicht nicht gesendet: {}", "Gönderilmemiş olabilir: {}",
        "Być może nie wysłano: {}"),
    row("The editor stays open: the draft is neither on this computer nor saved by the service. {}",
        "Das Fenster bleibt offen: Der Entwurf ist weder auf diesem Gerät noch beim Dienst gespeichert. {}",
        "Düzenleyici açık kalıyor: taslak ne bu bilgisayarda ne de hizmette kayıtlı. {}",
        "Edytor pozostaje otwarty: wersja robocza nie jest zapisana ani na tym komputerze, ani w usłudze. {}"),
    row("The editor closes once the service has saved the draft.",
        "Das Fenster schließt, sobald der Dienst den Entwurf gespeichert hat.",
        "Düzenleyici, hizmet taslağı kaydettiğinde kapanır.", "Edytor zamknie się, gdy usługa zapisze wersję roboczą."),
    row("A draft was rescued on this computer and is being saved to Drafts.",
        "Ein Entwurf wurde auf diesem Gerät gerettet und wird unter „Entwürfe“ gespeichert.",
        "Bu bilgisayarda bir taslak kurtarıldı ve Taslaklar klasörüne kaydediliyor.",
        "Na tym komputerze uratowano wersję roboczą; jest zapisywana w folderze Wersje robocze."),
    row("{} drafts were rescued on this computer and are being saved to Drafts.",
        "{} Entwürfe wurden auf diesem Gerät gerettet und werden unter „Entwürfe“ gespeichert.",
        "Bu bilgisayarda {} taslak kurtarıldı ve Taslaklar klasörüne kaydediliyor.",
        "Uratowane na tym komputerze wersje robocze: {}. Są zapisywane w folderze Wersje robocze."),
    row("Drafts rescued: {}. Could not be read: {}. The file is at {}",
        "Entwürfe gerettet: {}. Nicht lesbar: {}. Die Datei liegt unter {}",
        "Kurtarılan taslaklar: {}. Okunamayan: {}. Dosya şurada: {}",
        "Uratowane wersje robocze: {}. Nieczytelne: {}. Plik znajduje się w {}"),
}};

}  // namespace

std::span<const plattform::TextRow> compose_rows() noexcept { return COMPOSE_ROWS; }

}  // namespace postiva::ui::text
