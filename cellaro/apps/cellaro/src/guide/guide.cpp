// The guide window: two tabs over one scrolling table each, in a resizable window of its own.
#include "guide/guide.h"

#include <imgui/imgui.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/app.h"
#include "dialogs/ui.h"
#include "i18n/i18n.h"

namespace guide {

namespace gui = plattform::gui;

namespace {

constexpr Place PLACES[] = {
    {"Menüband Start, Einfügen, Formeln, Daten, Ansicht",
     "Gleiches Menüband: Darstellung › Menüband. Alles steht auch in der Menüleiste."},
    {"Suchen (Alt+Q)", "„Was möchten Sie tun?“ oben links, auch mit englischen Begriffen wie „freeze panes“."},
    {"Formeln: =SUMME(A1:A9); SVERWEIS; WENN",
     "Genau so: deutsche Namen, Semikolon, Dezimalkomma. Englische Namen gehen auch."},
    {"Bearbeitungsleiste und Namenfeld",
     "Gleich: links das Namenfeld (Zelle oder Name eingeben, Enter springt), rechts die Formel."},
    {"Zellen formatieren (Strg+1)",
     "⌘1 / Strg+1 öffnet rechts die Seitenleiste „Zelle“: Zahlenformat, Füllung, Rahmen."},
    {"Als Tabelle formatieren",
     "Einfügen › Tabelle (⌘T / Strg+T). In der Ansicht „Blatt“ wird jede Tabelle eine Karte wie in Numbers."},
    {"Bedingte Formatierung",
     "Format › Bedingte Formatierung: Größer als, Zwischen, Text enthält, Doppelte Werte, Obere 10, Farbskala, "
     "Datenbalken."},
    {"Filter (Strg+Umschalt+L)",
     "Daten › Filtern (⌘⇧F / Strg+Umschalt+L): Pfeile in der Kopfzeile wie in Excel."},
    {"Datenüberprüfung (Liste)", "Daten › Datenüberprüfung: Auswahlliste in der Zelle."},
    {"Fenster fixieren", "Ansicht im Menüband › Fenster fixieren, oder Tabelle › Zeilen und Spalten fixieren."},
    {"Kommentare und Notizen", "Einfügen › Notiz (Umschalt+F2), rote Ecke wie in Excel."},
    {"Diagramme", "Einfügen › Diagramm: Säulen, Balken, Linie, Fläche, Kreis, Ring, Punkte."},
    {"Zielwertsuche", "Daten › Zielwertsuche."},
    {"Namens-Manager", "Formeln im Menüband › Namen definieren."},
    {"Arbeitsblätter unten", "Die Blätter stehen oben unter der Titelzeile; Doppelklick benennt um, Ziehen ordnet."},
    {".xlsx-Dateien", "Cellaro öffnet und sichert .xlsx. Mit Orbela verbunden sichert es auch in Orbela."},
    {"Neu in Cellaro",
     "Ansicht „Blatt“ (Numbers): Tabellen und Diagramme frei auf dem Blatt, ▷ Präsentieren zeigt Blatt für Blatt "
     "im Vollbild."},
};

// The keys of this program on Linux: Command and Control become Ctrl, Option becomes Alt.
constexpr Shortcut SHORTCUTS[] = {
    {"Zellen formatieren", "Strg+1", "Strg+1"},
    {"Bearbeiten der Zelle", "F2", "F2"},
    {"Bezug absolut/relativ ($)", "F4 oder Strg+T beim Bearbeiten", "F4"},
    {"Zeilenumbruch in der Zelle", "Alt+Enter", "Alt+Enter"},
    {"Eingabe in alle markierten Zellen", "Strg+Enter", "Strg+Enter"},
    {"Heutiges Datum", "Strg+;", "Strg+;"},
    {"Aktuelle Uhrzeit", "Strg+Umschalt+;", "Strg+Umschalt+;"},
    {"AutoSumme", "Strg+Umschalt+T", "Alt+="},
    {"Spalte markieren", "Strg+Leertaste", "Strg+Leertaste"},
    {"Zeile markieren", "Umschalt+Leertaste", "Umschalt+Leertaste"},
    {"Zeilen ausblenden / einblenden", "Strg+9 / Strg+Umschalt+9", "Strg+9 / Strg+Umschalt+9"},
    {"Spalten ausblenden / einblenden", "Strg+0 / Strg+Umschalt+0", "Strg+0 / Strg+Umschalt+0"},
    {"Nach unten / rechts ausfüllen", "Strg+D / Strg+R", "Strg+D / Strg+R"},
    {"Tabelle erstellen", "Strg+T", "Strg+T"},
    {"Filter ein/aus", "Strg+Umschalt+F", "Strg+Umschalt+L"},
    {"Link einfügen", "Strg+K", "Strg+K"},
    {"Notiz einfügen", "Umschalt+F2", "Umschalt+F2"},
    {"Funktion einfügen", "Umschalt+F3", "Umschalt+F3"},
    {"Suchen / Ersetzen", "Strg+F / Strg+Umschalt+H", "Strg+F / Strg+H"},
    {"Gehe zu", "Strg+G", "Strg+G"},
    {"Neues Blatt", "Umschalt+F11", "Umschalt+F11"},
    {"Nächstes / vorheriges Blatt", "Strg+Bild ab / Strg+Bild auf oder Strg+Alt+→ / Strg+Alt+←",
     "Strg+Bild ab / Strg+Bild auf"},
    {"Diagramm aus Auswahl", "F11", "F11"},
    {"Formeln anzeigen", "Strg+`", "Strg+`"},
    {"Neu berechnen", "F9", "F9"},
    {"Währung / Prozent / Datum", "Strg+Umschalt+4 / 5 / 3", "Strg+Umschalt+4 / 5 / 3"},
    {"Fett / Kursiv / Unterstrichen", "Strg+B / Strg+I / Strg+U", "Strg+B / Strg+I / Strg+U"},
    {"Zum Anfang / zur letzten Zelle", "Strg+Pos1 / Strg+Ende", "Strg+Pos1 / Strg+Ende"},
    {"Zeilen löschen / einfügen", "Strg+- / Strg++", "Strg+- / Strg++"},
    {"Was möchten Sie tun?", "Alt+Q", "Alt+Q"},
};

// A text wrapped to `width` with every line centred in it.
void centred_wrapped(std::string_view text, float width) {
  ImFont* font = ImGui::GetFont();
  float size = ImGui::GetFontSize();
  gui::Vec2 start = ImGui::GetCursorScreenPos();
  const char* s = text.data();
  const char* end = text.data() + text.size();
  float y = start.y;
  while (s < end) {
    const char* line_end = font->CalcWordWrapPositionA(1.0f, s, end, width);
    if (line_end == s) line_end = s + 1;  // a word wider than the cell
    const char* shown_end = line_end;
    while (shown_end > s && (shown_end[-1] == ' ' || shown_end[-1] == '\n')) --shown_end;
    gui::Vec2 ls = font->CalcTextSizeA(size, 1e9f, 0, s, shown_end);
    ImGui::GetWindowDrawList()->AddText({std::round(start.x + (width - ls.x) / 2), y},
                                        ImGui::GetColorU32(ImGuiCol_Text), s, shown_end);
    y += ImGui::GetTextLineHeight();
    s = line_end;
    while (s < end && (*s == ' ' || *s == '\n')) ++s;
  }
  ImGui::Dummy({width, std::max(18.0f, y - start.y)});
}

}  // namespace

std::span<const Place> places() { return PLACES; }
std::span<const Shortcut> shortcuts() { return SHORTCUTS; }

void table(std::span<const std::string_view> headings, std::span<const std::array<std::string, 3>> rows,
           int columns) {
  float w = ImGui::GetContentRegionAvail().x;
  float widths[3] = {0.38f * w, 0.60f * w, 0};
  if (columns == 3) widths[0] = 0.44f * w, widths[1] = 0.27f * w, widths[2] = 0.27f * w;
  std::string id;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) id += '|';
    id += headings[i];
  }
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {6, 4});
  if (ImGui::BeginTable(id.c_str(), columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
    for (int c = 0; c < columns; ++c)
      ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, widths[c] - 12);
    ImGui::TableNextRow();
    ImFont* semibold = ui::font(theme::Family::Semibold, 12);
    if (semibold != nullptr) ImGui::PushFont(semibold);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetColorU32(ImGuiCol_TextDisabled));
    for (int c = 0; c < columns; ++c) {
      ImGui::TableSetColumnIndex(c);
      centred_wrapped(headings[static_cast<std::size_t>(c)], ImGui::GetContentRegionAvail().x);
    }
    ImGui::PopStyleColor();
    if (semibold != nullptr) ImGui::PopFont();
    for (const auto& row : rows) {
      ImGui::TableNextRow();
      for (int c = 0; c < columns; ++c) {
        ImGui::TableSetColumnIndex(c);
        centred_wrapped(row[static_cast<std::size_t>(c)], ImGui::GetContentRegionAvail().x);
      }
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
}

void content(app::App& app, gui::Context& ctx) {
  const theme::Palette& p = ui::palette(app);
  ui::dress(p);
  if (ui::close_asked(ctx)) app.guide_open = false;

  ImGuiViewport* vp = ImGui::GetMainViewport();
  ImGui::SetNextWindowPos(vp->Pos);
  ImGui::SetNextWindowSize(vp->Size);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {20, 20});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, p.panel.to_im());
  // Stripes and headings in the palette's colours.
  ImGui::PushStyleColor(ImGuiCol_TextDisabled, p.text_secondary.to_im());
  ImGui::PushStyleColor(ImGuiCol_TableRowBg, theme::Color::transparent().to_im());
  ImGui::PushStyleColor(ImGuiCol_TableRowBgAlt, p.shade.to_im());
  ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                           ImGuiWindowFlags_NoScrollWithMouse;
  if (ImGui::Begin("##guide", nullptr, flags)) {
    std::string tab0(i18n::t("Wo ist was?")), tab1(i18n::t("Tastenkürzel"));
    gui::Vec2 s0 = ImGui::CalcTextSize(tab0.c_str()), s1 = ImGui::CalcTextSize(tab1.c_str());
    const float pad = ImGui::GetStyle().FramePadding.x * 2;
    ImGui::PushStyleColor(ImGuiCol_Header, p.accent_tint.to_im());
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, p.shade.to_im());
    ImGui::AlignTextToFramePadding();
    if (ImGui::Selectable(tab0.c_str(), app.guide_tab == 0, 0, {s0.x + pad, ImGui::GetFrameHeight()})) app.guide_tab = 0;
    ImGui::SameLine();
    if (ImGui::Selectable(tab1.c_str(), app.guide_tab == 1, 0, {s1.x + pad, ImGui::GetFrameHeight()})) app.guide_tab = 1;
    ImGui::PopStyleColor(2);
    std::string close = std::string(i18n::t("Schließen")) + "##close";
    float cw = ImGui::CalcTextSize(close.c_str(), nullptr, true).x + pad;
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - cw);
    if (ImGui::Button(close.c_str())) app.guide_open = false;
    ImGui::Dummy({0, 10 - ImGui::GetStyle().ItemSpacing.y});

    ImGui::BeginChild("##table", {0, 0}, false);
    std::vector<std::array<std::string, 3>> rows;
    if (app.guide_tab == 0) {
      for (const Place& r : PLACES) rows.push_back({std::string(i18n::t(r.excel)), std::string(i18n::t(r.here)), {}});
      std::string_view heads[] = {i18n::t("In Excel"), i18n::t("In Cellaro")};
      table(heads, rows, 2);
    } else {
      for (const Shortcut& r : SHORTCUTS)
        rows.push_back({std::string(i18n::t(r.action)), i18n::keys(r.here), i18n::keys(r.windows)});
      std::string_view heads[] = {"", "Linux", "Windows"};
      table(heads, rows, 3);
    }
    ImGui::EndChild();
  }
  ImGui::End();
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar(3);
  if (!app.guide_open) ctx.request_repaint(gui::ViewportId::root());
}

void show(app::App& app, gui::Context& ctx) {
  if (!app.guide_open) return;
  gui::ViewportId parent = ctx.current_viewport();
  gui::WindowOptions o;
  o.title = std::string(i18n::t("Von Excel umsteigen"));
  o.inner_size = {660, 620};
  o.min_size = gui::Vec2{520, 400};
  o.resizable = true;
  o.decorations = true;
  if (auto info = ctx.viewport_info(parent); info && info->outer_rect) {
    const gui::Rect& r = *info->outer_rect;
    o.position = gui::Vec2{std::round((r.min.x + r.max.x - 660) / 2), r.min.y + 40};
  }
  app::App* a = &app;
  ctx.show_viewport_deferred(ui::child_id("guide", parent), std::move(o), [a](gui::Context& c) { content(*a, c); });
}

}  // namespace guide
