#include "search/search.h"

#include <algorithm>

#include "command/command.h"
#include "i18n/i18n.h"
#include "plattform/chars.h"

namespace search {

namespace {

using namespace command;

std::string shape(const char* preset) { return commands::with_arg(INSERT_SHAPE, preset); }

// The German text of a key: the part before its context.
std::string_view german(std::string_view key) { return key.substr(0, key.find('|')); }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string_view> words(std::string_view q) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < q.size()) {
    while (i < q.size() && blank(q[i])) ++i;
    const std::size_t from = i;
    while (i < q.size() && !blank(q[i])) ++i;
    if (i > from) out.push_back(q.substr(from, i - from));
  }
  return out;
}

}  // namespace

std::vector<Entry> commands() {
  return {
      {"Neue Präsentation", FILE_NEW, "neu new presentation leere"},
      {"Öffnen", FILE_OPEN, "open datei"},
      {"Aus Orbela öffnen", FILE_ORBELA_OPEN, "orbela cloud onedrive meine dateien"},
      {"Speichern", FILE_SAVE, "save sichern"},
      {"Speichern unter", FILE_SAVE_AS, "save as sichern unter kopie"},
      {"In Orbela speichern", FILE_ORBELA_SAVE, "orbela cloud onedrive hochladen"},
      {"Teilen", FILE_SHARE, "teilen freigeben freigabe share sharing zugriff paylaş udostępnij"},
      {"Automatisch speichern", FILE_AUTOSAVE, "autosave automatisch"},
      {"Als PDF exportieren", FILE_PDF, "pdf export drucken print"},
      {"Als PDF mit Notizen exportieren", FILE_PDF_NOTES, "notes notizen handout"},
      {"Als PowerPoint exportieren", FILE_PPTX, "powerpoint pptx export"},
      {"Drucken", FILE_PRINT, "print drucker"},
      {"Als Bilder exportieren", FILE_IMAGES, "export png jpeg jpg bild folie als bild speichern"},
      {"Rückgängig", EDIT_UNDO, "undo zurück widerrufen"},
      {"Wiederholen", EDIT_REDO, "redo"},
      {"Ausschneiden", EDIT_CUT, "cut"},
      {"Kopieren", EDIT_COPY, "copy"},
      {"Einfügen|Zwischenablage", EDIT_PASTE, "paste"},
      {"Duplizieren", EDIT_DUPLICATE, "duplicate kopie"},
      {"Löschen", EDIT_DELETE, "delete entfernen"},
      {"Alles markieren", EDIT_SELECT_ALL, "select all auswählen"},
      {"Format übertragen", EDIT_PAINTER, "format painter pinsel"},
      {"Formatierung löschen", FMT_CLEAR, "clear formatting"},
      {"Zeichenabstand", INSPECTOR_FORMAT, "character spacing laufweite sperren"},
      {"Groß-/Kleinschreibung", FMT_CASE, "change case gross klein"},
      {"Suchen", EDIT_FIND, "find"},
      {"Ersetzen", EDIT_REPLACE, "replace"},
      {"Neue Folie", INSERT_SLIDE, "new slide"},
      {"Folie duplizieren", SLIDE_DUPLICATE, "duplicate slide"},
      {"Folie löschen", SLIDE_DELETE, "delete slide"},
      {"Folie ausblenden", SLIDE_HIDE, "hide slide"},
      {"Folie zurücksetzen", SLIDE_RESET, "reset slide"},
      {"Abschnitt hinzufügen", SLIDE_SECTION, "add section"},
      {"Textfeld", INSERT_TEXT, "text box textbox"},
      {"Zeichnen", DRAW_PEN, "draw freihand stift pen ink scribble skizze"},
      {"Textmarker", DRAW_HIGHLIGHTER, "highlighter marker zeichnen"},
      {"Rechteck", shape("rect"), "rectangle"},
      {"Abgerundetes Rechteck", shape("roundRect"), "rounded rectangle"},
      {"Ellipse", shape("ellipse"), "oval circle kreis"},
      {"Pfeil", shape("straightConnector1"), "arrow"},
      {"Linie", shape("line"), "line"},
      {"Stern", shape("star5"), "star"},
      {"Legende|Form", shape("wedgeRoundRectCallout"), "callout sprechblase legende"},
      {"Tabelle einfügen", INSERT_TABLE, "table"},
      {"Zellen verbinden", TABLE_MERGE, "merge cells zusammenführen"},
      {"Zellen teilen", TABLE_SPLIT, "split cells"},
      {"Zeilen verteilen", TABLE_DISTRIBUTE_ROWS, "distribute rows"},
      {"Spalten verteilen", TABLE_DISTRIBUTE_COLUMNS, "distribute columns"},
      {"Säulendiagramm", CHART_COLUMN, "column chart"},
      {"Balkendiagramm", CHART_BAR, "bar chart"},
      {"Liniendiagramm", CHART_LINE, "line chart"},
      {"Kreisdiagramm", CHART_PIE, "pie chart"},
      {"Ringdiagramm", CHART_DOUGHNUT, "doughnut chart"},
      {"Bilder", INSERT_PICTURE, "pictures picture bild foto einfügen"},
      {"Link", INSERT_LINK, "link hyperlink"},
      {"Kommentar", INSERT_COMMENT, "comment"},
      {"Foliennummer", INSERT_NUMBER, "slide number"},
      {"Datum und Uhrzeit", INSERT_DATE, "date time"},
      {"Symbol", INSERT_SYMBOL, "symbol sonderzeichen"},
      {"Kopf- und Fußzeile", INSERT_HEADER_FOOTER, "header footer"},
      {"Gitternetzlinien", VIEW_GRID, "gridlines raster"},
      {"An Raster ausrichten", VIEW_SNAP, "snap to grid"},
      {"Führungslinien", VIEW_GUIDES, "guides"},
      {"Fett", FMT_BOLD, "bold"},
      {"Kursiv", FMT_ITALIC, "italic"},
      {"Unterstrichen", FMT_UNDERLINE, "underline"},
      {"Durchgestrichen", FMT_STRIKE, "strikethrough"},
      {"Schrift vergrößern", FMT_BIGGER, "increase font size"},
      {"Schrift verkleinern", FMT_SMALLER, "decrease font size"},
      {"Linksbündig", FMT_LEFT, "align left"},
      {"Zentriert", FMT_CENTER, "center centre"},
      {"Rechtsbündig", FMT_RIGHT, "align right"},
      {"Blocksatz", FMT_JUSTIFY, "justify"},
      {"Einzug vergrößern", FMT_INDENT_MORE, "increase indent"},
      {"Einzug verkleinern", FMT_INDENT_LESS, "decrease indent"},
      {"In den Vordergrund", ARR_FRONT, "bring to front"},
      {"In den Hintergrund", ARR_BACK, "send to back"},
      {"Eine Ebene nach vorne", ARR_FORWARD, "bring forward"},
      {"Eine Ebene nach hinten", ARR_BACKWARD, "send backward"},
      {"Gruppieren", ARR_GROUP, "group"},
      {"Gruppierung aufheben", ARR_UNGROUP, "ungroup"},
      {"Designs", FMT_DESIGN, "themes design"},
      {"Foliengröße", FMT_DESIGN, "slide size 16:9 4:3"},
      {"Hintergrund formatieren", VIEW_FORMAT_BACKGROUND, "format background"},
      {"Form formatieren", INSPECTOR_FORMAT, "format shape"},
      {"Übergänge", INSPECTOR_ANIMATE, "transitions"},
      {"Animationen", INSPECTOR_ANIMATE, "animations"},
      {"Von Beginn an", PLAY_START, "start slide show f5 präsentation abspielen"},
      {"Ab aktueller Folie", PLAY_CURRENT, "from current slide präsentieren"},
      {"Referentenansicht", PLAY_PRESENTER, "presenter view"},
      {"Probelauf mit Zeiten", PLAY_REHEARSE, "rehearse timings neue zeiten aufzeichnen"},
      {"Bildschirmpräsentation einrichten", PLAY_SETUP, "set up slide show loop schleife kiosk wiederholen"},
      {"Normal", VIEW_NAVIGATOR, "normal view"},
      {"Foliensortierung", VIEW_SORTER, "slide sorter"},
      {"Leseansicht", VIEW_READING, "reading view"},
      {"Gliederungsansicht", VIEW_OUTLINE, "outline view"},
      {"Auswahlbereich", VIEW_PANE, "selection pane objekte ebenen ausblenden umbenennen"},
      {"Notizen", VIEW_NOTES, "notes"},
      {"Vergrößern", VIEW_ZOOM_IN, "zoom in"},
      {"Verkleinern", VIEW_ZOOM_OUT, "zoom out"},
      {"An Fenster anpassen", VIEW_FIT, "fit to window"},
      {"Menüband wie PowerPoint", VIEW_RIBBON, "ribbon menüband symbolleiste"},
      {"Hell", LOOK_LIGHT, "light theme"},
      {"Dunkel", LOOK_DARK, "dark mode"},
      {"Barrierefreiheit überprüfen", REVIEW_ACCESS, "accessibility"},
      {"Orbela AI fragen", KI_ASK, "copilot designer ki ai assistent"},
      {"Konto", APP_ACCOUNT, "account anmelden orbela login"},
      {"Optionen", APP_SETTINGS, "options settings einstellungen"},
      {"Über Slidora", APP_ABOUT, "about version"},
  };
}

std::vector<Hit> find(std::string_view query) {
  const std::string q = plattform::to_lower(query);
  const std::vector<std::string_view> ws = words(q);
  struct Scored {
    int score;
    Hit hit;
  };
  std::vector<Scored> kept;
  for (Entry& e : commands()) {
    const std::string shown = plattform::to_lower(i18n::t(e.label));
    const std::string hay = shown + " " + plattform::to_lower(german(e.label)) + " " + std::string(e.keywords);
    if (!std::all_of(ws.begin(), ws.end(), [&](std::string_view w) { return hay.find(w) != std::string::npos; }))
      continue;
    const int score = shown.starts_with(q) ? 0 : shown.find(q) != std::string::npos ? 1 : 2;
    kept.push_back({score, {e.label, std::move(e.id)}});
  }
  std::stable_sort(kept.begin(), kept.end(), [](const Scored& a, const Scored& b) { return a.score < b.score; });
  std::vector<Hit> out;
  out.reserve(kept.size());
  for (Scored& s : kept) out.push_back(std::move(s.hit));
  return out;
}

}  // namespace search
