// The shared-string table, read in one streaming pass, and the "_xHHHH_" escapes that
// carry characters XML cannot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/text.h"
#include "cellaro/kern/xlsx/messages.h"
#include "cellaro/kern/xlsx/pkg.h"
#include "plattform/xml/reader.h"

namespace cellaro::kern::xlsx {

struct SharedStrings {
  std::vector<Text> texts;  // entry i is the i-th "si"
  bool rich = false;        // some entry carried formatting runs
};

// The table of the part's bytes, or the damaged-file message.
Res<SharedStrings> shared_strings(std::string_view bytes);
// The same, read as the part inflates; a part that fails to inflate gives its own message.
Res<SharedStrings> shared_strings(PartStream& part);
Res<SharedStrings> shared_strings(plattform::xml::Reader& r);

// "_x000D_" becomes a carriage return; malformed escapes and surrogates stay as written.
std::string unx(std::string_view s);

}  // namespace cellaro::kern::xlsx
