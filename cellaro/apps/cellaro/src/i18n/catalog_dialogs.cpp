// Texts added after the main catalogue (the acknowledgements, refused links) in English,
// Turkish and Polish.
#include "i18n/catalog_dialogs.h"

#include <array>

namespace i18n::catalog {

namespace {

constexpr std::size_t COUNT = 22;

constexpr std::array<Pair, COUNT> EN_PAIRS{{
    {"Verwendete Bibliotheken", "Libraries Used"},
    {"Zurück", "Back"},
    {"Bedienoberfläche", "User interface"},
    {"Fenster und Eingabe", "Windows and input"},
    {"Zeichnen", "Drawing"},
    {"Bilder", "Pictures"},
    {"Schriften", "Fonts"},
    {"Textsatz", "Text shaping"},
    {"Schriftsuche", "Font lookup"},
    {"Unicode und Sprachen", "Unicode and languages"},
    {"Dateidialoge und Meldungen", "File dialogs and alerts"},
    {"Mitteilungen", "Notifications"},
    {"Excel-Dateien (ZIP)", "Excel files (ZIP)"},
    {"Komprimierung", "Compression"},
    {"Einstellungen und Layout", "Settings and layout"},
    {"Texte", "Texts"},
    {"Fehlerwerte", "Error values"},
    {"über GTK 3", "through GTK 3"},
    {"LGPL 2.1 oder neuer", "LGPL 2.1 or later"},
    {"LGPL 2.1 oder MPL 1.1", "LGPL 2.1 or MPL 1.1"},
    {"Link nicht geöffnet", "Link not opened"},
    {"Nur Web- und E-Mail-Adressen werden geöffnet: {}", "Only web and e-mail addresses are opened: {}"},
}};

constexpr std::array<Pair, COUNT> TR_PAIRS{{
    {"Verwendete Bibliotheken", "Kullanılan Kitaplıklar"},
    {"Zurück", "Geri"},
    {"Bedienoberfläche", "Kullanıcı arayüzü"},
    {"Fenster und Eingabe", "Pencereler ve giriş"},
    {"Zeichnen", "Çizim"},
    {"Bilder", "Resimler"},
    {"Schriften", "Yazı tipleri"},
    {"Textsatz", "Metin dizgisi"},
    {"Schriftsuche", "Yazı tipi arama"},
    {"Unicode und Sprachen", "Unicode ve diller"},
    {"Dateidialoge und Meldungen", "Dosya pencereleri ve uyarılar"},
    {"Mitteilungen", "Bildirimler"},
    {"Excel-Dateien (ZIP)", "Excel dosyaları (ZIP)"},
    {"Komprimierung", "Sıkıştırma"},
    {"Einstellungen und Layout", "Ayarlar ve düzen"},
    {"Texte", "Metinler"},
    {"Fehlerwerte", "Hata değerleri"},
    {"über GTK 3", "GTK 3 üzerinden"},
    {"LGPL 2.1 oder neuer", "LGPL 2.1 veya üzeri"},
    {"LGPL 2.1 oder MPL 1.1", "LGPL 2.1 veya MPL 1.1"},
    {"Link nicht geöffnet", "Bağlantı açılmadı"},
    {"Nur Web- und E-Mail-Adressen werden geöffnet: {}", "Yalnızca web ve e-posta adresleri açılır: {}"},
}};

constexpr std::array<Pair, COUNT> PL_PAIRS{{
    {"Verwendete Bibliotheken", "Używane biblioteki"},
    {"Zurück", "Wstecz"},
    {"Bedienoberfläche", "Interfejs użytkownika"},
    {"Fenster und Eingabe", "Okna i wprowadzanie"},
    {"Zeichnen", "Rysowanie"},
    {"Bilder", "Obrazy"},
    {"Schriften", "Czcionki"},
    {"Textsatz", "Skład tekstu"},
    {"Schriftsuche", "Wyszukiwanie czcionek"},
    {"Unicode und Sprachen", "Unicode i języki"},
    {"Dateidialoge und Meldungen", "Okna plików i komunikaty"},
    {"Mitteilungen", "Powiadomienia"},
    {"Excel-Dateien (ZIP)", "Pliki Excel (ZIP)"},
    {"Komprimierung", "Kompresja"},
    {"Einstellungen und Layout", "Ustawienia i układ"},
    {"Texte", "Teksty"},
    {"Fehlerwerte", "Wartości błędów"},
    {"über GTK 3", "przez GTK 3"},
    {"LGPL 2.1 oder neuer", "LGPL 2.1 lub nowsza"},
    {"LGPL 2.1 oder MPL 1.1", "LGPL 2.1 lub MPL 1.1"},
    {"Link nicht geöffnet", "Nie otwarto łącza"},
    {"Nur Web- und E-Mail-Adressen werden geöffnet: {}", "Otwierane są tylko adresy WWW i e-mail: {}"},
}};

}  // namespace

std::span<const Pair> dialog_pairs(std::size_t language) {
  switch (language) {
    case 0: return EN_PAIRS;
    case 1: return TR_PAIRS;
    case 2: return PL_PAIRS;
    default: return {};
  }
}

}  // namespace i18n::catalog
