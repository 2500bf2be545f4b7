// The menu tree as data: seven menus of command ids built on every call; labels and shortcuts
// come from the command table, translated as built.
#include "menu/tree.h"

#include <array>

#include "command/command.h"
#include "i18n/i18n.h"

namespace menu {

namespace {

using plattform::gui::Key;

constexpr const char* CHARTS[] = {command::CHART_COLUMN, command::CHART_STACKED, command::CHART_BAR,
                                  command::CHART_LINE,   command::CHART_AREA,    command::CHART_PIE,
                                  command::CHART_DONUT,  command::CHART_SCATTER};
constexpr const char* RULE_DIALOGS[] = {command::RULE_DIALOG_0, command::RULE_DIALOG_1, command::RULE_DIALOG_2,
                                        command::RULE_DIALOG_3, command::RULE_DIALOG_4, command::RULE_DIALOG_5,
                                        command::RULE_DIALOG_6};

constexpr std::array<command::Entry, 4> HELP = {{
    {.id = command::HELP_EXCEL, .label = "Switching from Excel"},
    {.id = command::HELP_KEYS, .label = "Keyboard Shortcuts"},
    {.id = command::INSERT_FUNCTION, .label = "Functions"},
    {.id = command::VIEW_SEARCH, .label = "Tell me what you want to do"},
}};

// A command as its record describes it: label and shortcut.
E item(const char* id) {
  const command::Entry& c = command::get(id);
  return E{Item{command::label(c), c.id, command::menu_keys(c)}};
}
// The same with its own label or without its shortcut, where a menu shows it differently.
E item(const char* id, std::string_view label) {
  return E{Item{std::string(i18n::t(label)), id, command::menu_keys(command::get(id))}};
}
E item(const char* id, std::nullopt_t) {
  const command::Entry& c = command::get(id);
  return E{Item{command::label(c), c.id, std::nullopt}};
}
E sub(std::string_view label, std::vector<E> children) {
  return E{Sub{std::string(i18n::t(label)), std::move(children)}};
}
E sep() { return E{Sep{}}; }

std::vector<E> file_menu(bool native) {
  std::vector<E> m = {
      item(command::FILE_NEW),
      item(command::FILE_OPEN),
      sep(),
      item(command::FILE_CLOSE),
      native ? item(command::FILE_SAVE, "Save#native") : item(command::FILE_SAVE),
      native ? item(command::FILE_SAVE_AS, "Save As…#native") : item(command::FILE_SAVE_AS),
      E{Item{share_label(), command::FILE_SHARE, std::nullopt}},
      sep(),
      item(command::FILE_PDF),
      item(command::FILE_EXPORT_CSV),
      sep(),
      item(command::FILE_PRINT),
  };
  if (!native) {
    m.push_back(sep());
    m.push_back(item(command::APP_SETTINGS));
  }
  return m;
}

std::vector<E> edit_menu(bool native) {
  std::vector<E> m;
  if (!native) {
    m = {
        item(command::EDIT_UNDO),
        item(command::EDIT_REDO),
        sep(),
        item(command::EDIT_CUT),
        item(command::EDIT_COPY),
        item(command::EDIT_PASTE),
        item(command::EDIT_SELECT_ALL),
    };
  }
  std::vector<E> rest = {
      sub("Paste Special",
          {
              item(command::EDIT_PASTE_VALUES),
              item(command::EDIT_PASTE_FORMATS),
              item(command::EDIT_PASTE_TRANSPOSE),
          }),
      sep(),
      item(command::EDIT_CLEAR),
      item(command::EDIT_CLEAR_ALL),
      sep(),
      item(command::EDIT_FILL_DOWN),
      item(command::EDIT_FILL_RIGHT),
      sep(),
      item(command::EDIT_FIND),
      item(command::EDIT_REPLACE),
      item(command::EDIT_GOTO),
  };
  for (E& e : rest) m.push_back(std::move(e));
  return m;
}

std::vector<E> insert_menu() {
  std::vector<E> charts;
  for (const char* id : CHARTS) charts.push_back(item(id));
  return {
      item(command::INSERT_TABLE),
      sub("Chart", std::move(charts)),
      item(command::INSERT_TEXT),
      item(command::INSERT_LINK),
      item(command::INSERT_NOTE),
      item(command::INSERT_FUNCTION),
      sep(),
      item(command::INSERT_ROW_ABOVE),
      item(command::INSERT_ROW_BELOW),
      item(command::INSERT_COL_LEFT),
      item(command::INSERT_COL_RIGHT),
      sep(),
      item(command::SHEET_ADD),
      item(command::FORMULA_NAMES),
  };
}

std::vector<E> format_menu() {
  std::vector<E> rules;
  for (const char* id : RULE_DIALOGS) rules.push_back(item(id));
  rules.push_back(sep());
  rules.push_back(item(command::RULE_DUPLICATES));
  rules.push_back(item(command::RULE_SCALE));
  rules.push_back(item(command::RULE_BAR));
  rules.push_back(sep());
  rules.push_back(item(command::RULE_CLEAR));
  return {
      item(command::FORMAT_CELLS),
      item(command::FORMAT_PAINTER),
      sep(),
      item(command::FORMAT_BOLD),
      item(command::FORMAT_ITALIC),
      item(command::FORMAT_UNDERLINE),
      item(command::FORMAT_STRIKE),
      sep(),
      item(command::FORMAT_LEFT),
      item(command::FORMAT_CENTER),
      item(command::FORMAT_RIGHT),
      item(command::FORMAT_WRAP),
      item(command::FORMAT_MERGE_CENTER),
      sep(),
      sub("Number Format",
          {
              item(command::FORMAT_GENERAL),
              item(command::FORMAT_NUMBER),
              item(command::FORMAT_CURRENCY),
              item(command::FORMAT_PERCENT),
              item(command::FORMAT_DATE),
              item(command::FORMAT_TEXT),
          }),
      item(command::FORMAT_MORE_DECIMALS),
      item(command::FORMAT_LESS_DECIMALS),
      sep(),
      sub("Conditional Formatting", std::move(rules)),
      sub("Cell Styles",
          {
              item(command::STYLE_GOOD),
              item(command::STYLE_BAD),
              item(command::STYLE_NEUTRAL),
              item(command::STYLE_TITLE),
              item(command::STYLE_HEADING),
              item(command::STYLE_TOTAL),
              item(command::STYLE_NORMAL),
          }),
      sep(),
      sub("Rows and Columns",
          {
              item(command::ROWS_HIDE),
              item(command::ROWS_SHOW),
              item(command::COLS_HIDE),
              item(command::COLS_SHOW),
              item(command::COLS_AUTOFIT),
          }),
  };
}

std::vector<E> data_menu() {
  return {
      item(command::TABLE_SORT_UP),
      item(command::TABLE_SORT_DOWN),
      sep(),
      item(command::DATA_FILTER),
      item(command::DATA_FILTER_CLEAR),
      sep(),
      item(command::DATA_SPLIT),
      item(command::DATA_DEDUPE),
      item(command::DATA_LIST),
      sep(),
      item(command::DATA_GOAL),
      item(command::FORMULA_RECALC),
  };
}

std::vector<E> table_menu() {
  return {
      item(command::TABLE_DELETE_ROWS),
      item(command::TABLE_DELETE_COLS),
      sep(),
      item(command::VIEW_FREEZE_HERE),
      item(command::VIEW_FREEZE_ROW),
      item(command::VIEW_FREEZE_COL),
      item(command::VIEW_UNFREEZE),
      sep(),
      item(command::TABLE_MERGE),
      sep(),
      item(command::SHEET_DUPLICATE),
      item(command::SHEET_RENAME),
      item(command::SHEET_DELETE),
  };
}

std::vector<E> view_menu(bool native) {
  // The zoom shortcuts belong to the menu bar only; in the window the keys do their own.
  auto zoom = [native](const char* id) { return native ? item(id) : item(id, std::nullopt); };
  return {
      item(command::VIEW_GRID),
      item(command::VIEW_SHEET),
      sep(),
      item(command::VIEW_PRESENT),
      sep(),
      sub("Appearance",
          {
              item(command::VIEW_LOOK_SYSTEM),
              item(command::VIEW_LOOK_LIGHT),
              item(command::VIEW_LOOK_DARK),
          }),
      sep(),
      item(command::VIEW_RIBBON),
      item(command::VIEW_FORMULA_BAR),
      item(command::VIEW_INSPECTOR),
      item(command::VIEW_GRIDLINES),
      item(command::FORMULA_SHOW),
      sep(),
      zoom(command::VIEW_ZOOM_IN),
      zoom(command::VIEW_ZOOM_OUT),
      zoom(command::VIEW_ZOOM_RESET),
      sep(),
      item(command::SHEET_NEXT),
      item(command::SHEET_PREV),
  };
}

}  // namespace

std::span<const char* const> chart_kinds() { return CHARTS; }
std::span<const char* const> rule_kinds() { return RULE_DIALOGS; }
std::span<const command::Entry> help_entries() { return HELP; }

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
  out.push_back({std::string(i18n::t(native ? "File#native" : "File")), file_menu(native)});
  out.push_back({std::string(i18n::t("Edit")), edit_menu(native)});
  out.push_back({std::string(i18n::t("Insert")), insert_menu()});
  out.push_back({std::string(i18n::t("Format")), format_menu()});
  out.push_back({std::string(i18n::t("Data")), data_menu()});
  out.push_back({std::string(i18n::t("Table")), table_menu()});
  out.push_back({std::string(i18n::t(native ? "View#native" : "View")), view_menu(native)});
  return out;
}

}  // namespace menu
