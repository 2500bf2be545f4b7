// The cloud file browser's lists.
#include "orbela/browser.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>

#include "slidora/i18n/i18n.h"
#include "konto_ui/draw.h"
#include "konto_ui/fonts.h"
#include "konto_ui/teilen_text.h"
#include "konto_ui/text.h"
#include "plattform/catalogue.h"
#include "look/items.h"
#include "plattform/chars.h"

namespace orbela {

namespace {

constexpr float WIDTH = 320;
constexpr float HEIGHT = 300;

bool holds(std::string_view text, const std::string& lowered) {
  return plattform::to_lower(text).find(lowered) != std::string::npos;
}

std::string tr(plattform::Lang lang, std::string_view english) {
  return std::string(konto_ui::teilen_text::t(lang, english));
}

void heading(const look::Palette& l, const std::string& text) {
  ImGui::Dummy({0, 4});
  ImGui::PushFont(konto_ui::fonts::im_font(konto_ui::fonts::semibold(12)));
  ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopStyleColor();
  ImGui::PopFont();
}

void label(const look::Palette& l, const std::string& text) {
  ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + WIDTH - 16);
  ImGui::TextUnformatted(text.c_str());
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

// A ring with a gap that turns once a second.
void busy(const look::Palette& l, double now) {
  ImGui::Dummy({0, 20});
  const float r = 10;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 c{at.x + WIDTH / 2 - 8, at.y + r};
  const float start = static_cast<float>(std::fmod(now, 1.0) * 2 * 3.14159265);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  dl->PathArcTo(c, r, start, start + 4.6f, 24);
  dl->PathStroke(l.accent.to_im(), 0, 2.5f);
  ImGui::Dummy({WIDTH - 16, 2 * r});
  look::note_item("busy", {{c.x - r, c.y - r}, {c.x + r, c.y + r}});
  ImGui::Dummy({0, 20});
}

}  // namespace

std::vector<std::size_t> own_shown(const std::vector<OrbelaFile>& own, std::string_view search) {
  const std::string s = plattform::to_lower(search);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < own.size(); ++i)
    if (s.empty() || holds(own[i].name, s)) out.push_back(i);
  return out;
}

std::vector<std::size_t> shared_shown(const std::vector<konto_ui::teilen::Geteilt>& shared, std::string_view search) {
  const std::string s = plattform::to_lower(search);
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < shared.size(); ++i)
    if (s.empty() || holds(shared[i].name, s) || holds(shared[i].besitzer, s)) out.push_back(i);
  return out;
}

std::string date_of(std::string_view t) {
  if (t.size() < 10) return {};
  // The tenth byte ends a character when the next one does not continue it.
  if (t.size() > 10 && (static_cast<unsigned char>(t[10]) & 0xC0) == 0x80) return {};
  return std::string(t.substr(0, 10));
}

std::string row_text(const OrbelaFile& f) { return f.name + "    " + date_of(f.changed); }


std::optional<OrbelaFile> file_lists(const look::Palette& l, const Browser& b, const std::optional<SharedList>& shared,
                                     plattform::Lang lang, double now) {
  std::optional<OrbelaFile> chosen;
  const look::ItemScope scope("orbela");
  if (ImGui::BeginChild("##orbela_lists", {WIDTH, HEIGHT}, false)) {
    if (b.loading) {
      busy(l, now);
    } else {
      heading(l, tr(lang, "My files"));
      if (b.own.empty()) label(l, std::string(slidora::i18n::t_in(lang, "There are no presentations in Orbela yet.")));
      for (std::size_t i : own_shown(b.own, b.search)) {
        ImGui::PushID(static_cast<int>(i));
        const std::string text = row_text(b.own[i]);
        const look::Response r = look::menu_row(l, text, false);
        look::note_item("own/" + std::to_string(i), r.rect);
        if (r.clicked) chosen = b.own[i];
        ImGui::PopID();
      }
      ImGui::Dummy({0, 8});
      heading(l, tr(lang, "Shared with me"));
      if (shared && !*shared) {
        // Worded as it is drawn: the account client's failures by their key, the service's own words as they came.
        static const plattform::Catalogue account{konto_ui::teilen_text::rows(), konto_ui::text::account_rows()};
        label(l, account.words(shared->error(), lang));
      } else if (shared) {
        const std::vector<konto_ui::teilen::Geteilt>& all = **shared;
        const std::vector<std::size_t> pass = shared_shown(all, b.search);
        if (all.empty() || !pass.empty()) {
          std::vector<konto_ui::teilen::Geteilt> rows;
          for (std::size_t i : pass) rows.push_back(all[i]);
          ImGui::PushID("shared");
          if (auto row = konto_ui::teilen::geteilt_liste(l, lang, rows))
            if (*row < rows.size()) chosen = rows[*row].file();
          ImGui::PopID();
        }
      }
    }
  }
  ImGui::EndChild();
  return chosen;
}

}  // namespace orbela
