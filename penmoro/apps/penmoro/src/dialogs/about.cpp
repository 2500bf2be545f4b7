// The about window and the keyboard shortcuts list.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include "dialogs/dialogs.h"
#include "faces/faces.h"
#include "i18n/i18n.h"
#include "icons/icons.h"
#include "look/dialog.h"
#include "look/framed.h"
#include "look/widgets.h"

namespace dialogs {

namespace {

std::string lower(std::string_view s) { return i18n::fold(s); }

}  // namespace

const std::vector<std::string>& libraries() {
  // What the program links, directly or through the suite's own libraries.
  static const std::vector<std::string> list = {
      "Dear ImGui (MIT)",          "SDL2 (zlib)",          "GTK 3, libnotify (LGPL-2.1)", "cairo (LGPL-2.1 / MPL-1.1)",
      "HarfBuzz (MIT)",            "FreeType (FTL)",       "Fontconfig (MIT)",            "ICU (Unicode-3.0)",
      "Hunspell (MPL-1.1 / LGPL)", "minizip (Zlib)",        "libxml2 (MIT)",              "CUPS (Apache-2.0)",
      "libwebp (BSD-3-Clause)",    "libtiff (libtiff)",    "stb (MIT)",                   "{fmt} (MIT)",
      "JSON for Modern C++ (MIT)", "GLU (SGI-B-2.0)",
  };
  return list;
}

std::string credits() {
  // Shown as written in every language.
  std::string text = "Penmoro\n© 2026 Zelmar. Alle Rechte vorbehalten.\n\nEnthaltene Open-Source-Software:\n";
  for (const std::string& line : libraries()) text += line + "\n";
  text += "\nSchriften:\nInter (SIL OFL 1.1, Rasmus Andersson)\nNoto Sans (SIL OFL 1.1, Google)\n"
          "DejaVu Sans (Bitstream Vera, DejaVu-Team)";
  return text;
}

std::optional<Answer> about(const look::Palette& look, ImTextureID icon, bool& licences, bool& site) {
  std::optional<Answer> answer;
  site = false;
  bool open = true;
  const ImVec2 d = ImGui::GetIO().DisplaySize;
  const float height = licences ? 580.0f : 446.0f;  // the content and a margin below it
  if (look::begin_titled_window("about", i18n::t("About Penmoro"), open,
                                {.at = {d.x / 2, d.y / 2},
                                 .pivot = {0.5f, 0.5f},
                                 .place_always = false,
                                 .size = {340, height},
                                 .escape_closes = true,
                                 .background = look::to_im(look.panel, 255)})) {
    auto centred = [](const std::string& text, look::Color c, float scale = 1) {
      ImGui::SetWindowFontScale(scale);
      const float w = ImGui::CalcTextSize(text.c_str()).x;
      ImGui::SetCursorPosX(std::max(0.0f, (ImGui::GetWindowWidth() - w) / 2));
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1});
      ImGui::TextUnformatted(text.c_str());
      ImGui::PopStyleColor();
      ImGui::SetWindowFontScale(1);
    };
    const float base = ImGui::GetFontSize();
    constexpr float kIcon = 128;
    ImGui::Dummy({0, std::max(0.0f, 46 - ImGui::GetStyle().WindowPadding.y - ImGui::GetStyle().ItemSpacing.y)});
    if (icon) {
      const ImVec2 top = ImGui::GetCursorScreenPos();
      const float left = ImGui::GetWindowPos().x + (ImGui::GetWindowWidth() - kIcon) / 2;
      ImGui::GetWindowDrawList()->AddImage(icon, {left, top.y}, {left + kIcon, top.y + kIcon});
    }
    ImGui::Dummy({0, kIcon + 14});
    centred("Penmoro", look.text, 22 / base);
    centred(std::string(i18n::t("Version")) + " 2026.11.10 (1.0.0)", look.muted, 12 / base);
    ImGui::Dummy({0, 18});
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float x = ImGui::GetWindowPos().x + (ImGui::GetWindowWidth() - 180) / 2;
    ImGui::GetWindowDrawList()->AddRectFilled({x, at.y}, {x + 180, at.y + 1}, look.line.to_im());
    ImGui::Dummy({0, 16});
    centred(std::string(i18n::t("Word processing for Zelmar Orbela")), look.text, 12.5f / base);
    centred(std::string(i18n::t("Part of Tarvolo")), look.muted, 12 / base);
    ImGui::Dummy({0, 16});
    centred("© 2026 Zelmar", look.muted, 11 / base);
    ImGui::Dummy({0, 14});
    const std::string lic = std::string(i18n::t("Licences"));
    const std::string host = "www.zelmar.de";
    auto width = [](const std::string& t) { return look::button_size(icons::text_width(t, 13, false)).x; };
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetCursorPosX(std::max(0.0f, (ImGui::GetWindowWidth() - width(lic) - width(host) - 10 - 2 * spacing) / 2));
    if (look::dialog_button(look, lic, false).clicked) licences = !licences;
    ImGui::SameLine(0, 10);
    if (look::dialog_button(look, host, false).clicked) site = true;
    if (licences) {
      ImGui::Dummy({0, 12});
      ImGui::BeginChild("licences", {0, 120}, false);
      ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{look.muted.r / 255.0f, look.muted.g / 255.0f, look.muted.b / 255.0f, 1});
      ImGui::SetWindowFontScale(10.5f / base);
      ImGui::TextUnformatted(credits().c_str());
      ImGui::SetWindowFontScale(1);
      ImGui::PopStyleColor();
      ImGui::EndChild();
    }
  }
  look::end_titled_window();
  return open ? answer : std::optional<Answer>(Answer::Ok);
}

std::vector<ShortcutRow> filter_shortcuts(const std::vector<ShortcutRow>& rows, std::string_view filter) {
  const std::string f = lower(filter);
  std::vector<ShortcutRow> out;
  for (const ShortcutRow& r : rows)
    if (f.empty() || lower(r.label).find(f) != std::string::npos) out.push_back(r);
  return out;
}

std::optional<Answer> shortcuts(const look::Palette& look, const std::vector<ShortcutRow>& rows, std::string& filter) {
  std::optional<Answer> answer;
  bool shown = false;
  begin_modal(look, "shortcuts", 360, shown);
  if (shown) {
    ImGui::TextUnformatted(std::string(i18n::t("Keyboard Shortcuts")).c_str());
    ImGui::Dummy({0, 6});
    ImGui::SetNextItemWidth(360);
    ImGui::InputTextWithHint("##filter", std::string(i18n::t("Search")).c_str(), &filter);
    ImGui::BeginChild("list", {360, 320}, false);
    const auto shown_rows = filter_shortcuts(rows, filter);
    if (shown_rows.empty()) ImGui::TextDisabled("%s", std::string(i18n::t("No Results")).c_str());
    if (ImGui::BeginTable("sc", 2)) {
      ImGui::TableSetupColumn("a", ImGuiTableColumnFlags_WidthStretch);
      ImGui::TableSetupColumn("k", ImGuiTableColumnFlags_WidthFixed, 110);
      for (const ShortcutRow& r : shown_rows) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::PushStyleColor(ImGuiCol_Text, look::to_im(look.text, 255));
        ImGui::TextUnformatted(r.label.c_str());
        ImGui::PopStyleColor();
        ImGui::TableSetColumnIndex(1);
        faces::mono_text(r.keys, ImGui::GetFontSize(), look.text.to_im());
      }
      ImGui::EndTable();
    }
    ImGui::EndChild();
    ImGui::Dummy({0, 8});
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 360 - look::button_size(icons::text_width(std::string(i18n::t("OK")), 13, false)).x);
    // Enter stays with the search field.
    if (look::dialog_button(look, i18n::t("OK"), true).clicked || keys().escape) answer = Answer::Ok;
  }
  end_modal(shown, answer.has_value());
  return answer;
}

}  // namespace dialogs
