// The fields of each dialog, drawn top to bottom inside the host's window.
//
// [SECTION] Find and replace
// [SECTION] Goal seek, list, rule, text to columns
// [SECTION] Link, note, names, function
#include <imgui/imgui.h>
#include <imgui/imgui_stdlib.h>

#include <algorithm>

#include "orbela/list.h"
#include "dialogs/body.h"
#include "dialogs/dialogs.h"
#include "dialogs/ui.h"
#include "editor/editor.h"
#include "i18n/i18n.h"
#include "cellaro/kern/formula.h"
#include "cellaro/kern/function_help.h"
#include "look/controls.h"
#include "look/framed.h"
#include "look/items.h"
#include "look/window.h"
#include "plattform/gui/items.h"

namespace dialogs {

namespace {


void label(std::string_view text) { ImGui::TextUnformatted(text.data(), text.data() + text.size()); }

void dim(const Shown& shown, std::string_view text) {
  ImGui::PushStyleColor(ImGuiCol_Text, ui::palette(shown.look).muted.to_im());
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
  label(text);
  ImGui::PopTextWrapPos();
  ImGui::PopStyleColor();
}

// Whether the text field of a `field` row with this label has the keyboard focus.
bool field_active(std::string_view name) {
  std::string id(name);
  ImGui::PushID(id.c_str());
  ImGuiID field_id = ImGui::GetID("##field");
  ImGui::PopID();
  return plattform::gui::is_active(field_id);
}

// Whether the field has the keyboard or is about to get it (Tab moved there, not yet active).
bool field_focused(std::string_view name) {
  std::string id(name);
  ImGui::PushID(id.c_str());
  ImGuiID field_id = ImGui::GetID("##field");
  ImGui::PopID();
  return plattform::gui::is_active(field_id) || plattform::gui::nav_focus_id() == field_id;
}

// A field that keeps the focus asks for it whenever it lost it, but not while a drop-down
// list is open: taking the focus would close it.
bool wants_focus(std::string_view name) {
  return !field_active(name) && !on_button() && !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
}

// A drop-down list of translated entries labelled like a field row.
bool choice(std::string_view name, std::uint8_t& index, std::span<const std::string_view> entries) {
  std::string id(name);
  ImGui::PushID(id.c_str());
  std::string_view shown = i18n::t(name);
  plattform::gui::Vec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy({118, 22});
  plattform::gui::Vec2 size = ImGui::CalcTextSize(shown.data(), shown.data() + shown.size());
  ImGui::GetWindowDrawList()->AddText({at.x + (118 - size.x) / 2, at.y + (22 - size.y) / 2},
                                      ImGui::GetColorU32(ImGuiCol_Text), shown.data(),
                                      shown.data() + shown.size());
  ImGui::SameLine();
  bool changed = false;
  look::ItemScope scope(name);
  if (look::begin_drop_down("##choice", i18n::t(entries[std::min<std::size_t>(index, entries.size() - 1)]), 230)) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (look::list_row(i18n::t(entries[i]), i == index).clicked) {
        index = static_cast<std::uint8_t>(i);
        changed = true;
      }
    }
    look::end_drop_down();
  }
  ImGui::PopID();
  return changed;
}

// [SECTION] Find and replace

std::optional<std::string_view> find_body(const Shown& shown, Find& f, const Frame& frame, Asked& asked) {
  // Enter leaves the field; it takes the focus back on the next frame so that Enter keeps
  // stepping through the hits.
  ImGuiStorage* storage = ImGui::GetStateStorage();
  ImGuiID refocus = ImGui::GetID("##refocus");
  bool focus = storage->GetBool(refocus, false) ||
               (f.find.empty() && !field_focused("Find what") && !field_focused("Replace with") && !on_button());
  storage->SetBool(refocus, frame.enter);
  if (field("Find what", f.find, focus)) {
    find_refresh(shown.doc, f);
    f.next = 0;
  }
  field("Replace with", f.replace);
  bool flags = look::check(i18n::t("Match case"), f.match_case).changed;
  ImGui::SameLine();
  flags |= look::check(i18n::t("Match entire cell contents"), f.whole_cell).changed;
  ImGui::SameLine();
  flags |= look::check(i18n::t("In formulas"), f.in_formulas).changed;
  if (flags) find_refresh(shown.doc, f);

  bool step = look::framed_button(i18n::t("Find Next")).clicked || frame.enter;
  ImGui::SameLine();
  bool replace = look::framed_button(i18n::t("Replace")).clicked;
  ImGui::SameLine();
  bool replace_all = look::framed_button(i18n::t("Replace All")).clicked;
  if (replace)
    asked.find = FindStep::ReplaceOne;  // steps on by itself
  else if (step)
    asked.find = FindStep::Next;
  asked.replace_all = replace_all;
  std::string status = !f.status.empty() ? f.status
                       : !f.find.empty() ? i18n::tf("{} matches", f.hits.size())
                                         : std::string();
  if (!status.empty()) {
    ImGui::SameLine();
    ImGui::AlignTextToFramePadding();
    dim(shown, status);
  }
  return std::nullopt;
}

// [SECTION] Goal seek, list, rule, text to columns

std::optional<std::string_view> goal_body(const Shown& shown, Goal& g, bool first) {
  field("Set cell", g.target);
  field("To value", g.value, first);
  field("By changing cell", g.changing);
  if (!g.message.empty()) dim(shown, g.message);
  return "Search";
}

std::optional<std::string_view> list_body(const Shown& shown, List& l) {
  field("Values", l.values, wants_focus("Values"));
  dim(shown, i18n::t("Separated by semicolons (Open; Done) or a range (=$A$1:$A$9)"));
  if (!l.message.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(192, 69, 62, 255));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
    label(l.message);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  return "Apply";
}

std::optional<std::string_view> rule_body(Rule& r, bool first) {
  choice("Rule", r.kind, RULE_KINDS);
  field(r.kind >= 5 ? "Count" : "Value", r.value, first);
  if (r.kind == 2) field("and", r.value2);
  choice("Format", r.format, RULE_FORMATS);
  return "Apply";
}

std::optional<std::string_view> split_body(Split& s, bool first) {
  label(i18n::t("Delimiter"));
  for (std::size_t i = 0; i < std::size(SEPARATORS); ++i) {
    if (i > 0) ImGui::SameLine();
    if (look::radio(i18n::t(SEPARATORS[i]), s.separator == i).clicked) s.separator = static_cast<std::uint8_t>(i);
  }
  if (s.separator == 4) field("Character", s.other, first);
  return "Split";
}

// [SECTION] Link, note, names, function

std::optional<std::string_view> link_body(const Shown& shown, Link& l) {
  field("Address", l.address, wants_focus("Address"));
  dim(shown, i18n::t("Web page, email (mailto:…) or cell (#Sheet!A1)"));
  return "Insert";
}

std::optional<std::string_view> note_body(Note& n, const Frame& frame) {
  ImGuiID id = ImGui::GetID("##note");
  const bool back = take_first_focus();
  if (back || (!plattform::gui::is_active(id) && !on_button() && !ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)))
    ImGui::SetKeyboardFocusHere();
  tab_stop(id);
  // Enter saves; it must not also break the line (Shift+Enter does).
  ImGuiInputTextFlags flags = frame.enter ? ImGuiInputTextFlags_ReadOnly : ImGuiInputTextFlags_None;
  ImGui::InputTextMultiline("##note", &n.text, {340, ImGui::GetTextLineHeight() * 4 + 8}, flags);
  return "Save#native";
}

std::optional<std::string_view> names_body(const Shown& shown, Names& n, bool first, Asked& asked) {
  field("Name", n.name, first);
  field("Refers to", n.refers_to);
  const auto& names = shown.doc.book.names;
  if (names.empty()) return "Add";
  ImFont* semibold = theme::font(theme::Family::Semibold, 12);
  if (semibold != nullptr) ImGui::PushFont(semibold);
  label(i18n::t("Existing names"));
  if (semibold != nullptr) ImGui::PopFont();
  const cellaro::kern::Notation notation = cellaro::kern::Notation::of(plattform::interface_lang());
  std::optional<std::string> remove;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ImGui::PushID(static_cast<int>(i));
    std::string row = names[i].first.str() + "  " + names[i].second.display(notation);
    ImGui::AlignTextToFramePadding();
    label(row);
    ImGui::SameLine();
    if (look::small_button(std::string(i18n::t("Delete")) + "##delete:" + names[i].first.str()).clicked) remove = names[i].first.str();
    ImGui::PopID();
  }
  if (remove) asked.delete_name = std::move(remove);
  return "Add";
}

constexpr float FUNCTION_ROWS = 10;

std::optional<std::string_view> function_body(Function& f) {
  field("Search", f.search, wants_focus("Search"));
  static constexpr std::string_view ALL[] = {"All",
                                             CATEGORIES[0], CATEGORIES[1], CATEGORIES[2], CATEGORIES[3],
                                             CATEGORIES[4], CATEGORIES[5], CATEGORIES[6], CATEGORIES[7],
                                             CATEGORIES[8], CATEGORIES[9], CATEGORIES[10]};
  choice("Category", f.category, ALL);
  std::vector<const cellaro::kern::hilfe::Hilfe*> list = functions(f.search, f.category);
  drop_unlisted(f, list);
  if (list.size() > MAX_FUNCTIONS_SHOWN) list.resize(MAX_FUNCTIONS_SHOWN);
  // Ten rows whatever the search finds: the dialog keeps its size while the list changes.
  const ImGuiStyle& style = ImGui::GetStyle();
  const float height = FUNCTION_ROWS * ImGui::GetTextLineHeightWithSpacing() + 2 * style.WindowPadding.y;
  const ImVec2 list_at = ImGui::GetCursorScreenPos();
  look::note_item("function-list", {list_at, {list_at.x + 356, list_at.y + height}});
  if (ImGui::BeginChild("##functions", {356, height}, true)) {
    const bool de = plattform::interface_lang() == plattform::Lang::De;
    for (const cellaro::kern::hilfe::Hilfe* h : list) {
      std::string shown(de ? cellaro::kern::formula::german_name(h->name) : h->name);
      shown += "##";
      shown += h->name;
      if (look::list_row(shown, f.selected && *f.selected == h->name).clicked) f.selected = h->name;
    }
  }
  ImGui::EndChild();
  if (!f.selected) return std::nullopt;
  if (const cellaro::kern::hilfe::Hilfe* h = cellaro::kern::hilfe::get(*f.selected)) {
    ImFont* semibold = theme::font(theme::Family::Semibold, 12.5f);
    if (semibold != nullptr) ImGui::PushFont(semibold);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
    label(editor::signature(*h));
    ImGui::PopTextWrapPos();
    if (semibold != nullptr) ImGui::PopFont();
    if (std::string_view text = cellaro::kern::hilfe::description(*h, plattform::interface_lang()); !text.empty()) {
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
      label(text);
      ImGui::PopTextWrapPos();
    }
  }
  return "Insert";
}

}  // namespace

// [SECTION] Print

namespace {

// The sheet as the PDF the printer gets, in the desktop's viewer.
void preview_button(Asked& asked) {
  look::ItemScope scope("print");
  if (look::framed_button(std::string(i18n::t("Print Preview")) + "##preview").clicked) asked.preview = true;
}

std::optional<std::string_view> print_body(Print& p, Asked& asked) {
  print::Choices& c = p.choices;
  if (c.printers.empty()) {
    // Said plainly: a print that silently does nothing looks like a hang.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
    label(i18n::t(print::NO_PRINTER));
    ImGui::PopTextWrapPos();
    preview_button(asked);
    return std::nullopt;
  }
  c.printer = std::min(c.printer, c.printers.size() - 1);
  auto row_label = [](std::string_view key) {
    std::string_view shown_text = i18n::t(key);
    plattform::gui::Vec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({118, 22});
    plattform::gui::Vec2 size = ImGui::CalcTextSize(shown_text.data(), shown_text.data() + shown_text.size());
    ImGui::GetWindowDrawList()->AddText({at.x + (118 - size.x) / 2, at.y + (22 - size.y) / 2},
                                        ImGui::GetColorU32(ImGuiCol_Text), shown_text.data(),
                                        shown_text.data() + shown_text.size());
    ImGui::SameLine();
  };
  row_label("Printer");
  {
    look::ItemScope scope("printer");
    if (look::begin_drop_down("##printer", c.printers[c.printer].name, 230)) {
      for (std::size_t i = 0; i < c.printers.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        if (look::list_row(c.printers[i].name, i == c.printer).clicked) c.printer = i;
        ImGui::PopID();
      }
      look::end_drop_down();
    }
  }
  row_label("Copies");
  ImGui::SetNextItemWidth(110);
  if (ImGui::InputInt("##copies", &c.copies)) c.copies = std::clamp(c.copies, 1, print::MAX_COPIES);
  row_label("Pages");
  if (look::radio(i18n::t("All pages"), c.all_pages).clicked) c.all_pages = true;
  ImGui::Dummy({118, 0});
  ImGui::SameLine();
  if (look::radio(i18n::t("Pages:"), !c.all_pages).clicked) c.all_pages = false;
  ImGui::SameLine();
  ImGui::SetNextItemWidth(150);
  tab_stop(ImGui::GetID("##pages"));
  // Typing pages chooses them.
  if (look::text_field("##pages", c.pages, {.hint = "1-3, 5"}).changed) {
    c.all_pages = false;
    c.error.clear();
  }
  if (!c.error.empty()) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.75f, 0.27f, 0.24f, 1));
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + 356);
    label(c.error);
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
  }
  preview_button(asked);
  return "Print";
}

}  // namespace

std::optional<std::string_view> draw_body(const Shown& shown, Dialog& d, bool first, const Frame& frame,
                                          Asked& asked) {
  struct Visit {
    const Shown& shown;
    bool first;
    const Frame& frame;
    Asked& asked;
    std::optional<std::string_view> operator()(Find& f) const { return find_body(shown, f, frame, asked); }
    std::optional<std::string_view> operator()(Goal& g) const { return goal_body(shown, g, first); }
    std::optional<std::string_view> operator()(Names& n) const { return names_body(shown, n, first, asked); }
    std::optional<std::string_view> operator()(Link& l) const { return link_body(shown, l); }
    std::optional<std::string_view> operator()(Note& n) const { return note_body(n, frame); }
    std::optional<std::string_view> operator()(List& l) const { return list_body(shown, l); }
    std::optional<std::string_view> operator()(Rule& r) const { return rule_body(r, first); }
    std::optional<std::string_view> operator()(Split& s) const { return split_body(s, first); }
    std::optional<std::string_view> operator()(Function& f) const { return function_body(f); }
    std::optional<std::string_view> operator()(Print& p) const { return print_body(p, asked); }
    std::optional<std::string_view> operator()(CloudName& n) const {
      field("Name", n.name, first);
      if (!n.message.empty()) dim(shown, n.message);
      return "Save";
    }
    std::optional<std::string_view> operator()(Open&) const {
      // The picked file is opened by the window; the dialog closes at the end of the frame.
      if (shown.orbela == nullptr) return std::nullopt;
      const orbela::Orbela& o = *shown.orbela;
      if (auto chosen = orbela::open_list(
              {o.own_files, o.shared_files, o.shared_error, o.last_error, o.busy, shown.look}))
        asked.cloud_choice = std::move(*chosen);
      return std::nullopt;
    }
  };
  return std::visit(Visit{shown, first, frame, asked}, d);
}

std::optional<std::string_view> body(plattform::gui::Context& ctx, const Shown& shown, Dialog& d, bool first,
                                     Asked& asked) {
  return draw_body(shown, d, first, look::window_keys(ctx), asked);
}

}  // namespace dialogs
