// The General page: the program's preferences, written straight into `Prefs` and in effect at
// once; they reach "ui.json" when the program exits.
#include <imgui/imgui.h>

#include <array>
#include <cfloat>
#include <cstdint>
#include <string_view>

#include "draw_internal.h"
#include "look/controls.h"
#include "look/items.h"
#include "look/marks.h"
#include "look/widgets.h"
#include "postiva/ui/mail_app.h"
#include "postiva/ui/text.h"

namespace postiva::ui::settings {

namespace {

constexpr std::array<plattform::Lang, 4> LANGS{plattform::Lang::De, plattform::Lang::En, plattform::Lang::Tr,
                                               plattform::Lang::Pl};
constexpr std::array<std::uint32_t, 5> UNDO{0, 5, 10, 20, 30};

void section() { ImGui::Dummy({0, 12}); }

// A whole hour in a drag field with ":00" after it, held between `lo` and `hi`.
void hour_field(const char* id, std::uint32_t& hour, int lo, int hi) {
  int v = static_cast<int>(hour);
  ImGui::SetNextItemWidth(70);
  ImGui::DragInt(id, &v, 0.1f, lo, hi, "%d:00", ImGuiSliderFlags_AlwaysClamp);
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  look::note_item(std::string_view(id).substr(2), {{a.x, a.y}, {b.x, b.y}});
  hour = static_cast<std::uint32_t>(std::clamp(v, lo, hi));
}

}  // namespace

void general(MailApp& app, const look::Palette& p) {
  Prefs& prefs = app.prefs;
  const plattform::Lang l = prefs.lang;

  look::caption(p, text::t(l, "Sprache", "Language"));
  const std::array<std::string_view, 4> langs{"Deutsch", "English", "Türkçe", "Polski"};
  std::size_t lang = static_cast<std::size_t>(std::find(LANGS.begin(), LANGS.end(), prefs.lang) - LANGS.begin());
  if (look::segmented(p, "language", langs, lang).changed && lang < LANGS.size()) prefs.lang = LANGS[lang];
  section();

  look::caption(p, text::t(l, "Lesebereich", "Reading pane"));
  const std::array<std::string_view, 3> panes{text::t(l, "Rechts", "Right"), text::t(l, "Unten", "Bottom"),
                                              text::t(l, "Aus", "Off")};
  std::size_t pane = static_cast<std::size_t>(prefs.reading_pane);
  if (look::segmented(p, "reading-pane", panes, pane).changed) prefs.reading_pane = static_cast<ReadingPane>(pane);
  section();

  look::check(p, text::t(l, "Geöffnete Unterhaltungen als gelesen markieren", "Mark opened conversations as read"),
              prefs.mark_read);
  look::check(p, text::t(l, "Mitteilung bei neuer E-Mail und vor Terminen", "Notify about new mail and before events"),
              prefs.notify);
  look::check(p, text::t(l, "Bilder aus dem Internet immer laden", "Always load pictures from the internet"),
              prefs.remote_images);
  if (!prefs.image_senders.empty()) {
    look::secondary(p, text::count(l, prefs.image_senders.size(), "Absender dürfen immer Bilder laden.",
                                   "senders may always load pictures."));
    ImGui::SameLine(0, 8);
    if (look::button(p, look::ButtonKind::quiet, text::t(l, "Zurücksetzen", "Reset"), nullptr, 26).clicked)
      prefs.image_senders.clear();
  }
  section();

  look::caption(p, text::t(l, "Senden rückgängig machen", "Undo send"));
  const std::array<std::string_view, 5> undo{text::t(l, "Aus", "Off"), "5 s", "10 s", "20 s", "30 s"};
  std::size_t chosen = static_cast<std::size_t>(std::find(UNDO.begin(), UNDO.end(), prefs.undo_send) - UNDO.begin());
  if (look::segmented(p, "undo-send", undo, chosen).changed && chosen < UNDO.size()) prefs.undo_send = UNDO[chosen];
  section();

  look::caption(p, text::t(l, "Arbeitszeit im Kalender", "Working hours in the calendar"));
  hour_field("##day-start", prefs.day_start, 0, 22);
  const float top = ImGui::GetItemRectMin().y, height = ImGui::GetItemRectSize().y;
  ImGui::SameLine(0, 8);
  // The word sits on the fields' middle line, whatever height the field style gives them.
  const std::string_view to = text::t(l, "bis", "to");
  const float tall = theme::face(theme::Cut::regular, 13.5f)->CalcTextSizeA(13.5f, FLT_MAX, 0, to.data(), to.data() + to.size()).y;
  ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, top + (height - tall) / 2});
  draw::line(to, theme::Cut::regular, 13.5f, theme::SECONDARY);
  ImGui::SameLine(0, 8);
  ImGui::SetCursorScreenPos({ImGui::GetCursorScreenPos().x, top});
  hour_field("##day-end", prefs.day_end, 1, 24);
  // The end always follows the start.
  if (prefs.day_end <= prefs.day_start) prefs.day_end = prefs.day_start + 1;
}

}  // namespace postiva::ui::settings
