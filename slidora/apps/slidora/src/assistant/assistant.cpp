#include "assistant/assistant.h"

#include "slidora/assist/context.h"
#include "slidora/i18n/i18n.h"
#include "konto_ui/draw.h"
#include "look/items.h"
#include "look/panel.h"

namespace assistant {

std::array<std::string, 3> suggestions() {
  std::array<std::string, 3> out;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::string(slidora::i18n::t(slidora::ki::SUGGESTIONS[i]));
  return out;
}

bool shown(const konto_ui::ki::Chat& chat) { return chat.offen && chat.zustand == konto_ui::ki::Verfuegbarkeit::Ja; }

Asked panel(konto_ui::ki::Chat& chat, const look::Palette& l, ImVec2 min, ImVec2 size) {
  Asked asked;
  const std::array<std::string, 3> offered = suggestions();
  look::panel("orbela_ki", min, size, l.panel, [&] {
    ImGui::GetWindowDrawList()->AddLine({min.x + 0.5f, min.y}, {min.x + 0.5f, min.y + size.y}, l.line.to_im());
    asked.dx = look::edge_grip("orbela_ki_rand", min.x + 3, min.y, min.y + size.y);
    ImGui::SetCursorScreenPos({min.x + MARGIN, min.y + MARGIN});
    ImGui::BeginChild("orbela_ki_inhalt", {size.x - 2 * MARGIN, size.y - 2 * MARGIN}, false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoBackground);
    asked.text = chat.panel(l, offered);
    ImGui::EndChild();
  });
  look::note_item("assistant/panel", {min, {min.x + size.x, min.y + size.y}});
  return asked;
}

}  // namespace assistant
