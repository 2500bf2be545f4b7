// The account-text table.
#include "konto_ui/text.h"
#include "text_internal.h"

#include <array>

namespace konto_ui::text {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"Account", "Konto", "Account", "Hesap", "Konto"},
    {"Orbela account", "Orbela-Konto", "Orbela account", "Orbela hesabı", "Konto Orbela"},
    {"Signing in…", "Anmeldung läuft …", "Signing in…", "Oturum açılıyor…", "Logowanie…"},
    {"Not signed in", "Nicht angemeldet", "Not signed in", "Oturum açılmadı", "Nie zalogowano"},
    {"Switch account", "Konto wechseln", "Switch account", "Hesap değiştir", "Przełącz konto"},
    {"Sign out", "Abmelden", "Sign out", "Oturumu kapat", "Wyloguj się"},
    {"Connected", "Verbunden", "Connected", "Bağlı", "Połączono"},
    {"Not connected", "Nicht verbunden", "Not connected", "Bağlı değil", "Nie połączono"},
    {"Account settings", "Kontoeinstellungen", "Account settings", "Hesap ayarları", "Ustawienia konta"},
    {"User Information", "Benutzerinformationen", "User Information", "Kullanıcı Bilgileri", "Informacje o użytkowniku"},
    {"Connected Services", "Verbundene Dienste", "Connected Services", "Bağlı Hizmetler", "Połączone usługi"},
    {"Product Information", "Produktinformationen", "Product Information", "Ürün Bilgileri", "Informacje o produkcie"},
    {"Version", "Version", "Version", "Sürüm", "Wersja"},
    {"Dark", "Dunkel", "Dark", "Koyu", "Ciemny"},
    {"Light", "Hell", "Light", "Açık", "Jasny"},
    {"System", "Systemeinstellung", "System", "Sistem ayarı", "Ustawienie systemowe"},
    {"Your files on Orbela, on any PC", "Ihre Dateien in Orbela, auf jedem PC", "Your files on Orbela, on any PC", "Dosyalarınız Orbela'da, her bilgisayarda", "Twoje pliki w Orbela, na każdym komputerze"},
    {"Your files on Orbela, on any Mac", "Ihre Dateien in Orbela, auf jedem Mac", "Your files on Orbela, on any Mac", "Dosyalarınız Orbela'da, her Mac'te", "Twoje pliki w Orbela, na każdym Macu"},
    {"Through Zelmar Orbela on this Mac", "Über Zelmar Orbela auf diesem Mac", "Through Zelmar Orbela on this Mac", "Bu Mac'teki Zelmar Orbela üzerinden", "Przez Zelmar Orbela na tym Macu"},
    {"Orbela is available in the desktop app.", "Orbela gibt es in der Desktop-App.", "Orbela is available in the desktop app.", "Orbela masaüstü uygulamasında kullanılabilir.", "Orbela jest dostępny w aplikacji klasycznej."},
    {"Sign in with Orbela", "Mit Orbela anmelden", "Sign in with Orbela", "Orbela ile oturum aç", "Zaloguj się przez Orbela"},
    {"Sign in with your Orbela account.", "Melden Sie sich mit Ihrem Orbela-Konto an.", "Sign in with your Orbela account.", "Orbela hesabınızla oturum açın.", "Zaloguj się kontem Orbela."},
    {"Sign in with your Orbela account to save your files on Orbela and open them on any PC.", "Melden Sie sich mit Ihrem Orbela-Konto an, um Ihre Dateien in Orbela zu speichern und auf jedem PC zu öffnen.", "Sign in with your Orbela account to save your files on Orbela and open them on any PC.", "Dosyalarınızı Orbela'ya kaydetmek ve herhangi bir bilgisayarda açmak için Orbela hesabınızla oturum açın.", "Zaloguj się kontem Orbela, aby zapisywać pliki w Orbela i otwierać je na każdym komputerze."},
    {"Sign in with your Orbela account to save your files on Orbela and open them on any Mac.", "Melden Sie sich mit Ihrem Orbela-Konto an, um Ihre Dateien in Orbela zu speichern und auf jedem Mac zu öffnen.", "Sign in with your Orbela account to save your files on Orbela and open them on any Mac.", "Dosyalarınızı Orbela'ya kaydetmek ve herhangi bir Mac'te açmak için Orbela hesabınızla oturum açın.", "Zaloguj się kontem Orbela, aby zapisywać pliki w Orbela i otwierać je na każdym Macu."},
    {"One sign-in for Tarvolo. With Zelmar Orbela on this PC the apps sign in by themselves.", "Eine Anmeldung für Tarvolo. Mit Zelmar Orbela auf diesem PC melden sich die Apps von selbst an.", "One sign-in for Tarvolo. With Zelmar Orbela on this PC the apps sign in by themselves.", "Tarvolo için tek oturum. Bu bilgisayarda Zelmar Orbela varsa uygulamalar kendiliğinden oturum açar.", "Jedno logowanie do Tarvolo. Jeśli na tym komputerze jest Zelmar Orbela, aplikacje logują się same."},
    {"One sign-in for Tarvolo. With Zelmar Orbela on this Mac the apps sign in by themselves.", "Eine Anmeldung für Tarvolo. Mit Zelmar Orbela auf diesem Mac melden sich die Apps von selbst an.", "One sign-in for Tarvolo. With Zelmar Orbela on this Mac the apps sign in by themselves.", "Tarvolo için tek oturum. Bu Mac'te Zelmar Orbela varsa uygulamalar kendiliğinden oturum açar.", "Jedno logowanie do Tarvolo. Jeśli na tym Macu jest Zelmar Orbela, aplikacje logują się same."},
    {"You're not signed in", "Sie sind nicht angemeldet", "You're not signed in", "Oturum açmadınız", "Nie zalogowano"},
    {"Use the browser instead", "Stattdessen den Browser verwenden", "Use the browser instead", "Bunun yerine tarayıcıyı kullan", "Użyj zamiast tego przeglądarki"},
    {"Finish signing in to Orbela in your browser.", "Schließen Sie die Anmeldung bei Orbela im Browser ab.", "Finish signing in to Orbela in your browser.", "Orbela oturum açma işlemini tarayıcınızda tamamlayın.", "Dokończ logowanie do Orbela w przeglądarce."},
    {"Sign in to Zelmar Orbela, then the app is connected.", "Melden Sie sich in Zelmar Orbela an, dann wird die App verbunden.", "Sign in to Zelmar Orbela, then the app is connected.", "Zelmar Orbela'da oturum açın, ardından uygulama bağlanır.", "Zaloguj się w Zelmar Orbela, a aplikacja zostanie połączona."},
    {"Zelmar Orbela is connecting the app with your sign-in there.", "Zelmar Orbela verbindet die App mit Ihrer Anmeldung dort.", "Zelmar Orbela is connecting the app with your sign-in there.", "Zelmar Orbela, uygulamayı oradaki oturumunuzla bağlıyor.", "Zelmar Orbela łączy aplikację z Twoim zalogowaniem w Zelmar Orbela."},
    {"E-mail address", "E-Mail-Adresse", "E-mail address", "E-posta adresi", "Adres e-mail"},
    {"Please enter your e-mail address.", "Bitte geben Sie Ihre E-Mail-Adresse ein.", "Please enter your e-mail address.", "Lütfen e-posta adresinizi girin.", "Wprowadź adres e-mail."},
    {"Which company?", "Welche Firma?", "Which company?", "Hangi şirket?", "Która firma?"},
    {"Company", "Firma", "Company", "Şirket", "Firma"},
    {"Continue", "Weiter", "Continue", "Devam", "Dalej"},
    {"Cancel", "Abbrechen", "Cancel", "İptal", "Anuluj"},
    {"Please sign out first.", "Bitte melden Sie sich zuerst ab.", "Please sign out first.", "Lütfen önce oturumu kapatın.", "Najpierw się wyloguj."},
    {"Couldn't open the Orbela sign-in page.", "Die Anmeldeseite von Orbela ließ sich nicht öffnen.", "Couldn't open the Orbela sign-in page.", "Orbela oturum açma sayfası açılamadı.", "Nie udało się otworzyć strony logowania Orbela."},
    {"Couldn't open the Orbela sign-in page in the browser.", "Die Anmeldeseite von Orbela ließ sich im Browser nicht öffnen.", "Couldn't open the Orbela sign-in page in the browser.", "Orbela oturum açma sayfası tarayıcıda açılamadı.", "Nie udało się otworzyć strony logowania Orbela w przeglądarce."},
    {"Couldn't keep the sign-in in the keychain.", "Die Anmeldung konnte nicht im Schlüsselbund gesichert werden.", "Couldn't keep the sign-in in the keychain.", "Oturum anahtar zincirine kaydedilemedi.", "Nie udało się zapisać logowania w pęku kluczy."},
    {"Couldn't start signing in. Please try again.", "Die Anmeldung konnte nicht beginnen. Bitte versuchen Sie es erneut.", "Couldn't start signing in. Please try again.", "Oturum açma başlatılamadı. Lütfen tekrar deneyin.", "Nie udało się rozpocząć logowania. Spróbuj ponownie."},
    {"The sign-in expired. Please try again.", "Die Anmeldung ist abgelaufen. Bitte versuchen Sie es erneut.", "The sign-in expired. Please try again.", "Oturum açma süresi doldu. Lütfen tekrar deneyin.", "Logowanie wygasło. Spróbuj ponownie."},
    {"The sign-in timed out. Please try again.", "Die Anmeldung hat zu lange gedauert. Bitte versuchen Sie es erneut.", "The sign-in timed out. Please try again.", "Oturum açma zaman aşımına uğradı. Lütfen tekrar deneyin.", "Logowanie trwało zbyt długo. Spróbuj ponownie."},
    {"Orbela didn't accept the sign-in. Please try again.", "Orbela hat die Anmeldung nicht angenommen. Bitte versuchen Sie es erneut.", "Orbela didn't accept the sign-in. Please try again.", "Orbela oturum açmayı kabul etmedi. Lütfen tekrar deneyin.", "Orbela nie przyjął logowania. Spróbuj ponownie."},
    {"Signing in to Orbela didn't work. Please try again.", "Die Anmeldung bei Orbela hat nicht geklappt. Bitte versuchen Sie es erneut.", "Signing in to Orbela didn't work. Please try again.", "Orbela'da oturum açılamadı. Lütfen tekrar deneyin.", "Nie udało się zalogować do Orbela. Spróbuj ponownie."},
    {"Your keyring can't be used, so this sign-in is not remembered and ends when you close the app.", "Ihr Schlüsselbund kann nicht verwendet werden. Die Anmeldung wird daher nicht gespeichert und endet, wenn Sie die App schließen.", "Your keyring can't be used, so this sign-in is not remembered and ends when you close the app.", "Anahtar zinciriniz kullanılamıyor; bu nedenle oturum hatırlanmaz ve uygulamayı kapattığınızda sona erer.", "Nie można użyć pęku kluczy, więc to logowanie nie zostanie zapamiętane i zakończy się po zamknięciu aplikacji."},
    {"Your keyring is locked or missing, so Orbela can't use your sign-in. Unlock it and try again.", "Ihr Schlüsselbund ist gesperrt oder fehlt, daher kann Orbela Ihre Anmeldung nicht verwenden. Entsperren Sie ihn und versuchen Sie es erneut.", "Your keyring is locked or missing, so Orbela can't use your sign-in. Unlock it and try again.", "Anahtar zinciriniz kilitli veya yok, bu yüzden Orbela oturumunuzu kullanamıyor. Kilidini açıp yeniden deneyin.", "Pęk kluczy jest zablokowany lub go brak, więc Orbela nie może użyć Twojego logowania. Odblokuj go i spróbuj ponownie."},
    {"Your Orbela sign-in has ended. Please sign in again.", "Ihre Anmeldung bei Orbela ist abgelaufen. Bitte melden Sie sich erneut an.", "Your Orbela sign-in has ended. Please sign in again.", "Orbela oturumunuz sona erdi. Lütfen yeniden oturum açın.", "Twoja sesja w Orbela wygasła. Zaloguj się ponownie."},
    {"Orbela has put your account on hold. Open Orbela to release it.", "Orbela hat Ihr Konto angehalten. Öffnen Sie Orbela, um es freizugeben.", "Orbela has put your account on hold. Open Orbela to release it.", "Orbela hesabınızı askıya aldı. Serbest bırakmak için Orbela'ı açın.", "Orbela wstrzymał Twoje konto. Otwórz Orbela, aby je odblokować."},
    {"We don’t know this e-mail address. Please check the spelling or ask your Orbela administration.", "Diese E-Mail-Adresse kennen wir nicht. Bitte prüfen Sie die Schreibweise oder fragen Sie Ihre Orbela-Verwaltung.", "We don’t know this e-mail address. Please check the spelling or ask your Orbela administration.", "Bu e-posta adresini tanımıyoruz. Lütfen yazımı kontrol edin veya Orbela yönetiminize danışın.", "Nie znamy tego adresu e-mail. Sprawdź pisownię lub zapytaj administrację Orbela."},
    {"No connection. Please check your internet connection.", "Keine Verbindung. Bitte prüfen Sie die Internetverbindung.", "No connection. Please check your internet connection.", "Bağlantı yok. Lütfen internet bağlantınızı kontrol edin.", "Brak połączenia. Sprawdź połączenie z internetem."},
    {"Orbela can't be reached. Check the internet connection.", "Orbela ist nicht erreichbar. Bitte prüfen Sie die Internetverbindung.", "Orbela can't be reached. Check the internet connection.", "Orbela'ya ulaşılamıyor. İnternet bağlantınızı kontrol edin.", "Nie można połączyć się z Orbela. Sprawdź połączenie z internetem."},
    {"Orbela is busy. Please try again in a few minutes.", "Orbela ist ausgelastet. Bitte versuchen Sie es in einigen Minuten erneut.", "Orbela is busy. Please try again in a few minutes.", "Orbela şu anda yoğun. Lütfen birkaç dakika sonra tekrar deneyin.", "Orbela jest teraz zajęty. Spróbuj ponownie za kilka minut."},
    {"Orbela isn't available right now. Please try again in a few minutes.", "Orbela ist gerade nicht verfügbar. Bitte versuchen Sie es in einigen Minuten erneut.", "Orbela isn't available right now. Please try again in a few minutes.", "Orbela şu anda kullanılamıyor. Lütfen birkaç dakika sonra tekrar deneyin.", "Orbela jest teraz niedostępny. Spróbuj ponownie za kilka minut."},
    {"Too many attempts. Please try again in a few minutes.", "Zu viele Versuche. Bitte versuchen Sie es in einigen Minuten erneut.", "Too many attempts. Please try again in a few minutes.", "Çok fazla deneme yapıldı. Lütfen birkaç dakika sonra tekrar deneyin.", "Zbyt wiele prób. Spróbuj ponownie za kilka minut."},
    {"That didn’t work just now. Please try again in a few minutes.", "Das hat gerade nicht geklappt. Bitte versuchen Sie es in einigen Minuten erneut.", "That didn’t work just now. Please try again in a few minutes.", "Bu işlem şu anda yapılamadı. Lütfen birkaç dakika sonra tekrar deneyin.", "Teraz się nie udało. Spróbuj ponownie za kilka minut."},
    {"A newer Tarvolo is available.", "Eine neuere Fassung von Tarvolo ist da.", "A newer Tarvolo is available.", "Tarvolo'ün daha yeni bir sürümü var.", "Dostępna jest nowsza wersja Tarvolo."},
    {"Version {new}, you are working with {own}.", "Fassung {new}, Sie arbeiten mit {own}.", "Version {new}, you are working with {own}.", "Sürüm {new}, sizde {own} yüklü.", "Wersja {new}, Państwo pracują z wersją {own}."},
    {"Download", "Herunterladen", "Download", "İndir", "Pobierz"},
    {"Later", "Später", "Later", "Sonra", "Później"},
    // The file store's failures (konto/dateien.h).
    {"Please sign in to Orbela.", "Bitte melden Sie sich bei Orbela an.", "Please sign in to Orbela.", "Lütfen Orbela'ya giriş yapın.", "Zaloguj się do Orbela."},
    {"Orbela can't be reached right now.", "Orbela ist gerade nicht erreichbar.", "Orbela can't be reached right now.", "Orbela'ya şu anda ulaşılamıyor.", "Orbela jest w tej chwili niedostępna."},
    {"Orbela didn't accept the sign-in.", "Orbela hat die Anmeldung nicht angenommen.", "Orbela didn't accept the sign-in.", "Orbela girişi kabul etmedi.", "Orbela nie przyjęła logowania."},
    {"Orbela has locked your account. Please open Orbela.", "Orbela hat Ihr Konto gesperrt. Bitte öffnen Sie Orbela.", "Orbela has locked your account. Please open Orbela.", "Orbela hesabınızı kilitledi. Lütfen Orbela'yı açın.", "Orbela zablokowała Twoje konto. Otwórz Orbela."},
    {"Orbela couldn't do that right now.", "Orbela konnte das gerade nicht erledigen.", "Orbela couldn't do that right now.", "Orbela bunu şu anda yapamadı.", "Orbela nie mogła teraz tego wykonać."},
    {"Orbela sent an unexpected response.", "Orbela hat unerwartet geantwortet.", "Orbela sent an unexpected response.", "Orbela beklenmeyen bir yanıt verdi.", "Orbela zwróciła nieoczekiwaną odpowiedź."},
    {"Someone saved a newer version of this file in the meantime.", "Inzwischen hat jemand eine neuere Fassung dieser Datei gespeichert.", "Someone saved a newer version of this file in the meantime.", "Bu arada biri bu dosyanın daha yeni bir sürümünü kaydetti.", "W międzyczasie ktoś zapisał nowszą wersję tego pliku."},
    {"You may only view this file now.", "Sie dürfen diese Datei nur noch ansehen.", "You may only view this file now.", "Bu dosyayı artık yalnızca görüntüleyebilirsiniz.", "Ten plik możesz już tylko wyświetlać."},
    {"This file no longer exists in Orbela.", "Diese Datei gibt es in Orbela nicht mehr.", "This file no longer exists in Orbela.", "Bu dosya artık Orbela'da yok.", "Tego pliku nie ma już w Orbela."},
    // Linux wording in place of the rows that speak of "this Mac".
    {THROUGH_ON_THIS_COMPUTER, "Über Zelmar Orbela auf diesem Computer", THROUGH_ON_THIS_COMPUTER,
     "Bu bilgisayardaki Zelmar Orbela üzerinden", "Przez Zelmar Orbela na tym komputerze"},
    {ONE_SIGN_IN_ON_THIS_COMPUTER,
     "Eine Anmeldung für Tarvolo. Mit Zelmar Orbela auf diesem Computer melden sich die Apps von selbst an.",
     ONE_SIGN_IN_ON_THIS_COMPUTER,
     "Tarvolo için tek oturum. Bu bilgisayarda Zelmar Orbela varsa uygulamalar kendiliğinden oturum açar.",
     "Jedno logowanie do Tarvolo. Jeśli na tym komputerze jest Zelmar Orbela, aplikacje logują się same."},
    // The account client's failures that no page above words.
    {"Orbela has no such address.", "Diese Adresse gibt es bei Orbela nicht.", "Orbela has no such address.", "Orbela'da böyle bir adres yok.", "Orbela nie ma takiego adresu."},
    {"Couldn't start the sign-in: {}", "Die Anmeldung ließ sich nicht starten: {}", "Couldn't start the sign-in: {}", "Oturum açma başlatılamadı: {}", "Nie udało się rozpocząć logowania: {}"},
    {"Orbela's address can't be kept in the keychain.", "Die Adresse von Orbela lässt sich nicht im Schlüsselbund sichern.", "Orbela's address can't be kept in the keychain.", "Orbela'nın adresi anahtar zincirinde saklanamıyor.", "Adresu Orbela nie można zachować w pęku kluczy."},
    {"Orbela needs a secure (https) address", "Orbela braucht eine sichere Adresse (https)", "Orbela needs a secure (https) address", "Orbela güvenli (https) bir adres gerektirir", "Orbela wymaga bezpiecznego adresu (https)"},
    {"Enter just the Orbela address, e.g. {}", "Geben Sie nur die Adresse von Orbela ein, z. B. {}", "Enter just the Orbela address, e.g. {}", "Yalnızca Orbela adresini girin, örn. {}", "Wpisz tylko adres Orbela, np. {}"},
    {"Enter the Orbela address, e.g. {}", "Geben Sie die Adresse von Orbela ein, z. B. {}", "Enter the Orbela address, e.g. {}", "Orbela adresini girin, örn. {}", "Wpisz adres Orbela, np. {}"},
    {"Orbela: {}", "Orbela: {}", "Orbela: {}", "Orbela: {}", "Orbela: {}"},
    {"No randomness for the sign-in: {}", "Kein Zufall für die Anmeldung: {}", "No randomness for the sign-in: {}", "Oturum açma için rastgelelik yok: {}", "Brak losowości do logowania: {}"},
    {"curl ended by signal {}", "curl wurde durch Signal {} beendet", "curl ended by signal {}", "curl {} sinyaliyle sonlandı", "curl zakończony sygnałem {}"},
    {"curl exited with {}", "curl endete mit {}", "curl exited with {}", "curl {} ile çıktı", "curl zakończył się kodem {}"},
    {"no answer", "keine Antwort", "no answer", "yanıt yok", "brak odpowiedzi"},
    {"the keyring is unavailable: {}", "der Schlüsselbund ist nicht verfügbar: {}", "the keyring is unavailable: {}", "anahtar zinciri kullanılamıyor: {}", "pęk kluczy jest niedostępny: {}"},
};

}  // namespace

std::span<const plattform::TextRow> account_rows() noexcept { return ROWS; }

const plattform::Catalogue& account_texts() {
  static const plattform::Catalogue texts{ROWS};
  return texts;
}

}  // namespace konto_ui::text
