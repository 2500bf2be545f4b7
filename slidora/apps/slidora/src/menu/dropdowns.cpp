#include "menu/dropdowns.h"

#include <utility>

#include "command/command.h"
#include "command/ids.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"

namespace menus {

namespace {

struct Opener {
  const char* id;
  Drop drop;
  std::string_view scope;
  std::string_view button;  // the opening button's key in the items registry
};
constexpr Opener OPENERS[] = {
    {command::MENU_SLIDE_SIZE, Drop::SlideSize, "slide-size", "Slide Size"}, {command::MENU_CHART, Drop::Chart, "chart", "Chart"},
    {command::MENU_CHART_ROW, Drop::ChartRow, "chart-row", "Chart"},         {command::MENU_ARRANGE, Drop::Arrange, "arrange", "Arrange"},
    {command::MENU_MEDIA, Drop::Media, "media", "Media"},                    {command::MENU_ZOOM, Drop::Zoom, "zoom", "Zoom"},
    {command::MENU_VIEW, Drop::View, "view", "View"},
    {command::MENU_ROTATE, Drop::Rotate, "rotate", "Rotate"},
    {command::MENU_LAYOUT, Drop::Layout, "layout", "Layout"},
    {command::MENU_LINE_SPACING, Drop::LineSpacing, "line-spacing", "Line Spacing"},
};

std::string size_of(int w, int h) { return command::with_arg(command::SLIDE_SIZE_TO, std::to_string(w) + "," + std::to_string(h)); }

// The two chart menus share their commands; the compact row's words are the longer ones.
std::vector<Row> chart_rows(bool row) {
  return {
      {row ? "Columns" : "Column", command::CHART_COLUMN}, {"Bar", command::CHART_BAR},
      {"Line", command::CHART_LINE},                    {"Area", command::CHART_AREA},
      {"Pie", command::CHART_PIE},                     {"Doughnut", command::CHART_DOUGHNUT},
      {row ? "Scatter" : "Scatter (XY)", command::CHART_SCATTER},
  };
}

// Under the opening button (an item of the ribbon or the compact row named `key` that the
// pointer is on), else at the pointer.
ImVec2 under_button(std::string_view key) {
  const ImVec2 p = ImGui::GetIO().MousePos;
  for (const std::string_view band : {"ribbon/", "toolbar/"})
    for (const std::string& path : look::items_under(band)) {
      if (!path.ends_with(key) || path[path.size() - key.size() - 1] != '/') continue;
      const auto r = look::item(path);
      if (r && p.x >= r->min.x && p.x <= r->max.x && p.y >= r->min.y && p.y <= r->max.y) return {r->min.x, r->max.y + 2};
    }
  return p;
}

}  // namespace

std::optional<Drop> drop_of(std::string_view opener) {
  for (const Opener& o : OPENERS)
    if (opener == o.id) return o.drop;
  return std::nullopt;
}

std::string_view drop_scope(Drop d) {
  for (const Opener& o : OPENERS)
    if (o.drop == d) return o.scope;
  return {};
}

std::vector<Row> drop_rows(Drop d, const ViewMarks& m) {
  switch (d) {
    case Drop::SlideSize:
      return {{"Widescreen (16:9)", size_of(960, 540)}, {"Standard (4:3)", size_of(720, 540)},
              {"16:10", size_of(960, 600)},            {"A4 Landscape", size_of(842, 595)}};
    case Drop::Chart: return chart_rows(false);
    case Drop::ChartRow: return chart_rows(true);
    case Drop::Arrange:
      return {
          {"Bring to Front", command::ARR_FRONT},    {"Bring Forward One Layer", command::ARR_FORWARD},
          {"Send Backward One Layer", command::ARR_BACKWARD}, {"Send to Back", command::ARR_BACK},
          {"Group", command::ARR_GROUP},            {"Ungroup", command::ARR_UNGROUP},
          {"Selection Pane…", command::VIEW_PANE},
      };
    case Drop::Rotate:
      return {{"Rotate Right 90°", command::ARR_TURN_RIGHT}, {"Rotate Left 90°", command::ARR_TURN_LEFT},
              {"Flip Vertical", command::ARR_FLIP_V}, {"Flip Horizontal", command::ARR_FLIP_H}};
    case Drop::Layout: {
      std::vector<Row> rows;
      for (const auto& [name, id] : m.layouts) {
        Row r{.label = "Layout", .command = command::with_arg(command::SLIDE_SET_LAYOUT, std::to_string(id))};
        r.filled = name;
        rows.push_back(std::move(r));
      }
      return rows;
    }
    case Drop::LineSpacing: {
      std::vector<Row> rows;
      for (const std::string_view s : LINE_SPACINGS) {
        Row r{.label = s, .command = command::with_arg(command::PARA_LINE_SPACING, s)};
        r.filled = std::string(s);  // numbers, not words: the same in every language
        rows.push_back(std::move(r));
      }
      return rows;
    }
    case Drop::Media: return {{"Choose Picture…", command::INSERT_PICTURE}, {"Slide Number", command::INSERT_NUMBER}};
    case Drop::Zoom: {
      std::vector<Row> rows = {{"Fit", command::VIEW_FIT}, Row{}};
      for (const int p : ZOOM_STEPS) {
        Row r{.label = "{}%", .command = command::with_arg(command::VIEW_ZOOM_TO, std::to_string(p))};
        r.filled = slidora::i18n::fill(slidora::i18n::t("{}%"), {std::to_string(p)});
        rows.push_back(std::move(r));
      }
      return rows;
    }
    case Drop::View:
      return {
          {.label = "Navigator", .command = command::VIEW_NAVIGATOR, .checked = m.navigator && !m.light_table},
          {.label = "Slide Only", .command = command::VIEW_SLIDE, .checked = !m.navigator && !m.light_table},
          {.label = "Light Table", .command = command::VIEW_LIGHT_TABLE, .checked = m.light_table},
          Row{},
          {.label = "Speaker Notes", .command = command::VIEW_NOTES, .checked = m.notes},
          {.label = "Guides#menu", .command = command::VIEW_GUIDES, .checked = m.guides},
          Row{},
          {.label = "Same as System", .command = command::LOOK_SYSTEM, .checked = m.appearance == 0},
          {.label = "Light", .command = command::LOOK_LIGHT, .checked = m.appearance == 1},
          {.label = "Dark", .command = command::LOOK_DARK, .checked = m.appearance == 2},
      };
  }
  return {};
}

float drop_width(Drop d) {
  switch (d) {
    case Drop::ChartRow: return 180;
    case Drop::View: return 200;
    default: return 0;
  }
}

void drop_menu(DropState& state, const ViewMarks& marks, std::vector<std::string>& out) {
  if (!state.open) return;
  if (std::exchange(state.opening, false)) {
    for (const Opener& o : OPENERS)
      if (o.drop == *state.open) state.at = under_button(o.button);
    ImGui::OpenPopup("drop-down");
  }
  // Every frame: a popup that appears moves to where it was opened in its second frame.
  ImGui::SetNextWindowPos(state.at);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 7});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 5});
  if (!ImGui::BeginPopup("drop-down")) {
    ImGui::PopStyleVar(2);
    state.open.reset();
    return;
  }
  {
    const look::ItemScope drop("drop");
    const look::ItemScope scope(drop_scope(*state.open));
    (void)draw_rows(drop_rows(*state.open, marks), drop_width(*state.open), out);
  }
  ImGui::PopStyleVar(2);
  ImGui::EndPopup();
}

}  // namespace menus
