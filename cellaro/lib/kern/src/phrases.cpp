// The engine's texts in the one catalogue shape: a row per text, keyed by its English
// version, checked with every other table for completeness and placeholders.
#include "cellaro/kern/phrases.h"

#include <algorithm>
#include <array>

#include "cellaro/kern/lang.h"

namespace cellaro::kern {

namespace {

// Formula errors, file messages, and the default names the files write.
constexpr plattform::TextRow ROWS[] = {
    {"The formula is empty.",
     "Die Formel ist leer.",
     "The formula is empty.",
     "Form\xC3\xBCl bo\xC5\x9F.",
     "Formu\xC5\x82" "a jest pusta."},
    {"One \xE2\x80\x9C)\xE2\x80\x9D too many.",
     "Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C zu viel.",
     "One \xE2\x80\x9C)\xE2\x80\x9D too many.",
     "Bir \xE2\x80\x9C)\xE2\x80\x9D fazla.",
     "O jeden nawias \xE2\x80\x9E)\xE2\x80\x9D za du\xC5\xBCo."},
    {"The formula is incomplete.",
     "Die Formel ist unvollst\xC3\xA4ndig.",
     "The formula is incomplete.",
     "Form\xC3\xBCl eksik.",
     "Formu\xC5\x82" "a jest niekompletna."},
    {"A \xE2\x80\x9C)\xE2\x80\x9D is missing.",
     "Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt.",
     "A \xE2\x80\x9C)\xE2\x80\x9D is missing.",
     "Bir \xE2\x80\x9C)\xE2\x80\x9D eksik.",
     "Brakuje nawiasu \xE2\x80\x9E)\xE2\x80\x9D."},
    {"A \xE2\x80\x9C)\xE2\x80\x9D is missing after {}.",
     "Eine Klammer \xE2\x80\x9E)\xE2\x80\x9C fehlt nach {}.",
     "A \xE2\x80\x9C)\xE2\x80\x9D is missing after {}.",
     "{} sonras\xC4\xB1nda bir \xE2\x80\x9C)\xE2\x80\x9D eksik.",
     "Po {} brakuje nawiasu \xE2\x80\x9E)\xE2\x80\x9D."},
    {"A \xE2\x80\x9C}\xE2\x80\x9D is missing.",
     "Eine Klammer \xE2\x80\x9E}\xE2\x80\x9C fehlt.",
     "A \xE2\x80\x9C}\xE2\x80\x9D is missing.",
     "Bir \xE2\x80\x9C}\xE2\x80\x9D eksik.",
     "Brakuje nawiasu \xE2\x80\x9E}\xE2\x80\x9D."},
    {"Every array row needs the same number of values.",
     "Alle Zeilen einer Matrix brauchen gleich viele Werte.",
     "Every array row needs the same number of values.",
     "Bir dizinin t\xC3\xBCm sat\xC4\xB1rlar\xC4\xB1nda ayn\xC4\xB1 say\xC4\xB1" "da " "de\xC4\x9F" "er olmal\xC4\xB1" "d\xC4\xB1r.",
     "Wszystkie wiersze tablicy musz\xC4\x85 mie\xC4\x87 tyle samo warto\xC5\x9B" "ci."},
    {"Invalid reference.",
     "Ung\xC3\xBCltiger Bezug.",
     "Invalid reference.",
     "Ge\xC3\xA7" "ersiz ba\xC5\x9Fvuru.",
     "Nieprawid\xC5\x82owe odwo\xC5\x82" "anie."},
    {"Invalid row reference.",
     "Ung\xC3\xBCltiger Zeilenbezug.",
     "Invalid row reference.",
     "Ge\xC3\xA7" "ersiz sat\xC4\xB1r ba\xC5\x9Fvurusu.",
     "Nieprawid\xC5\x82owe odwo\xC5\x82" "anie do wiersza."},
    {"The formula contains an error.",
     "Die Formel enth\xC3\xA4lt einen Fehler.",
     "The formula contains an error.",
     "Form\xC3\xBCl" "de bir hata var.",
     "Formu\xC5\x82" "a zawiera b\xC5\x82\xC4\x85" "d."},
    {"Unexpected character \xE2\x80\x9C{}\xE2\x80\x9D",
     "Unerwartetes Zeichen \xE2\x80\x9E{}\xE2\x80\x9C",
     "Unexpected character \xE2\x80\x9C{}\xE2\x80\x9D",
     "Beklenmeyen karakter \xE2\x80\x9C{}\xE2\x80\x9D",
     "Nieoczekiwany znak \xE2\x80\x9E{}\xE2\x80\x9D"},
    {"A text is not closed (\").",
     "Ein Text ist nicht geschlossen (\").",
     "A text is not closed (\").",
     "Bir metin kapat\xC4\xB1lmam\xC4\xB1\xC5\x9F (\").",
     "Tekst nie jest zamkni\xC4\x99ty (\")."},
    {"A sheet name is not closed (').",
     "Ein Blattname ist nicht geschlossen (').",
     "A sheet name is not closed (').",
     "Bir sayfa ad\xC4\xB1 kapat\xC4\xB1lmam\xC4\xB1\xC5\x9F (').",
     "Nazwa arkusza nie jest zamkni\xC4\x99ta (')."},
    {"Unknown error value after #.",
     "Unbekannter Fehlerwert nach #.",
     "Unknown error value after #.",
     "# i\xC5\x9F" "aretinden sonra bilinmeyen hata de\xC4\x9F" "eri.",
     "Nieznana warto\xC5\x9B\xC4\x87 b\xC5\x82\xC4\x99" "du po #."},
    {"The recalculation failed; the previous results are kept.",
     "Die Neuberechnung ist fehlgeschlagen; die letzten Ergebnisse bleiben stehen.",
     "The recalculation failed; the previous results are kept.",
     "Yeniden hesaplama başarısız oldu; önceki sonuçlar korunuyor.",
     "Ponowne przeliczenie nie powiodło się; poprzednie wyniki zostają."},
    {"The formulas need more work than one recalculation may do; the cells not finished show {}.",
     "Die Formeln brauchen mehr Rechenarbeit, als eine Neuberechnung leisten darf; die nicht fertig berechneten Zellen zeigen {}.",
     "The formulas need more work than one recalculation may do; the cells not finished show {}.",
     "Formüller bir yeniden hesaplamanın yapabileceğinden fazla iş gerektiriyor; bitirilemeyen hücreler {} gösteriyor.",
     "Formuły wymagają więcej pracy, niż może wykonać jedno przeliczenie; nieukończone komórki pokazują {}."},
    {"The file is not a text file and cannot be read as CSV.",
     "Die Datei ist keine Textdatei und lässt sich nicht als CSV lesen.",
     "The file is not a text file and cannot be read as CSV.",
     "Dosya bir metin dosyası değil ve CSV olarak okunamıyor.",
     "Plik nie jest plikiem tekstowym i nie można go odczytać jako CSV."},
    {"The file is larger than a sheet ({} rows, {} columns); {} fields outside it were not read.",
     "Die Datei ist größer als ein Blatt ({} Zeilen, {} Spalten); {} Felder " "außerhalb wurden nicht gelesen.",
     "The file is larger than a sheet ({} rows, {} columns); {} fields " "outside it were not read.",
     "Dosya bir sayfadan büyük ({} satır, {} sütun); dışarıda kalan {} alan " "okunmadı.",
     "Plik jest większy niż arkusz ({} wierszy, {} kolumn); {} pól poza nim " "nie wczytano."},
    {"The print area is too large for a PDF file.",
     "Der Druckbereich ist zu groß für eine PDF-Datei.",
     "The print area is too large for a PDF file.",
     "Yazdırma alanı bir PDF dosyası için çok büyük.",
     "Obszar wydruku jest za duży na plik PDF."},
    {"The file is damaged or not an Excel file (.xlsx).",
     "Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).",
     "The file is damaged or not an Excel file (.xlsx).",
     "Dosya bozuk veya bir Excel dosyası (.xlsx) değil.",
     "Plik jest uszkodzony lub nie jest plikiem programu Excel (.xlsx)."},
    {"The file is too large.",
     "Die Datei ist zu groß.",
     "The file is too large.",
     "Dosya çok büyük.",
     "Plik jest za duży."},
    {"The file is protected with a password. Please remove the password in Excel and open the file again.",
     "Die Datei ist mit einem Kennwort geschützt. Bitte entfernen Sie das Kennwort in Excel " "und öffnen Sie die Datei dann erneut.",
     "The file is protected with a password. Please remove the password in Excel and open " "the file again.",
     "Dosya bir parolayla korunuyor. Lütfen parolayı Excel'de kaldırın ve dosyayı yeniden " "açın.",
     "Plik jest chroniony hasłem. Usuń hasło w programie Excel i otwórz plik ponownie."},
    {"Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.",
     "Das alte Excel-Format .xls kann Cellaro nicht öffnen. Bitte speichern Sie die Datei in " "Excel als .xlsx.",
     "Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.",
     "Cellaro eski Excel biçimi .xls'yi açamaz. Lütfen dosyayı Excel'de .xlsx olarak " "kaydedin.",
     "Cellaro nie może otworzyć starego formatu programu Excel .xls. Zapisz plik w programie " "Excel jako .xlsx."},
    {"The file could not be written.",
     "Die Datei konnte nicht geschrieben werden.",
     "The file could not be written.",
     "Dosya yazılamadı.",
     "Nie można zapisać pliku."},
    {"Sheet",
     "Blatt",
     "Sheet",
     "Sayfa",
     "Arkusz"},
    {"Chart",
     "Diagramm",
     "Chart",
     "Grafik",
     "Wykres"},
    {"Column",
     "Spalte",
     "Column",
     "Sütun",
     "Kolumna"},
};

}  // namespace

std::span<const plattform::TextRow> phrases() { return ROWS; }

std::string phrase(std::string_view key) {
  const auto* row = std::find_if(std::begin(ROWS), std::end(ROWS), [key](const plattform::TextRow& r) { return r.key == key; });
  if (row == std::end(ROWS)) return std::string(key);
  return std::string(row->in(lang()));
}

plattform::Error failure(plattform::ErrorKind kind, std::string_view key, std::vector<std::string> args) {
  std::string message = plattform::fill(phrase(key), args);
  return plattform::Error{kind, std::move(message), std::string(key), std::move(args)};
}

}  // namespace cellaro::kern
