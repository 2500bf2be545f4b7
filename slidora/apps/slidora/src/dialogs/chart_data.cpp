// The chart data dialog: the grid of series and categories with one cell open for typing,
// the buttons that add and remove rows and columns, the line that says what does not read,
// and Apply and Cancel.
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "dialogs/bodies.h"
#include "slidora/i18n/i18n.h"
#include "look/dialog.h"
#include "look/items.h"
#include "look/paint.h"
#include "look/widgets.h"

namespace dialogs {

namespace {

constexpr float GRID_HEAD_WIDTH = 110;  // the categories' column
constexpr float GRID_CELL_WIDTH = 84;
constexpr float GRID_MOST_HEIGHT = 240;  // of the grid's area; taller grids scroll

float column_x(std::size_t c) { return c == 0 ? 0 : GRID_HEAD_WIDTH + static_cast<float>(c - 1) * GRID_CELL_WIDTH; }
float column_width(std::size_t c) { return c == 0 ? GRID_HEAD_WIDTH : GRID_CELL_WIDTH; }

// The keys of this frame that move the cursor while a cell is typed in; the arrows across
// only from the caret's end of the text, so that they still move the caret inside it.
std::optional<Move> grid_move_of(const ChartData& d) {
  auto pressed = [](ImGuiKey_ k) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(k)); };
  if (pressed(ImGuiKey_Tab)) return ImGui::GetIO().KeyShift ? Move::previous : Move::next;
  if (pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter) || pressed(ImGuiKey_DownArrow)) return Move::down;
  if (pressed(ImGuiKey_UpArrow)) return Move::up;
  if (pressed(ImGuiKey_LeftArrow) && d.at_start) return Move::left;
  if (pressed(ImGuiKey_RightArrow) && d.at_end) return Move::right;
  return std::nullopt;
}

bool grid_paste_pressed() {
  const ImGuiIO& io = ImGui::GetIO();
  const bool v = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_V), false) && io.KeyCtrl && !io.KeyAlt && !io.KeyShift;
  const bool insert = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Insert), false) && io.KeyShift && !io.KeyCtrl;
  return v || insert;
}

// Where the caret of the cell being typed in is, for the next frame's arrow keys.
int note_grid_caret(ImGuiInputTextCallbackData* data) {
  auto* d = static_cast<ChartData*>(data->UserData);
  const bool selected = data->SelectionStart != data->SelectionEnd;
  d->at_start = !selected && data->CursorPos == 0;
  d->at_end = !selected && data->CursorPos == data->BufTextLen;
  return 0;
}

// The cells painted, the cursor's one as a text field; a click on another cell moves the
// cursor there. Whether that field has the keyboard.
bool draw_cells(const look::Palette& l, ChartData& d) {
  ChartGrid& g = d.grid;
  const float cell_h = ImGui::GetFrameHeight();
  const std::size_t nrows = rows(g), ncols = columns(g);
  const ImVec2 content{column_x(ncols), static_cast<float>(nrows) * cell_h};
  const float height = std::min(content.y, GRID_MOST_HEIGHT) + ImGui::GetStyle().ScrollbarSize + 2;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImGui::ColorConvertU32ToFloat4(l.surface.to_im()));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::BeginChild("grid", {CHART_DATA_WIDTH, height}, true, ImGuiWindowFlags_HorizontalScrollbar);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {0, 0});
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImGui::Dummy(content);
  look::note_item("grid", {ImGui::GetWindowPos(), {ImGui::GetWindowPos().x + CHART_DATA_WIDTH, ImGui::GetWindowPos().y + height}});

  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float top = ImGui::GetScrollY();
  const std::size_t first = static_cast<std::size_t>(std::max(0.0f, top / cell_h));
  const std::size_t last = std::min(nrows, first + static_cast<std::size_t>(height / cell_h) + 2);
  const float left = ImGui::GetScrollX(), right = left + CHART_DATA_WIDTH;
  for (std::size_t r = first; r < last; ++r)
    for (std::size_t c = 0; c < ncols; ++c) {
      const float x = column_x(c), w = column_width(c);
      if (x + w < left || x > right) continue;
      const ImVec2 a{origin.x + x, origin.y + static_cast<float>(r) * cell_h};
      const ImVec2 b{a.x + w, a.y + cell_h};
      if (r == 0 || c == 0) dl->AddRectFilled(a, b, l.header.to_im());
      dl->AddRect(a, {b.x + 1, b.y + 1}, l.grid.to_im());
      look::note_item("cell/" + std::to_string(r) + "/" + std::to_string(c), {a, b});
      if (GridCell{r, c} == g.cursor) continue;
      const std::string text(text_at(g, {r, c}));
      if (text.empty()) continue;
      const ImVec2 pad = ImGui::GetStyle().FramePadding;
      const ImVec4 clip{a.x + 1, a.y, b.x - 2, b.y};
      dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), {a.x + pad.x, a.y + pad.y}, (r == 0 || c == 0 ? l.muted : l.text).to_im(),
                  text.c_str(), nullptr, 0, &clip);
    }

  bool active = false;
  if (editable(g, g.cursor)) {
    const GridCell at = g.cursor;
    const ImVec2 local{column_x(at.column), static_cast<float>(at.row) * cell_h};
    ImGui::SetCursorScreenPos({origin.x + local.x, origin.y + local.y});
    ImGui::PushID(static_cast<int>(d.generation));
    ImGui::PushID(static_cast<int>(at.row));
    ImGui::PushID(static_cast<int>(at.column));
    ImGui::SetNextItemWidth(column_width(at.column));
    std::string text(text_at(g, at));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ImGui::ColorConvertU32ToFloat4(l.field.to_im()));
    ImGui::PushStyleColor(ImGuiCol_Border, ImGui::ColorConvertU32ToFloat4(l.accent.to_im()));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.5f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0);
    // The cursor moves by the grid's keys, not the toolkit's Tab order; the toolkit scrolls the
    // cell into view as it takes the keyboard.
    ImGui::PushAllowKeyboardFocus(false);
    if (d.focus) ImGui::SetKeyboardFocusHere();
    // The grid's own history takes Ctrl+Z, for the cell typed in as for the rest.
    if (ImGui::InputText("##cell", &text,
                         ImGuiInputTextFlags_AutoSelectAll | ImGuiInputTextFlags_CallbackAlways | ImGuiInputTextFlags_NoUndoRedo,
                         note_grid_caret, &d)) {
      if (d.typed_in != at) {
        remember_grid(d);
        d.typed_in = at;
      }
      set_text(g, at, std::move(text));
    }
    active = look::last_response().active;
    ImGui::PopAllowKeyboardFocus();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(2);
    ImGui::PopID();
    ImGui::PopID();
    ImGui::PopID();
    // Asked only until the cell has it: asked again in every frame, it would take the pointer
    // from a button pressed beside the grid.
    if (active) d.focus = false;
    if (!active) d.at_start = d.at_end = false;
  }

  // A press on another cell puts the cursor there.
  if (look::area_response({origin, {origin.x + content.x, origin.y + content.y}}).pressed) {
    const ImVec2 m = ImGui::GetMousePos();
    const float x = m.x - origin.x, y = m.y - origin.y;
    if (x >= 0 && y >= 0 && x < content.x && y < content.y) {
      const std::size_t r = static_cast<std::size_t>(y / cell_h);
      const std::size_t c = x < GRID_HEAD_WIDTH ? 0 : 1 + static_cast<std::size_t>((x - GRID_HEAD_WIDTH) / GRID_CELL_WIDTH);
      const GridCell hit{std::min(r, nrows - 1), std::min(c, ncols - 1)};
      if (editable(g, hit) && hit != g.cursor) {
        g.cursor = hit;
        d.focus = true;
      }
    }
  }
  ImGui::PopStyleVar();
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return active;
}

// A change of the grid's shape: the cell typed in is opened anew on the grid as it now is.
void renew_cells(ChartData& d) {
  ++d.generation;
  d.focus = editable(d.grid, d.grid.cursor);
}

bool grid_undo_pressed() {
  const ImGuiIO& io = ImGui::GetIO();
  return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Z), false) && io.KeyCtrl && !io.KeyAlt && !io.KeyShift;
}

}  // namespace

void remember_grid(ChartData& d) {
  if (d.undo.size() >= GRID_UNDO_STEPS) d.undo.erase(d.undo.begin());
  d.undo.push_back(d.grid);
  d.undo.back().refused.reset();
}

bool undo_grid(ChartData& d) {
  if (d.undo.empty()) return false;
  // The cursor goes back with the grid, onto the cell whose edit was taken back.
  d.grid = std::move(d.undo.back());
  d.undo.pop_back();
  d.typed_in.reset();
  renew_cells(d);
  return true;
}

std::optional<Choice> draw(const look::Palette& l, ChartData& d, plattform::Lang lang) {
  const ImVec2 top = ImGui::GetCursorScreenPos();
  title(l, "Chart Data", CHART_DATA_WIDTH);
  look::dialog_gap(8);
  // What this frame's keys do was decided by the cell that had them when they came.
  const bool editing = d.editing;
  const std::optional<Move> step = editing ? grid_move_of(d) : std::nullopt;
  const bool typing = draw_cells(l, d);
  if (editing && grid_paste_pressed()) {
    const char* clip = ImGui::GetClipboardText();
    const std::string_view text = clip != nullptr ? clip : "";
    // One cell's text the field pasted itself.
    if (text.find_first_of("\t\n") != std::string_view::npos) {
      remember_grid(d);
      d.typed_in.reset();
      paste(d.grid, text);
      renew_cells(d);
    }
  }
  if (step) {
    move(d.grid, *step);
    d.focus = true;
    d.typed_in.reset();
  }
  if (grid_undo_pressed()) undo_grid(d);
  d.editing = typing || d.focus;
  look::dialog_gap(6);

  const bool add_row_clicked = look::dialog_button(l, tr("Add Row"), false, d.grid.categories.size() < MAX_GRID_ROWS).clicked;
  ImGui::SameLine();
  const bool remove_row_clicked = look::dialog_button(l, tr("Remove Row"), false, can_remove_row(d.grid)).clicked;
  ImGui::SameLine();
  const bool add_column_clicked = look::dialog_button(l, tr("Add Column"), false, d.grid.names.size() < MAX_GRID_COLUMNS).clicked;
  ImGui::SameLine();
  const bool remove_column_clicked = look::dialog_button(l, tr("Remove Column"), false, can_remove_column(d.grid)).clicked;
  if (add_row_clicked || remove_row_clicked || add_column_clicked || remove_column_clicked) {
    remember_grid(d);
    if ((add_row_clicked && add_row(d.grid)) || (remove_row_clicked && remove_row(d.grid)) ||
        (add_column_clicked && add_column(d.grid)) || (remove_column_clicked && remove_column(d.grid))) {
      d.typed_in.reset();
      renew_cells(d);
    } else {
      d.undo.pop_back();  // nothing changed
    }
  }
  d.editing = d.editing || d.focus;

  // The first value that does not read, else a paste that did not fit; worded as shown.
  const std::optional<plattform::Error> problem = first_problem(d.grid, lang);
  const std::optional<plattform::Error>& said = problem ? problem : d.grid.refused;
  look::dialog_gap(6);
  if (said) {
    std::vector<slidora::i18n::Shown> args(said->args.begin(), said->args.end());
    const std::string line = slidora::i18n::fill(slidora::i18n::t(said->key), args);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(l.danger.to_im()));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + CHART_DATA_WIDTH);
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    look::note_item("problem", {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
  } else {
    ImGui::Dummy({0, ImGui::GetTextLineHeight()});
  }
  look::dialog_gap(8);
  // Enter in a cell moves down; it applies only when no cell is typed in.
  const look::ButtonRow row = look::button_row(
      l, CHART_DATA_WIDTH, {{.label = tr("Apply"), .primary = true, .enabled = !problem}, {.label = tr("Cancel"), .cancel = true}},
      !editing);
  look::note_item("chart-data", {top, {top.x + CHART_DATA_WIDTH, ImGui::GetItemRectMax().y}});
  if (row.chosen) return *row.chosen == 0 ? Choice::confirm : Choice::cancel;
  return std::nullopt;
}

}  // namespace dialogs
