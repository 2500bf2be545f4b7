// The ribbon's tables.
#include "ribbon/tables.h"

#include <array>
#include <string>

#include "command/ids.h"

namespace ribbon {

namespace {

// Tab "Start".
constexpr Item CLIPBOARD[] = {{command::EDIT_PASTE, "Einfügen"},
                              {command::EDIT_CUT, "Ausschneiden"},
                              {command::EDIT_COPY, "Kopieren"},
                              {command::FORMAT_PAINTER, "Format übertragen"}};
constexpr Item FONT[] = {{command::FORMAT_BOLD, "F"},          {command::FORMAT_ITALIC, "K"},
                         {command::FORMAT_UNDERLINE, "U"},     {command::FORMAT_FONT_BIGGER, "A+"},
                         {command::FORMAT_FONT_SMALLER, "A−"}, {"popup.borders", "Rahmen"},
                         {"popup.fill", "Füllfarbe"},    {"popup.color", "Schriftfarbe"}};
constexpr Item ALIGNMENT[] = {{command::FORMAT_LEFT, "Links"},
                              {command::FORMAT_CENTER, "Mitte"},
                              {command::FORMAT_RIGHT, "Rechts"},
                              {command::FORMAT_WRAP, "Umbrechen"},
                              {command::FORMAT_MERGE_CENTER, "Verbinden und zentrieren"}};
constexpr Item NUMBER[] = {{"popup.numbers", "Zahlenformat"},     {command::FORMAT_CURRENCY, "€"},
                           {command::FORMAT_PERCENT, "%"},              {command::FORMAT_THOUSANDS, "000"},
                           {command::FORMAT_MORE_DECIMALS, ",0 +"},     {command::FORMAT_LESS_DECIMALS, ",0 −"}};
constexpr Item STYLES[] = {{"popup.rules", "Bedingte Formatierung"},
                           {command::INSERT_TABLE, "Als Tabelle formatieren"},
                           {"popup.styles", "Zellenformatvorlagen"}};
constexpr Item CELLS[] = {{"popup.insert", "Einfügen"}, {"popup.delete", "Löschen"}, {"popup.format", "Format"}};
constexpr Item EDITING[] = {{"popup.autosum", "AutoSumme"},
                            {command::EDIT_FILL_DOWN, "Ausfüllen"},
                            {command::EDIT_CLEAR_ALL, "Löschen"},
                            {"popup.sort", "Sortieren und Filtern"},
                            {command::EDIT_FIND, "Suchen und Auswählen"}};
constexpr Group START[] = {{"Zwischenablage", CLIPBOARD}, {"Schriftart", FONT}, {"Ausrichtung", ALIGNMENT},
                           {"Zahl", NUMBER},              {"Formatvorlagen", STYLES}, {"Zellen", CELLS},
                           {"Bearbeiten", EDITING}};

// Tab "Einfügen".
constexpr Item TABLES[] = {{command::INSERT_TABLE, "Tabelle"}};
constexpr Item CHARTS[] = {{command::CHART_COLUMN, "Säulen"}, {command::CHART_BAR, "Balken"},       {command::CHART_LINE, "Linie"},
                           {command::CHART_PIE, "Kreis"},     {command::CHART_AREA, "Fläche"},      {command::CHART_SCATTER, "Punkte"},
                           {command::CHART_DONUT, "Ring"},    {command::CHART_STACKED, "Gestapelt"}};
constexpr Item TEXT[] = {{command::INSERT_TEXT, "Textfeld"}};
constexpr Item LINKS[] = {{command::INSERT_LINK, "Link"}};
constexpr Item COMMENTS[] = {{command::INSERT_NOTE, "Notiz"}};
constexpr Group INSERT[] = {
    {"Tabellen", TABLES}, {"Diagramme", CHARTS}, {"Text", TEXT}, {"Links", LINKS}, {"Kommentare", COMMENTS}};

// Tab "Formeln".
constexpr Item LIBRARY[] = {
    {command::INSERT_FUNCTION, "Funktion einfügen"}, {"popup.autosum", "AutoSumme"}, {"popup.functions", "Nach Kategorie"}};
constexpr Item NAMES[] = {{command::FORMULA_NAMES, "Namen definieren"}};
constexpr Item AUDITING[] = {{command::FORMULA_SHOW, "Formeln anzeigen"}};
constexpr Item CALCULATION[] = {{command::FORMULA_RECALC, "Neu berechnen"}};
constexpr Group FORMULAS[] = {{"Funktionsbibliothek", LIBRARY},
                              {"Definierte Namen", NAMES},
                              {"Formelüberwachung", AUDITING},
                              {"Berechnung", CALCULATION}};

// Tab "Daten".
constexpr Item SORT[] = {{command::TABLE_SORT_UP, "A → Z"},
                         {command::TABLE_SORT_DOWN, "Z → A"},
                         {command::DATA_FILTER, "Filtern"},
                         {command::DATA_FILTER_CLEAR, "Filter löschen"}};
constexpr Item TOOLS[] = {
    {command::DATA_SPLIT, "Text in Spalten"}, {command::DATA_DEDUPE, "Duplikate entfernen"}, {command::DATA_LIST, "Datenüberprüfung"}};
constexpr Item FORECAST[] = {{command::DATA_GOAL, "Zielwertsuche"}};
constexpr Group DATA[] = {{"Sortieren und Filtern", SORT}, {"Datentools", TOOLS}, {"Prognose", FORECAST}};

// Tab "Ansicht".
constexpr Item VIEWS[] = {{command::VIEW_GRID, "Normal"}, {command::VIEW_SHEET, "Blatt"}, {command::VIEW_PRESENT, "Präsentieren"}};
constexpr Item SHOW[] = {
    {command::VIEW_GRIDLINES, "Gitternetzlinien"}, {command::VIEW_FORMULA_BAR, "Bearbeitungsleiste"}, {command::VIEW_INSPECTOR, "Seitenleiste"}};
constexpr Item ZOOM[] = {{command::VIEW_ZOOM_IN, "Vergrößern"}, {command::VIEW_ZOOM_OUT, "Verkleinern"}, {command::VIEW_ZOOM_RESET, "100 %"}};
constexpr Item WINDOW[] = {{"popup.freeze", "Fenster fixieren"}, {command::FILE_NEW, "Neues Fenster"}};
constexpr Group VIEW[] = {
    {"Arbeitsmappenansichten", VIEWS}, {"Anzeigen", SHOW}, {"Zoom", ZOOM}, {"Fenster", WINDOW}};

constexpr Tab TABS[] = {
    {"Start", START}, {"Einfügen", INSERT}, {"Formeln", FORMULAS}, {"Daten", DATA}, {"Ansicht", VIEW}};

// Popup lists.
constexpr Entry P_SORT[] = {{"Von A bis Z sortieren", command::TABLE_SORT_UP},
                            {"Von Z bis A sortieren", command::TABLE_SORT_DOWN},
                            {"Filtern", command::DATA_FILTER},
                            {"Filter löschen", command::DATA_FILTER_CLEAR}};
constexpr Entry P_FREEZE[] = {{"Fenster fixieren", command::VIEW_FREEZE_HERE},
                              {"Oberste Zeile fixieren", command::VIEW_FREEZE_ROW},
                              {"Erste Spalte fixieren", command::VIEW_FREEZE_COL},
                              {"Fixierung aufheben", command::VIEW_UNFREEZE}};
constexpr Entry P_AUTOSUM[] = {{"Summe", command::FORMULA_SUM},         {"Mittelwert", command::FORMULA_AVERAGE},
                               {"Anzahl", command::FORMULA_COUNT},      {"Max", command::FORMULA_MAX},
                               {"Min", command::FORMULA_MIN},           {"Weitere Funktionen …", command::INSERT_FUNCTION}};
constexpr Entry P_STYLES[] = {{"Gut", command::STYLE_GOOD},         {"Schlecht", command::STYLE_BAD},
                              {"Neutral", command::STYLE_NEUTRAL},  {"Titel", command::STYLE_TITLE, "style"},
                              {"Überschrift", command::STYLE_HEADING}, {"Ergebnis", command::STYLE_TOTAL},
                              {"Standard", command::STYLE_NORMAL, "style"}};
constexpr Entry P_BORDERS[] = {{"Alle Rahmenlinien", command::BORDER_ALL},
                               {"Rahmenlinien außen", command::BORDER_OUTSIDE},
                               {"Rahmenlinie unten", command::BORDER_BOTTOM},
                               {"Kein Rahmen", command::BORDER_NONE}};
constexpr Entry P_INSERT[] = {{"Blattzeilen einfügen", command::INSERT_ROW_ABOVE},
                              {"Blattspalten einfügen", command::INSERT_COL_LEFT},
                              {"Blatt einfügen", command::SHEET_ADD}};
constexpr Entry P_DELETE[] = {{"Blattzeilen löschen", command::TABLE_DELETE_ROWS},
                              {"Blattspalten löschen", command::TABLE_DELETE_COLS},
                              {"Blatt löschen", command::SHEET_DELETE}};
constexpr Entry P_NUMBERS[] = {{"Standard", command::FORMAT_GENERAL, "format"},   {"Zahl", command::FORMAT_NUMBER, "format"},
                               {"Währung", command::FORMAT_CURRENCY, "format"},   {"Prozent", command::FORMAT_PERCENT, "format"},
                               {"Datum", command::FORMAT_DATE, "format"},         {"Text", command::FORMAT_TEXT, "format"},
                               {"Weitere Zahlenformate …", command::FORMAT_CELLS}};
constexpr Entry P_FORMAT[] = {{"Spaltenbreite automatisch anpassen", command::COLS_AUTOFIT},
                              {"Zeilen ausblenden", command::ROWS_HIDE},
                              {"Zeilen einblenden", command::ROWS_SHOW},
                              {"Spalten ausblenden", command::COLS_HIDE},
                              {"Spalten einblenden", command::COLS_SHOW},
                              {"Blatt umbenennen", command::SHEET_RENAME},
                              {"Zellen formatieren …", command::FORMAT_CELLS}};
// What the rule popup lists under its seven rule kinds.
constexpr Entry P_RULES[] = {{"Doppelte Werte", command::RULE_DUPLICATES},
                             {"Farbskala", command::RULE_SCALE},
                             {"Datenbalken", command::RULE_BAR},
                             {"Regeln aus Auswahl löschen", command::RULE_CLEAR}};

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

constexpr const char* RULE_DIALOGS[] = {command::RULE_DIALOG_0, command::RULE_DIALOG_1, command::RULE_DIALOG_2, command::RULE_DIALOG_3,
                                        command::RULE_DIALOG_4, command::RULE_DIALOG_5, command::RULE_DIALOG_6};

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
        if (!std::string_view(i.id).starts_with("popup.")) out.push_back(i.id);
  for (const Named& n : LISTS)
    for (const Entry& e : n.entries) out.push_back(e.id);
  for (const char* id : RULE_DIALOGS) out.push_back(id);
  return out;
}

}  // namespace ribbon
