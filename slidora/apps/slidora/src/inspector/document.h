// The Document page's own state between frames.
#pragma once

namespace inspector {

struct DocumentState {};

}  // namespace inspector
