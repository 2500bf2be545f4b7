// The seven menus, the Help entries, the recent files and the appearance choices.
#include "menu/menu.h"

#include <filesystem>
#include <initializer_list>
#include <optional>

#include "command/command.h"
#include "penmoro/editor/ids.h"
#include "i18n/i18n.h"
#include "plattform/utf8.h"

namespace menu {

namespace {

using menue::Entry;
using menue::Item;
using menue::KeyEquivalent;
using plattform::gui::Key;

struct Keys {
  Key key;
  bool shift = false;
  bool option = false;
  bool control = false;
};

// The key of a menu item: a chord of its record, the first unless the menu shows another.
std::optional<Keys> chord(const char* id, std::size_t which = 0) {
  const penmoro::command::Entry* c = penmoro::command::entry(id);
  if (c == nullptr || c->keys.size() <= which) return std::nullopt;
  const appkit::Chord& k = c->keys[which];
  return Keys{k.key, k.shift, k.alt};
}

// An item; one with a key comes back as that key press unless `as_key` says otherwise.
Entry entry(const char* id, std::string label, std::optional<Keys> k = std::nullopt, bool enabled = true,
            std::optional<bool> checked = std::nullopt, bool as_key = true) {
  Item i{id, std::move(label), std::nullopt, false, enabled, checked};
  if (k) {
    i.key = KeyEquivalent{k->key, k->shift, k->option, k->control};
    i.as_key = as_key;
  }
  return Entry{std::move(i)};
}

// The last component of a path as text; empty for the root and "..".
std::string file_label(const std::string& path) {
  const std::filesystem::path p(path);
  const std::filesystem::path name = p.filename();
  if (name.empty() || name == "." || name == "..") return {};
  return plattform::repair_utf8(name.string());
}

// Every item shows the state `item_state` gives it and follows it in a kept bar.
void take_states(std::vector<Entry>& entries, const MenuState& s) {
  for (Entry& e : entries) {
    if (auto* sub = std::get_if<menue::Submenu>(&e.v)) take_states(sub->entries, s);
    if (auto* i = std::get_if<Item>(&e.v)) {
      const appkit::Status st = item_state(s, i->id);
      i->enabled = st.enabled;
      i->checked = st.checked;
      i->follows = menue::Follows::Both;
    }
  }
}

bool one_of(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (std::string_view i : ids)
    if (id == i) return true;
  return false;
}

}  // namespace

appkit::Status item_state(const MenuState& s, std::string_view id) {
  using namespace penmoro::command;
  appkit::Status out;
  if (id == RECENT_NONE) out.enabled = false;
  if (id == EDIT_DELETE) out.enabled = s.has_selection;
  if (one_of(id, {TABLE_ROW_ABOVE, TABLE_ROW_BELOW, TABLE_COL_LEFT, TABLE_COL_RIGHT, TABLE_DELETE_ROW, TABLE_DELETE_COL,
                  TABLE_DELETE}))
    out.enabled = s.in_table;
  if (id == VIEW_RULER) out.checked = s.ruler;
  if (id == VIEW_NAV) out.checked = s.nav;
  if (id == TOOLS_SMART_QUOTES) out.checked = s.smart_quotes;
  if (id == TOOLS_AUTOFORMAT) out.checked = s.autoformat;
  for (const Look& l : LOOKS)
    if (id == l.id) out.checked = l.look == s.look;
  if (s.status) out.enabled = out.enabled && s.status(id).enabled;
  return out;
}

std::vector<Entry> recent_entries(std::span<const std::string> recent) {
  if (recent.empty()) return {entry(penmoro::command::RECENT_NONE, std::string(i18n::t("No Recent Documents")), std::nullopt, false)};
  std::vector<Entry> out;
  for (std::size_t i = 0; i < recent.size() && i < RECENT_IDS.size(); ++i)
    out.push_back(entry(RECENT_IDS[i], file_label(recent[i])));
  return out;
}

std::vector<Entry> look_entries(penmoro::settings::Appearance look) {
  std::vector<Entry> out;
  for (const Look& l : LOOKS) out.push_back(entry(l.id, std::string(i18n::t(l.label)), std::nullopt, true, l.look == look));
  return out;
}

menue::Bar bar(const MenuState& s) {
  using namespace penmoro::command;
  const plattform::Lang lang = plattform::interface_lang();
  auto w = [lang](std::string_view english) { return menue::word(english, lang); };
  const auto sep = menue::separator;

  menue::Bar b;
  b.name = "Penmoro";
  b.lang = lang;
  b.settings = true;

  b.menus.push_back({w("File"),
                     {
                         entry(FILE_NEW, w("New"), chord(FILE_NEW)),
                         entry(FILE_GALLERY, std::string(i18n::t("New from Template…")), chord(FILE_GALLERY)),
                         entry(FILE_OPEN, w("Open…"), chord(FILE_OPEN)),
                         menue::submenu(std::string(i18n::t("Open Recent")), recent_entries(s.recent)),
                         sep(),
                         entry(FILE_CLOSE, w("Close"), chord(FILE_CLOSE)),
                         entry(FILE_SAVE, w("Save"), chord(FILE_SAVE)),
                         entry(FILE_SAVE_AS, w("Save As…"), chord(FILE_SAVE_AS)),
                         entry(FILE_PDF, w("Export as PDF…")),
                         sep(),
                         entry(ORBELA_SAVE, std::string(i18n::t("Save to Orbela"))),
                         entry(ORBELA_OPEN, std::string(i18n::t("Open from Orbela…"))),
                         entry(ORBELA_SHARE, std::string(i18n::t("Share…"))),
                         entry(ORBELA_AI, std::string(i18n::t("Ask Orbela AI"))),
                         sep(),
                         entry(FILE_PROPERTIES, std::string(i18n::t("Properties…"))),
                         entry(FILE_PRINT, w("Print…"), chord(FILE_PRINT)),
                     }});

  std::vector<Entry> edit = menue::standard_edit(
      lang, {EDIT_UNDO, EDIT_REDO, EDIT_CUT, EDIT_COPY, EDIT_PASTE, EDIT_SELECT_ALL});
  for (Entry& e : std::vector<Entry>{
           entry(EDIT_DELETE, w("Delete")),
           sep(),
           entry(EDIT_FIND, w("Find…"), chord(EDIT_FIND)),
           entry(EDIT_REPLACE, w("Find and Replace…"), chord(EDIT_REPLACE)),
           entry(FIND_NEXT, std::string(i18n::t("Find Next")), chord(FIND_NEXT)),
           entry(FIND_PREVIOUS, std::string(i18n::t("Find Previous"))),
       })
    edit.push_back(std::move(e));
  b.menus.push_back({w("Edit"), std::move(edit)});

  b.menus.push_back({w("View"),
                     {
                         entry(VIEW_RULER, std::string(i18n::t("Ruler"))),
                         entry(VIEW_NAV, std::string(i18n::t("Navigation Pane"))),
                         // Its second chord: the menu shows Ctrl+8 as the other word processors do.
                         entry(VIEW_MARKS, std::string(i18n::t("Show Formatting Marks")), chord(VIEW_MARKS, 1)),
                         menue::submenu(std::string(i18n::t("Appearance")), look_entries(s.look)),
                         sep(),
                         entry(VIEW_ZOOM_IN, w("Zoom In"), chord(VIEW_ZOOM_IN)),
                         entry(VIEW_ZOOM_OUT, w("Zoom Out"), chord(VIEW_ZOOM_OUT)),
                         entry(VIEW_ZOOM_100, w("Actual Size"), chord(VIEW_ZOOM_100)),
                         entry(VIEW_PAGE_WIDTH, std::string(i18n::t("Page Width"))),
                         entry(VIEW_ONE_PAGE, std::string(i18n::t("One Page"))),
                         sep(),
                         // No key: Control with Command is Ctrl alone here, and Ctrl+F is Find.
                         entry(VIEW_FULLSCREEN, w("Enter Full Screen")),
                     }});

  b.menus.push_back({w("Insert"),
                     {
                         // The editor's typing takes Ctrl+Enter; the command has no chord of its own.
                         entry(INSERT_PAGE_BREAK, w("Page Break"), Keys{Key::enter}),
                         entry(INSERT_LINE_BREAK, std::string(i18n::t("Line Break"))),
                         sep(),
                         entry(INSERT_TABLE, std::string(i18n::t("Table…"))),
                         entry(INSERT_PICTURE, w("Picture…")),
                         entry(INSERT_LINK, w("Link…"), chord(INSERT_LINK)),
                         sep(),
                         entry(INSERT_DATE, std::string(i18n::t("Date"))),
                         entry(STORY_HEADER, std::string(i18n::t("Header"))),
                         entry(STORY_FOOTER, std::string(i18n::t("Footer"))),
                         entry(TOC_INSERT, std::string(i18n::t("Table of Contents"))),
                         menue::submenu(std::string(i18n::t("Watermark")),
                                        {
                                            entry(WATERMARK_DRAFT, "ENTWURF"),
                                            entry(WATERMARK_CONFIDENTIAL, "VERTRAULICH"),
                                            entry(WATERMARK_PICTURE, std::string(i18n::t("Picture Watermark…"))),
                                            entry(WATERMARK_DIALOG, std::string(i18n::t("Custom Watermark…"))),
                                            entry(WATERMARK_NONE, std::string(i18n::t("Remove Watermark"))),
                                        }),
                         menue::submenu(std::string(i18n::t("Page Numbers")),
                                        {
                                            entry(PAGE_NUMBERS_NONE, std::string(i18n::t("None"))),
                                            entry(PAGE_NUMBERS_CENTER, std::string(i18n::t("Bottom Center"))),
                                            entry(PAGE_NUMBERS_RIGHT, std::string(i18n::t("Bottom Right"))),
                                        }),
                     }});

  b.menus.push_back({w("Format"),
                     {
                         menue::submenu(std::string(i18n::t("Font")),
                                        {
                                            entry(FMT_BOLD, w("Bold"), chord(FMT_BOLD)),
                                            entry(FMT_ITALIC, w("Italic"), chord(FMT_ITALIC)),
                                            entry(FMT_UNDERLINE, w("Underline"), chord(FMT_UNDERLINE)),
                                            entry(FMT_STRIKE, std::string(i18n::t("Strikethrough"))),
                                            entry(FMT_SUPER, std::string(i18n::t("Superscript"))),
                                            entry(FMT_SUB, std::string(i18n::t("Subscript"))),
                                            entry(FMT_CAPS, std::string(i18n::t("All Caps")), chord(FMT_CAPS)),
                                            entry(FMT_SMALL_CAPS, std::string(i18n::t("Small Caps")), chord(FMT_SMALL_CAPS)),
                                            sep(),
                                            entry(FMT_GROW, std::string(i18n::t("Increase Font Size")), chord(FMT_GROW)),
                                            entry(FMT_SHRINK, std::string(i18n::t("Decrease Font Size")), chord(FMT_SHRINK)),
                                        }),
                         entry(FMT_FONT_DIALOG, w("Font…"), chord(FMT_FONT_DIALOG)),
                         entry(FMT_PARAGRAPH, w("Paragraph…")),
                         menue::submenu(std::string(i18n::t("Change Case")),
                                        {
                                            entry(CASE_SENTENCE, std::string(i18n::t("Sentence case."))),
                                            entry(CASE_LOWER, std::string(i18n::t("lowercase"))),
                                            entry(CASE_UPPER, std::string(i18n::t("UPPERCASE"))),
                                            entry(CASE_TITLE, std::string(i18n::t("Capitalize Each Word"))),
                                            entry(CASE_TOGGLE, std::string(i18n::t("tOGGLE cASE"))),
                                        }),
                         menue::submenu(std::string(i18n::t("Style")),
                                        {
                                            entry(STYLE_0, std::string(i18n::t("Normal")), chord(STYLE_0)),
                                            entry(STYLE_1, std::string(i18n::t("Title"))),
                                            entry(STYLE_2, std::string(i18n::t("Subtitle"))),
                                            entry(STYLE_3, std::string(i18n::t("Heading 1")), chord(STYLE_3)),
                                            entry(STYLE_4, std::string(i18n::t("Heading 2")), chord(STYLE_4)),
                                            entry(STYLE_5, std::string(i18n::t("Heading 3")), chord(STYLE_5)),
                                            entry(STYLE_6, std::string(i18n::t("Quote"))),
                                            entry(STYLE_7, std::string(i18n::t("Code"))),
                                        }),
                         menue::submenu(std::string(i18n::t("Alignment")),
                                        {
                                            entry(PARA_LEFT, std::string(i18n::t("Align Left")), chord(PARA_LEFT)),
                                            entry(PARA_CENTER, std::string(i18n::t("Center")), chord(PARA_CENTER)),
                                            entry(PARA_RIGHT, std::string(i18n::t("Align Right")), chord(PARA_RIGHT)),
                                            entry(PARA_JUSTIFY, std::string(i18n::t("Justify")), chord(PARA_JUSTIFY)),
                                        }),
                         entry(PARA_BULLETS, std::string(i18n::t("Bullets"))),
                         entry(PARA_NUMBERS, std::string(i18n::t("Numbering"))),
                         entry(PARA_INDENT, std::string(i18n::t("Increase Indent"))),
                         entry(PARA_OUTDENT, std::string(i18n::t("Decrease Indent"))),
                         sep(),
                         entry(FMT_CLEAR, std::string(i18n::t("Clear Formatting"))),
                     }});

  b.menus.push_back({w("Table"),
                     {
                         entry(INSERT_TABLE, std::string(i18n::t("Insert Table…"))),
                         sep(),
                         entry(TABLE_ROW_ABOVE, std::string(i18n::t("Insert Rows Above"))),
                         entry(TABLE_ROW_BELOW, std::string(i18n::t("Insert Rows Below"))),
                         entry(TABLE_COL_LEFT, std::string(i18n::t("Insert Columns to the Left"))),
                         entry(TABLE_COL_RIGHT, std::string(i18n::t("Insert Columns to the Right"))),
                         sep(),
                         entry(TABLE_DELETE_ROW, std::string(i18n::t("Delete Row"))),
                         entry(TABLE_DELETE_COL, std::string(i18n::t("Delete Column"))),
                         entry(TABLE_DELETE, std::string(i18n::t("Delete Table"))),
                     }});

  b.menus.push_back({w("Tools"),
                     {
                         entry(TOOLS_SPELLING, std::string(i18n::t("Spelling and Grammar…"))),
                         entry(TOOLS_WORD_COUNT, std::string(i18n::t("Word Count…")), chord(TOOLS_WORD_COUNT)),
                         sep(),
                         entry(TOOLS_SMART_QUOTES, std::string(i18n::t("Smart Quotes"))),
                         entry(TOOLS_AUTOFORMAT, std::string(i18n::t("Automatic Lists"))),
                     }});

  b.help = {
      entry(HELP_SHORTCUTS, std::string(i18n::t("Keyboard Shortcuts"))),
      entry(HELP_WEB, std::string(i18n::t("Penmoro on zelmar.de"))),
  };
  for (menue::Menu& m : b.menus) take_states(m.entries, s);
  take_states(b.help, s);
  return b;
}

// [SECTION] Reading a model as text

namespace {

void describe_entries(const std::vector<Entry>& entries, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const Entry& e : entries) {
    if (std::holds_alternative<menue::Separator>(e.v)) {
      out += indent + "—\n";
    } else if (const auto* sub = std::get_if<menue::Submenu>(&e.v)) {
      out += indent + "▸ " + sub->title + "\n";
      describe_entries(sub->entries, depth + 1, out);
    } else {
      const Item& i = std::get<Item>(e.v);
      out += indent + i.label + " [" + i.id + "]";
      if (i.key) {
        out += " " + menue::shortcut_label(*i.key, i18n::lang());
        if (!i.as_key) out += " (id)";
      }
      if (!i.enabled) out += " disabled";
      if (i.checked) out += *i.checked ? " ✓" : " ☐";
      out += "\n";
    }
  }
}

}  // namespace

std::string describe(const menue::Bar& b) {
  std::string out = b.name + (b.lang == plattform::Lang::De ? " (de)" : "") + (b.settings ? " settings" : "") + "\n";
  for (const menue::Menu& m : b.menus) {
    out += m.title + "\n";
    describe_entries(m.entries, 1, out);
  }
  out += "Help\n";
  describe_entries(b.help, 1, out);
  return out;
}

}  // namespace menu
