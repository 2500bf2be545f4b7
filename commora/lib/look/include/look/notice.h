// The notice band: a rounded strip across the width available that tells about a failure, a
// warning or a state, with an icon, a wrapping text and its buttons at the right edge. The
// colours come from the caller (the palette's three pairs serve most bands).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "look/palette.h"
#include "look/widgets.h"

namespace look {

// A button of a band; the first given sits at the right edge, the next to its left.
struct NoticeAction {
  ButtonKind kind = ButtonKind::secondary;
  std::string label;  // already translated; the registry notes it under the band
};

struct Notice {
  Response band;                        // noted as "notice" in the scopes open
  std::optional<std::size_t> clicked{};  // the action clicked in this frame
};

// The band at the cursor: `colours.ink` for the icon and text on `colours.fill`. Its buttons are
// noted under "notice/<label>".
Notice notice(const Palette& l, const InkOnFill& colours, Icon icon, std::string_view text,
              std::span<const NoticeAction> actions = {});

}  // namespace look
