#include "penmoro/editor/text_rows.h"
#include "text_rows_internal.h"

namespace penmoro::editor {

namespace {

constexpr plattform::TextRow ROWS[] = {
    {"No Suggestions", "Keine Vorschläge", "No Suggestions", "Öneri Yok", "Brak sugestii"},
    {"Ignore All", "Alle ignorieren", "Ignore All", "Tümünü Yoksay", "Ignoruj wszystko"},
    {"Add to Dictionary", "Zum Wörterbuch hinzufügen", "Add to Dictionary",
     "Sözlüğe Ekle", "Dodaj do słownika"},
    {"Cut", "Ausschneiden", "Cut", "Kes", "Wytnij"},
    {"Copy", "Kopieren", "Copy", "Kopyala", "Kopiuj"},
    {"Paste", "Einfügen", "Paste", "Yapıştır", "Wklej"},
    {"Picture: Original Size", "Bild: Originalgröße", "Picture: Original Size",
     "Resim: Özgün Boyut", "Obraz: rozmiar oryginalny"},
    {"Picture: Text Width", "Bild: Textbreite", "Picture: Text Width",
     "Resim: Metin Genişliği", "Obraz: szerokość tekstu"},
    {"Font…", "Schriftart …", "Font…", "Yazı Tipi…", "Czcionka…"},
    {"Paragraph…", "Absatz …", "Paragraph…", "Paragraf…", "Akapit…"},
    {"Edit Link…", "Link bearbeiten …", "Edit Link…", "Bağlantıyı Düzenle…", "Edytuj link…"},
    {"Open Link", "Link öffnen", "Open Link", "Bağlantıyı Aç", "Otwórz link"},
    {"Remove Link", "Link entfernen", "Remove Link", "Bağlantıyı Kaldır", "Usuń link"},
    {"Link…", "Link …", "Link…", "Bağlantı…", "Link…"},
    {"Insert", "Einfügen", "Insert", "Ekle", "Wstawianie"},
    {"Insert Rows Above", "Zeilen oberhalb einfügen", "Insert Rows Above",
     "Üste Satır Ekle", "Wstaw wiersze powyżej"},
    {"Insert Rows Below", "Zeilen unterhalb einfügen", "Insert Rows Below",
     "Alta Satır Ekle", "Wstaw wiersze poniżej"},
    {"Insert Columns to the Left", "Spalten links einfügen", "Insert Columns to the Left",
     "Sola Sütun Ekle", "Wstaw kolumny z lewej"},
    {"Insert Columns to the Right", "Spalten rechts einfügen", "Insert Columns to the Right",
     "Sağa Sütun Ekle", "Wstaw kolumny z prawej"},
    {"Delete", "Löschen", "Delete", "Sil", "Usuń"},
    {"Delete Row", "Zeile löschen", "Delete Row", "Satırı Sil", "Usuń wiersz"},
    {"Delete Column", "Spalte löschen", "Delete Column", "Sütunu Sil", "Usuń kolumnę"},
    {"Delete Table", "Tabelle löschen", "Delete Table", "Tabloyu Sil", "Usuń tabelę"},
    {"Close Header and Footer", "Kopf- und Fußzeile schließen", "Close Header and Footer",
     "Üst ve Alt Bilgiyi Kapat", "Zamknij nagłówek i stopkę"},
    {"No headings found.", "Keine Überschriften gefunden.", "No headings found.",
     "Başlık bulunamadı.", "Nie znaleziono nagłówków."},
};

}  // namespace

std::span<const plattform::TextRow> text_rows() noexcept { return ROWS; }

std::string_view text_of(std::string_view key, plattform::Lang lang) {
  static const plattform::Catalogue texts{ROWS};
  return texts.text(key, lang);
}

std::string_view text_of(std::string_view key) { return text_of(key, plattform::interface_lang()); }

}  // namespace penmoro::editor
