#include "icons/icons.h"

#include <utility>

#include "command/ids.h"

namespace slide_icons {

namespace ic = look::icons;

ic::IconFn for_command(std::string_view id) {
  using namespace command;
  static const std::pair<const char*, ic::IconFn> TABLE[] = {
      {EDIT_CUT, ic::scissors},           {EDIT_COPY, ic::copy},
      {EDIT_PASTE, ic::clipboard},        {EDIT_PAINTER, ic::format},
      {EDIT_DUPLICATE, ic::copy},         {EDIT_DELETE, ic::close},
      {EDIT_FIND, ic::zoom},              {INSERT_SLIDE, ic::add_slide}, {SLIDE_LAYOUTS, ic::add_slide},
      {SLIDE_RESET, ic::reset},           {SLIDE_HIDE, ic::eye}, {MENU_LAYOUT, ic::layout},
      {SLIDE_DUPLICATE, ic::copy},        {SLIDE_SECTION, ic::layout},
      {FMT_LEFT, ic::align_left},         {FMT_CENTER, ic::align_center},
      {FMT_RIGHT, ic::align_right},       {FMT_JUSTIFY, ic::align_justify},
      {FMT_INDENT_LESS, ic::indent_less}, {FMT_INDENT_MORE, ic::indent_more},
      {ARR_FRONT, ic::front},             {ARR_BACK, ic::back},
      {ARR_FORWARD, ic::up},              {ARR_BACKWARD, ic::down},
      {INSERT_TABLE, ic::table},          {INSERT_PICTURE, ic::media},        {TABLE_PICKER, ic::table},  {SHAPE_GALLERY, ic::shape},
      {INSERT_TEXT, ic::text},            {INSERT_COMMENT, ic::comment},
      {INSERT_HEADER_FOOTER, ic::document}, {CHART_COLUMN, ic::chart},
      {CHART_BAR, ic::chart},             {CHART_LINE, ic::chart},
      {CHART_PIE, ic::chart},             {PLAY_START, ic::play},
      {PLAY_CURRENT, ic::play},           {PLAY_PRESENTER, ic::screen},
      {PLAY_REHEARSE, ic::spark},         {VIEW_GRID, ic::grid},
      {VIEW_PANE, ic::sidebar},           {VIEW_NAVIGATOR, ic::sidebar},
      {VIEW_SLIDE, ic::screen},           {VIEW_SORTER, ic::grid},
      {VIEW_ZOOM_IN, ic::zoom},           {VIEW_FIT, ic::zoom},
      {VIEW_NOTES, ic::document},         {VIEW_FORMAT_BACKGROUND, ic::format},
      {INSPECTOR_FORMAT, ic::format},     {INSPECTOR_ANIMATE, ic::animate},
      {VIEW_ANIMATE, ic::animate},        {INSERT_SHAPE, ic::shape},
      {REVIEW_ACCESS, ic::eye},
  };
  for (const auto& [key, fn] : TABLE)
    if (id == key) return fn;
  return nullptr;
}

ic::IconFn for_toolbar(std::string_view key) {
  static const std::pair<std::string_view, ic::IconFn> TABLE[] = {
      {"View", ic::sidebar}, {"Zoom", ic::zoom},         {"Slide", ic::add_slide}, {"Play", ic::play},
      {"Table", ic::table},  {"Chart", ic::chart},       {"Text", ic::text},       {"Media", ic::media},
      {"Comment", ic::comment}, {"Format", ic::format}, {"Animate", ic::animate}, {"Document", ic::document},
  };
  for (const auto& [k, fn] : TABLE)
    if (key == k) return fn;
  return nullptr;
}

}  // namespace slide_icons
