// The one place interface texts pass through on their way to the screen. The German text is
// the key; the translation module takes over behind this name.
#pragma once

#include <string_view>

inline std::string_view tr(std::string_view k) { return k; }
