// The Animate page's own state between frames.
#pragma once

namespace inspector {

struct AnimateState {};

}  // namespace inspector
