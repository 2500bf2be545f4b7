// The notes strip.
#include "notes/notes.h"

#include "i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/panel.h"

namespace notes {

std::optional<std::string> strip(const look::Look& l, const std::string& text, ImVec2 min, ImVec2 size) {
  std::optional<std::string> changed;
  look::panel("notes", min, size, l.ribbon, [&] {
    const look::ItemScope scope("notes");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddLine({min.x, min.y + 0.5f}, {min.x + size.x, min.y + 0.5f}, l.line.im());
    // A copy for this frame: the slide keeps the only lasting text.
    std::string scratch = text;
    ImGui::SetCursorScreenPos({min.x + 16, min.y + 10});
    look::TextArea area;
    area.size = {size.x - 32, size.y - 20};
    area.hint = std::string(i18n::t("Klicken Sie, um Notizen hinzuzufügen"));
    area.text_size = 14;
    if (look::text_area("##field", scratch, area).changed) changed = std::move(scratch);
  });
  return changed;
}

}  // namespace notes
