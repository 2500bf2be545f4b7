// The update band: a title, the version line, and the two buttons at the right end.
#include "konto_ui/update_band.h"

#include <algorithm>

#include <imgui/imgui.h>

#include "konto_intern.h"
#include "plattform/catalogue.h"

namespace konto_ui {

namespace {

void replace_all(std::string& s, std::string_view what, std::string_view with) {
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
    s.replace(at, what.size(), with);
}

}  // namespace

std::string update_version_line(text::Lang lang, std::string_view own, std::string_view offered) {
  std::string s(text::account_text("Version {new}, you are working with {own}.", lang));
  replace_all(s, "{new}", offered);
  replace_all(s, "{own}", own);
  return s;
}

UpdateAnswer update_band(const look::Palette& palette, text::Lang lang, std::string_view own,
                         std::string_view offered) {
  UpdateAnswer answer = UpdateAnswer::Nothing;
  const float gap = 8;
  const float height = 30;  // the buttons' height
  fonts::FontId title_font = fonts::semibold(13);
  fonts::FontId line_font = fonts::regular(13);
  std::string_view title = text::account_text("A newer Tarvolo is available.", lang);
  std::string line = update_version_line(lang, own, offered);

  ImVec2 at = ImGui::GetCursorScreenPos();
  float right = at.x + ImGui::GetContentRegionAvail().x;
  auto centred = [&](fonts::FontId fid, draw::Color colour, std::string_view t) {
    ImVec2 size = intern::measure(fid, t);
    ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, at.y + (height - size.y) / 2});
    intern::label(fid, colour, t, false);
    return size.x;
  };
  ImGui::SetCursorScreenPos(at);
  float x = at.x + centred(title_font, palette.text, title) + gap;
  ImGui::SetCursorScreenPos({x, at.y});
  centred(line_font, palette.muted, line);

  // The rest of the row runs right to left: "Later" at the right end, "Download" before it.
  float later_w = draw::button_size(intern::measure(fonts::regular(13), text::account_text("Later", lang)).x).x;
  float download_w = draw::button_size(intern::measure(fonts::semibold(13), text::account_text("Download", lang)).x).x;
  ImGui::SetCursorScreenPos({right - later_w, at.y});
  if (intern::bordered_button(palette, text::account_text("Later", lang)).clicked) answer = UpdateAnswer::Later;
  ImGui::SetCursorScreenPos({right - later_w - gap - download_w, at.y});
  if (intern::accent_button(palette, text::account_text("Download", lang)).clicked) answer = UpdateAnswer::Download;
  ImGui::SetCursorScreenPos({at.x, at.y + height});
  ImGui::Dummy({std::max(0.0f, right - at.x), 0});
  return answer;
}

}  // namespace konto_ui
