// Slidora's command ids, each spelled once, grouped by area. The ids ending in ":" or "." are
// families whose members carry their argument after it ("file.open_path:/home/a/Vortrag.slidora",
// "file.recent.3", "insert.shape.rect").
#pragma once

#include "appkit/ids.h"

namespace command {

// Start-up, start screen and dropped files
inline constexpr const char* OPEN_FILE = "file.open_path:";
inline constexpr const char* NEW_PRESENTATION = "file.new_design:";

// File: new, open, recent, close, save, share, export, print
inline constexpr const char* FILE_NEW = appkit::ids::FILE_NEW;
inline constexpr const char* FILE_OPEN = appkit::ids::FILE_OPEN;
inline constexpr const char* FILE_ORBELA_OPEN = "file.orbelaopen";
inline constexpr const char* FILE_RECENT = "file.recent.";
inline constexpr const char* FILE_NONE = "file.none";
inline constexpr const char* FILE_CLOSE = appkit::ids::FILE_CLOSE;
inline constexpr const char* FILE_SAVE = appkit::ids::FILE_SAVE;
inline constexpr const char* FILE_SAVE_AS = "file.saveas";
inline constexpr const char* FILE_ORBELA_SAVE = "file.orbelasave";
inline constexpr const char* FILE_SHARE = "file.share";
inline constexpr const char* FILE_AUTOSAVE = "file.autosave";
inline constexpr const char* FILE_PRINT = appkit::ids::FILE_PRINT;
inline constexpr const char* FILE_PDF = appkit::ids::FILE_PDF;
inline constexpr const char* FILE_PDF_NOTES = "file.pdfnotes";
inline constexpr const char* FILE_IMAGES = "file.images";
inline constexpr const char* FILE_PPTX = "file.pptx";

// Edit: history, clipboard, selection, find, format painter
inline constexpr const char* EDIT_UNDO = appkit::ids::EDIT_UNDO;
inline constexpr const char* EDIT_REDO = appkit::ids::EDIT_REDO;
inline constexpr const char* EDIT_CUT = appkit::ids::EDIT_CUT;
inline constexpr const char* EDIT_COPY = appkit::ids::EDIT_COPY;
inline constexpr const char* EDIT_PASTE = appkit::ids::EDIT_PASTE;
inline constexpr const char* EDIT_DUPLICATE = "edit.duplicate";
inline constexpr const char* EDIT_DELETE = "edit.delete";
inline constexpr const char* EDIT_SELECT_ALL = appkit::ids::EDIT_SELECT_ALL;
inline constexpr const char* EDIT_FIND = appkit::ids::EDIT_FIND;
inline constexpr const char* EDIT_REPLACE = appkit::ids::EDIT_REPLACE;
inline constexpr const char* EDIT_PAINTER = "edit.painter";
inline constexpr const char* EDIT_PAINTER_STICKY = "edit.painter_sticky";

// Insert: slides, sections, text, shapes, tables, charts, pictures, fields, ink, comments
inline constexpr const char* INSERT_SLIDE = "insert.slide";
inline constexpr const char* SLIDE_DUPLICATE = "slide.duplicate";
inline constexpr const char* SLIDE_SECTION = "slide.section";
inline constexpr const char* INSERT_TEXT = "insert.text";
inline constexpr const char* INSERT_SHAPE = "insert.shape.";
inline constexpr const char* INSERT_TABLE = appkit::ids::INSERT_TABLE;
inline constexpr const char* CHART_COLUMN = "chart.column";
inline constexpr const char* CHART_BAR = "chart.bar";
inline constexpr const char* CHART_LINE = "chart.line";
inline constexpr const char* CHART_AREA = "chart.area";
inline constexpr const char* CHART_PIE = "chart.pie";
inline constexpr const char* CHART_DOUGHNUT = "chart.doughnut";
inline constexpr const char* INSERT_PICTURE = "insert.picture";
inline constexpr const char* INSERT_NUMBER = "insert.number";
inline constexpr const char* INSERT_DATE = appkit::ids::INSERT_DATE;
inline constexpr const char* INSERT_HEADER_FOOTER = "insert.headerfooter";
inline constexpr const char* INSERT_SYMBOL = "insert.symbol";
inline constexpr const char* REVIEW_ACCESS = "review.access";
inline constexpr const char* DRAW_PEN = "draw.0";
inline constexpr const char* DRAW_RED = "draw.1";
inline constexpr const char* DRAW_BLUE = "draw.2";
inline constexpr const char* DRAW_HIGHLIGHTER = "draw.3";
inline constexpr const char* INSERT_COMMENT = "insert.comment";
inline constexpr const char* INSERT_LINK = appkit::ids::INSERT_LINK;

// Format: character and paragraph formatting, design
inline constexpr const char* FMT_BOLD = "fmt.bold";
inline constexpr const char* FMT_ITALIC = "fmt.italic";
inline constexpr const char* FMT_UNDERLINE = "fmt.underline";
inline constexpr const char* FMT_STRIKE = "fmt.strike";
inline constexpr const char* FMT_CASE = "fmt.case";
inline constexpr const char* FMT_CLEAR = "fmt.clear";
inline constexpr const char* FMT_INDENT_MORE = "fmt.indentmore";
inline constexpr const char* FMT_INDENT_LESS = "fmt.indentless";
inline constexpr const char* FMT_BIGGER = "fmt.bigger";
inline constexpr const char* FMT_SMALLER = "fmt.smaller";
inline constexpr const char* FMT_LEFT = "fmt.left";
inline constexpr const char* FMT_CENTER = "fmt.center";
inline constexpr const char* FMT_RIGHT = "fmt.right";
inline constexpr const char* FMT_JUSTIFY = "fmt.justify";
inline constexpr const char* FMT_DESIGN = "fmt.design";

// Arrange: stacking order and groups
inline constexpr const char* ARR_FRONT = "arr.front";
inline constexpr const char* ARR_FORWARD = "arr.forward";
inline constexpr const char* ARR_BACKWARD = "arr.backward";
inline constexpr const char* ARR_BACK = "arr.back";
inline constexpr const char* ARR_GROUP = "arr.group";
inline constexpr const char* ARR_UNGROUP = "arr.ungroup";

// View: panes, views, helpers, appearance, zoom, inspector
inline constexpr const char* VIEW_NAVIGATOR = "view.navigator";
inline constexpr const char* VIEW_SLIDE = "view.slide";
inline constexpr const char* VIEW_RIBBON = "view.ribbon";
inline constexpr const char* VIEW_GRID = "view.grid";
inline constexpr const char* VIEW_SNAP = "view.snap";
inline constexpr const char* VIEW_GUIDES = "view.guides";
inline constexpr const char* VIEW_SORTER = "view.sorter";
inline constexpr const char* VIEW_READING = "view.reading";
inline constexpr const char* VIEW_OUTLINE = "view.outline";
inline constexpr const char* VIEW_PANE = "view.pane";
inline constexpr const char* VIEW_NOTES = "view.notes";
inline constexpr const char* LOOK_SYSTEM = "look.system";
inline constexpr const char* LOOK_LIGHT = "look.light";
inline constexpr const char* LOOK_DARK = "look.dark";
inline constexpr const char* VIEW_ZOOM_IN = "view.zoomin";
inline constexpr const char* VIEW_ZOOM_OUT = "view.zoomout";
inline constexpr const char* VIEW_FIT = "view.fit";
inline constexpr const char* VIEW_ACTUAL = "view.actual";
inline constexpr const char* VIEW_FORMAT = "view.format";
inline constexpr const char* VIEW_ANIMATE = "view.animate";
inline constexpr const char* VIEW_DOCUMENT = "view.document";
inline constexpr const char* VIEW_FORMAT_BACKGROUND = "view.format_background";
inline constexpr const char* INSPECTOR_FORMAT = "inspector.format";
inline constexpr const char* INSPECTOR_ANIMATE = "inspector.animate";

// Tables
inline constexpr const char* TABLE_MERGE = "table.merge";
inline constexpr const char* TABLE_SPLIT = "table.split";
inline constexpr const char* TABLE_DISTRIBUTE_ROWS = "table.distribute_rows";
inline constexpr const char* TABLE_DISTRIBUTE_COLUMNS = "table.distribute_columns";

// Slide show
inline constexpr const char* PLAY_CURRENT = "play.current";
inline constexpr const char* PLAY_START = "play.start";
inline constexpr const char* PLAY_REHEARSE = "play.rehearse";
inline constexpr const char* PLAY_PRESENTER = "play.presenter";
inline constexpr const char* PLAY_SETUP = "play.setup";
inline constexpr const char* SLIDE_HIDE = "slide.hide";

// Slides without a menu entry of their own
inline constexpr const char* SLIDE_DELETE = "slide.delete";
inline constexpr const char* SLIDE_RESET = "slide.reset";
inline constexpr const char* SLIDE_GO_TO = "slide.goto:";

// Account, assistant, application, help
inline constexpr const char* KI_ASK = "ki.ask";
inline constexpr const char* APP_ACCOUNT = "app.account";
inline constexpr const char* APP_ABOUT = appkit::ids::APP_ABOUT;
inline constexpr const char* APP_SETTINGS = appkit::ids::APP_SETTINGS;
inline constexpr const char* APP_QUIT = appkit::ids::APP_QUIT;
inline constexpr const char* HELP_SEARCH = "help.search";

// Slides: moving one ("slide.move:3,0")
inline constexpr const char* SLIDE_MOVE = "slide.move:";

// The commands the insert and section dialogs hand on, with their values:
// "insert.table.size:4,5" (rows, columns), "insert.symbol.char:8364" (a code point),
// "section.rename:2" (a section's index); and the chart data dialog.
inline constexpr const char* INSERT_TABLE_SIZED = "insert.table.size:";
inline constexpr const char* INSERT_SYMBOL_CHAR = "insert.symbol.char:";
inline constexpr const char* SECTION_RENAME = "section.rename:";
inline constexpr const char* CHART_DATA = "chart.data";


// Table rows and columns, lists and the slide size
inline constexpr const char* TABLE_ROW_ABOVE = "table.row_above";
inline constexpr const char* TABLE_ROW_BELOW = "table.row_below";
inline constexpr const char* TABLE_COL_LEFT = "table.col_left";
inline constexpr const char* TABLE_COL_RIGHT = "table.col_right";
inline constexpr const char* TABLE_DELETE_ROWS = "table.delete_rows";
inline constexpr const char* TABLE_DELETE_COLS = "table.delete_cols";
inline constexpr const char* FMT_BULLETS = "fmt.bullets";
inline constexpr const char* FMT_NUMBERING = "fmt.numbering";
inline constexpr const char* SLIDE_SIZE_WIDE = "slide.size_wide";
inline constexpr const char* SLIDE_SIZE_STANDARD = "slide.size_standard";

}  // namespace command

namespace command {

// The layout gallery: "slide.layouts" opens it under the button that asked; a cell queues
// "insert.slide.layout:7", a new slide of the layout with id 7 after the current one.
inline constexpr const char* SLIDE_LAYOUTS = "slide.layouts";
inline constexpr const char* INSERT_SLIDE_LAYOUT = "insert.slide.layout:";

}  // namespace command
namespace command {
// The drop-down menus of the ribbon and the compact row: each opens its menu under the button
// that asked. The ribbon's chart menu and the compact row's differ in wording.
inline constexpr const char* MENU_SLIDE_SIZE = "menu.slide_size";
inline constexpr const char* MENU_CHART = "menu.chart";
inline constexpr const char* MENU_CHART_ROW = "menu.chart_row";
inline constexpr const char* MENU_ARRANGE = "menu.arrange";
inline constexpr const char* MENU_MEDIA = "menu.media";
inline constexpr const char* MENU_ZOOM = "menu.zoom";
inline constexpr const char* MENU_VIEW = "menu.view";
// What their entries ask for beyond the table: "slide.size:842,595" (width, height in points),
// "view.zoom_to:125" (a fixed zoom in percent), the light table on, a scatter chart.
inline constexpr const char* SLIDE_SIZE_TO = "slide.size:";
inline constexpr const char* VIEW_ZOOM_TO = "view.zoom_to:";
inline constexpr const char* VIEW_LIGHT_TABLE = "view.light_table";
inline constexpr const char* CHART_SCATTER = "chart.scatter";
// The rotate menu under "Drehen": a quarter turn either way, a flip either way.
inline constexpr const char* MENU_ROTATE = "menu.rotate";
inline constexpr const char* ARR_TURN_RIGHT = "arr.turn_right";
inline constexpr const char* ARR_TURN_LEFT = "arr.turn_left";
inline constexpr const char* ARR_FLIP_V = "arr.flip_v";
inline constexpr const char* ARR_FLIP_H = "arr.flip_h";
}  // namespace command

namespace command {

// The ribbon's table-size picker: "insert.table.picker" opens it under the button that asked;
// the grid queues "insert.table.size:3,5", its button the table-size dialog.
inline constexpr const char* TABLE_PICKER = "insert.table.picker";
// The shape gallery of the "Formen" buttons; a shape queues "insert.shape.<preset>".
inline constexpr const char* SHAPE_GALLERY = "insert.shapes";

// The layout menu under "Layout" queues "slide.set_layout:7" (a layout id of the deck); the line
// spacing menu under "Zeilenabstand" queues "para.line_spacing:1.15"; a section header's menu
// queues "section.rename:2", "section.remove:2" or "section.remove_slides:2" (a section index).
inline constexpr const char* MENU_LAYOUT = "menu.layout";
inline constexpr const char* SLIDE_SET_LAYOUT = "slide.set_layout:";
inline constexpr const char* MENU_LINE_SPACING = "menu.line_spacing";
inline constexpr const char* PARA_LINE_SPACING = "para.line_spacing:";
inline constexpr const char* SECTION_REMOVE = "section.remove:";
inline constexpr const char* SECTION_REMOVE_SLIDES = "section.remove_slides:";

}  // namespace command
