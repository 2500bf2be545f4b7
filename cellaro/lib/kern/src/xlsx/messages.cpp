// The module's user-facing messages, all four languages in one place.
#include "kern/xlsx/messages.h"

#include "kern/lang.h"

namespace kern::xlsx {

plattform::Error damaged() {
  return {plattform::ErrorKind::Damaged, say("Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).",
             "The file is damaged or not an Excel file (.xlsx).",
             "Dosya bozuk veya bir Excel dosyası (.xlsx) değil.",
             "Plik jest uszkodzony lub nie jest plikiem programu Excel (.xlsx).")};
}

plattform::Error too_large() {
  return {plattform::ErrorKind::TooLarge, say("Die Datei ist zu groß.", "The file is too large.", "Dosya çok büyük.",
             "Plik jest za duży.")};
}

plattform::Error password() {
  return {plattform::ErrorKind::Password, say(
      "Die Datei ist mit einem Kennwort geschützt. Bitte entfernen Sie das Kennwort in Excel "
      "und öffnen Sie die Datei dann erneut.",
      "The file is protected with a password. Please remove the password in Excel and open "
      "the file again.",
      "Dosya bir parolayla korunuyor. Lütfen parolayı Excel'de kaldırın ve dosyayı yeniden "
      "açın.",
      "Plik jest chroniony hasłem. Usuń hasło w programie Excel i otwórz plik ponownie.")};
}

plattform::Error old_format() {
  return {plattform::ErrorKind::OldFormat, say(
      "Das alte Excel-Format .xls kann Cellaro nicht öffnen. Bitte speichern Sie die Datei in "
      "Excel als .xlsx.",
      "Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.",
      "Cellaro eski Excel biçimi .xls'yi açamaz. Lütfen dosyayı Excel'de .xlsx olarak "
      "kaydedin.",
      "Cellaro nie może otworzyć starego formatu programu Excel .xls. Zapisz plik w programie "
      "Excel jako .xlsx.")};
}

plattform::Error write_failed() {
  return {plattform::ErrorKind::Io, say("Die Datei konnte nicht geschrieben werden.", "The file could not be written.",
             "Dosya yazılamadı.", "Nie można zapisać pliku.")};
}

}  // namespace kern::xlsx
