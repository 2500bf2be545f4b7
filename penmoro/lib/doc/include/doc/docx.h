// The Word package codec as the rest of the document library sees it: reading and writing
// a Doc, and the escaping the HTML writer shares with it.
#pragma once

#include <string>
#include <string_view>

#include "doc/model.h"
#include "plattform/result.h"

namespace doc::docx {

// A .docx, .docm, .dotx or .dotm package; the lost-feature list is filled.
plattform::Result<Doc> read(std::string_view bytes);
// The bytes of a .docx package.
plattform::Result<std::string> write(const Doc& doc);

// "&", "<", ">" and '"' as entities; the apostrophe stays.
std::string esc(std::string_view text);

}  // namespace doc::docx
