// Small helpers that the editor's modules share.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "penmoro/doc/model.h"
#include "plattform/chars.h"
#include "plattform/text/utf.h"

namespace penmoro::editor::internal {

inline bool has_text(const penmoro::doc::Para& p) {
  return std::any_of(p.runs.begin(), p.runs.end(), [](const penmoro::doc::Run& r) { return !r.text.empty(); });
}

}  // namespace penmoro::editor::internal
