// The settings window's pages.
#include "settings/settings_window.h"

#include <imgui/imgui.h>

#include <array>
#include <string>

#include "slidora/i18n/i18n.h"
#include "look/controls.h"
#include "look/items.h"
#include "slidora/model/design.h"

namespace settings {

namespace gui = plattform::gui;

namespace {

constexpr float CONTROL_WIDTH = 260;
constexpr std::array LANGS = {plattform::Lang::De, plattform::Lang::En, plattform::Lang::Tr, plattform::Lang::Pl};

void row_label(const look::Palette& l, std::string_view text) {
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  ImGui::AlignTextToFramePadding();
  ImGui::PushStyleColor(ImGuiCol_Text, l.muted.to_im());
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopStyleColor();
  ImGui::TableSetColumnIndex(1);
}

}  // namespace

gui::Vec2 window_size(Page page) { return page == Page::Account ? gui::Vec2{620, 560} : gui::Vec2{480, 384}; }

std::string_view language_name(plattform::Lang l) {
  switch (l) {
    case plattform::Lang::En: return "English";
    case plattform::Lang::Tr: return "Türkçe";
    case plattform::Lang::Pl: return "Polski";
    case plattform::Lang::De: break;
  }
  return "Deutsch";
}

bool appearance_choice(const look::Palette& l, prefs::Appearance& current) {
  const std::array<std::string_view, 3> labels = {slidora::i18n::t("System#appearance"), slidora::i18n::t("Light"), slidora::i18n::t("Dark")};
  auto chosen = static_cast<std::size_t>(current);
  if (!look::segmented(l, "appearance", labels, chosen, CONTROL_WIDTH).changed) return false;
  current = static_cast<prefs::Appearance>(chosen);
  return true;
}

std::optional<plattform::Lang> language_list(plattform::Lang current) {
  std::optional<plattform::Lang> chosen;
  for (const plattform::Lang l : LANGS)
    if (look::list_row(language_name(l), l == current).clicked) chosen = l;
  return chosen;
}

bool design_list(std::string& design) {
  bool changed = false;
  for (const slidora::model::templates::Design& d : slidora::model::templates::designs()) {
    const std::string_view shown = slidora::i18n::stored(d.name);
    ImGui::PushID(d.name.data(), d.name.data() + d.name.size());
    const bool clicked = look::list_row(shown, d.name == design).clicked;
    ImGui::PopID();
    if (clicked && d.name != design) {
      design = std::string(d.name);
      changed = true;
    }
  }
  return changed;
}

Asked general_page(const look::Palette& l, prefs::Prefs& p, plattform::Lang lang) {
  Asked asked;
  const look::ItemScope scope("general");
  ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, {8, 7});
  if (!ImGui::BeginTable("prefs", 2, ImGuiTableFlags_SizingFixedFit)) {
    ImGui::PopStyleVar();
    return asked;
  }
  row_label(l, slidora::i18n::t("Appearance"));
  asked.changed |= appearance_choice(l, p.appearance);

  row_label(l, slidora::i18n::t("Language"));
  if (look::begin_drop_down("##sprache", language_name(lang), CONTROL_WIDTH)) {
    const auto chosen = language_list(lang);
    if (chosen && *chosen != lang) asked.lang = chosen;
    look::end_drop_down();
  }

  row_label(l, slidora::i18n::t("Your Name"));
  asked.changed |= look::text_field("##author", p.author, {.width = CONTROL_WIDTH}).changed;

  row_label(l, slidora::i18n::t("New Presentations"));
  if (look::begin_drop_down("##design", slidora::i18n::stored(p.design), CONTROL_WIDTH)) {
    asked.changed |= design_list(p.design);
    look::end_drop_down();
  }

  row_label(l, slidora::i18n::t("Presentation"));
  asked.changed |= look::check(slidora::i18n::t("Presenter View in Its Own Window"), p.presenter_view).changed;

  row_label(l, slidora::i18n::t("Editing"));
  asked.changed |= look::check(slidora::i18n::t("Guides While Moving#settings"), p.guides).changed;
  ImGui::EndTable();
  ImGui::PopStyleVar();
  return asked;
}

Asked body(const look::Palette& l, Page& page, prefs::Prefs& p, plattform::Lang lang,
           const std::function<void()>& account_page) {
  const look::ItemScope scope("settings");
  const std::array<std::string_view, 2> pages = {slidora::i18n::t("General"), slidora::i18n::t("Account")};
  auto current = static_cast<std::size_t>(page);
  if (look::segmented(l, "pages", pages, current, 260).changed) page = static_cast<Page>(current);
  ImGui::Dummy({0, 14});
  if (page == Page::General) return general_page(l, p, lang);
  if (account_page) {
    ImGui::BeginChild("account", {0, 0}, false);
    account_page();
    ImGui::EndChild();
  }
  return {};
}

}  // namespace settings
