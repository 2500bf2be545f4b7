// The messages of the XLSX module that reach the user, in the engine language. Every
// failure of reading or writing a workbook file ends in one of these.
#pragma once

#include <string>

#include "plattform/result.h"

namespace cellaro::kern::xlsx {

// A result or the failure: its kind tells the cases apart, its message is for the user.
template <class T>
using Res = plattform::Result<T>;

plattform::Error damaged();      // Damaged: not a ZIP archive, missing workbook, malformed XML, ...
plattform::Error too_large();    // TooLarge: a part of 1 GiB or more, or a tree over its limits
plattform::Error password();     // Password: an encrypted OLE2 container
plattform::Error old_format();   // OldFormat: any other OLE2 container (.xls)
plattform::Error write_failed(); // Io: the archive could not be built

inline tl::unexpected<plattform::Error> fail(plattform::Error error) {
  return tl::unexpected<plattform::Error>(std::move(error));
}

}  // namespace cellaro::kern::xlsx
