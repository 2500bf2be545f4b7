// The about window and the keyboard shortcuts list.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include "dialogs/dialogs.h"
#include "i18n/i18n.h"

namespace dialogs {

namespace {

std::string tr(std::string_view key) { return std::string(i18n::t(key)); }

std::string lower(std::string_view s) { return i18n::fold(s); }

}  // namespace

const std::vector<std::string>& libraries() {
  // What the program links, directly or through the suite's own libraries.
  static const std::vector<std::string> list = {
      "Dear ImGui (MIT)",          "SDL2 (zlib)",          "GTK 3, libnotify (LGPL-2.1)", "cairo (LGPL-2.1 / MPL-1.1)",
      "HarfBuzz (MIT)",            "FreeType (FTL)",       "Fontconfig (MIT)",            "ICU (Unicode-3.0)",
      "Hunspell (MPL-1.1 / LGPL)", "libzip (BSD-3-Clause)", "libxml2 (MIT)",              "CUPS (Apache-2.0)",
      "libwebp (BSD-3-Clause)",    "libtiff (libtiff)",    "stb (MIT)",                   "{fmt} (MIT)",
      "JSON for Modern C++ (MIT)", "GLU (SGI-B-2.0)",
  };
  return list;
}

std::uint8_t about(const look::Look& look, bool& licences) {
  std::uint8_t answer = NO_ANSWER;
  bool open = true;
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  const float height = licences ? 580.0f : 446.0f;
  ImGui::SetNextWindowPos({d.x / 2, d.y / 2}, ImGuiCond_Appearing, {0.5f, 0.5f});
  ImGui::SetNextWindowSize({340, height}, ImGuiCond_Always);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4{look.ribbon.r / 255.0f, look.ribbon.g / 255.0f, look.ribbon.b / 255.0f, 1});
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{look.text.r / 255.0f, look.text.g / 255.0f, look.text.b / 255.0f, 1});
  const std::string name = tr("About Penmoro") + "###about";
  if (ImGui::Begin(name.c_str(), &open, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings)) {
    auto centred = [](const std::string& text) {
      const float w = ImGui::CalcTextSize(text.c_str()).x;
      ImGui::SetCursorPosX(std::max(0.0f, (ImGui::GetWindowWidth() - w) / 2));
      ImGui::TextUnformatted(text.c_str());
    };
    ImGui::Dummy({0, 8});
    ImGui::SetWindowFontScale(1.6f);
    centred("Penmoro");
    ImGui::SetWindowFontScale(1);
    centred(tr("Word processor of the Tarvolo office suite"));
    ImGui::Dummy({0, 8});
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{look.muted.r / 255.0f, look.muted.g / 255.0f, look.muted.b / 255.0f, 1});
    centred(tr("Open-source software included:"));
    ImGui::PopStyleColor();
    ImGui::BeginChild("libraries", {0, licences ? 380.0f : 250.0f}, false);
    for (const std::string& line : libraries()) centred(line);
    if (licences) {
      ImGui::Dummy({0, 6});
      ImGui::PushTextWrapPos(0);
      ImGui::TextUnformatted(tr("Each library is used under its own licence, named after it; the licence texts come with the "
                                "system's packages under /usr/share/doc.")
                                 .c_str());
      ImGui::PopTextWrapPos();
    }
    ImGui::EndChild();
    ImGui::Dummy({0, 4});
    const std::string toggle = tr(licences ? "Hide Licences" : "Show Licences");
    ImGui::SetCursorPosX((ImGui::GetWindowWidth() - ImGui::CalcTextSize(toggle.c_str()).x - 28) / 2);
    if (button(look, toggle.c_str(), false)) licences = !licences;
    if (ImGui::IsWindowFocused(ImGuiFocusedFlags_RootAndChildWindows) && keys().escape) answer = OK;
  }
  ImGui::End();
  ImGui::PopStyleColor(2);
  return open ? answer : OK;
}

std::vector<ShortcutRow> filter_shortcuts(const std::vector<ShortcutRow>& rows, std::string_view filter) {
  const std::string f = lower(filter);
  std::vector<ShortcutRow> out;
  for (const ShortcutRow& r : rows)
    if (f.empty() || lower(r.label).find(f) != std::string::npos) out.push_back(r);
  return out;
}

std::uint8_t shortcuts(const look::Look& look, const std::vector<ShortcutRow>& rows, std::string& filter) {
  std::uint8_t answer = NO_ANSWER;
  bool shown = false;
  begin_modal(look, "shortcuts", 360, shown);
  if (shown) {
    ImGui::TextUnformatted(tr("Keyboard Shortcuts").c_str());
    ImGui::Dummy({0, 6});
    ImGui::SetNextItemWidth(360);
    ImGui::InputTextWithHint("##filter", tr("Search").c_str(), &filter);
    ImGui::BeginChild("list", {360, 320}, false);
    const auto shown_rows = filter_shortcuts(rows, filter);
    if (shown_rows.empty()) ImGui::TextDisabled("%s", tr("No Results").c_str());
    if (ImGui::BeginTable("sc", 2)) {
      ImGui::TableSetupColumn("a", ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, 110);
      for (const ShortcutRow& r : shown_rows) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(r.label.c_str());
        ImGui::TableSetColumnIndex(1);
        ImGui::TextDisabled("%s", r.keys.c_str());
      }
      ImGui::EndTable();
    }
    ImGui::EndChild();
    ImGui::Dummy({0, 8});
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 360 - (ImGui::CalcTextSize(tr("OK").c_str()).x + 28));
    // Enter stays with the search field.
    if (button(look, tr("OK").c_str(), true) || keys().escape) answer = OK;
  }
  end_modal(shown, answer != NO_ANSWER);
  return answer;
}

}  // namespace dialogs
