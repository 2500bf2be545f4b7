// The ribbon's tables.
#include "ribbon/tables.h"

#include <array>
#include <string>

namespace ribbon {

namespace {

// Tab "Start".
constexpr Item CLIPBOARD[] = {{"edit.paste", "Einfügen"},
                              {"edit.cut", "Ausschneiden"},
                              {"edit.copy", "Kopieren"},
                              {"format.painter", "Format übertragen"}};
constexpr Item FONT[] = {{"format.bold", "F"},          {"format.italic", "K"},
                         {"format.underline", "U"},     {"format.font_bigger", "A+"},
                         {"format.font_smaller", "A−"}, {"menu.borders", "Rahmen"},
                         {"menu.fill", "Füllfarbe"},    {"menu.color", "Schriftfarbe"}};
constexpr Item ALIGNMENT[] = {{"format.left", "Links"},
                              {"format.center", "Mitte"},
                              {"format.right", "Rechts"},
                              {"format.wrap", "Umbrechen"},
                              {"format.merge_center", "Verbinden und zentrieren"}};
constexpr Item NUMBER[] = {{"menu.numbers", "Zahlenformat"},     {"format.currency", "€"},
                           {"format.percent", "%"},              {"format.thousands", "000"},
                           {"format.more_decimals", ",0 +"},     {"format.less_decimals", ",0 −"}};
constexpr Item STYLES[] = {{"menu.rules", "Bedingte Formatierung"},
                           {"insert.table", "Als Tabelle formatieren"},
                           {"menu.styles", "Zellenformatvorlagen"}};
constexpr Item CELLS[] = {{"menu.insert", "Einfügen"}, {"menu.delete", "Löschen"}, {"menu.format", "Format"}};
constexpr Item EDITING[] = {{"menu.autosum", "AutoSumme"},
                            {"edit.fill_down", "Ausfüllen"},
                            {"edit.clear_all", "Löschen"},
                            {"menu.sort", "Sortieren und Filtern"},
                            {"edit.find", "Suchen und Auswählen"}};
constexpr Group START[] = {{"Zwischenablage", CLIPBOARD}, {"Schriftart", FONT}, {"Ausrichtung", ALIGNMENT},
                           {"Zahl", NUMBER},              {"Formatvorlagen", STYLES}, {"Zellen", CELLS},
                           {"Bearbeiten", EDITING}};

// Tab "Einfügen".
constexpr Item TABLES[] = {{"insert.table", "Tabelle"}};
constexpr Item CHARTS[] = {{"chart.column", "Säulen"}, {"chart.bar", "Balken"},       {"chart.line", "Linie"},
                           {"chart.pie", "Kreis"},     {"chart.area", "Fläche"},      {"chart.scatter", "Punkte"},
                           {"chart.donut", "Ring"},    {"chart.stacked", "Gestapelt"}};
constexpr Item TEXT[] = {{"insert.text", "Textfeld"}};
constexpr Item LINKS[] = {{"insert.link", "Link"}};
constexpr Item COMMENTS[] = {{"insert.note", "Notiz"}};
constexpr Group INSERT[] = {
    {"Tabellen", TABLES}, {"Diagramme", CHARTS}, {"Text", TEXT}, {"Links", LINKS}, {"Kommentare", COMMENTS}};

// Tab "Formeln".
constexpr Item LIBRARY[] = {
    {"insert.function", "Funktion einfügen"}, {"menu.autosum", "AutoSumme"}, {"menu.functions", "Nach Kategorie"}};
constexpr Item NAMES[] = {{"formula.names", "Namen definieren"}};
constexpr Item AUDITING[] = {{"formula.show", "Formeln anzeigen"}};
constexpr Item CALCULATION[] = {{"formula.recalc", "Neu berechnen"}};
constexpr Group FORMULAS[] = {{"Funktionsbibliothek", LIBRARY},
                              {"Definierte Namen", NAMES},
                              {"Formelüberwachung", AUDITING},
                              {"Berechnung", CALCULATION}};

// Tab "Daten".
constexpr Item SORT[] = {{"table.sort_up", "A → Z"},
                         {"table.sort_down", "Z → A"},
                         {"data.filter", "Filtern"},
                         {"data.filter_clear", "Filter löschen"}};
constexpr Item TOOLS[] = {
    {"data.split", "Text in Spalten"}, {"data.dedupe", "Duplikate entfernen"}, {"data.list", "Datenüberprüfung"}};
constexpr Item FORECAST[] = {{"data.goal", "Zielwertsuche"}};
constexpr Group DATA[] = {{"Sortieren und Filtern", SORT}, {"Datentools", TOOLS}, {"Prognose", FORECAST}};

// Tab "Ansicht".
constexpr Item VIEWS[] = {{"view.grid", "Normal"}, {"view.sheet", "Blatt"}, {"view.present", "Präsentieren"}};
constexpr Item SHOW[] = {
    {"view.gridlines", "Gitternetzlinien"}, {"view.formula_bar", "Bearbeitungsleiste"}, {"view.inspector", "Seitenleiste"}};
constexpr Item ZOOM[] = {{"view.zoom_in", "Vergrößern"}, {"view.zoom_out", "Verkleinern"}, {"view.zoom_reset", "100 %"}};
constexpr Item WINDOW[] = {{"menu.freeze", "Fenster fixieren"}, {"file.new", "Neues Fenster"}};
constexpr Group VIEW[] = {
    {"Arbeitsmappenansichten", VIEWS}, {"Anzeigen", SHOW}, {"Zoom", ZOOM}, {"Fenster", WINDOW}};

constexpr Tab TABS[] = {
    {"Start", START}, {"Einfügen", INSERT}, {"Formeln", FORMULAS}, {"Daten", DATA}, {"Ansicht", VIEW}};

// Popup lists.
constexpr Entry P_SORT[] = {{"Von A bis Z sortieren", "table.sort_up"},
                            {"Von Z bis A sortieren", "table.sort_down"},
                            {"Filtern", "data.filter"},
                            {"Filter löschen", "data.filter_clear"}};
constexpr Entry P_FREEZE[] = {{"Fenster fixieren", "view.freeze_here"},
                              {"Oberste Zeile fixieren", "view.freeze_row"},
                              {"Erste Spalte fixieren", "view.freeze_col"},
                              {"Fixierung aufheben", "view.unfreeze"}};
constexpr Entry P_AUTOSUM[] = {{"Summe", "formula.sum"},         {"Mittelwert", "formula.average"},
                               {"Anzahl", "formula.count"},      {"Max", "formula.max"},
                               {"Min", "formula.min"},           {"Weitere Funktionen …", "insert.function"}};
constexpr Entry P_STYLES[] = {{"Gut", "style.good"},         {"Schlecht", "style.bad"},
                              {"Neutral", "style.neutral"},  {"Titel", "style.title", "style"},
                              {"Überschrift", "style.heading"}, {"Ergebnis", "style.total"},
                              {"Standard", "style.normal", "style"}};
constexpr Entry P_BORDERS[] = {{"Alle Rahmenlinien", "border.all"},
                               {"Rahmenlinien außen", "border.outside"},
                               {"Rahmenlinie unten", "border.bottom"},
                               {"Kein Rahmen", "border.none"}};
constexpr Entry P_INSERT[] = {{"Blattzeilen einfügen", "insert.row_above"},
                              {"Blattspalten einfügen", "insert.col_left"},
                              {"Blatt einfügen", "sheet.add"}};
constexpr Entry P_DELETE[] = {{"Blattzeilen löschen", "table.delete_rows"},
                              {"Blattspalten löschen", "table.delete_cols"},
                              {"Blatt löschen", "sheet.delete"}};
constexpr Entry P_NUMBERS[] = {{"Standard", "format.general", "format"},   {"Zahl", "format.number", "format"},
                               {"Währung", "format.currency", "format"},   {"Prozent", "format.percent", "format"},
                               {"Datum", "format.date", "format"},         {"Text", "format.text", "format"},
                               {"Weitere Zahlenformate …", "format.cells"}};
constexpr Entry P_FORMAT[] = {{"Spaltenbreite automatisch anpassen", "cols.autofit"},
                              {"Zeilen ausblenden", "rows.hide"},
                              {"Zeilen einblenden", "rows.show"},
                              {"Spalten ausblenden", "cols.hide"},
                              {"Spalten einblenden", "cols.show"},
                              {"Blatt umbenennen", "sheet.rename"},
                              {"Zellen formatieren …", "format.cells"}};
// What the rule popup lists under its seven rule kinds.
constexpr Entry P_RULES[] = {{"Doppelte Werte", "rule.duplicates"},
                             {"Farbskala", "rule.scale"},
                             {"Datenbalken", "rule.bar"},
                             {"Regeln aus Auswahl löschen", "rule.clear"}};

struct Named {
  std::string_view name;
  std::span<const Entry> entries;
};
constexpr Named LISTS[] = {{"sort", P_SORT},       {"freeze", P_FREEZE}, {"autosum", P_AUTOSUM},
                           {"styles", P_STYLES},   {"borders", P_BORDERS}, {"insert", P_INSERT},
                           {"delete", P_DELETE},   {"numbers", P_NUMBERS}, {"format", P_FORMAT},
                           {"rules", P_RULES}};

constexpr Swatch SWATCHES[] = {{29, 29, 31},   {110, 110, 115}, {192, 69, 62},   {196, 114, 26},
                               {201, 154, 0},  {47, 122, 79},   {42, 140, 140},  {42, 95, 158},
                               {142, 75, 142}, {249, 231, 229}, {230, 242, 234}, {230, 238, 248}};

constexpr const char* CATEGORIES[] = {"Finanzmathematik",
                                      "Datum und Uhrzeit",
                                      "Mathematik und Trigonometrie",
                                      "Statistik",
                                      "Nachschlagen und Verweisen",
                                      "Datenbank",
                                      "Text",
                                      "Logisch",
                                      "Information",
                                      "Konstruktion",
                                      "Matrix"};

constexpr const char* RULE_DIALOGS[] = {"rule.dialog.0", "rule.dialog.1", "rule.dialog.2", "rule.dialog.3",
                                        "rule.dialog.4", "rule.dialog.5", "rule.dialog.6"};

}  // namespace

std::span<const Tab> tabs() { return TABS; }

std::span<const Entry> popup_entries(std::string_view name) {
  for (const Named& n : LISTS)
    if (n.name == name) return n.entries;
  return {};
}

std::span<const Swatch> swatches() { return SWATCHES; }

std::span<const char* const> categories() { return CATEGORIES; }

std::vector<std::string_view> ids() {
  std::vector<std::string_view> out;
  for (const Tab& t : TABS)
    for (const Group& g : t.groups)
      for (const Item& i : g.items)
        if (!std::string_view(i.id).starts_with("menu.")) out.push_back(i.id);
  for (const Named& n : LISTS)
    for (const Entry& e : n.entries) out.push_back(e.id);
  for (const char* id : RULE_DIALOGS) out.push_back(id);
  return out;
}

}  // namespace ribbon
