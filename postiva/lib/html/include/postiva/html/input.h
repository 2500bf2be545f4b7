// A body read from a file as the converter takes it: never more than its limit and one byte
// more, so that a file of any size costs no more memory than the beginning that is kept.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "postiva/html/dom.h"
#include "plattform/result.h"

namespace postiva::html {

// At most limit + 1 bytes from the start of the file: more than `limit` means the file is
// longer and the body is to be cut (the byte past the limit tells whether the cut falls
// inside a character).
plattform::Result<std::string> read_body(const std::filesystem::path& path, std::size_t limit = dom::BODY_LIMIT);

// Cuts a body longer than `limit` there, at the start of a character; true when it cut. The
// HTML converter cuts on its own; plain text is cut by this before conversion.
bool cut_body(std::string& body, std::size_t limit = dom::BODY_LIMIT);

}  // namespace postiva::html
