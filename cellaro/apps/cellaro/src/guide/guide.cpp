// The guide window: two tabs over one scrolling table each, in a resizable window of its own.
#include "guide/guide.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "appkit/chord.h"
#include "appkit/keys.h"
#include "command/command.h"
#include "command/ids.h"
#include "command/keymap.h"
#include "dialogs/ui.h"
#include "i18n/i18n.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/window.h"
#include "menu/tree.h"

namespace guide {

namespace gui = plattform::gui;

namespace {

constexpr Place PLACES[] = {
    {"Ribbon: Home, Insert, Formulas, Data, View",
     "The same ribbon: View › Ribbon. Everything is also in the menu bar."},
    {"Search ({})", "“Tell me what you want to do” at the top left, also with English terms such as “freeze panes”.",
     {}, {.alt = true, .key = "Q"}},
    {"Formulas: =SUM(A1:A9); VLOOKUP; IF",
     "Exactly the same: English function names, commas between arguments, decimal point."},
    {"Formula Bar and Name Box",
     "The same: the Name Box on the left (type a cell or name, Enter jumps there), the formula on the right."},
    {"Format Cells ({})", "{} opens the “Cell” sidebar on the right: number format, fill, borders.",
     command::FORMAT_CELLS, {.ctrl = true, .key = "1"}},
    {"Format as Table",
     "Insert › Table ({}). In the “Sheet” view every table becomes a card, as in Numbers.",
     command::INSERT_TABLE},
    {"Conditional Formatting",
     "Format › Conditional Formatting: Greater Than, Between, Text that Contains, Duplicate Values, Top 10, Color Scale, Data Bars."},
    {"Filter ({})",
     "Data › Filter ({}): arrows in the header row, as in Excel.", command::DATA_FILTER,
     {.ctrl = true, .shift = true, .key = "L"}},
    {"Data Validation (List)", "Data › Data Validation: a drop-down list in the cell."},
    {"Freeze Panes", "View on the ribbon › Freeze Panes, or Table › Freeze Rows and Columns."},
    {"Comments and Notes", "Insert › Note ({}), red corner as in Excel.", command::INSERT_NOTE},
    {"Charts", "Insert › Chart: Column, Bar, Line, Area, Pie, Doughnut, Scatter."},
    {"Goal Seek", "Data › Goal Seek."},
    {"Name Manager", "Formulas on the ribbon › Define Name."},
    {"Worksheet tabs at the bottom", "The sheets are at the top, below the title bar; double-click renames, dragging reorders."},
    {".xlsx files", "Cellaro opens and saves .xlsx. When connected to Orbela, it also saves to Orbela."},
    {"New in Cellaro",
     "“Sheet” view (Numbers): tables and charts placed freely on the sheet; ▷ Present shows one sheet after another in full screen."},
};

// Where the keys of a row come from: a command id, whose keys the menu bar and the keyboard
// layer define, or a key the keyboard layer handles itself (command/keymap.h).
struct Source {
  constexpr Source() = default;
  constexpr Source(const char* command) : id(command) {}                          // NOLINT: reads as the id
  constexpr Source(const command::keymap::Described& keys) : key(&keys) {}        // NOLINT: reads as the key
  std::string_view id{};
  const command::keymap::Described* key = nullptr;
  constexpr bool empty() const { return id.empty() && key == nullptr; }
};

// The shortcut rows: the action, where the keys here come from, the keys in Excel on
// Windows. Several sources are several actions of one row ("Fett / Kursiv"), written with
// " / " between, as are the Windows keys of each.
struct Row {
  std::string_view action;
  std::array<Source, 3> sources;
  std::array<appkit::keys::Chord, 3> windows;
};

// Excel's keys on Windows, written from their parts in the interface language like ours.
using K = appkit::keys::Chord;
constexpr K key(std::string_view k) { return K{.key = k}; }
constexpr K ctrl(std::string_view k) { return K{.ctrl = true, .key = k}; }
constexpr K ctrl_shift(std::string_view k) { return K{.ctrl = true, .shift = true, .key = k}; }
constexpr K shift(std::string_view k) { return K{.shift = true, .key = k}; }
constexpr K alt(std::string_view k) { return K{.alt = true, .key = k}; }

constexpr Row ROWS[] = {
    {"Format Cells", {command::FORMAT_CELLS}, {ctrl("1")}},
    {"Edit the cell", {command::keymap::EDIT_CELL}, {key("F2")}},
    {"Absolute/relative reference ($)", {command::keymap::ABSOLUTE}, {key("F4")}},
    {"Line break in the cell", {command::keymap::LINE_BREAK}, {alt("Enter")}},
    {"Enter into all selected cells", {command::keymap::FILL_SELECTION}, {ctrl("Enter")}},
    {"Today's date", {command::INSERT_DATE}, {ctrl(";")}},
    {"Current time", {command::INSERT_TIME}, {ctrl_shift(";")}},
    {"AutoSum", {command::FORMULA_SUM}, {alt("=")}},
    {"Select column", {command::SELECT_COL}, {ctrl("Space")}},
    {"Select row", {command::SELECT_ROW}, {shift("Space")}},
    {"Hide / unhide rows", {command::ROWS_HIDE, command::ROWS_SHOW}, {ctrl("9"), ctrl_shift("9")}},
    {"Hide / unhide columns", {command::COLS_HIDE, command::COLS_SHOW}, {ctrl("0"), ctrl_shift("0")}},
    {"Fill down / right", {command::EDIT_FILL_DOWN, command::EDIT_FILL_RIGHT}, {ctrl("D"), ctrl("R")}},
    {"Create table", {command::INSERT_TABLE}, {ctrl("T")}},
    {"Filter on/off", {command::DATA_FILTER}, {ctrl_shift("L")}},
    {"Insert Link", {command::INSERT_LINK}, {ctrl("K")}},
    {"Insert note", {command::INSERT_NOTE}, {shift("F2")}},
    {"Insert Function", {command::INSERT_FUNCTION}, {shift("F3")}},
    {"Find / replace", {command::EDIT_FIND, command::EDIT_REPLACE}, {ctrl("F"), ctrl("H")}},
    {"Go to", {command::EDIT_GOTO}, {ctrl("G")}},
    {"New sheet", {command::SHEET_ADD}, {shift("F11")}},
    {"Next / previous sheet", {command::SHEET_NEXT, command::SHEET_PREV}, {ctrl("Page Down"), ctrl("Page Up")}},
    {"Chart from selection", {command::CHART_COLUMN}, {key("F11")}},
    {"Show Formulas", {command::FORMULA_SHOW}, {ctrl("`")}},
    {"Calculate Now", {command::FORMULA_RECALC}, {key("F9")}},
    {"Currency / percent / date", {command::FORMAT_CURRENCY, command::FORMAT_PERCENT, command::FORMAT_DATE},
     {ctrl_shift("4"), ctrl_shift("5"), ctrl_shift("3")}},
    {"Bold / italic / underline", {command::FORMAT_BOLD, command::FORMAT_ITALIC, command::FORMAT_UNDERLINE},
     {ctrl("B"), ctrl("I"), ctrl("U")}},
    {"To the start / to the last cell", {command::keymap::TO_A1, command::keymap::TO_LAST}, {ctrl("Home"), ctrl("End")}},
    {"Delete / insert rows", {command::TABLE_DELETE_ROWS, command::INSERT_ROW_ABOVE}, {ctrl("-"), ctrl("+")}},
    {"Tell me what you want to do", {command::VIEW_SEARCH}, {alt("Q")}},
};

// The menu bar's shortcut of a command (Ctrl is the command key, Alt the option key).
void menu_keys(const std::vector<menu::E>& entries, std::string_view id, plattform::Lang lang, std::vector<std::string>& out) {
  for (const menu::E& e : entries) {
    if (const auto* sub = std::get_if<menu::Sub>(&e.v)) {
      menu_keys(sub->children, id, lang, out);
    } else if (const auto* item = std::get_if<menu::Item>(&e.v); item && item->key && item->id == id) {
      const appkit::Chord k{.key = item->key->key, .ctrl = true, .shift = item->key->shift, .alt = item->key->option};
      out.push_back(appkit::text(k, lang));
    }
  }
}

// Every key of a command, each once: the menu bar's first, then the keyboard layer's.
std::vector<std::string> keys_of(std::string_view source, const std::vector<menu::Menu>& bar, plattform::Lang lang) {
  std::vector<std::string> out;
  for (const menu::Menu& m : bar) menu_keys(m.entries, source, lang, out);
  if (const command::Command* c = command::find(source))
    for (const command::Chord& k : c->keys)
      if (!k.global) out.push_back(appkit::text(k, lang));
  std::vector<std::string> once;
  for (std::string& k : out)
    if (std::find(once.begin(), once.end(), k) == once.end()) once.push_back(std::move(k));
  return once;
}

struct Table {
  std::vector<std::string> here, windows;  // own the texts the rows point into
  std::vector<Shortcut> rows;
};

// The table with the keys here written in `lang`.
Table table_in(const std::vector<menu::Menu>& bar, plattform::Lang lang) {
  Table t;
  for (const Row& row : ROWS) {
    std::string here;
    for (const Source& source : row.sources) {
      if (source.empty()) continue;
      std::vector<std::string> keys =
          source.key ? std::vector<std::string>{command::keymap::text(*source.key, lang)} : keys_of(source.id, bar, lang);
      std::string part;
      for (const std::string& k : keys) part += (part.empty() ? std::string() : std::string(i18n::t(" or ", lang))) + k;
      if (part.empty()) part = "–";  // the program has no key for it
      here += (here.empty() ? "" : " / ") + part;
    }
    t.here.push_back(std::move(here));
    std::string windows;
    for (const appkit::keys::Chord& k : row.windows)
      if (!k.key.empty()) windows += (windows.empty() ? "" : " / ") + appkit::keys::text(k, lang);
    t.windows.push_back(std::move(windows));
  }
  for (std::size_t i = 0; i < std::size(ROWS); ++i) t.rows.push_back({ROWS[i].action, t.here[i], t.windows[i]});
  return t;
}

// The table in each language, written from the chords once.
const Table& table_of_keys(plattform::Lang lang) {
  static const std::array<Table, 4> tables = [] {
    std::array<Table, 4> all;
    const std::vector<menu::Menu> bar = menu::menus(true);
    for (plattform::Lang l : plattform::ALL_LANGS) all[plattform::text_column(l)] = table_in(bar, l);
    return all;
  }();
  return tables[plattform::text_column(lang)];
}

// A text wrapped to `width` with every line centred in it.
void centred_wrapped(std::string_view text, float width) {
  ImFont* font = ImGui::GetFont();
  float size = ImGui::GetFontSize();
  gui::Vec2 start = ImGui::GetCursorScreenPos();
  const char* s = text.data();
  const char* end = text.data() + text.size();
  float y = start.y;
  while (s < end) {
    const char* line_end = font->CalcWordWrapPositionA(1.0f, s, end, width);
    if (line_end == s) line_end = s + 1;  // a word wider than the cell
    const char* shown_end = line_end;
    while (shown_end > s && (shown_end[-1] == ' ' || shown_end[-1] == '\n')) --shown_end;
    gui::Vec2 ls = font->CalcTextSizeA(size, 1e9f, 0, s, shown_end);
    ImGui::GetWindowDrawList()->AddText({std::round(start.x + (width - ls.x) / 2), y},
                                        ImGui::GetColorU32(ImGuiCol_Text), s, shown_end);
    y += ImGui::GetTextLineHeight();
    s = line_end;
    while (s < end && (*s == ' ' || *s == '\n')) ++s;
  }
  ImGui::Dummy({width, std::max(18.0f, y - start.y)});
}

}  // namespace

std::span<const Place> places() { return PLACES; }

std::string excel_text(const Place& place) {
  if (place.excel_key.key.empty()) return std::string(i18n::t(place.excel));
  return i18n::tf(place.excel, appkit::keys::text(place.excel_key, plattform::interface_lang()));
}

std::string here_text(const Place& place) {
  if (place.keys.empty()) return std::string(i18n::t(place.here));
  std::string keys;
  const plattform::Lang lang = plattform::interface_lang();
  for (const std::string& k : keys_of(place.keys, menu::menus(true), lang)) keys += (keys.empty() ? std::string() : std::string(i18n::t(" or "))) + k;
  return i18n::tf(place.here, keys);
}
std::span<const Shortcut> shortcuts() { return table_of_keys(plattform::interface_lang()).rows; }

void table(std::span<const std::string_view> headings, std::span<const std::array<std::string, 3>> rows,
           int columns) {
  float w = ImGui::GetContentRegionAvail().x;
  float widths[3] = {0.38f * w, 0.60f * w, 0};
  if (columns == 3) widths[0] = 0.44f * w, widths[1] = 0.27f * w, widths[2] = 0.27f * w;
  std::string id;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) id += '|';
    id += headings[i];
  }
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {6, 4});
  if (ImGui::BeginTable(id.c_str(), columns, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit)) {
    for (int c = 0; c < columns; ++c)
      ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, widths[c] - 12);
    ImGui::TableNextRow();
    ImFont* semibold = theme::font(theme::Family::Semibold, 12);
    if (semibold != nullptr) ImGui::PushFont(semibold);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetColorU32(ImGuiCol_TextDisabled));
    for (int c = 0; c < columns; ++c) {
      ImGui::TableSetColumnIndex(c);
      centred_wrapped(headings[static_cast<std::size_t>(c)], ImGui::GetContentRegionAvail().x);
    }
    ImGui::PopStyleColor();
    if (semibold != nullptr) ImGui::PopFont();
    for (const auto& row : rows) {
      ImGui::TableNextRow();
      for (int c = 0; c < columns; ++c) {
        ImGui::TableSetColumnIndex(c);
        centred_wrapped(row[static_cast<std::size_t>(c)], ImGui::GetContentRegionAvail().x);
      }
    }
    ImGui::EndTable();
  }
  ImGui::PopStyleVar();
}

void content(gui::Context& ctx, State& state, theme::Look look) {
  const look::Palette& p = ui::palette(look);
  ui::dress(p);
  if (look::begin_window_frame(ctx, state.open, "##guide", p.panel, {20, 20})) {
    look::ItemScope scope("guide");
    // Stripes and headings in the palette's colours.
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, p.muted.to_im());
    ImGui::PushStyleColor(ImGuiCol_TableRowBg, theme::Color::transparent().to_im());
    ImGui::PushStyleColor(ImGuiCol_TableRowBgAlt, p.shade.to_im());
    std::string tab0(i18n::t("Where Is What?")), tab1(i18n::t("Keyboard Shortcuts"));
    gui::Vec2 s0 = ImGui::CalcTextSize(tab0.c_str()), s1 = ImGui::CalcTextSize(tab1.c_str());
    const float pad = ImGui::GetStyle().FramePadding.x * 2;
    ImGui::PushStyleColor(ImGuiCol_Header, p.accent_tint.to_im());
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, p.shade.to_im());
    ImGui::AlignTextToFramePadding();
    if (look::choice_row(tab0 + "##places", state.tab == Tab::Orientation, {s0.x + pad, ImGui::GetFrameHeight()}).clicked)
      state.tab = Tab::Orientation;
    ImGui::SameLine();
    if (look::choice_row(tab1 + "##shortcuts", state.tab == Tab::Shortcuts, {s1.x + pad, ImGui::GetFrameHeight()}).clicked)
      state.tab = Tab::Shortcuts;
    ImGui::PopStyleColor(2);
    std::string close = std::string(i18n::t("Close")) + "##close";
    float cw = ImGui::CalcTextSize(close.c_str(), nullptr, true).x + pad;
    ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - cw);
    if (look::framed_button(close).clicked) state.open = false;
    ImGui::Dummy({0, 10 - ImGui::GetStyle().ItemSpacing.y});

    ImGui::BeginChild("##table", {0, 0}, false);
    std::vector<std::array<std::string, 3>> rows;
    if (state.tab == Tab::Orientation) {
      for (const Place& r : PLACES) rows.push_back({excel_text(r), here_text(r), {}});
      std::string_view heads[] = {i18n::t("In Excel"), i18n::t("In Cellaro")};
      table(heads, rows, 2);
    } else {
      for (const Shortcut& r : shortcuts())
        rows.push_back({std::string(i18n::t(r.action)), std::string(r.here), std::string(r.windows)});
      std::string_view heads[] = {"", "Linux", "Windows"};
      table(heads, rows, 3);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor(3);
  }
  look::end_window_frame(ctx, state.open);
}

void show(gui::Context& ctx, State& state, theme::Look look) {
  if (!state.open) return;
  gui::WindowOptions o;
  o.title = std::string(i18n::t("Switching from Excel"));
  o.inner_size = {660, 620};
  o.min_size = gui::Vec2{520, 400};
  o.resizable = true;
  o.decorations = true;
  State* s = &state;  // the window keeps it; the child window is drawn in its own frames
  ui::show_child(ctx, "guide", std::move(o), 40, [s, look](gui::Context& c) { content(c, *s, look); });
}

}  // namespace guide
