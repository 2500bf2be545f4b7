// What the element rules and the converter share.
#pragma once

#include "postiva/html/document.h"

namespace postiva::html::dom {

// Perceived brightness on channels of 0 to 255.
inline float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace postiva::html::dom
