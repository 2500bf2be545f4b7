// The last step of a frame: the queued pictures, then the window's open dialogs and what
// their answers do. The spelling dialog and the document properties are drawn here.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include "app/app.h"
#include "i18n/i18n.h"

namespace app {

namespace {

std::string label(std::string_view key) { return std::string(i18n::t(key)); }

void centre_next(ImVec2 size) {
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({(d.x - size.x) / 2, (d.y - size.y) / 3}, ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(size, ImGuiCond_Appearing);
}

constexpr ImGuiWindowFlags DIALOG = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoResize;

// The answer of the spelling dialog this frame: 0 change, 1 next, 2 ignore, 3 learn, 4 close,
// 255 none.
std::uint8_t spelling_dialog(spelling::State& s) {
  std::uint8_t answer = 255;
  centre_next({420, 300});
  bool open = true;
  const std::string title = label("Spelling") + "###spelling";
  if (ImGui::Begin(title.c_str(), &open, DIALOG)) {
    if (s.finished) {
      ImGui::PushTextWrapPos(0);
      ImGui::TextUnformatted(s.unavailable ? label("The spelling check is not available on this device yet. It works in Penmoro for the Mac.").c_str()
                                           : label("The spelling check is complete.").c_str());
      ImGui::PopTextWrapPos();
      ImGui::Spacing();
      if (ImGui::Button(label("Close").c_str())) answer = 4;
    } else {
      ImGui::TextUnformatted(s.word.c_str());
      ImGui::Separator();
      ImGui::BeginChild("suggestions", {0, 150}, true);
      for (std::size_t i = 0; i < s.suggestions.size(); ++i)
        if (ImGui::Selectable(s.suggestions[i].c_str(), s.chosen == i)) s.chosen = i;
      ImGui::EndChild();
      ImGui::BeginDisabled(s.suggestions.empty());
      if (ImGui::Button(label("Change").c_str())) answer = 0;
      ImGui::EndDisabled();
      ImGui::SameLine();
      if (ImGui::Button(label("Ignore").c_str())) answer = 2;
      ImGui::SameLine();
      if (ImGui::Button(label("Add to Dictionary").c_str())) answer = 3;
      ImGui::SameLine();
      if (ImGui::Button(label("Next").c_str())) answer = 1;
      ImGui::SameLine();
      if (ImGui::Button(label("Close").c_str())) answer = 4;
    }
  }
  ImGui::End();
  return open ? answer : 4;
}

}  // namespace

void App::apply_properties(const std::string& title, const std::string& author) {
  if (title == editor.doc.title && author == editor.doc.author) return;
  editor.doc.title = title;
  editor.doc.author = author;
  editor.modified = true;
}

void App::dialogs(plattform::gui::Context&) {
  take_pictures();
  if (spelling_dialog) answer_spelling(app::spelling_answer(*spelling_dialog));

  if (properties_dialog) {
    if (!ImGui::IsPopupOpen("props")) ImGui::OpenPopup("props");
    centre_next({380, 0});
    std::optional<bool> keep;
    const std::string title = label("Properties");
    if (ImGui::BeginPopupModal("props", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
      ImGui::TextUnformatted(title.c_str());
      ImGui::Separator();
      ImGui::TextUnformatted(label("Title").c_str());
      ImGui::SetNextItemWidth(340);
      ImGui::InputText("##title", &properties_dialog->first);
      ImGui::TextUnformatted(label("Author").c_str());
      ImGui::SetNextItemWidth(340);
      ImGui::InputText("##author", &properties_dialog->second);
      ImGui::Spacing();
      if (ImGui::Button(label("OK").c_str())) keep = true;
      ImGui::SameLine();
      if (ImGui::Button(label("Cancel").c_str()) || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) keep = false;
      if (keep) ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
    if (keep) {
      auto [t, a] = std::move(*properties_dialog);
      properties_dialog.reset();
      if (*keep) apply_properties(t, a);
    }
  }
}

std::uint8_t spelling_answer(spelling::State& s) { return spelling_dialog(s); }

}  // namespace app
