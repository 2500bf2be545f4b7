// The Animate page: the animations of the selected shapes and the slide's transition.
#include "inspector/pages.h"

namespace inspector {

Requests animate_page(plattform::gui::Context&, const View&, AnimateState&) { return {}; }

}  // namespace inspector
