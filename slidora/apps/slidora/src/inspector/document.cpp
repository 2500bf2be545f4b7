// The Document page: the deck's settings and the slide's comments.
#include "inspector/pages.h"

namespace inspector {

Requests document_page(plattform::gui::Context&, const View&, DocumentState&) { return {}; }

}  // namespace inspector
