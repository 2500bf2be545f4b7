// The shared menu words in English, German, Turkish and Polish, and the menu language.
#include <array>

#include "menue/model.h"
#include "plattform/catalogue.h"
#include "plattform/format.h"

namespace menue {
namespace {

// German puts a space before "…", the others do not; "Insert" and "Paste" share a German word.
constexpr std::array<plattform::TextRow, 60> WORDS{{
    {"Cut", "Ausschneiden", "Cut", "Kes", "Wytnij"},
    {"New", "Neu", "New", "Yeni", "Nowy"},
    {"Bold", "Fett", "Bold", "Kalın", "Pogrubienie"},
    {"Copy", "Kopieren", "Copy", "Kopyala", "Kopiuj"},
    {"Data", "Daten", "Data", "Veri", "Dane"},
    {"Edit", "Bearbeiten", "Edit", "Düzen", "Edycja"},
    {"File", "Datei", "File", "Dosya", "Plik"},
    {"Help", "Hilfe", "Help", "Yardım", "Pomoc"},
    {"Redo", "Wiederholen", "Redo", "Yinele", "Ponów"},
    {"Save", "Speichern", "Save", "Kaydet", "Zapisz"},
    {"Undo", "Rückgängig", "Undo", "Geri Al", "Cofnij"},
    {"View", "Ansicht", "View", "Görünüm", "Widok"},
    {"Zoom", "Zoomen", "Zoom", "Büyüt", "Zmień rozmiar"},
    {"Chart", "Diagramm", "Chart", "Grafik", "Wykres"},
    {"Close", "Schließen", "Close", "Kapat", "Zamknij"},
    {"Find…", "Suchen …", "Find…", "Bul…", "Znajdź…"},
    {"Font…", "Schriftart …", "Font…", "Yazı Tipi…", "Czcionka…"},
    {"Link…", "Link …", "Link…", "Bağlantı…", "Link…"},
    {"Open…", "Öffnen …", "Open…", "Aç…", "Otwórz…"},
    {"Paste", "Einfügen", "Paste", "Yapıştır", "Wklej"},
    {"Shape", "Form", "Shape", "Şekil", "Kształt"},
    {"Table", "Tabelle", "Table", "Tablo", "Tabela"},
    {"Tools", "Extras", "Tools", "Araçlar", "Narzędzia"},
    {"Zoom…", "Zoom …", "Zoom…", "Yakınlaştır/Uzaklaştır…", "Powiększenie…"},
    {"Delete", "Löschen", "Delete", "Sil", "Usuń"},
    {"Format", "Format", "Format", "Biçim", "Format"},
    {"Go To…", "Gehe zu …", "Go To…", "Git…", "Przejdź do…"},
    {"Insert", "Einfügen", "Insert", "Ekle", "Wstaw"},
    {"Italic", "Kursiv", "Italic", "İtalik", "Kursywa"},
    {"Print…", "Drucken …", "Print…", "Yazdır…", "Drukuj…"},
    {"Window", "Fenster", "Window", "Pencere", "Okno"},
    {"Account", "Konto", "Account", "Hesap", "Konto"},
    {"Arrange", "Anordnen", "Arrange", "Yerleştir", "Rozmieść"},
    {"Comment", "Kommentar", "Comment", "Açıklama", "Komentarz"},
    {"Symbol…", "Symbol …", "Symbol…", "Simge…", "Symbol…"},
    {"Zoom In", "Vergrößern", "Zoom In", "Yakınlaştır", "Powiększ"},
    {"Minimize", "Minimieren", "Minimize", "Simge Durumuna Küçült", "Minimalizuj"},
    {"Picture…", "Bild …", "Picture…", "Resim…", "Obraz…"},
    {"Replace…", "Ersetzen …", "Replace…", "Değiştir…", "Zamień…"},
    {"Save As…", "Speichern unter …", "Save As…", "Farklı Kaydet…", "Zapisz jako…"},
    {"Services", "Dienste", "Services", "Servisler", "Usługi"},
    {"Show All", "Alle einblenden", "Show All", "Tümünü Göster", "Pokaż wszystko"},
    {"Text Box", "Textfeld", "Text Box", "Metin Kutusu", "Pole tekstowe"},
    {"Zoom Out", "Verkleinern", "Zoom Out", "Uzaklaştır", "Pomniejsz"},
    {"Settings…", "Einstellungen …", "Settings…", "Ayarlar…", "Ustawienia…"},
    {"Underline", "Unterstrichen", "Underline", "Altı Çizili", "Podkreślenie"},
    {"Page Break", "Seitenumbruch", "Page Break", "Sayfa Sonu", "Podział strony"},
    {"Paragraph…", "Absatz …", "Paragraph…", "Paragraf…", "Akapit…"},
    {"Select All", "Alles markieren", "Select All", "Tümünü Seç", "Zaznacz wszystko"},
    {"Slide Show", "Bildschirmpräsentation", "Slide Show", "Slayt Gösterisi", "Pokaz slajdów"},
    {"Actual Size", "Originalgröße", "Actual Size", "Gerçek Boyut", "Rzeczywisty rozmiar"},
    {"Hide Others", "Andere ausblenden", "Hide Others", "Diğerlerini Gizle", "Ukryj pozostałe"},
    {"Page Setup…", "Seite einrichten …", "Page Setup…", "Sayfa Yapısı…", "Ustawienia strony…"},
    {"Ask Orbela AI", "Orbela AI fragen", "Ask Orbela AI", "Orbela AI'ya Sor", "Zapytaj Orbela AI"},
    {"Export as PDF…", "Als PDF exportieren …", "Export as PDF…", "PDF Olarak Dışa Aktar…", "Eksportuj jako PDF…"},
    {"Paste Special…", "Inhalte einfügen …", "Paste Special…", "Özel Yapıştır…", "Wklej specjalnie…"},
    {"Enter Full Screen", "Vollbild", "Enter Full Screen", "Tam Ekrana Geç", "Włącz tryb pełnoekranowy"},
    {"Find and Replace…", "Suchen und Ersetzen …", "Find and Replace…", "Bul ve Değiştir…", "Znajdź i zamień…"},
    {"Bring All to Front", "Alle nach vorne bringen", "Bring All to Front", "Tümünü Öne Getir", "Umieść wszystko na wierzchu"},
    {"Spelling and Grammar…", "Rechtschreibung und Grammatik …", "Spelling and Grammar…", "Yazım ve Dilbilgisi…", "Pisownia i gramatyka…"},
}};

// Keyed by the English; the name goes where "{}" stands.
constexpr std::array<plattform::TextRow, 3> APP_TEXTS{{
    {"About {}", "Über {}", "About {}", "{} Hakkında", "O programie {}"},
    {"Hide {}", "{} ausblenden", "Hide {}", "{} uygulamasını gizle", "Ukryj aplikację {}"},
    {"Quit {}", "{} beenden", "Quit {}", "{} uygulamasından çık", "Zakończ aplikację {}"},
}};

}  // namespace

std::string word(std::string_view key, plattform::Lang lang) {
  static const plattform::Catalogue texts{WORDS};
  return std::string(texts.text(key, lang));
}

std::span<const plattform::TextRow> words() { return WORDS; }
std::span<const plattform::TextRow> app_texts() { return APP_TEXTS; }

std::string app_text(AppText which, std::string_view name, plattform::Lang lang) {
  return plattform::fill(APP_TEXTS[static_cast<std::size_t>(which)].in(lang), {name});
}

}  // namespace menue
