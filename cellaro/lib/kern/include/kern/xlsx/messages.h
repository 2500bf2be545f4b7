// The messages of the XLSX module that reach the user, in the engine language. Every
// failure of reading or writing a workbook file ends in one of these.
#pragma once

#include <string>

#include <tl/expected.hpp>

namespace kern::xlsx {

// A result or the complete one-line message for the user.
template <class T>
using Res = tl::expected<T, std::string>;

std::string damaged();      // not a ZIP archive, missing workbook, malformed XML, ...
std::string too_large();    // a part of 1 GiB or more, or a tree over its limits
std::string password();     // an encrypted OLE2 container
std::string old_format();   // any other OLE2 container (.xls)
std::string write_failed(); // the archive could not be built

inline tl::unexpected<std::string> fail(std::string message) {
  return tl::unexpected<std::string>(std::move(message));
}

}  // namespace kern::xlsx
