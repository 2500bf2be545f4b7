// The menu tree as data: seven menus built from tables on every call, translated as built.
#include "menu/tree.h"

#include <array>

#include "i18n/i18n.h"

namespace menu {

namespace {

using plattform::gui::Key;

constexpr std::array<Command, 8> CHARTS = {{
    {"chart.column", "Säulen"},
    {"chart.stacked", "Gestapelte Säulen"},
    {"chart.bar", "Balken"},
    {"chart.line", "Linie"},
    {"chart.area", "Fläche"},
    {"chart.pie", "Kreis"},
    {"chart.donut", "Ring"},
    {"chart.scatter", "Punkte"},
}};

constexpr std::array<const char*, 7> RULES = {"Größer als",   "Kleiner als",  "Zwischen",     "Gleich",
                                              "Text enthält", "Obere Werte", "Untere Werte"};
constexpr std::array<const char*, 7> RULE_IDS = {"rule.dialog.0", "rule.dialog.1", "rule.dialog.2", "rule.dialog.3",
                                                 "rule.dialog.4", "rule.dialog.5", "rule.dialog.6"};

constexpr std::array<Command, 4> HELP = {{
    {"help.excel", "Von Excel umsteigen"},
    {"help.keys", "Tastenkürzel"},
    {"insert.function", "Funktionen"},
    {"view.search", "Was möchten Sie tun?"},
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
      item("file.new", "Neu", cmd(Key::n)),
      item("file.open", "Öffnen …", cmd(Key::o)),
      sep(),
      item("file.close", "Schließen", cmd(Key::w)),
      item("file.save", native ? "Sichern" : "Speichern", cmd(Key::s)),
      item("file.save_as", native ? "Sichern unter …" : "Speichern unter …", shift(Key::s)),
      E{Item{share_label(), "file.share", std::nullopt}},
      sep(),
      item("file.pdf", "Als PDF exportieren …"),
      item("file.export_csv", "Blatt als CSV exportieren …"),
      sep(),
      item("file.print", "Drucken …", cmd(Key::p)),
  };
  if (!native) {
    m.push_back(sep());
    m.push_back(item("app.settings", "Einstellungen …"));
  }
  return m;
}

std::vector<E> edit_menu(bool native) {
  std::vector<E> m;
  if (!native) {
    m = {
        item("edit.undo", "Rückgängig", cmd(Key::z)),
        item("edit.redo", "Wiederholen", cmd(Key::y)),
        sep(),
        item("edit.cut", "Ausschneiden", cmd(Key::x)),
        item("edit.copy", "Kopieren", cmd(Key::c)),
        E{Item{std::string(i18n::tc("Einfügen", "paste")), "edit.paste", cmd(Key::v)}},
        item("edit.select_all", "Alles auswählen", cmd(Key::a)),
    };
  }
  std::vector<E> rest = {
      sub("Inhalte einfügen",
          {
              item("edit.paste_values", "Werte", shift_opt(Key::v)),
              item("edit.paste_formats", "Formate"),
              item("edit.paste_transpose", "Transponieren"),
          }),
      sep(),
      item("edit.clear", "Inhalt löschen"),
      item("edit.clear_all", "Inhalt und Format löschen"),
      sep(),
      item("edit.fill_down", "Nach unten ausfüllen", cmd(Key::d)),
      item("edit.fill_right", "Nach rechts ausfüllen", cmd(Key::r)),
      sep(),
      item("edit.find", "Suchen …", cmd(Key::f)),
      item("edit.replace", "Ersetzen …", shift(Key::h)),
      item("edit.goto", "Gehe zu …"),
  };
  for (E& e : rest) m.push_back(std::move(e));
  return m;
}

std::vector<E> insert_menu() {
  std::vector<E> charts;
  for (const Command& c : CHARTS) charts.push_back(item(c.id, c.label));
  return {
      item("insert.table", "Tabelle", cmd(Key::t)),
      sub("Diagramm", std::move(charts)),
      item("insert.text", "Textfeld"),
      item("insert.link", "Link …", cmd(Key::k)),
      item("insert.note", "Notiz …"),
      item("insert.function", "Funktion …"),
      sep(),
      item("insert.row_above", "Zeile oberhalb"),
      item("insert.row_below", "Zeile unterhalb"),
      item("insert.col_left", "Spalte links"),
      item("insert.col_right", "Spalte rechts"),
      sep(),
      item("sheet.add", "Blatt", shift(Key::n)),
      item("formula.names", "Namen definieren …"),
  };
}

std::vector<E> format_menu() {
  std::vector<E> rules;
  for (std::size_t i = 0; i < RULES.size(); ++i) rules.push_back(item(RULE_IDS[i], RULES[i]));
  rules.push_back(sep());
  rules.push_back(item("rule.duplicates", "Doppelte Werte"));
  rules.push_back(item("rule.scale", "Farbskala"));
  rules.push_back(item("rule.bar", "Datenbalken"));
  rules.push_back(sep());
  rules.push_back(item("rule.clear", "Regeln aus Auswahl löschen"));
  return {
      item("format.cells", "Zellen formatieren …", cmd(Key::num1)),
      item("format.painter", "Format übertragen"),
      sep(),
      item("format.bold", "Fett", cmd(Key::b)),
      item("format.italic", "Kursiv", cmd(Key::i)),
      item("format.underline", "Unterstrichen", cmd(Key::u)),
      item("format.strike", "Durchgestrichen", shift(Key::x)),
      sep(),
      item("format.left", "Linksbündig"),
      item("format.center", "Zentriert"),
      item("format.right", "Rechtsbündig"),
      item("format.wrap", "Zeilenumbruch"),
      item("format.merge_center", "Verbinden und zentrieren"),
      sep(),
      sub("Zahlenformat",
          {
              item_c("format.general", "Standard", "format"),
              item_c("format.number", "Zahl", "format"),
              item_c("format.currency", "Währung", "format"),
              item_c("format.percent", "Prozent", "format"),
              item_c("format.date", "Datum", "format"),
              item_c("format.text", "Text", "format"),
          }),
      item("format.more_decimals", "Mehr Dezimalstellen"),
      item("format.less_decimals", "Weniger Dezimalstellen"),
      sep(),
      sub("Bedingte Formatierung", std::move(rules)),
      sub("Zellenformatvorlagen",
          {
              item("style.good", "Gut"),
              item("style.bad", "Schlecht"),
              item("style.neutral", "Neutral"),
              item_c("style.title", "Titel", "style"),
              item("style.heading", "Überschrift"),
              item("style.total", "Ergebnis"),
              item_c("style.normal", "Standard", "style"),
          }),
      sep(),
      sub("Zeilen und Spalten",
          {
              item("rows.hide", "Zeilen ausblenden"),
              item("rows.show", "Zeilen einblenden"),
              item("cols.hide", "Spalten ausblenden"),
              item("cols.show", "Spalten einblenden"),
              item("cols.autofit", "Spaltenbreite anpassen"),
          }),
  };
}

std::vector<E> data_menu() {
  return {
      item("table.sort_up", "Aufsteigend sortieren"),
      item("table.sort_down", "Absteigend sortieren"),
      sep(),
      item("data.filter", "Filtern", shift(Key::f)),
      item("data.filter_clear", "Filter löschen"),
      sep(),
      item("data.split", "Text in Spalten …"),
      item("data.dedupe", "Duplikate entfernen"),
      item("data.list", "Datenüberprüfung …"),
      sep(),
      item("data.goal", "Zielwertsuche …"),
      item("formula.recalc", "Neu berechnen"),
  };
}

std::vector<E> table_menu() {
  return {
      item("table.delete_rows", "Zeilen löschen"),
      item("table.delete_cols", "Spalten löschen"),
      sep(),
      item("view.freeze_here", "Fenster fixieren"),
      item("view.freeze_row", "Oberste Zeile fixieren"),
      item("view.freeze_col", "Erste Spalte fixieren"),
      item("view.unfreeze", "Fixierung aufheben"),
      sep(),
      item("table.merge", "Zellen verbinden"),
      sep(),
      item("sheet.duplicate", "Blatt duplizieren"),
      item("sheet.rename", "Blatt umbenennen"),
      item("sheet.delete", "Blatt löschen"),
  };
}

std::vector<E> view_menu(bool native) {
  // The zoom shortcuts belong to the menu bar only; in the window the keys do their own.
  auto zoom = [native](Key k) { return native ? std::optional<Shortcut>(cmd(k)) : std::nullopt; };
  return {
      item("view.grid", "Raster", opt(Key::num1)),
      item("view.sheet", "Blatt", opt(Key::num2)),
      sep(),
      item("view.present", "Präsentieren", opt(Key::p)),
      sep(),
      sub("Erscheinungsbild",
          {
              item("view.look_system", "Automatisch (wie das System)"),
              item("view.look_light", "Hell"),
              item("view.look_dark", "Dunkel"),
          }),
      sep(),
      item("view.ribbon", "Menüband", opt(Key::r)),
      item("view.formula_bar", "Formelleiste"),
      item("view.inspector", "Seitenleiste „Format“", opt(Key::i)),
      item("view.gridlines", "Gitternetzlinien"),
      item("formula.show", "Formeln anzeigen"),
      sep(),
      item("view.zoom_in", "Vergrößern", zoom(Key::plus)),
      item("view.zoom_out", "Verkleinern", zoom(Key::minus)),
      item("view.zoom_reset", "Originalgröße", zoom(Key::num0)),
      sep(),
      item("sheet.next", "Nächstes Blatt", opt(Key::right)),
      item("sheet.prev", "Vorheriges Blatt", opt(Key::left)),
  };
}

}  // namespace

std::span<const Command> chart_kinds() { return CHARTS; }
std::span<const char* const> rule_kinds() { return RULES; }
std::span<const Command> help_entries() { return HELP; }

std::string share_label() {
  // The sharing panels keep English source texts with their own table; until they are part
  // of this program the four forms live here.
  switch (plattform::interface_lang()) {
    case plattform::Lang::En: return "Share…";
    case plattform::Lang::Tr: return "Paylaş…";
    case plattform::Lang::Pl: return "Udostępnij…";
    case plattform::Lang::De: break;
  }
  return "Teilen…";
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
