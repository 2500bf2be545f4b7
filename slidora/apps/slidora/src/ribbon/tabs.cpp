// What each tab holds: groups of buttons, each naming the command it asks for.
#include "command/ids.h"
#include "ribbon/groups.h"
#include "ribbon/ribbon.h"

namespace ribbon {

namespace {

using namespace command;

// [SECTION] Home
constexpr Entry CLIPBOARD[] = {
    {"Einfügen", "Paste", EDIT_PASTE, true},
    {"Ausschneiden", "Cut", EDIT_CUT},
    {"Kopieren", "Copy", EDIT_COPY},
    {"Format übertragen", "Format Painter", EDIT_PAINTER},
};
constexpr Entry SLIDES[] = {
    {"Neue Folie", "New Slide", SLIDE_LAYOUTS, true},
    {"Duplizieren", "Duplicate", SLIDE_DUPLICATE},
    {"Layout", "Layout", MENU_LAYOUT},
    {"Zurücksetzen", "Reset", SLIDE_RESET},
    {"Abschnitt", "Section", SLIDE_SECTION},
};
constexpr Entry FONT[] = {
    {"Fett", "Bold", FMT_BOLD},
    {"Kursiv", "Italic", FMT_ITALIC},
    {"Unterstrichen", "Underline", FMT_UNDERLINE},
    {"Durchgestrichen", "Strikethrough", FMT_STRIKE},
    {"Größer", "Grow Font", FMT_BIGGER},
    {"Kleiner", "Shrink Font", FMT_SMALLER},
    {"Groß-/Kleinschreibung", "Change Case", FMT_CASE},
    {"Formatierung löschen", "Clear Formatting", FMT_CLEAR},
};
constexpr Entry PARAGRAPH[] = {
    {"Links", "Align Left", FMT_LEFT},
    {"Zentriert", "Center", FMT_CENTER},
    {"Rechts", "Align Right", FMT_RIGHT},
    {"Blocksatz", "Justify", FMT_JUSTIFY},
    {"Einzug vergrößern", "Increase Indent", FMT_INDENT_MORE},
    {"Einzug verkleinern", "Decrease Indent", FMT_INDENT_LESS},
    {"Aufzählungszeichen", "Bullets", FMT_BULLETS},
    {"Nummerierung", "Numbering", FMT_NUMBERING},
    {"Zeilenabstand", "Line Spacing", MENU_LINE_SPACING},
};
constexpr Entry DRAWING[] = {
    {"Formen", "Shapes", SHAPE_GALLERY, true},
    {"Textfeld", "Text Box", INSERT_TEXT, true},
    {"Anordnen", "Arrange", MENU_ARRANGE, true},
    {"Drehen", "Rotate", MENU_ROTATE},
    {"Gruppieren", "Group", ARR_GROUP},
    {"Gruppierung aufheben", "Ungroup", ARR_UNGROUP},
};
constexpr Entry EDITING[] = {
    {"Suchen", "Find", EDIT_FIND},
    {"Ersetzen", "Replace", EDIT_REPLACE},
    {"Alles markieren", "Select All", EDIT_SELECT_ALL},
};
constexpr Entry DESIGNER[] = {
    {"Designer", "Designer", FMT_DESIGN, true},
};
constexpr Group HOME[] = {
    {"Zwischenablage", CLIPBOARD}, {"Folien", SLIDES},   {"Schriftart", FONT, font_group}, {"Absatz", PARAGRAPH},
    {"Zeichnen|Gruppe", DRAWING},  {"Bearbeiten|Gruppe", EDITING}, {"Designer", DESIGNER},
};

// [SECTION] Insert
constexpr Entry NEW_SLIDE[] = {
    {"Neue Folie", "New Slide", SLIDE_LAYOUTS, true},
};
constexpr Entry TABLES[] = {{"Tabelle", "Table", TABLE_PICKER, true}};
constexpr Entry PICTURES[] = {{"Bilder", "Pictures", INSERT_PICTURE, true}};
constexpr Entry ILLUSTRATIONS[] = {
    {"Formen", "Shapes", SHAPE_GALLERY, true},
    {"Diagramm", "Chart", MENU_CHART, true},
    {"Linie", "Line Chart", CHART_LINE},
    {"Kreis", "Pie Chart", CHART_PIE},
    {"Balken", "Bar Chart", CHART_BAR},
};
constexpr Entry LINKS[] = {{"Link", "Link", INSERT_LINK, true}};
constexpr Entry COMMENTS[] = {{"Kommentar", "Comment", INSERT_COMMENT, true}};
constexpr Entry TEXT[] = {
    {"Textfeld", "Text Box", INSERT_TEXT, true},
    {"Kopf- und Fußzeile", "Header & Footer", INSERT_HEADER_FOOTER},
    {"Datum und Uhrzeit", "Date & Time", INSERT_DATE},
    {"Foliennummer", "Slide Number", INSERT_NUMBER},
};
constexpr Entry SYMBOLS[] = {{"Symbol", "Symbol", INSERT_SYMBOL, true}};
constexpr Group INSERT[] = {
    {"Folien", NEW_SLIDE},     {"Tabellen", TABLES},       {"Bilder", PICTURES}, {"Illustrationen", ILLUSTRATIONS},
    {"Links|Gruppe", LINKS},   {"Kommentare", COMMENTS},   {"Text", TEXT},       {"Symbole", SYMBOLS},
};

// [SECTION] Draw and Design
constexpr Entry PENS[] = {
    {"Stift", "Pen", DRAW_PEN, true},
    {"Rot", "Red Pen", DRAW_RED, true},
    {"Blau", "Blue Pen", DRAW_BLUE, true},
    {"Textmarker", "Highlighter", DRAW_HIGHLIGHTER, true},
};
constexpr Group DRAW[] = {{"Zeichentools", PENS}};
constexpr Entry DESIGNS[] = {{"Designs", "Themes", FMT_DESIGN, true}};
constexpr Entry CUSTOMIZE[] = {
    {"Hintergrund formatieren", "Format Background", VIEW_FORMAT_BACKGROUND, true},
    {"Foliengröße", "Slide Size", MENU_SLIDE_SIZE, true},
};
constexpr Group DESIGN[] = {{"Designs", DESIGNS}, {"Anpassen", CUSTOMIZE}};

// [SECTION] Transitions and Animations
constexpr Entry PREVIEW[] = {{"Vorschau", "Preview", PLAY_CURRENT, true}};
// The gallery and the timing column edit the current slide's transition themselves.
constexpr Entry EFFECT_OPTIONS[] = {{"Effektoptionen …", "Effect Options", INSPECTOR_ANIMATE, false, true}};
constexpr Group TRANSITIONS[] = {{"Vorschau", PREVIEW},
                                 {"Übergang zu dieser Folie", EFFECT_OPTIONS, transition_gallery_group},
                                 {"Anzeigedauer", {}, timing_group}};
// The effects themselves are chosen on the format panel's animation page.
constexpr Entry ANIMATION[] = {
    {"Animation hinzufügen", "Add Animation", INSPECTOR_ANIMATE, true},
    {"Animationsbereich", "Animation Pane", INSPECTOR_ANIMATE, true},
};
constexpr Group ANIMATIONS[] = {{"Vorschau", PREVIEW}, {"Animation", ANIMATION}};

// [SECTION] Slide Show, Review, View
constexpr Entry START_SHOW[] = {
    {"Von Beginn an", "From Beginning", PLAY_START, true},
    {"Ab aktueller Folie", "From Current Slide", PLAY_CURRENT, true},
};
constexpr Entry SET_UP[] = {
    {"Bildschirmpräsentation einrichten", "Set Up Slide Show", PLAY_SETUP, true},
    {"Folie ausblenden", "Hide Slide", SLIDE_HIDE},
    {"Probelauf mit Zeiten", "Rehearse Timings", PLAY_REHEARSE},
};
constexpr Entry MONITORS[] = {{"Referentenansicht", "Presenter View", PLAY_PRESENTER, true}};
constexpr Group SLIDE_SHOW[] = {{"Bildschirmpräsentation starten", START_SHOW}, {"Einrichten", SET_UP}, {"Bildschirme", MONITORS}};
constexpr Entry ACCESSIBILITY[] = {{"Barrierefreiheit überprüfen", "Check Accessibility", REVIEW_ACCESS, true}};
constexpr Group REVIEW[] = {{"Barrierefreiheit", ACCESSIBILITY}, {"Kommentare", COMMENTS}};
constexpr Entry VIEWS[] = {
    {"Normal", "Normal", VIEW_NAVIGATOR, true},
    {"Foliensortierung", "Slide Sorter", VIEW_SORTER, true},
    {"Gliederung", "Outline View", VIEW_OUTLINE, true},
    {"Leseansicht", "Reading View", VIEW_READING, true},
};
constexpr Entry SHOW[] = {
    {"Führungslinien", "Guides", VIEW_GUIDES},
    {"Gitternetzlinien", "Gridlines", VIEW_GRID},
    {"Notizen", "Notes", VIEW_NOTES},
};
constexpr Entry ZOOM[] = {
    {"Zoom", "Zoom", VIEW_ZOOM_IN, true},
    {"An Fenster anpassen", "Fit to Window", VIEW_FIT, true},
};
constexpr Entry WINDOW[] = {
    {"Navigator", "Navigator", VIEW_NAVIGATOR},
    {"Auswahlbereich", "Selection Pane", VIEW_PANE},
    {"Menüband wie PowerPoint", "Ribbon", VIEW_RIBBON},
};
constexpr Group VIEW[] = {{"Präsentationsansichten", VIEWS}, {"Anzeigen", SHOW}, {"Zoom", ZOOM}, {"Fenster", WINDOW}};

constexpr Tab FIXED[] = {
    {"Start", "Home", HOME},
    {"Einfügen|Reiter", "Insert", INSERT},
    {"Zeichnen", "Draw", DRAW},
    {"Entwurf", "Design", DESIGN},
    {"Übergänge", "Transitions", TRANSITIONS},
    {"Animationen", "Animations", ANIMATIONS},
    {"Bildschirmpräsentation", "Slide Show", SLIDE_SHOW},
    {"Überprüfen", "Review", REVIEW},
    {"Ansicht", "View", VIEW},
};

// [SECTION] The selection's tab
constexpr Entry ARRANGE[] = {
    {"In den Vordergrund", "Bring to Front", ARR_FRONT},
    {"Eine Ebene nach vorne", "Bring Forward", ARR_FORWARD},
    {"Eine Ebene nach hinten", "Send Backward", ARR_BACKWARD},
    {"In den Hintergrund", "Send to Back", ARR_BACK},
};
constexpr Entry FORMAT_EDIT[] = {
    {"Duplizieren", "Duplicate", EDIT_DUPLICATE},
    {"Löschen", "Delete", EDIT_DELETE},
    {"Format", "Format", INSPECTOR_FORMAT},
};
constexpr Entry MERGE[] = {
    {"Zellen verbinden", "Merge Cells", TABLE_MERGE},
    {"Zellen teilen", "Split Cells", TABLE_SPLIT},
};
constexpr Entry CELL_SIZE[] = {
    {"Zeilen verteilen", "Distribute Rows", TABLE_DISTRIBUTE_ROWS},
    {"Spalten verteilen", "Distribute Columns", TABLE_DISTRIBUTE_COLUMNS},
};
constexpr Entry ROWS_COLS[] = {
    {"Oberhalb einfügen", "Insert Above", TABLE_ROW_ABOVE},
    {"Unterhalb einfügen", "Insert Below", TABLE_ROW_BELOW},
    {"Links einfügen", "Insert Left", TABLE_COL_LEFT},
    {"Rechts einfügen", "Insert Right", TABLE_COL_RIGHT},
    {"Zeilen löschen", "Delete Rows", TABLE_DELETE_ROWS},
    {"Spalten löschen", "Delete Columns", TABLE_DELETE_COLS},
};
constexpr Group SHAPE_FORMAT[] = {{"Zeichnen|Gruppe", DRAWING}, {"Anordnen", ARRANGE}, {"Größe", {}, size_group},
                                  {"Bearbeiten|Gruppe", FORMAT_EDIT}};
constexpr Group TABLE_DESIGN[] = {{"Zeichnen|Gruppe", DRAWING}, {"Anordnen", ARRANGE}, {"Größe", {}, size_group},
                                  {"Zeilen und Spalten", ROWS_COLS}, {"Zusammenführen", MERGE}, {"Zellengröße", CELL_SIZE},
                                  {"Bearbeiten|Gruppe", FORMAT_EDIT}};
constexpr Tab SHAPE_TAB{"Formformat", "Shape Format", SHAPE_FORMAT};
constexpr Tab PICTURE_TAB{"Bildformat", "Picture Format", SHAPE_FORMAT};
constexpr Tab TABLE_TAB{"Tabellenentwurf", "Table Design", TABLE_DESIGN};
constexpr Tab CHART_TAB{"Diagrammentwurf", "Chart Design", SHAPE_FORMAT};

}  // namespace

std::span<const Tab> fixed_tabs() { return FIXED; }

const Tab* context_tab(Selected kind) {
  switch (kind) {
    case Selected::None: return nullptr;
    case Selected::Shape: return &SHAPE_TAB;
    case Selected::Picture: return &PICTURE_TAB;
    case Selected::Table: return &TABLE_TAB;
    case Selected::Chart: return &CHART_TAB;
  }
  return nullptr;
}

}  // namespace ribbon
