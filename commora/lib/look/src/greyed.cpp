#include "look/greyed.h"

#include <imgui/imgui.h>

#include "plattform/gui/items.h"

namespace look {

Greyed::Greyed(bool greyed) : greyed_(greyed) {
  if (greyed_) ImGui::BeginDisabled();
}

Greyed::~Greyed() {
  if (greyed_) ImGui::EndDisabled();
}

Color ink(const Palette& l, Color c) { return plattform::gui::drawing_disabled() ? l.faint : c; }

}  // namespace look
