// The menu tree as data: seven menus built from tables on every call, translated as built.
#include "command/ids.h"
#include "menu/tree.h"

#include <array>

#include "i18n/i18n.h"

namespace menu {

namespace {

using plattform::gui::Key;

constexpr std::array<Command, 8> CHARTS = {{
    {command::CHART_COLUMN, "Säulen"},
    {command::CHART_STACKED, "Gestapelte Säulen"},
    {command::CHART_BAR, "Balken"},
    {command::CHART_LINE, "Linie"},
    {command::CHART_AREA, "Fläche"},
    {command::CHART_PIE, "Kreis"},
    {command::CHART_DONUT, "Ring"},
    {command::CHART_SCATTER, "Punkte"},
}};

constexpr std::array<const char*, 7> RULES = {"Größer als",   "Kleiner als",  "Zwischen",     "Gleich",
                                              "Text enthält", "Obere Werte", "Untere Werte"};
constexpr std::array<const char*, 7> RULE_IDS = {command::RULE_DIALOG_0, command::RULE_DIALOG_1, command::RULE_DIALOG_2, command::RULE_DIALOG_3,
                                                 command::RULE_DIALOG_4, command::RULE_DIALOG_5, command::RULE_DIALOG_6};

constexpr std::array<Command, 4> HELP = {{
    {command::HELP_EXCEL, "Von Excel umsteigen"},
    {command::HELP_KEYS, "Tastenkürzel"},
    {command::INSERT_FUNCTION, "Funktionen"},
    {command::VIEW_SEARCH, "Was möchten Sie tun?"},
}};

Shortcut cmd(Key k) { return {k, false, false}; }
Shortcut shift(Key k) { return {k, true, false}; }
Shortcut opt(Key k) { return {k, false, true}; }
Shortcut shift_opt(Key k) { return {k, true, true}; }

E item(const char* id, std::string_view label, std::optional<Shortcut> key = std::nullopt) {
  return E{Item{std::string(i18n::t(label)), id, key}};
}
// An item whose label needs a context word to translate.
E item_c(const char* id, std::string_view label, std::string_view context) {
  return E{Item{std::string(i18n::tc(label, context)), id, std::nullopt}};
}
E sub(std::string_view label, std::vector<E> children) {
  return E{Sub{std::string(i18n::t(label)), std::move(children)}};
}
E sep() { return E{Sep{}}; }

std::vector<E> file_menu(bool native) {
  std::vector<E> m = {
      item(command::FILE_NEW, "Neu", cmd(Key::n)),
      item(command::FILE_OPEN, "Öffnen …", cmd(Key::o)),
      sep(),
      item(command::FILE_CLOSE, "Schließen", cmd(Key::w)),
      item(command::FILE_SAVE, native ? "Sichern" : "Speichern", cmd(Key::s)),
      item(command::FILE_SAVE_AS, native ? "Sichern unter …" : "Speichern unter …", shift(Key::s)),
      E{Item{share_label(), command::FILE_SHARE, std::nullopt}},
      sep(),
      item(command::FILE_PDF, "Als PDF exportieren …"),
      item(command::FILE_EXPORT_CSV, "Blatt als CSV exportieren …"),
      sep(),
      item(command::FILE_PRINT, "Drucken …", cmd(Key::p)),
  };
  if (!native) {
    m.push_back(sep());
    m.push_back(item(command::APP_SETTINGS, "Einstellungen …"));
  }
  return m;
}

std::vector<E> edit_menu(bool native) {
  std::vector<E> m;
  if (!native) {
    m = {
        item(command::EDIT_UNDO, "Rückgängig", cmd(Key::z)),
        item(command::EDIT_REDO, "Wiederholen", cmd(Key::y)),
        sep(),
        item(command::EDIT_CUT, "Ausschneiden", cmd(Key::x)),
        item(command::EDIT_COPY, "Kopieren", cmd(Key::c)),
        E{Item{std::string(i18n::tc("Einfügen", "paste")), command::EDIT_PASTE, cmd(Key::v)}},
        item(command::EDIT_SELECT_ALL, "Alles auswählen", cmd(Key::a)),
    };
  }
  std::vector<E> rest = {
      sub("Inhalte einfügen",
          {
              item(command::EDIT_PASTE_VALUES, "Werte", shift_opt(Key::v)),
              item(command::EDIT_PASTE_FORMATS, "Formate"),
              item(command::EDIT_PASTE_TRANSPOSE, "Transponieren"),
          }),
      sep(),
      item(command::EDIT_CLEAR, "Inhalt löschen"),
      item(command::EDIT_CLEAR_ALL, "Inhalt und Format löschen"),
      sep(),
      item(command::EDIT_FILL_DOWN, "Nach unten ausfüllen", cmd(Key::d)),
      item(command::EDIT_FILL_RIGHT, "Nach rechts ausfüllen", cmd(Key::r)),
      sep(),
      item(command::EDIT_FIND, "Suchen …", cmd(Key::f)),
      item(command::EDIT_REPLACE, "Ersetzen …", shift(Key::h)),
      item(command::EDIT_GOTO, "Gehe zu …"),
  };
  for (E& e : rest) m.push_back(std::move(e));
  return m;
}

std::vector<E> insert_menu() {
  std::vector<E> charts;
  for (const Command& c : CHARTS) charts.push_back(item(c.id, c.label));
  return {
      item(command::INSERT_TABLE, "Tabelle", cmd(Key::t)),
      sub("Diagramm", std::move(charts)),
      item(command::INSERT_TEXT, "Textfeld"),
      item(command::INSERT_LINK, "Link …", cmd(Key::k)),
      item(command::INSERT_NOTE, "Notiz …"),
      item(command::INSERT_FUNCTION, "Funktion …"),
      sep(),
      item(command::INSERT_ROW_ABOVE, "Zeile oberhalb"),
      item(command::INSERT_ROW_BELOW, "Zeile unterhalb"),
      item(command::INSERT_COL_LEFT, "Spalte links"),
      item(command::INSERT_COL_RIGHT, "Spalte rechts"),
      sep(),
      item(command::SHEET_ADD, "Blatt", shift(Key::n)),
      item(command::FORMULA_NAMES, "Namen definieren …"),
  };
}

std::vector<E> format_menu() {
  std::vector<E> rules;
  for (std::size_t i = 0; i < RULES.size(); ++i) rules.push_back(item(RULE_IDS[i], RULES[i]));
  rules.push_back(sep());
  rules.push_back(item(command::RULE_DUPLICATES, "Doppelte Werte"));
  rules.push_back(item(command::RULE_SCALE, "Farbskala"));
  rules.push_back(item(command::RULE_BAR, "Datenbalken"));
  rules.push_back(sep());
  rules.push_back(item(command::RULE_CLEAR, "Regeln aus Auswahl löschen"));
  return {
      item(command::FORMAT_CELLS, "Zellen formatieren …", cmd(Key::num1)),
      item(command::FORMAT_PAINTER, "Format übertragen"),
      sep(),
      item(command::FORMAT_BOLD, "Fett", cmd(Key::b)),
      item(command::FORMAT_ITALIC, "Kursiv", cmd(Key::i)),
      item(command::FORMAT_UNDERLINE, "Unterstrichen", cmd(Key::u)),
      item(command::FORMAT_STRIKE, "Durchgestrichen", shift(Key::x)),
      sep(),
      item(command::FORMAT_LEFT, "Linksbündig"),
      item(command::FORMAT_CENTER, "Zentriert"),
      item(command::FORMAT_RIGHT, "Rechtsbündig"),
      item(command::FORMAT_WRAP, "Zeilenumbruch"),
      item(command::FORMAT_MERGE_CENTER, "Verbinden und zentrieren"),
      sep(),
      sub("Zahlenformat",
          {
              item_c(command::FORMAT_GENERAL, "Standard", "format"),
              item_c(command::FORMAT_NUMBER, "Zahl", "format"),
              item_c(command::FORMAT_CURRENCY, "Währung", "format"),
              item_c(command::FORMAT_PERCENT, "Prozent", "format"),
              item_c(command::FORMAT_DATE, "Datum", "format"),
              item_c(command::FORMAT_TEXT, "Text", "format"),
          }),
      item(command::FORMAT_MORE_DECIMALS, "Mehr Dezimalstellen"),
      item(command::FORMAT_LESS_DECIMALS, "Weniger Dezimalstellen"),
      sep(),
      sub("Bedingte Formatierung", std::move(rules)),
      sub("Zellenformatvorlagen",
          {
              item(command::STYLE_GOOD, "Gut"),
              item(command::STYLE_BAD, "Schlecht"),
              item(command::STYLE_NEUTRAL, "Neutral"),
              item_c(command::STYLE_TITLE, "Titel", "style"),
              item(command::STYLE_HEADING, "Überschrift"),
              item(command::STYLE_TOTAL, "Ergebnis"),
              item_c(command::STYLE_NORMAL, "Standard", "style"),
          }),
      sep(),
      sub("Zeilen und Spalten",
          {
              item(command::ROWS_HIDE, "Zeilen ausblenden"),
              item(command::ROWS_SHOW, "Zeilen einblenden"),
              item(command::COLS_HIDE, "Spalten ausblenden"),
              item(command::COLS_SHOW, "Spalten einblenden"),
              item(command::COLS_AUTOFIT, "Spaltenbreite anpassen"),
          }),
  };
}

std::vector<E> data_menu() {
  return {
      item(command::TABLE_SORT_UP, "Aufsteigend sortieren"),
      item(command::TABLE_SORT_DOWN, "Absteigend sortieren"),
      sep(),
      item(command::DATA_FILTER, "Filtern", shift(Key::f)),
      item(command::DATA_FILTER_CLEAR, "Filter löschen"),
      sep(),
      item(command::DATA_SPLIT, "Text in Spalten …"),
      item(command::DATA_DEDUPE, "Duplikate entfernen"),
      item(command::DATA_LIST, "Datenüberprüfung …"),
      sep(),
      item(command::DATA_GOAL, "Zielwertsuche …"),
      item(command::FORMULA_RECALC, "Neu berechnen"),
  };
}

std::vector<E> table_menu() {
  return {
      item(command::TABLE_DELETE_ROWS, "Zeilen löschen"),
      item(command::TABLE_DELETE_COLS, "Spalten löschen"),
      sep(),
      item(command::VIEW_FREEZE_HERE, "Fenster fixieren"),
      item(command::VIEW_FREEZE_ROW, "Oberste Zeile fixieren"),
      item(command::VIEW_FREEZE_COL, "Erste Spalte fixieren"),
      item(command::VIEW_UNFREEZE, "Fixierung aufheben"),
      sep(),
      item(command::TABLE_MERGE, "Zellen verbinden"),
      sep(),
      item(command::SHEET_DUPLICATE, "Blatt duplizieren"),
      item(command::SHEET_RENAME, "Blatt umbenennen"),
      item(command::SHEET_DELETE, "Blatt löschen"),
  };
}

std::vector<E> view_menu(bool native) {
  // The zoom shortcuts belong to the menu bar only; in the window the keys do their own.
  auto zoom = [native](Key k) { return native ? std::optional<Shortcut>(cmd(k)) : std::nullopt; };
  return {
      item(command::VIEW_GRID, "Raster", opt(Key::num1)),
      item(command::VIEW_SHEET, "Blatt", opt(Key::num2)),
      sep(),
      item(command::VIEW_PRESENT, "Präsentieren", opt(Key::p)),
      sep(),
      sub("Erscheinungsbild",
          {
              item(command::VIEW_LOOK_SYSTEM, "Automatisch (wie das System)"),
              item(command::VIEW_LOOK_LIGHT, "Hell"),
              item(command::VIEW_LOOK_DARK, "Dunkel"),
          }),
      sep(),
      item(command::VIEW_RIBBON, "Menüband", opt(Key::r)),
      item(command::VIEW_FORMULA_BAR, "Formelleiste"),
      item(command::VIEW_INSPECTOR, "Seitenleiste „Format“", opt(Key::i)),
      item(command::VIEW_GRIDLINES, "Gitternetzlinien"),
      item(command::FORMULA_SHOW, "Formeln anzeigen"),
      sep(),
      item(command::VIEW_ZOOM_IN, "Vergrößern", zoom(Key::plus)),
      item(command::VIEW_ZOOM_OUT, "Verkleinern", zoom(Key::minus)),
      item(command::VIEW_ZOOM_RESET, "Originalgröße", zoom(Key::num0)),
      sep(),
      item(command::SHEET_NEXT, "Nächstes Blatt", opt(Key::right)),
      item(command::SHEET_PREV, "Vorheriges Blatt", opt(Key::left)),
  };
}

}  // namespace

std::span<const Command> chart_kinds() { return CHARTS; }
std::span<const char* const> rule_kinds() { return RULES; }
std::span<const Command> help_entries() { return HELP; }

std::string share_label() {
  // The sharing panels keep English source texts with their own table; until they are part
  // of this program the four forms live here.
  switch (i18n::LANG.load(std::memory_order_relaxed)) {
    case 1: return "Share…";
    case 2: return "Paylaş…";
    case 3: return "Udostępnij…";
    default: return "Teilen…";
  }
}

std::vector<Menu> menus(bool native) {
  std::vector<Menu> out;
  out.reserve(7);
  out.push_back({std::string(i18n::t(native ? "Ablage" : "Datei")), file_menu(native)});
  out.push_back({std::string(i18n::t("Bearbeiten")), edit_menu(native)});
  out.push_back({std::string(i18n::t("Einfügen")), insert_menu()});
  out.push_back({std::string(i18n::t("Format")), format_menu()});
  out.push_back({std::string(i18n::t("Daten")), data_menu()});
  out.push_back({std::string(i18n::t("Tabelle")), table_menu()});
  out.push_back({std::string(i18n::t(native ? "Darstellung" : "Ansicht")), view_menu(native)});
  return out;
}

}  // namespace menu
