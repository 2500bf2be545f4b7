// Menu entries inside an open menu, and the context menu that draws them in a popup.
#include <imgui/imgui.h>

#include "eintraege.h"
#include "menue/popup.h"

namespace menue {

namespace detail {

void note(Rects& rects, const std::string& label) {
  rects.emplace_back(label, plattform::gui::Rect{ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
}

void fill(const std::vector<Entry>& entries, std::size_t& tag, Rects& rects, plattform::Lang lang,
          const std::function<void(std::size_t)>& chosen) {
  for (const Entry& e : entries) {
    if (const auto* it = std::get_if<Item>(&e.v)) {
      std::string shortcut = it->key ? shortcut_label(*it->key, lang) : std::string();
      std::string label = it->label + "##" + std::to_string(tag);
      bool selected = it->checked.value_or(false);
      // A chosen item closes its menu and every menu it was opened from.
      bool clicked = ImGui::MenuItem(label.c_str(), shortcut.empty() ? nullptr : shortcut.c_str(), selected,
                                     it->enabled);
      note(rects, it->label);
      if (clicked) chosen(tag);
      ++tag;
    } else if (std::holds_alternative<Separator>(e.v)) {
      ImGui::Separator();
    } else {
      const auto& sub = std::get<Submenu>(e.v);
      bool open = ImGui::BeginMenu(sub.title.c_str());
      note(rects, sub.title);
      if (open) {
        fill(sub.entries, tag, rects, lang, chosen);
        ImGui::EndMenu();
      } else {
        std::vector<Chosen> skipped;
        collect(sub.entries, skipped);
        tag += skipped.size();
      }
    }
  }
}

}  // namespace detail

void ContextMenu::open(const char* id) { ImGui::OpenPopup(id); }

std::optional<std::size_t> ContextMenu::show(const char* id, const std::vector<Entry>& entries, float min_width,
                                             plattform::Lang lang) {
  rects_.clear();
  std::optional<std::size_t> picked;
  ImGui::SetNextWindowSizeConstraints({min_width, 0}, {1e6f, 1e6f});
  // Submenus open inside, so they take the same padding.
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 6});
  open_ = ImGui::BeginPopup(id);
  if (open_) {
    std::size_t tag = 0;
    detail::fill(entries, tag, rects_, lang, [&](std::size_t t) { picked = t; });
    ImGui::EndPopup();
  }
  ImGui::PopStyleVar();
  return picked;
}

std::optional<plattform::gui::Rect> ContextMenu::rect(const std::string& label) const {
  for (const auto& [l, r] : rects_)
    if (l == label) return r;
  return std::nullopt;
}

}  // namespace menue
