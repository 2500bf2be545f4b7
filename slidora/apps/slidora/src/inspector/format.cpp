// The Format page: the selection's kind chooses its sub-pages.
#include <imgui/imgui.h>

#include "i18n/i18n.h"
#include "inspector/pages.h"

namespace inspector {

Requests format_page(plattform::gui::Context&, const View&, FormatState&) {
  Requests asked;
  ImGui::TextUnformatted(std::string(i18n::t("Format")).c_str());
  return asked;
}

}  // namespace inspector
