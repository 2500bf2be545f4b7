// The menu strip: the bar drawn at the top of the window with Dear ImGui's menus, with the
// application menu that macOS would add (About, Settings when flagged, Quit).
#include <imgui/imgui.h>

#include <optional>
#include <utility>

#include "menue/leiste.h"
#include "entries.h"

namespace menue {
namespace {

using detail::fill;
using detail::note;

}  // namespace

float strip_height() { return ImGui::GetCurrentContext() != nullptr ? ImGui::GetFrameHeight() : 0.0f; }

void MenuBar::show(plattform::gui::Context& ctx, const Bar& bar) {
  remember(bar);
  rects_.clear();
  ViewportId id = ctx.current_viewport();
  auto fixed = [&](const char* cmd) {
    chosen_fixed(cmd);
    ctx.request_repaint(id);
  };
  // A menu opened from the keyboard is walked with the toolkit's keyboard navigation, which
  // runs only while such a menu is open (elsewhere the program reads the keys itself).
  ImGuiIO& io = ImGui::GetIO();
  const std::optional<std::size_t> opening = std::exchange(to_open_, std::nullopt);
  if (opening) keyboard_ = true;
  if (keyboard_) io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  auto open_if = [&](std::size_t index, const std::string& popup) {
    if (opening == index) ImGui::OpenPopup(popup.c_str());
  };
  shown_menu_.reset();
  ImGui::PushID("##orbela-menue");
  if (ImGui::BeginMainMenuBar()) {
    open_if(0, bar.name);
    bool app_open = ImGui::BeginMenu(bar.name.c_str());
    note(rects_, bar.name);
    if (app_open) {
      shown_menu_ = 0;
      std::string about = app_text(AppText::About, bar.name, bar.lang);
      bool about_clicked = ImGui::MenuItem(about.c_str());
      note(rects_, about);
      if (about_clicked) {
        if (OWN_ABOUT.load()) {
          fixed(APP_ABOUT);
        } else {
          about_ = true;
          about_name_ = bar.name;
        }
      }
      ImGui::Separator();
      if (bar.settings) {
        std::string settings = word("Settings…", bar.lang);
        const std::string keys = shortcut_label({Key::comma}, bar.lang);
        bool clicked = ImGui::MenuItem(settings.c_str(), keys.c_str());
        note(rects_, settings);
        if (clicked) fixed(APP_SETTINGS);
        ImGui::Separator();
      }
      std::string quit = app_text(AppText::Quit, bar.name, bar.lang);
      const std::string quit_keys = shortcut_label({Key::q}, bar.lang);
      bool quit_clicked = ImGui::MenuItem(quit.c_str(), quit_keys.c_str());
      note(rects_, quit);
      if (quit_clicked) fixed(APP_QUIT);
      ImGui::EndMenu();
    }
    // A choice is recorded for the active window and wakes this one.
    auto pick = [&](std::size_t tag) {
      if (tag >= items_.size()) return;
      chosen(items_[tag]);
      ctx.request_repaint(id);
    };
    std::size_t tag = 0;
    for (std::size_t m = 0; m < bar.menus.size(); ++m) {
      const Menu& menu = bar.menus[m];
      const std::string& title = labels_[m];
      open_if(m + 1, title);
      bool open = ImGui::BeginMenu(title.c_str());
      note(rects_, menu.title);
      if (open) {
        shown_menu_ = m + 1;
        fill(menu.entries, tag, rects_, bar.lang, pick);
        ImGui::EndMenu();
      } else {
        tag += counts_[m];
      }
    }
    if (!bar.help.empty()) {
      const std::string help_id = help_ + "##help";
      open_if(bar.menus.size() + 1, help_id);
      bool open = ImGui::BeginMenu(help_id.c_str());
      note(rects_, help_);
      if (open) {
        shown_menu_ = bar.menus.size() + 1;
        fill(bar.help, tag, rects_, bar.lang, pick);
        ImGui::EndMenu();
      }
    }
    ImGui::EndMainMenuBar();
  }
  open_now_ = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  if (keyboard_ && !open_now_) {
    keyboard_ = false;
    io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
  }
  // The standard about box where the program has none of its own.
  if (about_) {
    ImGui::OpenPopup("##about");
    about_ = false;
  }
  if (ImGui::BeginPopupModal("##about", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar)) {
    ImGui::TextUnformatted(about_name_.c_str());
    ImGui::TextUnformatted("Tarvolo");
    if (ImGui::Button("OK") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)))
      ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

std::optional<plattform::gui::Rect> MenuBar::rect(const std::string& label) const {
  for (const auto& [l, r] : rects_)
    if (l == label) return r;
  return std::nullopt;
}

}  // namespace menue
