// The command search: what the user types is looked up in the menu labels with their paths,
// in the command table's search words and in the function names; Enter runs the first hit.
#include "search/search.h"

#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <array>
#include <unordered_set>

#include "command/command.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_names.h"
#include "cellaro/kern/lang.h"
#include "cellaro/kern/text.h"
#include "look/widgets.h"
#include "menu/menu.h"
#include "theme/fonts.h"
#include "theme/theme.h"
#include "plattform/chars.h"
#include "plattform/gui/items.h"

namespace search {

namespace {

constexpr std::string_view FN = "fn:";

// Appends unless a hit with that id is already listed.
void add(std::vector<Hit>& hits, std::string_view id, std::string text) {
  for (const Hit& h : hits)
    if (h.id == id) return;
  hits.push_back({std::string(id), std::move(text)});
}

bool keyword_match(std::string_view words, std::string_view query) {
  if (words.find(query) != std::string_view::npos) return true;
  std::string_view rest = query;
  while (true) {
    std::size_t cut = rest.find(' ');
    if (words.find(rest.substr(0, cut)) == std::string_view::npos) return false;
    if (cut == std::string_view::npos) return true;
    rest.remove_prefix(cut + 1);
  }
}

// The implemented function names, English and German, in English name order.
struct Name {
  std::string english;
  std::string german;
};
const std::vector<Name>& function_names() {
  static const std::vector<Name> list = [] {
    std::vector<Name> out;
    for (std::string& n : cellaro::kern::functions::names()) {
      if (!menu::implemented(n)) continue;
      std::string german(cellaro::kern::formula::german_name(n));
      out.push_back({std::move(n), std::move(german)});
    }
    return out;
  }();
  return list;
}

// The order in which the command table's search words are tried: the first row that matches
// is the first keyword hit, whatever the commands' order in the table. Commands with words
// that are not listed come after these, in table order.
constexpr std::array<std::string_view, 42> KEYWORD_ORDER{
    command::DATA_FILTER, command::VIEW_FREEZE_HERE, command::FORMAT_CELLS, command::RULE_DIALOG_0,
    command::DATA_DEDUPE, command::DATA_GOAL, command::DATA_SPLIT, command::DATA_LIST, command::INSERT_NOTE,
    command::INSERT_LINK, command::FORMULA_NAMES, command::FORMULA_SHOW, command::FORMULA_SUM,
    command::EDIT_FIND, command::EDIT_REPLACE, command::EDIT_GOTO, command::EDIT_PASTE_TRANSPOSE,
    command::EDIT_PASTE_VALUES, command::FORMAT_PAINTER, command::CHART_COLUMN, command::CHART_PIE,
    command::INSERT_TABLE, command::TABLE_SORT_UP, command::ROWS_HIDE, command::ROWS_SHOW,
    command::FORMAT_MERGE_CENTER, command::FORMAT_WRAP, command::FORMAT_CURRENCY, command::FORMAT_PERCENT,
    command::VIEW_LOOK_DARK, command::VIEW_LOOK_LIGHT, command::VIEW_RIBBON, command::VIEW_PRESENT,
    command::APP_SETTINGS, command::HELP_EXCEL, command::HELP_KEYS, command::INSERT_FUNCTION,
    command::FILE_PRINT, command::FILE_PDF, command::FILE_EXPORT_CSV, command::FILE_SHARE,
    command::SHEET_ADD};

std::size_t keyword_rank(std::string_view id) {
  auto at = std::find(KEYWORD_ORDER.begin(), KEYWORD_ORDER.end(), id);
  return static_cast<std::size_t>(at - KEYWORD_ORDER.begin());
}

// The commands that carry search words, in the order they are tried.
const std::vector<const command::Entry*>& keyword_rows() {
  static const std::vector<const command::Entry*> rows = [] {
    std::vector<const command::Entry*> out;
    for (const command::Entry& c : command::entries().rows())
      if (!c.words.de.empty()) out.push_back(&c);
    std::stable_sort(out.begin(), out.end(), [](const command::Entry* a, const command::Entry* b) {
      return keyword_rank(a->id) < keyword_rank(b->id);
    });
    return out;
  }();
  return rows;
}

}  // namespace

std::vector<std::string_view> keyword_ids() {
  std::vector<std::string_view> out;
  for (const command::Entry* c : keyword_rows()) out.emplace_back(c->id);
  return out;
}

void walk(std::vector<Hit>& list, const std::string& path, const std::vector<menu::E>& entries) {
  for (const menu::E& e : entries) {
    if (const auto* it = std::get_if<menu::Item>(&e.v)) {
      list.push_back({it->id, it->label + "  ·  " + path});
    } else if (const auto* sub = std::get_if<menu::Sub>(&e.v)) {
      walk(list, path + " › " + sub->label, sub->children);
    }
  }
}

std::vector<Hit> hits(std::string_view text, const std::vector<menu::Menu>& menus) {
  std::vector<Hit> out;
  std::string query = plattform::to_lower(plattform::trim(text));
  if (query.empty()) return out;

  std::vector<Hit> walked;
  for (const menu::Menu& m : menus) walk(walked, m.title, m.entries);
  for (const Hit& w : walked)
    if (plattform::to_lower(w.text).find(query) != std::string::npos) add(out, w.id, w.text);

  const cellaro::kern::Lang lang = cellaro::kern::lang();
  for (const command::Entry* row : keyword_rows()) {
    const command::Entry& c = *row;
    // The German words hold the English ones and count in every language; Turkish and Polish
    // add their own.
    const std::string_view own = c.words.own(lang);
    const bool found = (!c.words.de.empty() && keyword_match(c.words.de, query)) || (!own.empty() && keyword_match(own, query));
    if (!found) continue;
    auto in_menu = std::find_if(walked.begin(), walked.end(), [&](const Hit& w) { return w.id == c.id; });
    add(out, c.id, in_menu != walked.end() ? in_menu->text : std::string(c.id));
  }

  std::string upper = plattform::to_upper(query);
  for (const Name& n : function_names()) {
    if (out.size() >= MAX_HITS) break;
    if (!n.german.starts_with(upper) && !n.english.starts_with(upper)) continue;
    add(out, std::string(FN) + n.english, i18n::tf("Insert Function {}", lang == cellaro::kern::Lang::De ? n.german : n.english));
  }
  if (out.size() > MAX_HITS) out.resize(MAX_HITS);
  return out;
}

std::optional<std::string_view> function_of(std::string_view id) {
  if (!id.starts_with(FN)) return std::nullopt;
  return id.substr(FN.size());
}

std::optional<std::string> field(std::string& text, bool focus, theme::Look look, plattform::gui::Rect area) {
  const look::Palette& p = theme::palette(look, std::nullopt);
  ImGui::PushID("command-search");
  ImGuiID field_id = ImGui::GetID("##field");
  bool was_active = plattform::gui::is_active(field_id);
  bool escape = was_active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);

  float width = std::min(210.0f, std::max(area.width(), 60.0f));
  ImFont* f = theme::font(theme::Family::Regular, 12.5f);
  if (f != nullptr) ImGui::PushFont(f);
  ImGui::SetCursorScreenPos({area.min.x, area.min.y + std::max(0.0f, (area.height() - ImGui::GetFrameHeight()) / 2)});
  ImGui::SetNextItemWidth(width);
  // "view.search" and its key ask the window for the focus here.
  if (focus) ImGui::SetKeyboardFocusHere();
  std::string hint(i18n::t("Tell me what you want to do"));
  bool enter = ImGui::InputTextWithHint("##field", hint.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue);
  const look::Response typed = look::last_response();
  ImVec2 fmin = typed.rect.min, fmax = typed.rect.max;
  bool focused = typed.active;
  bool lost = ImGui::IsItemDeactivated();
  if (f != nullptr) ImGui::PopFont();

  if (escape) {
    text.clear();
    plattform::gui::clear_active();
    ImGui::PopID();
    return std::nullopt;
  }

  std::vector<Hit> found = hits(text, menu::menus(false));
  std::optional<std::string> chosen;
  if (enter && !found.empty()) chosen = found.front().id;

  if (!found.empty() && (focused || lost)) {
    ImGui::SetNextWindowPos({fmin.x, fmax.y + 4});
    ImGui::SetNextWindowSizeConstraints({320, 0}, {FLT_MAX, FLT_MAX});
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {4, 4});
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::GetStyleColorVec4(ImGuiCol_PopupBg));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoNav;
    std::string list_id = "##command-search-list";
    if (ImGui::Begin(list_id.c_str(), nullptr, flags)) {
      plattform::gui::bring_window_to_front();
      ImGui::PushStyleColor(ImGuiCol_Text, p.text.to_im());
      ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, {0, 0.5f});
      ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0);
      ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 0, 0, 0));
      for (std::size_t i = 0; i < found.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        // Chosen on the press: the press itself takes the focus away from the field.
        if (plattform::gui::press_text_button(found[i].text.c_str(),
                                            {std::max(312.0f, ImGui::CalcTextSize(found[i].text.c_str()).x + 16), 22}))
          chosen = found[i].id;
        ImGui::PopID();
      }
      ImGui::PopStyleColor(2);
      ImGui::PopStyleVar(2);
    }
    ImGui::End();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
  }
  ImGui::PopID();

  if (chosen) {
    text.clear();
    if (plattform::gui::is_active(field_id)) plattform::gui::clear_active();
  }
  return chosen;
}

}  // namespace search
