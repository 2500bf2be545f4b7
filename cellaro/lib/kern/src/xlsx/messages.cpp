// The module's user-facing messages, all four languages in one place.
#include "cellaro/kern/phrases.h"
#include "cellaro/kern/xlsx/messages.h"

#include "cellaro/kern/lang.h"

namespace cellaro::kern::xlsx {

plattform::Error damaged() {
  return failure(plattform::ErrorKind::Damaged, "The file is damaged or not an Excel file (.xlsx).");
}

plattform::Error too_large() {
  return failure(plattform::ErrorKind::TooLarge, "The file is too large.");
}

plattform::Error password() {
  return failure(plattform::ErrorKind::Password, "The file is protected with a password. Please remove the password in Excel and open the file again.");
}

plattform::Error old_format() {
  return failure(plattform::ErrorKind::OldFormat, "Cellaro cannot open the old Excel format .xls. Please save the file in Excel as .xlsx.");
}

plattform::Error write_failed() {
  return failure(plattform::ErrorKind::Io, "The file could not be written.");
}

}  // namespace cellaro::kern::xlsx
