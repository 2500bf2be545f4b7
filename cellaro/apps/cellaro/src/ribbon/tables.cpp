// The ribbon's tables.
#include "ribbon/tables.h"

#include <array>
#include <string>

#include "command/ids.h"

namespace ribbon {

namespace {

// Tab "Start".
constexpr Item CLIPBOARD[] = {{command::EDIT_PASTE, "Insert"},
                              {command::EDIT_CUT, "Cut"},
                              {command::EDIT_COPY, "Copy"},
                              {command::FORMAT_PAINTER, "Format Painter"}};
constexpr Item FONT[] = {{command::FORMAT_BOLD, "B"},          {command::FORMAT_ITALIC, "I"},
                         {command::FORMAT_UNDERLINE, "U"},     {command::FORMAT_FONT_BIGGER, "A+"},
                         {command::FORMAT_FONT_SMALLER, "A−"}, {"popup.borders", "Borders"},
                         {"popup.fill", "Fill Color"},    {"popup.color", "Font Color"}};
constexpr Item ALIGNMENT[] = {{command::FORMAT_LEFT, "Left"},
                              {command::FORMAT_CENTER, "Center"},
                              {command::FORMAT_RIGHT, "Right"},
                              {command::FORMAT_WRAP, "Wrap Text#ribbon"},
                              {command::FORMAT_MERGE_CENTER, "Merge & Center"}};
constexpr Item NUMBER[] = {{"popup.numbers", "Number Format"},     {command::FORMAT_CURRENCY, "€"},
                           {command::FORMAT_PERCENT, "%"},              {command::FORMAT_THOUSANDS, "000"},
                           {command::FORMAT_MORE_DECIMALS, ".0 +"},     {command::FORMAT_LESS_DECIMALS, ".0 −"}};
constexpr Item STYLES[] = {{"popup.rules", "Conditional Formatting"},
                           {command::INSERT_TABLE, "Format as Table"},
                           {"popup.styles", "Cell Styles"}};
constexpr Item CELLS[] = {{"popup.insert", "Insert"}, {"popup.delete", "Delete"}, {"popup.format", "Format"}};
constexpr Item EDITING[] = {{"popup.autosum", "AutoSum"},
                            {command::EDIT_FILL_DOWN, "Fill"},
                            {command::EDIT_CLEAR_ALL, "Delete"},
                            {"popup.sort", "Sort & Filter"},
                            {command::EDIT_FIND, "Find & Select"}};
constexpr Group START[] = {{"Clipboard", CLIPBOARD}, {"Font", FONT}, {"Alignment", ALIGNMENT},
                           {"Number", NUMBER},              {"Styles", STYLES}, {"Cells", CELLS},
                           {"Edit", EDITING}};

// Tab "Einfügen".
constexpr Item TABLES[] = {{command::INSERT_TABLE, "Table"}};
constexpr Item CHARTS[] = {{command::CHART_COLUMN, "Column#chart"}, {command::CHART_BAR, "Bar"},       {command::CHART_LINE, "Line"},
                           {command::CHART_PIE, "Pie"},     {command::CHART_AREA, "Area"},      {command::CHART_SCATTER, "Scatter"},
                           {command::CHART_DONUT, "Doughnut"},    {command::CHART_STACKED, "Stacked"}};
constexpr Item TEXT[] = {{command::INSERT_TEXT, "Text Box"}};
constexpr Item LINKS[] = {{command::INSERT_LINK, "Link"}};
constexpr Item COMMENTS[] = {{command::INSERT_NOTE, "Note"}};
constexpr Group INSERT[] = {
    {"Tables", TABLES}, {"Charts", CHARTS}, {"Text", TEXT}, {"Left", LINKS}, {"Comments", COMMENTS}};

// Tab "Formeln".
constexpr Item LIBRARY[] = {
    {command::INSERT_FUNCTION, "Insert Function"}, {"popup.autosum", "AutoSum"}, {"popup.functions", "By Category"}};
constexpr Item NAMES[] = {{command::FORMULA_NAMES, "Define Name"}};
constexpr Item AUDITING[] = {{command::FORMULA_SHOW, "Show Formulas"}};
constexpr Item CALCULATION[] = {{command::FORMULA_RECALC, "Calculate Now"}};
constexpr Group FORMULAS[] = {{"Function Library", LIBRARY},
                              {"Defined Names", NAMES},
                              {"Formula Auditing", AUDITING},
                              {"Calculation", CALCULATION}};

// Tab "Daten".
constexpr Item SORT[] = {{command::TABLE_SORT_UP, "A → Z"},
                         {command::TABLE_SORT_DOWN, "Z → A"},
                         {command::DATA_FILTER, "Filter"},
                         {command::DATA_FILTER_CLEAR, "Clear Filter"}};
constexpr Item TOOLS[] = {
    {command::DATA_SPLIT, "Text to Columns"}, {command::DATA_DEDUPE, "Remove Duplicates"}, {command::DATA_LIST, "Data Validation"}};
constexpr Item FORECAST[] = {{command::DATA_GOAL, "Goal Seek"}};
constexpr Group DATA[] = {{"Sort & Filter", SORT}, {"Data Tools", TOOLS}, {"Forecast", FORECAST}};

// Tab "Ansicht".
constexpr Item VIEWS[] = {{command::VIEW_GRID, "Normal"}, {command::VIEW_SHEET, "Sheet"}, {command::VIEW_PRESENT, "Present"}};
constexpr Item SHOW[] = {
    {command::VIEW_GRIDLINES, "Gridlines"}, {command::VIEW_FORMULA_BAR, "Formula Bar#ribbon"}, {command::VIEW_INSPECTOR, "Sidebar"}};
constexpr Item ZOOM[] = {{command::VIEW_ZOOM_IN, "Zoom In"}, {command::VIEW_ZOOM_OUT, "Zoom Out"}, {command::VIEW_ZOOM_RESET, "100%"}};
constexpr Item WINDOW[] = {{"popup.freeze", "Freeze Panes"}, {command::FILE_NEW, "New Window"}};
constexpr Group VIEW[] = {
    {"Workbook Views", VIEWS}, {"Show", SHOW}, {"Zoom", ZOOM}, {"Window", WINDOW}};

constexpr Tab TABS[] = {
    {"Home", START}, {"Insert", INSERT}, {"Formulas", FORMULAS}, {"Data", DATA}, {"View", VIEW}};

// Popup lists.
constexpr Entry P_SORT[] = {{"Sort A to Z", command::TABLE_SORT_UP},
                            {"Sort Z to A", command::TABLE_SORT_DOWN},
                            {"Filter", command::DATA_FILTER},
                            {"Clear Filter", command::DATA_FILTER_CLEAR}};
constexpr Entry P_FREEZE[] = {{"Freeze Panes", command::VIEW_FREEZE_HERE},
                              {"Freeze Top Row", command::VIEW_FREEZE_ROW},
                              {"Freeze First Column", command::VIEW_FREEZE_COL},
                              {"Unfreeze Panes", command::VIEW_UNFREEZE}};
constexpr Entry P_AUTOSUM[] = {{"Sum", command::FORMULA_SUM},         {"Average", command::FORMULA_AVERAGE},
                               {"Count", command::FORMULA_COUNT},      {"Max", command::FORMULA_MAX},
                               {"Min", command::FORMULA_MIN},           {"More Functions…", command::INSERT_FUNCTION}};
constexpr Entry P_STYLES[] = {{"Good", command::STYLE_GOOD},         {"Bad", command::STYLE_BAD},
                              {"Neutral", command::STYLE_NEUTRAL},  {"Title", command::STYLE_TITLE, "style"},
                              {"Heading", command::STYLE_HEADING}, {"Total", command::STYLE_TOTAL},
                              {"Standard", command::STYLE_NORMAL, "style"}};
constexpr Entry P_BORDERS[] = {{"All Borders", command::BORDER_ALL},
                               {"Outside Borders", command::BORDER_OUTSIDE},
                               {"Bottom Border", command::BORDER_BOTTOM},
                               {"No Border", command::BORDER_NONE}};
constexpr Entry P_INSERT[] = {{"Insert Sheet Rows", command::INSERT_ROW_ABOVE},
                              {"Insert Sheet Columns", command::INSERT_COL_LEFT},
                              {"Insert Sheet", command::SHEET_ADD}};
constexpr Entry P_DELETE[] = {{"Delete Sheet Rows", command::TABLE_DELETE_ROWS},
                              {"Delete Sheet Columns", command::TABLE_DELETE_COLS},
                              {"Delete Sheet", command::SHEET_DELETE}};
constexpr Entry P_NUMBERS[] = {{"Standard", command::FORMAT_GENERAL, "format"},   {"Number", command::FORMAT_NUMBER, "format"},
                               {"Currency", command::FORMAT_CURRENCY, "format"},   {"Percentage", command::FORMAT_PERCENT, "format"},
                               {"Date", command::FORMAT_DATE, "format"},         {"Text", command::FORMAT_TEXT, "format"},
                               {"More Number Formats…", command::FORMAT_CELLS}};
constexpr Entry P_FORMAT[] = {{"AutoFit Column Width", command::COLS_AUTOFIT},
                              {"Hide Rows", command::ROWS_HIDE},
                              {"Unhide Rows", command::ROWS_SHOW},
                              {"Hide Columns", command::COLS_HIDE},
                              {"Unhide Columns", command::COLS_SHOW},
                              {"Rename Sheet", command::SHEET_RENAME},
                              {"Format Cells…", command::FORMAT_CELLS}};
// What the rule popup lists under its seven rule kinds.
constexpr Entry P_RULES[] = {{"Duplicate Values", command::RULE_DUPLICATES},
                             {"Color Scale", command::RULE_SCALE},
                             {"Data Bars", command::RULE_BAR},
                             {"Clear Rules from Selected Cells", command::RULE_CLEAR}};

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

constexpr const char* CATEGORIES[] = {"Financial",
                                      "Date & Time",
                                      "Math & Trig",
                                      "Statistical",
                                      "Lookup & Reference",
                                      "Database",
                                      "Text",
                                      "Logical",
                                      "Information",
                                      "Engineering",
                                      "Array"};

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
