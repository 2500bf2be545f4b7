// The module's user-facing messages, all four languages in one place.
#include "kern/phrases.h"
#include "kern/xlsx/messages.h"

#include "kern/lang.h"

namespace kern::xlsx {

plattform::Error damaged() {
  return {plattform::ErrorKind::Damaged, phrase("Die Datei ist beschädigt oder keine Excel-Datei (.xlsx).")};
}

plattform::Error too_large() {
  return {plattform::ErrorKind::TooLarge, phrase("Die Datei ist zu groß.")};
}

plattform::Error password() {
  return {plattform::ErrorKind::Password, phrase("Die Datei ist mit einem Kennwort geschützt. Bitte entfernen Sie das Kennwort in Excel " "und öffnen Sie die Datei dann erneut.")};
}

plattform::Error old_format() {
  return {plattform::ErrorKind::OldFormat, phrase("Das alte Excel-Format .xls kann Cellaro nicht öffnen. Bitte speichern Sie die Datei in " "Excel als .xlsx.")};
}

plattform::Error write_failed() {
  return {plattform::ErrorKind::Io, phrase("Die Datei konnte nicht geschrieben werden.")};
}

}  // namespace kern::xlsx
