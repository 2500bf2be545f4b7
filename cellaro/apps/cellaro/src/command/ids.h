// The program's command ids, each spelled once. Menus, ribbon, toolbar, context menu, keys,
// search and the guide name commands through these; the menu strip hands the text back.
#pragma once

#include "appkit/ids.h"

namespace command {

inline constexpr const char* FILE_NEW = appkit::ids::FILE_NEW;
inline constexpr const char* FILE_OPEN = appkit::ids::FILE_OPEN;
inline constexpr const char* FILE_SAVE = appkit::ids::FILE_SAVE;
inline constexpr const char* FILE_SAVE_AS = appkit::ids::FILE_SAVE_AS;
inline constexpr const char* FILE_EXPORT_CSV = "file.export_csv";
inline constexpr const char* FILE_PDF = appkit::ids::FILE_PDF;
inline constexpr const char* FILE_PRINT = appkit::ids::FILE_PRINT;
inline constexpr const char* FILE_SHARE = "file.share";
inline constexpr const char* FILE_CLOSE = appkit::ids::FILE_CLOSE;
inline constexpr const char* ORBELA_OPEN = appkit::ids::ORBELA_OPEN;
inline constexpr const char* ORBELA_SAVE = appkit::ids::ORBELA_SAVE;

inline constexpr const char* APP_QUIT = appkit::ids::APP_QUIT;
inline constexpr const char* APP_SETTINGS = appkit::ids::APP_SETTINGS;
inline constexpr const char* APP_ABOUT = appkit::ids::APP_ABOUT;

inline constexpr const char* HELP_EXCEL = "help.excel";
inline constexpr const char* HELP_KEYS = "help.keys";

inline constexpr const char* EDIT_UNDO = appkit::ids::EDIT_UNDO;
inline constexpr const char* EDIT_REDO = appkit::ids::EDIT_REDO;
inline constexpr const char* EDIT_CUT = appkit::ids::EDIT_CUT;
inline constexpr const char* EDIT_COPY = appkit::ids::EDIT_COPY;
inline constexpr const char* EDIT_PASTE = appkit::ids::EDIT_PASTE;
inline constexpr const char* EDIT_PASTE_VALUES = "edit.paste_values";
inline constexpr const char* EDIT_PASTE_FORMATS = "edit.paste_formats";
inline constexpr const char* EDIT_PASTE_TRANSPOSE = "edit.paste_transpose";
inline constexpr const char* EDIT_CLEAR = "edit.clear";
inline constexpr const char* EDIT_CLEAR_ALL = "edit.clear_all";
inline constexpr const char* EDIT_FILL_DOWN = "edit.fill_down";
inline constexpr const char* EDIT_FILL_RIGHT = "edit.fill_right";
inline constexpr const char* EDIT_SELECT_ALL = appkit::ids::EDIT_SELECT_ALL;
inline constexpr const char* EDIT_FIND = appkit::ids::EDIT_FIND;
inline constexpr const char* EDIT_REPLACE = appkit::ids::EDIT_REPLACE;
inline constexpr const char* EDIT_GOTO = "edit.goto";

inline constexpr const char* SELECT_COL = "select.col";
inline constexpr const char* SELECT_ROW = "select.row";

inline constexpr const char* OBJ_DELETE = "obj.delete";

inline constexpr const char* INSERT_ROW_ABOVE = "insert.row_above";
inline constexpr const char* INSERT_ROW_BELOW = "insert.row_below";
inline constexpr const char* INSERT_COL_LEFT = "insert.col_left";
inline constexpr const char* INSERT_COL_RIGHT = "insert.col_right";
inline constexpr const char* INSERT_TABLE = appkit::ids::INSERT_TABLE;
inline constexpr const char* INSERT_TEXT = "insert.text";
inline constexpr const char* INSERT_DATE = appkit::ids::INSERT_DATE;
inline constexpr const char* INSERT_TIME = "insert.time";
inline constexpr const char* INSERT_FUNCTION = "insert.function";
inline constexpr const char* INSERT_LINK = appkit::ids::INSERT_LINK;
inline constexpr const char* INSERT_NOTE = "insert.note";

inline constexpr const char* SHEET_ADD = "sheet.add";
inline constexpr const char* SHEET_DUPLICATE = "sheet.duplicate";
inline constexpr const char* SHEET_DELETE = "sheet.delete";
inline constexpr const char* SHEET_RENAME = "sheet.rename";
inline constexpr const char* SHEET_NEXT = "sheet.next";
inline constexpr const char* SHEET_PREV = "sheet.prev";

inline constexpr const char* FORMAT_BOLD = "format.bold";
inline constexpr const char* FORMAT_ITALIC = "format.italic";
inline constexpr const char* FORMAT_UNDERLINE = "format.underline";
inline constexpr const char* FORMAT_STRIKE = "format.strike";
inline constexpr const char* FORMAT_WRAP = "format.wrap";
inline constexpr const char* FORMAT_LEFT = "format.left";
inline constexpr const char* FORMAT_CENTER = "format.center";
inline constexpr const char* FORMAT_RIGHT = "format.right";
inline constexpr const char* FORMAT_GENERAL = "format.general";
inline constexpr const char* FORMAT_NUMBER = "format.number";
inline constexpr const char* FORMAT_THOUSANDS = "format.thousands";
inline constexpr const char* FORMAT_CURRENCY = "format.currency";
inline constexpr const char* FORMAT_PERCENT = "format.percent";
inline constexpr const char* FORMAT_DATE = "format.date";
inline constexpr const char* FORMAT_TEXT = "format.text";
inline constexpr const char* FORMAT_MORE_DECIMALS = "format.more_decimals";
inline constexpr const char* FORMAT_LESS_DECIMALS = "format.less_decimals";
inline constexpr const char* FORMAT_FONT_BIGGER = "format.font_bigger";
inline constexpr const char* FORMAT_FONT_SMALLER = "format.font_smaller";
inline constexpr const char* FORMAT_MERGE_CENTER = "format.merge_center";
inline constexpr const char* FORMAT_CELLS = "format.cells";
inline constexpr const char* FORMAT_PAINTER = "format.painter";

inline constexpr const char* TABLE_MERGE = "table.merge";
inline constexpr const char* TABLE_FREEZE = "table.freeze";
inline constexpr const char* TABLE_SORT_UP = "table.sort_up";
inline constexpr const char* TABLE_SORT_DOWN = "table.sort_down";
inline constexpr const char* TABLE_DELETE_ROWS = "table.delete_rows";
inline constexpr const char* TABLE_DELETE_COLS = "table.delete_cols";

inline constexpr const char* VIEW_FREEZE_HERE = "view.freeze_here";
inline constexpr const char* VIEW_FREEZE_ROW = "view.freeze_row";
inline constexpr const char* VIEW_FREEZE_COL = "view.freeze_col";
inline constexpr const char* VIEW_UNFREEZE = "view.unfreeze";
inline constexpr const char* VIEW_ZOOM_IN = appkit::ids::VIEW_ZOOM_IN;
inline constexpr const char* VIEW_ZOOM_OUT = appkit::ids::VIEW_ZOOM_OUT;
inline constexpr const char* VIEW_ZOOM_RESET = "view.zoom_reset";
inline constexpr const char* VIEW_SHEET = "view.sheet";
inline constexpr const char* VIEW_GRID = "view.grid";
inline constexpr const char* VIEW_PRESENT = "view.present";
inline constexpr const char* VIEW_INSPECTOR = "view.inspector";
inline constexpr const char* VIEW_FORMULA_BAR = "view.formula_bar";
inline constexpr const char* VIEW_GRIDLINES = "view.gridlines";
inline constexpr const char* VIEW_RIBBON = "view.ribbon";
inline constexpr const char* VIEW_LOOK_DARK = "view.look_dark";
inline constexpr const char* VIEW_LOOK_LIGHT = "view.look_light";
inline constexpr const char* VIEW_LOOK_SYSTEM = "view.look_system";
inline constexpr const char* VIEW_SEARCH = "view.search";

inline constexpr const char* DATA_FILTER = "data.filter";
inline constexpr const char* DATA_FILTER_CLEAR = "data.filter_clear";
inline constexpr const char* DATA_DEDUPE = "data.dedupe";
inline constexpr const char* DATA_SPLIT = "data.split";
inline constexpr const char* DATA_LIST = "data.list";
inline constexpr const char* DATA_GOAL = "data.goal";

inline constexpr const char* COLS_AUTOFIT = "cols.autofit";
inline constexpr const char* COLS_HIDE = "cols.hide";
inline constexpr const char* COLS_SHOW = "cols.show";

inline constexpr const char* ROWS_HIDE = "rows.hide";
inline constexpr const char* ROWS_SHOW = "rows.show";

inline constexpr const char* FORMULA_SUM = "formula.sum";
inline constexpr const char* FORMULA_AUTOSUM = "formula.autosum";
inline constexpr const char* FORMULA_AVERAGE = "formula.average";
inline constexpr const char* FORMULA_COUNT = "formula.count";
inline constexpr const char* FORMULA_MIN = "formula.min";
inline constexpr const char* FORMULA_MAX = "formula.max";
inline constexpr const char* FORMULA_RECALC = "formula.recalc";
inline constexpr const char* FORMULA_SHOW = "formula.show";
inline constexpr const char* FORMULA_NAMES = "formula.names";

inline constexpr const char* RULE_BAR = "rule.bar";
inline constexpr const char* RULE_SCALE = "rule.scale";
inline constexpr const char* RULE_DUPLICATES = "rule.duplicates";
inline constexpr const char* RULE_CLEAR = "rule.clear";
inline constexpr const char* RULE_DIALOG_0 = "rule.dialog.0";
inline constexpr const char* RULE_DIALOG_1 = "rule.dialog.1";
inline constexpr const char* RULE_DIALOG_2 = "rule.dialog.2";
inline constexpr const char* RULE_DIALOG_3 = "rule.dialog.3";
inline constexpr const char* RULE_DIALOG_4 = "rule.dialog.4";
inline constexpr const char* RULE_DIALOG_5 = "rule.dialog.5";
inline constexpr const char* RULE_DIALOG_6 = "rule.dialog.6";

inline constexpr const char* CHART_COLUMN = "chart.column";
inline constexpr const char* CHART_STACKED = "chart.stacked";
inline constexpr const char* CHART_BAR = "chart.bar";
inline constexpr const char* CHART_LINE = "chart.line";
inline constexpr const char* CHART_AREA = "chart.area";
inline constexpr const char* CHART_PIE = "chart.pie";
inline constexpr const char* CHART_DONUT = "chart.donut";
inline constexpr const char* CHART_SCATTER = "chart.scatter";

inline constexpr const char* BORDER_ALL = "border.all";
inline constexpr const char* BORDER_OUTSIDE = "border.outside";
inline constexpr const char* BORDER_BOTTOM = "border.bottom";
inline constexpr const char* BORDER_NONE = "border.none";

inline constexpr const char* STYLE_GOOD = "style.good";
inline constexpr const char* STYLE_BAD = "style.bad";
inline constexpr const char* STYLE_NEUTRAL = "style.neutral";
inline constexpr const char* STYLE_TITLE = "style.title";
inline constexpr const char* STYLE_HEADING = "style.heading";
inline constexpr const char* STYLE_TOTAL = "style.total";
inline constexpr const char* STYLE_NORMAL = "style.normal";

}  // namespace command
