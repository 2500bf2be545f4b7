#include "search/search.h"

#include "app/app.h"

namespace search {

void field(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}

}  // namespace search
