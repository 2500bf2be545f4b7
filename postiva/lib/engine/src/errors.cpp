// The backends' failures: the fixed German sentences as catalogue rows, found by their German
// words, so that a failure carries the key that words it in any language.
#include <unordered_map>

#include "postiva/engine/backend.h"

namespace postiva::backend {

namespace {

constexpr plattform::TextRow SENTENCES[] = {
    // The service client's.
    {"Orbela did not accept the sign-in. Please try again.",
     "Orbela hat die Anmeldung nicht angenommen. Bitte versuchen Sie es erneut.",
     "Orbela did not accept the sign-in. Please try again.", "Orbela oturum açmayı kabul etmedi. Lütfen yeniden deneyin.",
     "Orbela nie przyjęła logowania. Spróbuj ponownie."},
    {"Orbela is not available right now.", "Orbela ist gerade nicht verfügbar.", "Orbela is not available right now.",
     "Orbela şu anda kullanılamıyor.", "Orbela jest teraz niedostępna."},
    {"That did not work just now. Please try again later.",
     "Das hat gerade nicht geklappt. Bitte versuchen Sie es später erneut.",
     "That did not work just now. Please try again later.", "Bu az önce olmadı. Lütfen daha sonra yeniden deneyin.",
     "To się teraz nie udało. Spróbuj ponownie później."},
    {"Orbela cannot be reached right now.", "Orbela ist gerade nicht erreichbar.", "Orbela cannot be reached right now.",
     "Orbela'ya şu anda ulaşılamıyor.", "Nie można teraz połączyć się z Orbela."},
    {"Orbela did not answer in time.", "Orbela hat nicht rechtzeitig geantwortet.", "Orbela did not answer in time.",
     "Orbela zamanında yanıt vermedi.", "Orbela nie odpowiedziała na czas."},
    {"Orbela's answer is too large.", "Die Antwort von Orbela ist zu groß.", "Orbela's answer is too large.",
     "Orbela'nın yanıtı çok büyük.", "Odpowiedź Orbela jest za duża."},
    {"The connection to Orbela failed.", "Die Verbindung zu Orbela ist fehlgeschlagen.", "The connection to Orbela failed.",
     "Orbela bağlantısı başarısız oldu.", "Połączenie z Orbela nie powiodło się."},
    {"Orbela gave an unexpected answer.", "Orbela hat unerwartet geantwortet.", "Orbela gave an unexpected answer.",
     "Orbela beklenmedik bir yanıt verdi.", "Orbela odpowiedziała w nieoczekiwany sposób."},
    {"Orbela needs a secure address (https).", "Orbela braucht eine sichere Adresse (https).",
     "Orbela needs a secure address (https).", "Orbela güvenli bir adres (https) gerektirir.",
     "Orbela wymaga bezpiecznego adresu (https)."},
    {"Orbela answers with {}.", "Orbela antwortet mit {}.", "Orbela answers with {}.", "Orbela {} ile yanıt veriyor.",
     "Orbela odpowiada kodem {}."},
    // The demonstration backend's.
    {"Please enter the mailbox's password.", "Bitte das Passwort des Postfachs angeben.",
     "Please enter the mailbox's password.", "Lütfen posta kutusunun parolasını girin.", "Podaj hasło skrzynki pocztowej."},
    {"Please enter a valid e-mail address.", "Bitte eine gültige E-Mail-Adresse angeben.",
     "Please enter a valid e-mail address.", "Lütfen geçerli bir e-posta adresi girin.", "Podaj prawidłowy adres e-mail."},
    {"Please enter a name for the calendar.", "Bitte einen Namen für den Kalender angeben.",
     "Please enter a name for the calendar.", "Lütfen takvim için bir ad girin.", "Podaj nazwę kalendarza."},
    {"Please enter a name for the folder.", "Bitte einen Namen für den Ordner angeben.",
     "Please enter a name for the folder.", "Lütfen klasör için bir ad girin.", "Podaj nazwę folderu."},
    {"Please enter a text for the absence note.", "Bitte einen Text für die Abwesenheitsnotiz angeben.",
     "Please enter a text for the absence note.", "Lütfen ofis dışı notu için bir metin girin.",
     "Podaj tekst powiadomienia o nieobecności."},
    {"Please enter a title for the event.", "Bitte einen Titel für den Termin angeben.",
     "Please enter a title for the event.", "Lütfen etkinlik için bir başlık girin.", "Podaj tytuł wydarzenia."},
    {"Please enter at least one address under “To”.", "Bitte mindestens eine Adresse unter „An“ angeben.",
     "Please enter at least one address under “To”.", "Lütfen “Kime” altına en az bir adres girin.",
     "Podaj co najmniej jeden adres w polu „Do”."},
    {"The end is before the start.", "Das Ende liegt vor dem Beginn.", "The end is before the start.",
     "Bitiş, başlangıçtan önce.", "Koniec jest przed początkiem."},
    {"This file is larger than 25 MB.", "Diese Datei ist größer als 25 MB.", "This file is larger than 25 MB.",
     "Bu dosya 25 MB'tan büyük.", "Ten plik jest większy niż 25 MB."},
    {"This e-mail is already on its way.", "Diese E-Mail ist schon unterwegs.", "This e-mail is already on its way.",
     "Bu e-posta zaten yolda.", "Ten e-mail jest już w drodze."},
    {"This mailbox is locked.", "Dieses Postfach ist gesperrt.", "This mailbox is locked.", "Bu posta kutusu kilitli.",
     "Ta skrzynka pocztowa jest zablokowana."},
    {"This mailbox is already connected.", "Dieses Postfach ist schon verbunden.", "This mailbox is already connected.",
     "Bu posta kutusu zaten bağlı.", "Ta skrzynka pocztowa jest już połączona."},
    {"A folder with this name already exists.", "Einen Ordner mit diesem Namen gibt es schon.",
     "A folder with this name already exists.", "Bu adda bir klasör zaten var.", "Folder o tej nazwie już istnieje."},
    {"Your first calendar cannot be deleted.", "Ihr erster Kalender lässt sich nicht löschen.",
     "Your first calendar cannot be deleted.", "İlk takviminiz silinemez.", "Nie można usunąć pierwszego kalendarza."},
    {"You cannot add anything to this calendar.", "In diesen Kalender können Sie nichts eintragen.",
     "You cannot add anything to this calendar.", "Bu takvime hiçbir şey ekleyemezsiniz.",
     "Nie możesz niczego dodać do tego kalendarza."},
    {"Only the trash and the spam folder can be emptied.", "Nur der Papierkorb und der Spam-Ordner lassen sich leeren.",
     "Only the trash and the spam folder can be emptied.",
     "Yalnızca çöp kutusu ve istenmeyen posta klasörü boşaltılabilir.", "Opróżnić można tylko kosz i folder spamu."},
    {"Unknown folder.", "Unbekannter Ordner.", "Unknown folder.", "Bilinmeyen klasör.", "Nieznany folder."},
    {"Unknown target folder.", "Unbekannter Zielordner.", "Unknown target folder.", "Bilinmeyen hedef klasör.",
     "Nieznany folder docelowy."},
    {"You were not invited to this event.", "Zu diesem Termin wurden Sie nicht eingeladen.",
     "You were not invited to this event.", "Bu etkinliğe davet edilmediniz.", "Nie zaproszono Cię na to wydarzenie."},
    {"This domain hosts Orbela itself. The administration sets up your mailbox.",
     "Diese Domain hostet Orbela selbst. Ihr Postfach legt die Verwaltung an.",
     "This domain hosts Orbela itself. The administration sets up your mailbox.",
     "Bu alan adı Orbela'yı kendisi barındırıyor. Posta kutunuzu yönetim oluşturur.",
     "Ta domena sama hostuje Orbela. Skrzynkę pocztową zakłada administracja."},
};

// The row whose German words are `sentence`; built once, then only read by any thread.
const plattform::TextRow* row_of(std::string_view sentence) {
  static const auto by_german = [] {
    std::unordered_map<std::string_view, const plattform::TextRow*> rows;
    for (const plattform::TextRow& r : SENTENCES) rows.emplace(r.de, &r);
    return rows;
  }();
  const auto it = by_german.find(sentence);
  return it == by_german.end() ? nullptr : it->second;
}

}  // namespace

Error said(ErrorKind kind, std::string sentence, std::vector<std::string> args) {
  const plattform::TextRow* r = row_of(sentence);
  // Not one of ours: the service's own words, shown as they came.
  if (r == nullptr) return plattform::outside_words(kind, plattform::fill(sentence, args));
  std::string message = plattform::fill(r->in(plattform::interface_lang()), args);
  return Error{kind, std::move(message), std::string(r->key), std::move(args)};
}

Error expired() { return Error{ErrorKind::SignedOut, {}}; }
Error unavailable(std::string sentence) { return said(ErrorKind::Unavailable, std::move(sentence), {}); }
Error failed(std::string sentence) { return said(ErrorKind::Failed, std::move(sentence), {}); }
Error not_found() { return Error{ErrorKind::NotFound, {}}; }
Error no_mailbox() { return Error{ErrorKind::NoMailbox, {}}; }

std::span<const plattform::TextRow> sentence_rows() noexcept { return SENTENCES; }

}  // namespace postiva::backend
