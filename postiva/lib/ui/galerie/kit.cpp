// The kit's widgets laid out in the gallery's window with Postiva's look installed for the
// page alone: the toolkit's style is put back once the page is drawn.
#include "kit.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <imgui/imgui.h>

#include "look/controls.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/look.h"
#include "look/marks.h"
#include "look/notice.h"
#include "look/widgets.h"
#include "postiva/ui/dates.h"
#include "postiva/ui/icons.h"

namespace postiva::ui::kit_page {

namespace {

namespace gui = plattform::gui;
using look::ButtonKind;

// What the page's widgets edit between frames.
struct State {
  bool pictures = true, receipts = false;
  std::size_t view = 1;
  std::string name = "Projekte 2026", query;
  bool dialog = false;
};

look::TypeFaces faces(const theme::Fonts& fonts) {
  return {fonts.get(theme::Cut::regular, 14), fonts.get(theme::Cut::semibold, 13.5f), fonts.get(theme::Cut::bold, 12.5f),
          fonts.get(theme::Cut::extrabold, 17)};
}

void buttons(const look::Palette& p) {
  look::heading(p, "Schaltflächen");
  const std::array<std::pair<ButtonKind, const char*>, 6> kinds{{{ButtonKind::primary, "Umbenennen"},
                                                                 {ButtonKind::active, "OK"},
                                                                 {ButtonKind::highlight, "Neue E-Mail"},
                                                                 {ButtonKind::secondary, "Trotzdem senden"},
                                                                 {ButtonKind::danger, "Löschen"},
                                                                 {ButtonKind::quiet, "Allen antworten"}}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) ImGui::SameLine();
    look::button(p, kinds[i].first, kinds[i].second, nullptr, 32);
  }
  look::button(p, ButtonKind::highlight, "Neuer Termin", painter(Icon::Plus), 32);
  ImGui::SameLine();
  look::button(p, ButtonKind::secondary, "##nur Symbol", painter(Icon::Refresh), 32);
  ImGui::SameLine();
  ImGui::BeginDisabled();
  look::button(p, ButtonKind::primary, "Verbinden", nullptr, 32);
  ImGui::EndDisabled();
  ImGui::SameLine();
  look::tool(p, painter(Icon::Reply), "Antworten", p.muted, 32);
  ImGui::SameLine();
  look::tool(p, painter(Icon::Trash), "Löschen##Symbol", p.muted, 32);
  ImGui::SameLine();
  look::tool(p, painter(Icon::More), "Mehr", p.muted, 32);
}

void fields(const look::Palette& p, State& s) {
  look::heading(p, "Felder und Auswahl");
  look::caption(p, "Name");
  look::text_field("##name", s.name, {.width = 320, .hint = "Ordnername", .look = &p});
  ImGui::Dummy({0, 4});
  look::search_field(p, "##search", s.query, "E-Mails durchsuchen", 320, painter(Icon::Search));
  look::check(p, "Bilder aus dem Internet anzeigen", s.pictures);
  look::check(p, "Lesebestätigungen senden", s.receipts);
  const std::array<std::string_view, 4> views{"Tag", "Arbeitswoche", "Woche", "Monat"};
  look::segmented(p, "views", views, s.view);
  look::secondary(p, "Nebentext in der gedämpften Farbe, der am Rand seiner Spalte umbricht wie jede Beschriftung.");
  if (look::button(p, ButtonKind::secondary, "Dialog zeigen", nullptr, 32).clicked) s.dialog = true;
}

void rows_and_marks(const look::Palette& p) {
  look::heading(p, "Menüzeilen");
  ImGui::BeginChild("rows", {300, 160}, false, ImGuiWindowFlags_NoBackground);
  look::menu_row(p, {.icon = painter(Icon::Reply), .label = "Antworten"});
  look::menu_row(p, {.icon = painter(Icon::Eye), .label = "Als gelesen markieren", .checked = true});
  look::menu_row(p, {.icon = painter(Icon::Trash), .label = "Unterhaltung löschen", .colour = p.danger});
  ImGui::BeginDisabled();
  look::menu_row(p, {.icon = painter(Icon::Move), .label = "In einen Ordner verschieben, dessen Name viel zu lang ist"});
  ImGui::EndDisabled();
  ImGui::EndChild();
  look::heading(p, "Plaketten und Bilder");
  look::badge(p, "12", p.on_accent, p.accent);
  ImGui::SameLine();
  look::badge(p, "Projekt", p.muted);
  ImGui::SameLine();
  const theme::CategoryColour red = theme::category(3);
  look::badge(p, "Wichtig", red.strong, red.soft);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 row = ImGui::GetCursorScreenPos();
  ImGui::Dummy({420, 44});
  // Names and addresses whose colours differ; the last has neither name nor address.
  const std::array<std::pair<const char*, const char*>, 6> people{{{"Ada Lovelace", "ada@example.org"},
                                                                   {"Zeynep Kaya", "zeynep@example.com.tr"},
                                                                   {"Łukasz Wójcik", "lukasz@example.pl"},
                                                                   {"", "jonas.meier@example.de"},
                                                                   {"İlkay Öztürk", "ilkay@example.com.tr"},
                                                                   {"", ""}}};
  for (std::size_t i = 0; i < people.size(); ++i) {
    const ImVec2 centre{row.x + 20 + 44.0f * static_cast<float>(i), row.y + 20};
    const gui::Rect r = look::avatar(dl, p, text::initials(people[i].first, people[i].second), people[i].second, centre, 36);
    look::note_item(std::string("avatar ") + std::to_string(i), r);
  }
  float x = row.x + 290;
  x += look::badge_at(dl, p, "3", p.muted, std::nullopt, x, row.y + 20) + 6;
  look::badge_at(dl, p, "Entwurf", p.on_accent, p.danger, x, row.y + 20);
  look::rule(p);
  const look::Face f = look::face(p.faces, &look::TypeFaces::regular, 14);
  const std::string cut = look::fit_line(f, "Ein Betreff, viel zu lang für seine Zeile\r\nmit einer zweiten Zeile", 260);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  look::text_at(dl, f, at, p.text.to_im(), cut);
  ImGui::Dummy({260, 18});
}

void bands(const look::Palette& p) {
  look::heading(p, "Hinweisbänder");
  {
    const look::ItemScope band("error");
    const look::NoticeAction again[] = {{ButtonKind::secondary, "Erneut versuchen"}};
    look::notice(p, p.notice_error, painter(Icon::Warning), "Die Liste ließ sich nicht laden.", again);
  }
  {
    const look::ItemScope band("hint");
    const look::NoticeAction back[] = {{ButtonKind::secondary, "Zurücknehmen"}};
    look::notice(p, p.notice_hint, painter(Icon::Clock), "Diese E-Mail ist geplant und noch nicht gesendet.", back);
  }
  {
    const look::ItemScope band("muted");
    const look::NoticeAction show[] = {{ButtonKind::quiet, "Immer von diesem Absender"}, {ButtonKind::secondary, "Anzeigen"}};
    look::notice(p, p.notice_muted, painter(Icon::Eye), "Bilder aus dem Internet wurden nicht geladen.", show);
  }
  {
    const look::ItemScope band("state");
    look::notice(p, p.notice_hint, painter(Icon::MinusCircle), "Die Abwesenheitsnotiz wird gerade verschickt.");
  }
  {
    const look::ItemScope band("long");
    look::notice(p, p.notice_error, painter(Icon::Warning),
                 "Der Absender ließ sich nicht bestätigen. Seien Sie vorsichtig mit Links und Anhängen. Ein Text, der "
                 "länger ist als das Band breit, bricht in weitere Zeilen um, statt das Band zu verbreitern, und das "
                 "Band reicht auch ohne Schaltflächen bis an den rechten Rand.");
  }
}

// The series question: which events of a repeating one a change is for.
void series(const look::Palette& p, const look::Style& style, State& s) {
  if (!s.dialog) return;
  const look::DialogFrame frame{.width = 380, .colours = &p, .measures = style.measures, .box = p.paper, .appear = 0.22f};
  const look::ItemScope scope("series");
  const auto answer = look::modal(p, "series", "Serientermin ändern", frame, s.dialog, [&] {
    look::secondary(p, "Dieser Termin wiederholt sich. Was möchten Sie ändern?");
    look::dialog_gap(12);
    bool chosen = false;
    for (const char* row : {"Nur diesen Termin", "Diesen und alle folgenden", "Alle Termine der Serie"})
      chosen = look::menu_row(p, {.label = row}).clicked || chosen;
    look::dialog_gap(12);
    return look::button(p, ButtonKind::secondary, "Abbrechen", nullptr, 32).clicked || chosen;
  });
  if (answer.value) s.dialog = false;
}

void draw(const theme::Fonts& fonts, State& s, gui::Painter& canvas, gui::Rect area) {
  const ImGuiStyle kept = ImGui::GetStyle();
  const look::Style style = theme::style();
  look::apply_style(ImGui::GetStyle(), style);
  look::Palette p = theme::palette();
  p.faces = faces(fonts);
  canvas.rect_filled(area, theme::PAPER);
  const look::ItemScope scope("kit");
  ImGui::SetCursorScreenPos({area.min.x + 24, area.min.y + 16});
  ImGui::BeginGroup();
  buttons(p);
  ImGui::Dummy({0, 6});
  fields(p, s);
  ImGui::EndGroup();
  ImGui::SetCursorScreenPos({area.min.x + 760, area.min.y + 16});
  ImGui::BeginGroup();
  rows_and_marks(p);
  ImGui::EndGroup();
  // The bands take the width left in their column: a child as wide as the page less its margins.
  ImGui::SetCursorScreenPos({area.min.x + 24, area.min.y + 470});
  ImGui::BeginChild("bands", {area.width() - 48, 320}, false, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar);
  bands(p);
  ImGui::EndChild();
  series(p, style, s);
  // The backdrop is painted once the frame ends, in the style's colour of that time.
  const ImVec4 dim = ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg];
  ImGui::GetStyle() = kept;
  if (s.dialog) ImGui::GetStyle().Colors[ImGuiCol_ModalWindowDimBg] = dim;
}

}  // namespace

galerie::Page page(const theme::Fonts& fonts, bool dialog) {
  auto state = std::make_shared<State>();
  state->dialog = dialog;
  return {"Postiva-Bausteine",
          [&fonts, state](gui::Context&, gui::Painter& p, gui::Rect area) { draw(fonts, *state, p, area); }};
}

}  // namespace postiva::ui::kit_page
