#include "menu/popup_menus.h"

#include <imgui/imgui.h>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "look/items.h"
#include "look/widgets.h"
#include "slidora/model/deck.h"

namespace menus {

namespace {

Row sep() { return Row{}; }

// The popup `name` with room around its rows; the window's style has none.
bool begin_menu(const char* name) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {8, 7});
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {8, 5});
  const bool open = ImGui::BeginPopup(name);
  if (!open) ImGui::PopStyleVar(2);
  return open;
}

void end_menu() {
  ImGui::PopStyleVar(2);
  ImGui::EndPopup();
}

}  // namespace

std::vector<Row> shape_rows(std::size_t selected) {
  const bool any = selected > 0;
  // The records' rule greys the rows. Cut, Copy and Duplicate are greyed here too: the menu
  // bar's Cut and Copy stay offered for a text field with no shape selected, and without a
  // selection Duplicate's record duplicates the slide, which this menu does not offer.
  std::vector<Row> rows = {
      {"Cut", command::EDIT_CUT, any},
      {"Copy", command::EDIT_COPY, any},
      {"Paste#menu", command::EDIT_PASTE},
      {"Duplicate", command::EDIT_DUPLICATE, any},
      {"Delete", command::EDIT_DELETE},
      sep(),
  };
  if (!any) {
    rows.push_back({"New Slide", command::INSERT_SLIDE});
    rows.push_back({"Slide Background…", command::VIEW_FORMAT_BACKGROUND});
    rows.push_back({"Comment", command::INSERT_COMMENT});
    return rows;
  }
  const std::vector<Row> more = {
      {"Bring to Front", command::ARR_FRONT},
      {"Bring Forward One Layer", command::ARR_FORWARD},
      {"Send Backward One Layer", command::ARR_BACKWARD},
      {"Send to Back", command::ARR_BACK},
      sep(),
      {"Group", command::ARR_GROUP},
      {"Ungroup", command::ARR_UNGROUP},
      {"Link…", command::INSERT_LINK},
      sep(),
      // These leave the inspector open on their tab, unlike the toggles of the View menu.
      {"Animate…", command::INSPECTOR_ANIMATE},
      {"Format…", command::INSPECTOR_FORMAT},
  };
  rows.insert(rows.end(), more.begin(), more.end());
  return rows;
}

std::vector<Row> shown(std::vector<Row> rows, const StatusOf& status) {
  for (Row& row : rows)
    if (!row.separator()) row.enabled = row.enabled && status(row.command).enabled;
  return rows;
}

void write_keys(std::vector<Row>& rows, const ChordOf& chord_of) {
  for (Row& row : rows) {
    if (row.separator()) continue;
    if (const auto chord = chord_of(row.command)) row.keys = appkit::text(*chord, slidora::i18n::lang());
  }
}

std::vector<Row> slide_rows(bool hidden) {
  return {
      {"New Slide", command::INSERT_SLIDE},
      {"Duplicate Slide", command::SLIDE_DUPLICATE},
      {"Delete Slide", command::SLIDE_DELETE},
      {hidden ? "Show Slide" : "Hide Slide", command::SLIDE_HIDE},
      {"Add Section", command::SLIDE_SECTION},
      sep(),
      {"Play from This Slide", command::PLAY_CURRENT},
  };
}

std::vector<Row> file_rows(const Share& share) {
  return {
      {"New…", command::FILE_NEW},
      {"Open…", command::FILE_OPEN},
      {"Open from Orbela…", command::FILE_ORBELA_OPEN},
      {"Save#menu", command::FILE_SAVE},
      {"Save As…#menu", command::FILE_SAVE_AS},
      {"Save to Orbela#menu", command::FILE_ORBELA_SAVE},
      {"Share", command::FILE_SHARE, share.offered, share.hint},
      {"Export as PDF…", command::FILE_PDF},
      {"Export as PDF with Notes…", command::FILE_PDF_NOTES},
      {"Export as PowerPoint…", command::FILE_PPTX},
      {"Export as Pictures…", command::FILE_IMAGES},
      {"Print…", command::FILE_PRINT},
      {"Account…", command::APP_ACCOUNT},
      {"Options…", command::APP_SETTINGS},
      {"Close", command::FILE_CLOSE},
  };
}

std::optional<std::size_t> draw_rows(std::span<const Row> rows, float min_width, std::vector<std::string>& out) {
  std::optional<std::size_t> clicked;
  ImGui::Dummy({min_width, 0});
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    if (row.separator()) {
      ImGui::Separator();
      continue;
    }
    const std::string shown = row.filled.empty() ? std::string(slidora::i18n::t(row.label)) : row.filled;
    ImGui::PushID(static_cast<int>(i));
    const bool hit = ImGui::MenuItem(shown.c_str(), row.keys.empty() ? nullptr : row.keys.c_str(), row.checked, row.enabled);
    look::note_item(row.filled.empty() ? row.label : std::string_view(row.command), {ImGui::GetItemRectMin(), ImGui::GetItemRectMax()});
    if (!row.hint.empty() && look::last_response(ImGuiHoveredFlags_AllowWhenDisabled).hovered)
      look::tooltip(slidora::i18n::t(row.hint));
    ImGui::PopID();
    if (hit && row.enabled) {
      out.push_back(row.command);
      clicked = i;
      ImGui::CloseCurrentPopup();
    }
  }
  return clicked;
}

void shape_menu(bool open, std::size_t selected, const ChordOf& chord_of, const StatusOf& status,
                std::vector<std::string>& out) {
  if (open) ImGui::OpenPopup("shape-menu");
  if (!begin_menu("shape-menu")) return;
  const look::ItemScope scope("shape-menu");
  std::vector<Row> rows = shown(shape_rows(selected), status);
  write_keys(rows, chord_of);
  (void)draw_rows(rows, SHAPE_MENU_WIDTH, out);
  end_menu();
}

std::vector<std::string> slide_commands(std::size_t slide, const Row& row) {
  return {command::with_arg(command::SLIDE_GO_TO, std::to_string(slide)), row.command};
}

void slide_menu(SlideMenu& state, std::optional<std::size_t> open_for, const slidora::model::Deck& deck, const StatusOf& status,
                std::vector<std::string>& out) {
  if (open_for) {
    state.slide = *open_for;
    ImGui::OpenPopup("slide-menu");
  }
  if (!begin_menu("slide-menu")) return;
  const look::ItemScope scope("slide-menu");
  std::vector<std::string> chosen;
  const bool hidden = state.slide < deck.slides.size() && deck.slides[state.slide].hidden;
  if (draw_rows(shown(slide_rows(hidden), status), SLIDE_MENU_WIDTH, chosen)) {
    out.push_back(command::with_arg(command::SLIDE_GO_TO, std::to_string(state.slide)));
    out.insert(out.end(), chosen.begin(), chosen.end());
  }
  end_menu();
}

std::vector<Row> section_rows(std::size_t section) {
  const std::string n = std::to_string(section);
  return {{"Rename Section…", command::with_arg(command::SECTION_RENAME, n)},
          {"Remove Section", command::with_arg(command::SECTION_REMOVE, n)},
          {"Remove Section & Slides", command::with_arg(command::SECTION_REMOVE_SLIDES, n)}};
}

void section_menu(SectionMenu& state, std::optional<std::size_t> open_for, std::vector<std::string>& out) {
  if (open_for) {
    state.section = *open_for;
    ImGui::OpenPopup("section-menu");
  }
  if (!begin_menu("section-menu")) return;
  const look::ItemScope scope("section-menu");
  (void)draw_rows(section_rows(state.section), SECTION_MENU_WIDTH, out);
  end_menu();
}

std::optional<std::string> file_menu(bool open, const Share& share) {
  if (open) ImGui::OpenPopup("file-menu");
  if (!begin_menu("file-menu")) return std::nullopt;
  const look::ItemScope scope("file-menu");
  std::vector<std::string> chosen;
  (void)draw_rows(file_rows(share), FILE_MENU_WIDTH, chosen);
  end_menu();
  if (chosen.empty()) return std::nullopt;
  return chosen.back();
}

}  // namespace menus
