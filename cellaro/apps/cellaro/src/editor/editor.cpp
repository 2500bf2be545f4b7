#include "editor/editor.h"

#include "app/app.h"

namespace editor {

void bar(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}
void cell(app::App&, plattform::gui::Context&, plattform::gui::Rect) {}

}  // namespace editor
