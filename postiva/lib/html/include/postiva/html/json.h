// A display document as JSON, for the developer tool and for looking at fixtures: every block
// with its fields; picture bytes are given by their count.
#pragma once

#include <string>

#include "postiva/html/document.h"

namespace postiva::html {

std::string to_json(const Document& doc);

}  // namespace postiva::html
