// The eight menus in order, with their separators and sub-menus.
#include "menu/menu_bar.h"

#include <filesystem>
#include <vector>

#include "command/command.h"
#include "slidora/i18n/i18n.h"
#include "menu/shapes.h"
#include "plattform/utf8.h"

namespace menu {

namespace {

using menue::Entry;
using menue::Item;
using menue::KeyEquivalent;
using namespace command;

// Made once: a menu item's id is static text.
const std::array<std::string, RECENT_SHOWN>& recent_ids() {
  static const std::array<std::string, RECENT_SHOWN> ids = [] {
    std::array<std::string, RECENT_SHOWN> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = command::with_arg(FILE_RECENT, std::to_string(i));
    return out;
  }();
  return ids;
}

// An entry of the table: its label in the interface language, its chord as the menu's key,
// delivered as that key press so that the keyboard layer runs it.
Entry entry(const Lookup& look, const char* id, std::optional<std::string> own_label = std::nullopt) {
  const Shown s = look(id);
  Item i{id, own_label ? std::move(*own_label) : std::string(slidora::i18n::t(s.label)), std::nullopt, false, s.enabled, s.checked,
         menue::Clip::None, menue::Follows::Both};
  if (s.key && !s.key->any && s.key->ctrl) {
    i.key = KeyEquivalent{s.key->key, s.key->shift, s.key->alt, false};
    i.as_key = true;
  }
  return Entry{std::move(i)};
}

// The clipboard items come back as the toolkit's clipboard events.
Entry clip(const Lookup& look, const char* id, std::string label, appkit::Key key, menue::Clip c) {
  const Shown s = look(id);
  return Entry{Item{id, std::move(label), KeyEquivalent{key, false, false, false}, false, s.enabled, std::nullopt, c,
                    menue::Follows::Enabled}};
}

std::string file_label(const std::string& path) {
  const std::filesystem::path name = std::filesystem::path(path).filename();
  if (name.empty() || name == "." || name == "..") return {};
  return plattform::repair_utf8(name.string());
}

std::string t(std::string_view key) { return std::string(slidora::i18n::t(key)); }

std::vector<Entry> shapes(const Lookup& look) {
  std::vector<Entry> out;
  std::span<const ShapeEntry> all = shape_entries();
  std::size_t at = 0;
  for (const ShapeGroup& g : shape_groups()) {
    std::vector<Entry> items;
    for (std::size_t i = 0; i < g.shapes.size(); ++i, ++at) {
      Item it{all[at].id.c_str(), t(all[at].label), std::nullopt, false, look(all[at].id.c_str()).enabled, std::nullopt, menue::Clip::None,
              menue::Follows::Enabled};
      items.push_back(Entry{std::move(it)});
    }
    out.push_back(menue::submenu(t(g.label), std::move(items)));
  }
  return out;
}

}  // namespace

std::vector<Entry> recent_entries(std::span<const std::string> recent) {
  if (recent.empty()) return {menue::item(FILE_NONE, t("None"), std::nullopt, false)};
  std::vector<Entry> out;
  for (std::size_t i = 0; i < recent.size() && i < RECENT_SHOWN; ++i)
    out.push_back(menue::item(recent_ids()[i].c_str(), file_label(recent[i])));
  return out;
}

menue::Bar bar(const Lookup& look, std::span<const std::string> recent, plattform::Lang lang) {
  auto e = [&look](const char* id) { return entry(look, id); };
  // Always offered: without a shape to take it the command does nothing.
  auto offered = [&look](const char* id) {
    Entry out = entry([&look](const char* i) {
      Shown s = look(i);
      s.enabled = true;
      return s;
    }, id);
    std::get<Item>(out.v).follows = menue::Follows::Checked;
    return out;
  };
  auto w = [lang](std::string_view english) { return menue::word(english, lang); };
  const auto sep = menue::separator;
  using appkit::Key;
  using menue::Clip;

  menue::Bar b;
  b.name = "Slidora";
  b.lang = lang;
  b.settings = true;
  b.menus.push_back({t("File#menu"),
                     {e(FILE_NEW), e(FILE_OPEN), e(FILE_ORBELA_OPEN), menue::submenu(t("Open Recent"), recent_entries(recent)),
                      sep(), e(FILE_CLOSE), e(FILE_SAVE), e(FILE_SAVE_AS), e(FILE_ORBELA_SAVE), e(FILE_SHARE),
                      e(FILE_AUTOSAVE), e(FILE_PRINT),
                      menue::submenu(t("Export"), {e(FILE_PDF), e(FILE_PDF_NOTES), e(FILE_IMAGES), e(FILE_PPTX)})}});
  b.menus.push_back({t("Edit"),
                     {entry(look, EDIT_UNDO, w("Undo")), entry(look, EDIT_REDO, w("Redo")), sep(),
                      clip(look, EDIT_CUT, w("Cut"), Key::x, Clip::Cut), clip(look, EDIT_COPY, w("Copy"), Key::c, Clip::Copy),
                      clip(look, EDIT_PASTE, w("Paste"), Key::v, Clip::Paste), e(EDIT_DUPLICATE), e(EDIT_DELETE),
                      entry(look, EDIT_SELECT_ALL, w("Select All")), sep(), e(EDIT_FIND), e(EDIT_REPLACE), sep(),
                      e(EDIT_PAINTER)}});
  b.menus.push_back({t("Insert"),
                     {e(INSERT_SLIDE), e(SLIDE_DUPLICATE), e(SLIDE_SECTION), sep(), e(INSERT_TEXT),
                      menue::submenu(t("Shape"), shapes(look)), e(INSERT_TABLE),
                      menue::submenu(t("Chart"), {e(CHART_COLUMN), e(CHART_BAR), e(CHART_LINE), e(CHART_AREA), e(CHART_PIE),
                                                     e(CHART_DOUGHNUT)}),
                      e(INSERT_PICTURE), sep(), e(INSERT_NUMBER), e(INSERT_DATE), e(INSERT_HEADER_FOOTER), e(INSERT_SYMBOL), sep(),
                      e(REVIEW_ACCESS), menue::submenu(t("Draw"), {e(DRAW_PEN), e(DRAW_RED), e(DRAW_BLUE), e(DRAW_HIGHLIGHTER)}),
                      e(INSERT_COMMENT), offered(INSERT_LINK)}});
  b.menus.push_back({t("Format"),
                     {e(FMT_BOLD), e(FMT_ITALIC), e(FMT_UNDERLINE), e(FMT_STRIKE), sep(), e(FMT_CASE), e(FMT_CLEAR),
                      e(FMT_INDENT_MORE), e(FMT_INDENT_LESS), sep(), e(FMT_BIGGER), e(FMT_SMALLER), sep(),
                      menue::submenu(t("Alignment"), {e(FMT_LEFT), e(FMT_CENTER), e(FMT_RIGHT), e(FMT_JUSTIFY)}),
                      menue::submenu(t("Bullets and Lists"), {e(FMT_BULLETS), e(FMT_NUMBERING)}),
                      menue::submenu(t("Table"), {e(TABLE_ROW_ABOVE), e(TABLE_ROW_BELOW), e(TABLE_COL_LEFT), e(TABLE_COL_RIGHT),
                                                    sep(), e(TABLE_DELETE_ROWS), e(TABLE_DELETE_COLS)}),
                      sep(), e(FMT_DESIGN), menue::submenu(t("Slide Size"), {e(SLIDE_SIZE_WIDE), e(SLIDE_SIZE_STANDARD)})}});
  b.menus.push_back({t("Arrange"),
                     {e(ARR_FRONT), e(ARR_FORWARD), e(ARR_BACKWARD), e(ARR_BACK), sep(), e(ARR_GROUP), e(ARR_UNGROUP)}});
  b.menus.push_back({t("Display"),
                     {e(VIEW_NAVIGATOR), e(VIEW_SLIDE), e(VIEW_RIBBON), e(VIEW_GRID), e(VIEW_SNAP), e(VIEW_GUIDES),
                      e(VIEW_SORTER), e(VIEW_READING), e(VIEW_OUTLINE), e(VIEW_PANE), sep(), e(VIEW_NOTES), sep(),
                      menue::submenu(t("Appearance"), {e(LOOK_SYSTEM), e(LOOK_LIGHT), e(LOOK_DARK)}), sep(),
                      e(VIEW_ZOOM_IN), e(VIEW_ZOOM_OUT), e(VIEW_FIT), e(VIEW_ACTUAL), sep(), e(VIEW_FORMAT),
                      e(VIEW_ANIMATE), e(VIEW_DOCUMENT)}});
  b.menus.push_back({t("Playback"),
                     {e(PLAY_CURRENT), e(PLAY_START), e(PLAY_REHEARSE), sep(), e(PLAY_PRESENTER), e(PLAY_SETUP),
                      e(SLIDE_HIDE)}});
  // The product's name, never translated.
  b.menus.push_back({"Orbela", {e(KI_ASK), e(APP_ACCOUNT)}});
  b.help = {e(HELP_SEARCH)};
  return b;
}

bool maps(std::string_view id) {
  if (id == FILE_NONE) return false;
  if (id == APP_ABOUT || id == APP_SETTINGS || id == APP_QUIT) return true;
  for (const std::string& r : recent_ids())
    if (id == r) return true;
  if (shape_preset(id)) return true;
  // The fixed ids: every item of a bar with every state the lookup can give.
  static const std::vector<std::string> fixed = [] {
    const menue::Bar b = bar([](const char*) { return Shown{}; }, {}, plattform::Lang::De);
    std::vector<menue::Chosen> all;
    for (const menue::Menu& m : b.menus) menue::collect(m.entries, all);
    menue::collect(b.help, all);
    std::vector<std::string> out;
    for (const menue::Chosen& c : all)
      if (c.id != FILE_NONE && !c.id.starts_with(INSERT_SHAPE)) out.push_back(c.id);
    return out;
  }();
  for (const std::string& f : fixed)
    if (id == f) return true;
  return false;
}

}  // namespace menu
