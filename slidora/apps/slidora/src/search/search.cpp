#include "search/search.h"

#include <algorithm>

#include "command/command.h"
#include "i18n/i18n.h"
#include "plattform/chars.h"

namespace search {

namespace {

using namespace command;

std::string shape(const char* preset) { return commands::with_arg(INSERT_SHAPE, preset); }

// The German text of a key, so that German words find a command in every language.
std::string_view german(std::string_view key) { return i18n::t_in(plattform::Lang::De, key); }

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
      {"New Presentation", FILE_NEW, "neu new presentation leere"},
      {"Open", FILE_OPEN, "open datei"},
      {"Open from Orbela", FILE_ORBELA_OPEN, "orbela cloud onedrive meine dateien"},
      {"Save#menu", FILE_SAVE, "save sichern"},
      {"Save As", FILE_SAVE_AS, "save as sichern unter kopie"},
      {"Save to Orbela#menu", FILE_ORBELA_SAVE, "orbela cloud onedrive hochladen"},
      {"Share", FILE_SHARE, "teilen freigeben freigabe share sharing zugriff paylaş udostępnij"},
      {"AutoSave", FILE_AUTOSAVE, "autosave automatisch"},
      {"Export as PDF", FILE_PDF, "pdf export drucken print"},
      {"Export as PDF with Notes", FILE_PDF_NOTES, "notes notizen handout"},
      {"Export as PowerPoint", FILE_PPTX, "powerpoint pptx export"},
      {"Print", FILE_PRINT, "print drucker"},
      {"Export as Pictures", FILE_IMAGES, "export png jpeg jpg bild folie als bild speichern"},
      {"Undo", EDIT_UNDO, "undo zurück widerrufen"},
      {"Redo", EDIT_REDO, "redo"},
      {"Cut", EDIT_CUT, "cut"},
      {"Copy", EDIT_COPY, "copy"},
      {"Paste", EDIT_PASTE, "paste"},
      {"Duplicate", EDIT_DUPLICATE, "duplicate kopie"},
      {"Delete", EDIT_DELETE, "delete entfernen"},
      {"Select All", EDIT_SELECT_ALL, "select all auswählen"},
      {"Format Painter", EDIT_PAINTER, "format painter pinsel"},
      {"Clear Formatting", FMT_CLEAR, "clear formatting"},
      {"Character Spacing", INSPECTOR_FORMAT, "character spacing laufweite sperren"},
      {"Change Case", FMT_CASE, "change case gross klein"},
      {"Find", EDIT_FIND, "find"},
      {"Replace", EDIT_REPLACE, "replace"},
      {"New Slide", INSERT_SLIDE, "new slide"},
      {"Duplicate Slide", SLIDE_DUPLICATE, "duplicate slide"},
      {"Delete Slide", SLIDE_DELETE, "delete slide"},
      {"Hide Slide", SLIDE_HIDE, "hide slide"},
      {"Reset Slide", SLIDE_RESET, "reset slide"},
      {"Add Section", SLIDE_SECTION, "add section"},
      {"Text Box", INSERT_TEXT, "text box textbox"},
      {"Draw", DRAW_PEN, "draw freihand stift pen ink scribble skizze"},
      {"Highlighter", DRAW_HIGHLIGHTER, "highlighter marker zeichnen"},
      {"Rectangle", shape("rect"), "rectangle"},
      {"Rounded Rectangle", shape("roundRect"), "rounded rectangle"},
      {"Oval", shape("ellipse"), "oval circle kreis"},
      {"Arrow", shape("straightConnector1"), "arrow"},
      {"Line", shape("line"), "line"},
      {"Star", shape("star5"), "star"},
      {"Callout", shape("wedgeRoundRectCallout"), "callout sprechblase legende"},
      {"Insert Table", INSERT_TABLE, "table"},
      {"Merge Cells", TABLE_MERGE, "merge cells zusammenführen"},
      {"Split Cells", TABLE_SPLIT, "split cells"},
      {"Distribute Rows", TABLE_DISTRIBUTE_ROWS, "distribute rows"},
      {"Distribute Columns", TABLE_DISTRIBUTE_COLUMNS, "distribute columns"},
      {"Column Chart", CHART_COLUMN, "column chart"},
      {"Bar Chart", CHART_BAR, "bar chart"},
      {"Line Chart", CHART_LINE, "line chart"},
      {"Pie Chart", CHART_PIE, "pie chart"},
      {"Doughnut Chart", CHART_DOUGHNUT, "doughnut chart"},
      {"Pictures", INSERT_PICTURE, "pictures picture bild foto einfügen"},
      {"Link", INSERT_LINK, "link hyperlink"},
      {"Comment", INSERT_COMMENT, "comment"},
      {"Slide Number", INSERT_NUMBER, "slide number"},
      {"Date & Time", INSERT_DATE, "date time"},
      {"Symbol", INSERT_SYMBOL, "symbol sonderzeichen"},
      {"Header & Footer", INSERT_HEADER_FOOTER, "header footer"},
      {"Gridlines", VIEW_GRID, "gridlines raster"},
      {"Snap to Grid", VIEW_SNAP, "snap to grid"},
      {"Guides", VIEW_GUIDES, "guides"},
      {"Bold", FMT_BOLD, "bold"},
      {"Italic", FMT_ITALIC, "italic"},
      {"Underline", FMT_UNDERLINE, "underline"},
      {"Strikethrough", FMT_STRIKE, "strikethrough"},
      {"Increase Font Size", FMT_BIGGER, "increase font size"},
      {"Decrease Font Size", FMT_SMALLER, "decrease font size"},
      {"Align Left", FMT_LEFT, "align left"},
      {"Centre", FMT_CENTER, "center centre"},
      {"Align Right", FMT_RIGHT, "align right"},
      {"Justify", FMT_JUSTIFY, "justify"},
      {"Increase Indent", FMT_INDENT_MORE, "increase indent"},
      {"Decrease Indent", FMT_INDENT_LESS, "decrease indent"},
      {"Bring to Front", ARR_FRONT, "bring to front"},
      {"Send to Back", ARR_BACK, "send to back"},
      {"Bring Forward One Layer", ARR_FORWARD, "bring forward"},
      {"Send Backward One Layer", ARR_BACKWARD, "send backward"},
      {"Group", ARR_GROUP, "group"},
      {"Ungroup", ARR_UNGROUP, "ungroup"},
      {"Themes", FMT_DESIGN, "themes design"},
      {"Slide Size", FMT_DESIGN, "slide size 16:9 4:3"},
      {"Format Background", VIEW_FORMAT_BACKGROUND, "format background"},
      {"Format Shape", INSPECTOR_FORMAT, "format shape"},
      {"Transitions", INSPECTOR_ANIMATE, "transitions"},
      {"Animations", INSPECTOR_ANIMATE, "animations"},
      {"From Beginning", PLAY_START, "start slide show f5 präsentation abspielen"},
      {"From Current Slide", PLAY_CURRENT, "from current slide präsentieren"},
      {"Presenter View", PLAY_PRESENTER, "presenter view"},
      {"Rehearse Timings", PLAY_REHEARSE, "rehearse timings neue zeiten aufzeichnen"},
      {"Set Up Slide Show", PLAY_SETUP, "set up slide show loop schleife kiosk wiederholen"},
      {"Normal", VIEW_NAVIGATOR, "normal view"},
      {"Slide Sorter", VIEW_SORTER, "slide sorter"},
      {"Reading View", VIEW_READING, "reading view"},
      {"Outline View", VIEW_OUTLINE, "outline view"},
      {"Selection Pane", VIEW_PANE, "selection pane objekte ebenen ausblenden umbenennen"},
      {"Notes", VIEW_NOTES, "notes"},
      {"Zoom In", VIEW_ZOOM_IN, "zoom in"},
      {"Zoom Out", VIEW_ZOOM_OUT, "zoom out"},
      {"Fit to Window", VIEW_FIT, "fit to window"},
      {"Ribbon like PowerPoint", VIEW_RIBBON, "ribbon menüband symbolleiste"},
      {"Light", LOOK_LIGHT, "light theme"},
      {"Dark", LOOK_DARK, "dark mode"},
      {"Check Accessibility", REVIEW_ACCESS, "accessibility"},
      {"Ask Orbela AI", KI_ASK, "copilot designer ki ai assistent"},
      {"Account", APP_ACCOUNT, "account anmelden orbela login"},
      {"Options", APP_SETTINGS, "options settings einstellungen"},
      {"About Slidora", APP_ABOUT, "about version"},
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
