#include "menu/entries.h"

#include <imgui/imgui.h>

#include <filesystem>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/widgets.h"
#include "plattform/utf8.h"

namespace menu {

void menu_entry(std::vector<std::string>& out, std::string_view label, std::string id, bool enabled) {
  const std::string shown(slidora::i18n::t(label));
  if (ImGui::MenuItem(shown.c_str(), nullptr, false, enabled)) {
    out.push_back(std::move(id));
    ImGui::CloseCurrentPopup();
  }
}

void menu_entry_on_slide(std::vector<std::string>& out, std::size_t slide, std::string_view label, std::string id) {
  const std::string shown(slidora::i18n::t(label));
  if (ImGui::MenuItem(shown.c_str())) {
    out.push_back(command::with_arg(command::SLIDE_GO_TO, std::to_string(slide)));
    out.push_back(std::move(id));
    ImGui::CloseCurrentPopup();
  }
}

std::string recent_label(const std::string& path) {
  const std::filesystem::path name = std::filesystem::path(path).filename();
  if (name.empty() || name == "." || name == "..") return plattform::repair_utf8(path);
  return plattform::repair_utf8(name.string());
}

void recent_files_list(std::vector<std::string>& out, std::span<const std::string> recent) {
  for (std::size_t i = 0; i < recent.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    const std::string label = recent_label(recent[i]);
    const bool clicked = ImGui::MenuItem(label.c_str());
    const look::Response row = look::last_response();
    look::note_item(label, row.rect);
    if (row.hovered) look::tooltip(plattform::repair_utf8(recent[i]));
    ImGui::PopID();
    if (clicked) {
      out.push_back(command::with_arg(command::OPEN_FILE, recent[i]));
      ImGui::CloseCurrentPopup();
    }
  }
}

}  // namespace menu
