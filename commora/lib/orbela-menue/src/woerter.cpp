// The shared menu words in English, German, Turkish and Polish, and the menu language.
#include <array>

#include "menue/modell.h"
#include "plattform/lang.h"

namespace menue {
namespace {

struct Wort {
  std::string_view key, de, tr, pl;
};

// German puts a space before "…", the others do not; "Insert" and "Paste" share a German word.
constexpr std::array<Wort, 60> WOERTER{{
    {"Cut", "Ausschneiden", "Kes", "Wytnij"},
    {"New", "Neu", "Yeni", "Nowy"},
    {"Bold", "Fett", "Kalın", "Pogrubienie"},
    {"Copy", "Kopieren", "Kopyala", "Kopiuj"},
    {"Data", "Daten", "Veri", "Dane"},
    {"Edit", "Bearbeiten", "Düzen", "Edycja"},
    {"File", "Datei", "Dosya", "Plik"},
    {"Help", "Hilfe", "Yardım", "Pomoc"},
    {"Redo", "Wiederholen", "Yinele", "Ponów"},
    {"Save", "Speichern", "Kaydet", "Zapisz"},
    {"Undo", "Rückgängig", "Geri Al", "Cofnij"},
    {"View", "Ansicht", "Görünüm", "Widok"},
    {"Zoom", "Zoomen", "Büyüt", "Zmień rozmiar"},
    {"Chart", "Diagramm", "Grafik", "Wykres"},
    {"Close", "Schließen", "Kapat", "Zamknij"},
    {"Find…", "Suchen …", "Bul…", "Znajdź…"},
    {"Font…", "Schriftart …", "Yazı Tipi…", "Czcionka…"},
    {"Link…", "Link …", "Bağlantı…", "Link…"},
    {"Open…", "Öffnen …", "Aç…", "Otwórz…"},
    {"Paste", "Einfügen", "Yapıştır", "Wklej"},
    {"Shape", "Form", "Şekil", "Kształt"},
    {"Table", "Tabelle", "Tablo", "Tabela"},
    {"Tools", "Extras", "Araçlar", "Narzędzia"},
    {"Zoom…", "Zoom …", "Yakınlaştır/Uzaklaştır…", "Powiększenie…"},
    {"Delete", "Löschen", "Sil", "Usuń"},
    {"Format", "Format", "Biçim", "Format"},
    {"Go To…", "Gehe zu …", "Git…", "Przejdź do…"},
    {"Insert", "Einfügen", "Ekle", "Wstaw"},
    {"Italic", "Kursiv", "İtalik", "Kursywa"},
    {"Print…", "Drucken …", "Yazdır…", "Drukuj…"},
    {"Window", "Fenster", "Pencere", "Okno"},
    {"Account", "Konto", "Hesap", "Konto"},
    {"Arrange", "Anordnen", "Yerleştir", "Rozmieść"},
    {"Comment", "Kommentar", "Açıklama", "Komentarz"},
    {"Symbol…", "Symbol …", "Simge…", "Symbol…"},
    {"Zoom In", "Vergrößern", "Yakınlaştır", "Powiększ"},
    {"Minimize", "Minimieren", "Simge Durumuna Küçült", "Minimalizuj"},
    {"Picture…", "Bild …", "Resim…", "Obraz…"},
    {"Replace…", "Ersetzen …", "Değiştir…", "Zamień…"},
    {"Save As…", "Speichern unter …", "Farklı Kaydet…", "Zapisz jako…"},
    {"Services", "Dienste", "Servisler", "Usługi"},
    {"Show All", "Alle einblenden", "Tümünü Göster", "Pokaż wszystko"},
    {"Text Box", "Textfeld", "Metin Kutusu", "Pole tekstowe"},
    {"Zoom Out", "Verkleinern", "Uzaklaştır", "Pomniejsz"},
    {"Settings…", "Einstellungen …", "Ayarlar…", "Ustawienia…"},
    {"Underline", "Unterstrichen", "Altı Çizili", "Podkreślenie"},
    {"Page Break", "Seitenumbruch", "Sayfa Sonu", "Podział strony"},
    {"Paragraph…", "Absatz …", "Paragraf…", "Akapit…"},
    {"Select All", "Alles markieren", "Tümünü Seç", "Zaznacz wszystko"},
    {"Slide Show", "Bildschirmpräsentation", "Slayt Gösterisi", "Pokaz slajdów"},
    {"Actual Size", "Originalgröße", "Gerçek Boyut", "Rzeczywisty rozmiar"},
    {"Hide Others", "Andere ausblenden", "Diğerlerini Gizle", "Ukryj pozostałe"},
    {"Page Setup…", "Seite einrichten …", "Sayfa Yapısı…", "Ustawienia strony…"},
    {"Ask Orbela AI", "Orbela AI fragen", "Orbela AI'ya Sor", "Zapytaj Orbela AI"},
    {"Export as PDF…", "Als PDF exportieren …", "PDF Olarak Dışa Aktar…", "Eksportuj jako PDF…"},
    {"Paste Special…", "Inhalte einfügen …", "Özel Yapıştır…", "Wklej specjalnie…"},
    {"Enter Full Screen", "Vollbild", "Tam Ekrana Geç", "Włącz tryb pełnoekranowy"},
    {"Find and Replace…", "Suchen und Ersetzen …", "Bul ve Değiştir…", "Znajdź i zamień…"},
    {"Bring All to Front", "Alle nach vorne bringen", "Tümünü Öne Getir", "Umieść wszystko na wierzchu"},
    {"Spelling and Grammar…", "Rechtschreibung und Grammatik …", "Yazım ve Dilbilgisi…", "Pisownia i gramatyka…"},
}};

const Wort* find(std::string_view key) {
  for (const Wort& w : WOERTER)
    if (w.key == key) return &w;
  return nullptr;
}

}  // namespace

std::string word(std::string_view key, bool german) {
  const Wort* w = find(key);
  if (w == nullptr) return std::string(key);
  if (german) return std::string(w->de);
  switch (plattform::interface_lang()) {
    case plattform::Lang::Tr: return std::string(w->tr);
    case plattform::Lang::Pl: return std::string(w->pl);
    case plattform::Lang::En:
    case plattform::Lang::De: break;
  }
  return std::string(key);
}

std::string app_text(AppText which, std::string_view name, bool german) {
  // {English, German, Turkish, Polish}; the name goes where "{}" stands.
  static constexpr std::array<std::array<std::string_view, 4>, 3> TEXTE{{
      {"About {}", "Über {}", "{} Hakkında", "O programie {}"},
      {"Hide {}", "{} ausblenden", "{} uygulamasını gizle", "Ukryj aplikację {}"},
      {"Quit {}", "{} beenden", "{} uygulamasından çık", "Zakończ aplikację {}"},
  }};
  const auto& row = TEXTE[static_cast<std::size_t>(which)];
  std::size_t col = 0;
  if (german) {
    col = 1;
  } else {
    const plattform::Lang l = plattform::interface_lang();
    col = l == plattform::Lang::Tr ? 2 : l == plattform::Lang::Pl ? 3 : 0;
  }
  std::string_view t = row[col];
  std::size_t at = t.find("{}");
  std::string out(t.substr(0, at));
  out += name;
  out += t.substr(at + 2);
  return out;
}

}  // namespace menue
