// The notes strip.
#include "notes/notes.h"

#include <functional>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/panel.h"
#include "plattform/gui/items.h"

namespace notes {

namespace {

int hash_of(const std::string& text) { return static_cast<int>(std::hash<std::string>{}(text)); }

}  // namespace

Edit strip(const look::Palette& l, std::uint64_t slide, const std::string& text, ImVec2 min, ImVec2 size) {
  Edit edit;
  std::optional<std::string>& changed = edit.text;
  look::panel("notes", min, size, l.panel, [&] {
    const look::ItemScope scope("notes");
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddLine({min.x, min.y + 0.5f}, {min.x + size.x, min.y + 0.5f}, l.line.to_im());
    // A copy for this frame: the slide keeps the only lasting text.
    std::string scratch = text;
    ImGui::SetCursorScreenPos({min.x + 16, min.y + 10});
    look::TextArea area;
    area.size = {size.x - 32, size.y - 20};
    area.hint = std::string(slidora::i18n::t("Click to add notes"));
    area.text_size = 14;
    // The field keeps its own copy while typed in: when the text changes from outside (undo,
    // another slide) the field starts afresh, or it would write its stale copy back.
    ImGuiStorage* store = ImGui::GetStateStorage();
    const ImGuiID seen = ImGui::GetID("seen"), round = ImGui::GetID("round");
    if (store->GetInt(seen) != hash_of(text)) store->SetInt(round, store->GetInt(round) + 1);
    ImGui::PushID(static_cast<int>(slide));
    ImGui::PushID(store->GetInt(round));
    // Escape ends typing and keeps the text; the toolkit's field would put back what it held
    // when typing began.
    const bool escape = plattform::gui::is_active(ImGui::GetID("##field")) &&
                        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
    if (look::text_area("##field", scratch, area).changed && !escape) changed = scratch;
    edit.ended = ImGui::IsItemDeactivated();
    ImGui::PopID();
    ImGui::PopID();
    store->SetInt(seen, hash_of(changed ? *changed : text));
    // The top edge makes the strip taller or shorter; the grip lies just inside it.
    const float edge = min.y + 3;
    edit.height_dy = look::edge_grip_across("edge", edge, min.x, min.x + size.x);
    look::note_item("edge", {{min.x, edge - 3}, {min.x + size.x, edge + 3}});
  });
  return edit;
}

}  // namespace notes
