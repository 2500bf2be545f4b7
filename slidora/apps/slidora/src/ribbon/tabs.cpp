// What each tab holds: groups of buttons, each naming the command it asks for.
#include "command/ids.h"
#include "look/icons.h"
#include "ribbon/groups.h"
#include "ribbon/ribbon.h"

namespace ribbon {

namespace {

using namespace command;
namespace ic = look::icons;

// [SECTION] Home
constexpr Entry CLIPBOARD[] = {
    {"Insert", "Paste", EDIT_PASTE, true},
    {"Cut", "Cut", EDIT_CUT},
    {"Copy", "Copy", EDIT_COPY},
    {"Format Painter", "Format Painter", EDIT_PAINTER},
};
constexpr Entry SLIDES[] = {
    {"New Slide", "New Slide", SLIDE_LAYOUTS, true},
    {"Layout", "Layout", MENU_LAYOUT},
    {"Reset", "Reset", SLIDE_RESET},
    {"Section", "Section", SLIDE_SECTION},
};
// The letters, the fields and the wells are the group's own controls; the spacing menu opens
// under its button.
constexpr Entry PARAGRAPH[] = {
    {"Line Spacing", "Line Spacing", MENU_LINE_SPACING},
};
// Grouping, ungrouping and the selection pane are in the arrange menu; the fill and outline
// wells follow the two buttons.
constexpr Entry DRAWING[] = {
    {"Shapes", "Shapes", SHAPE_GALLERY, true},
    {"Arrange", "Arrange", MENU_ARRANGE, true, false, ic::front},
};
constexpr Entry EDITING[] = {
    {"Find", "Find", EDIT_FIND},
    {"Replace", "Replace", EDIT_REPLACE},
    {"Select All", "Select All", EDIT_SELECT_ALL},
};
// The assistant's button reads the product's name in every language.
constexpr Entry DESIGNER[] = {
    {"Orbela AI", "Orbela AI", KI_ASK, true, false, ic::spark},
};
constexpr Group HOME[] = {
    {"Clipboard", CLIPBOARD}, {"Slides", SLIDES},   {"Font", {}, font_group}, {"Paragraph", PARAGRAPH, paragraph_group},
    {"Drawing", DRAWING, nullptr, shape_format_column},  {"Editing", EDITING}, {"Designer", DESIGNER},
};

// [SECTION] Insert
constexpr Entry NEW_SLIDE[] = {
    {"New Slide", "New Slide", SLIDE_LAYOUTS, true},
};
constexpr Entry TABLES[] = {{"Table", "Table", TABLE_PICKER, true}};
constexpr Entry PICTURES[] = {{"Pictures", "Pictures", INSERT_PICTURE, true}};
constexpr Entry ILLUSTRATIONS[] = {
    {"Shapes", "Shapes", SHAPE_GALLERY, true},
    {"Chart", "Chart", MENU_CHART, true},
    {"Line", "Line Chart", CHART_LINE},
    {"Pie", "Pie Chart", CHART_PIE},
    {"Bar", "Bar Chart", CHART_BAR},
};
constexpr Entry LINKS[] = {{"Link", "Link", INSERT_LINK, true}};
constexpr Entry COMMENTS[] = {{"Comment", "Comment", INSERT_COMMENT, true}};
constexpr Entry TEXT[] = {
    {"Text Box", "Text Box", INSERT_TEXT, true},
    {"Header & Footer", "Header & Footer", INSERT_HEADER_FOOTER},
    {"Date & Time", "Date & Time", INSERT_DATE},
    {"Slide Number", "Slide Number", INSERT_NUMBER},
};
constexpr Entry SYMBOLS[] = {{"Symbol", "Symbol", INSERT_SYMBOL, true}};
constexpr Group INSERT[] = {
    {"Slides", NEW_SLIDE},     {"Tables", TABLES},       {"Pictures", PICTURES}, {"Illustrations", ILLUSTRATIONS},
    {"Links", LINKS},   {"Comments", COMMENTS},   {"Text", TEXT},       {"Symbols", SYMBOLS},
};

// [SECTION] Draw and Design
constexpr Entry PENS[] = {
    {"Pen", "Pen", DRAW_PEN, true},
    {"Red", "Red Pen", DRAW_RED, true},
    {"Blue", "Blue Pen", DRAW_BLUE, true},
    {"Highlighter", "Highlighter", DRAW_HIGHLIGHTER, true},
};
constexpr Group DRAW[] = {{"Drawing Tools", PENS}};
// The designs themselves are the group's; the button shows them on the format panel too.
constexpr Entry CUSTOMIZE[] = {
    {"Format Background", "Format Background", VIEW_FORMAT_BACKGROUND, true},
    {"Slide Size", "Slide Size", MENU_SLIDE_SIZE, true, false, ic::screen},
};
constexpr Group DESIGN[] = {{"Themes", {}, design_gallery}, {"Customise", CUSTOMIZE}};

// [SECTION] Transitions and Animations
constexpr Entry PREVIEW[] = {{"Preview", "Preview", PLAY_CURRENT, true}};
// The gallery and the timing column edit the current slide's transition themselves.
constexpr Entry EFFECT_OPTIONS[] = {{"Effect Options…", "Effect Options", INSPECTOR_ANIMATE, false, true}};
constexpr Group TRANSITIONS[] = {{"Preview", PREVIEW},
                                 {"Transition to This Slide", EFFECT_OPTIONS, transition_gallery_group},
                                 {"Timing", {}, timing_group}};
// The effects themselves are chosen on the format panel's animation page.
constexpr Entry ANIMATION[] = {
    {"Add Animation", "Add Animation", INSPECTOR_ANIMATE, true},
    {"Animation Pane", "Animation Pane", INSPECTOR_ANIMATE, true},
};
constexpr Group ANIMATIONS[] = {{"Preview", PREVIEW}, {"Animation", ANIMATION}};

// [SECTION] Slide Show, Review, View
constexpr Entry START_SHOW[] = {
    {"From Beginning", "From Beginning", PLAY_START, true},
    {"From Current Slide", "From Current Slide", PLAY_CURRENT, true},
};
constexpr Entry SET_UP[] = {
    {"Set Up Slide Show", "Set Up Slide Show", PLAY_SETUP, true},
    {"Hide Slide", "Hide Slide", SLIDE_HIDE},
    {"Rehearse Timings", "Rehearse Timings", PLAY_REHEARSE},
};
constexpr Group SLIDE_SHOW[] = {{"Start Slide Show", START_SHOW}, {"Set Up", SET_UP}, {"Monitors", {}, monitors_group}};
constexpr Entry ACCESSIBILITY[] = {{"Check Accessibility", "Check Accessibility", REVIEW_ACCESS, true}};
// The comments are read and answered on the format panel's document page.
constexpr Entry REVIEW_COMMENTS[] = {
    {"New Comment", "New Comment", INSERT_COMMENT, true},
    {"Show Comments", "Show Comments", FMT_DESIGN, true, false, ic::document},
};
constexpr Group REVIEW[] = {{"Accessibility", ACCESSIBILITY}, {"Comments", REVIEW_COMMENTS}};
constexpr Entry VIEWS[] = {
    {"Normal", "Normal", VIEW_NAVIGATOR, true},
    {"Slide Sorter", "Slide Sorter", VIEW_SORTER, true},
    {"Outline", "Outline View", VIEW_OUTLINE, true},
    {"Reading View", "Reading View", VIEW_READING, true},
};
constexpr Entry SHOW[] = {
    {"Guides", "Guides", VIEW_GUIDES},
    {"Gridlines", "Gridlines", VIEW_GRID},
    {"Notes", "Notes", VIEW_NOTES},
};
constexpr Entry ZOOM[] = {
    {"Zoom", "Zoom", VIEW_ZOOM_IN, true},
    {"Fit to Window", "Fit to Window", VIEW_FIT, true},
};
// The navigator comes back with "Normal", the selection pane from the arrange menu.
constexpr Entry WINDOW[] = {
    {"Compact Toolbar", "Compact Toolbar", VIEW_RIBBON, false, true},
    {"Light", "Light", LOOK_LIGHT, false, true},
    {"Dark", "Dark", LOOK_DARK, false, true},
    {"Same as System", "System", LOOK_SYSTEM, false, true},
};
constexpr Group VIEW[] = {{"Presentation Views", VIEWS}, {"Show", SHOW}, {"Zoom", ZOOM}, {"Window", WINDOW}};

constexpr Tab FIXED[] = {
    {"Home", "Home", HOME},
    {"Insert#tab", "Insert", INSERT},
    {"Draw", "Draw", DRAW},
    {"Design#tab", "Design", DESIGN},
    {"Transitions", "Transitions", TRANSITIONS},
    {"Animations", "Animations", ANIMATIONS},
    {"Slide Show", "Slide Show", SLIDE_SHOW},
    {"Review", "Review", REVIEW},
    {"View", "View", VIEW},
};

// [SECTION] The selection's tab
// To the front and to the back are in the drawing group's arrange menu.
constexpr Entry ARRANGE[] = {
    {"Bring Forward#layer", "Bring Forward", ARR_FORWARD, false, true},
    {"Send Backward#layer", "Send Backward", ARR_BACKWARD, false, true},
    {"Rotate", "Rotate", MENU_ROTATE, false, true},
};
// One button by the kind of the first selected shape: its page of the format panel, or for a
// chart its data.
constexpr Entry EDIT_SHAPE[] = {{"Format Shape…", "Format Shape", INSPECTOR_FORMAT, true}};
constexpr Entry EDIT_PICTURE[] = {{"Format Picture…", "Format Picture", INSPECTOR_FORMAT, true}};
constexpr Entry EDIT_TABLE[] = {{"Format Table…", "Format Table", INSPECTOR_FORMAT, true}};
constexpr Entry EDIT_CHART[] = {{"Edit Data", "Edit Data", CHART_DATA, true, false, ic::format}};
constexpr Entry MERGE[] = {
    {"Merge Cells", "Merge Cells", TABLE_MERGE},
    {"Split Cells", "Split Cells", TABLE_SPLIT},
};
constexpr Entry CELL_SIZE[] = {
    {"Distribute Rows", "Distribute Rows", TABLE_DISTRIBUTE_ROWS},
    {"Distribute Columns", "Distribute Columns", TABLE_DISTRIBUTE_COLUMNS},
};
// Rows in the first column, columns in the second.
constexpr Entry ROWS_COLS[] = {
    {"Insert Above", "Insert Above", TABLE_ROW_ABOVE},
    {"Insert Below", "Insert Below", TABLE_ROW_BELOW},
    {"Delete Rows", "Delete Rows", TABLE_DELETE_ROWS},
    {"Insert Left", "Insert Left", TABLE_COL_LEFT},
    {"Insert Right", "Insert Right", TABLE_COL_RIGHT},
    {"Delete Columns", "Delete Columns", TABLE_DELETE_COLS},
};
constexpr Group SHAPE_FORMAT[] = {{"Drawing", DRAWING, nullptr, shape_format_column}, {"Arrange", ARRANGE},
                                  {"Size", {}, size_group}, {"Editing", EDIT_SHAPE}};
constexpr Group PICTURE_FORMAT[] = {{"Drawing", DRAWING, nullptr, shape_format_column}, {"Arrange", ARRANGE},
                                    {"Size", {}, size_group}, {"Editing", EDIT_PICTURE}};
constexpr Group CHART_DESIGN[] = {{"Drawing", DRAWING, nullptr, shape_format_column}, {"Arrange", ARRANGE},
                                  {"Size", {}, size_group}, {"Editing", EDIT_CHART}};
constexpr Group TABLE_DESIGN[] = {{"Drawing", DRAWING, nullptr, shape_format_column}, {"Arrange", ARRANGE},
                                  {"Size", {}, size_group}, {"Rows & Columns", ROWS_COLS}, {"Merge", MERGE},
                                  {"Cell Size", CELL_SIZE}, {"Editing", EDIT_TABLE}};
constexpr Tab SHAPE_TAB{"Shape Format", "Shape Format", SHAPE_FORMAT};
constexpr Tab PICTURE_TAB{"Picture Format", "Picture Format", PICTURE_FORMAT};
constexpr Tab TABLE_TAB{"Table Design", "Table Design", TABLE_DESIGN};
constexpr Tab CHART_TAB{"Chart Design", "Chart Design", CHART_DESIGN};

}  // namespace

std::span<const Tab> fixed_tabs() { return FIXED; }

void show_tab(State& state, std::string_view name) {
  // The fixed tabs lead every tab list, in this order.
  for (std::size_t i = 0; i < std::size(FIXED); ++i)
    if (FIXED[i].name == name) state.active = i;
}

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
