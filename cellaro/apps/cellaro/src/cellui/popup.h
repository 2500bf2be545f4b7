// The one open cell popup of a window (list choice, filter, link).
#pragma once

namespace cellui {

struct Popup {};

}  // namespace cellui
