// The seven menus, the Help entries, the recent files and the appearance choices.
#include "menu/menu.h"

#include <filesystem>
#include <optional>

#include "editor/ids.h"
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

std::string tr(std::string_view key) { return std::string(i18n::t(key)); }

// The last component of a path as text; empty for the root and "..".
std::string file_label(const std::string& path) {
  const std::filesystem::path p(path);
  const std::filesystem::path name = p.filename();
  if (name.empty() || name == "." || name == "..") return {};
  return plattform::repair_utf8(name.string());
}

}  // namespace

std::vector<Entry> recent_entries(std::span<const std::string> recent) {
  if (recent.empty()) return {entry(command::RECENT_NONE, tr("No Recent Documents"), std::nullopt, false)};
  std::vector<Entry> out;
  for (std::size_t i = 0; i < recent.size() && i < RECENT_IDS.size(); ++i)
    out.push_back(entry(RECENT_IDS[i], file_label(recent[i])));
  return out;
}

std::vector<Entry> look_entries(std::string_view look) {
  std::vector<Entry> out;
  for (const Look& l : LOOKS) out.push_back(entry(l.id, tr(l.label), std::nullopt, true, l.code == look));
  return out;
}

menue::Bar bar(const MenuState& s) {
  using namespace command;
  const bool g = s.german;
  auto w = [g](std::string_view english) { return menue::word(english, g); };
  const auto sep = menue::separator;

  menue::Bar b;
  b.name = "Penmoro";
  b.german = g;
  b.settings = true;

  b.menus.push_back({w("File"),
                     {
                         entry(FILE_NEW, w("New"), Keys{Key::n}),
                         entry(FILE_GALLERY, tr("New from Template…"), Keys{Key::p, true}),
                         entry(FILE_OPEN, w("Open…"), Keys{Key::o}),
                         menue::submenu(tr("Open Recent"), recent_entries(s.recent)),
                         sep(),
                         entry(FILE_CLOSE, w("Close"), Keys{Key::w}),
                         entry(FILE_SAVE, w("Save"), Keys{Key::s}),
                         entry(FILE_SAVE_AS, w("Save As…"), Keys{Key::s, true}),
                         entry(FILE_PDF, w("Export as PDF…")),
                         sep(),
                         entry(ORBELA_SAVE, tr("Save to Orbela")),
                         entry(ORBELA_OPEN, tr("Open from Orbela…")),
                         entry(ORBELA_SHARE, tr("Share…")),
                         entry(ORBELA_AI, tr("Ask Orbela AI")),
                         sep(),
                         entry(FILE_PROPERTIES, tr("Properties…")),
                         entry(FILE_PRINT, w("Print…"), Keys{Key::p}),
                     }});

  std::vector<Entry> edit = menue::standard_edit(g);
  for (Entry& e : std::vector<Entry>{
           entry(EDIT_DELETE, w("Delete"), std::nullopt, s.has_selection),
           sep(),
           entry(EDIT_FIND, w("Find…"), Keys{Key::f}),
           entry(EDIT_REPLACE, w("Find and Replace…"), Keys{Key::f, false, true}),
           entry(FIND_NEXT, tr("Find Next"), Keys{Key::g}),
           entry(FIND_PREVIOUS, tr("Find Previous")),
       })
    edit.push_back(std::move(e));
  b.menus.push_back({w("Edit"), std::move(edit)});

  b.menus.push_back({w("View"),
                     {
                         entry(VIEW_RULER, tr("Ruler"), std::nullopt, true, s.ruler),
                         entry(VIEW_NAV, tr("Navigation Pane"), std::nullopt, true, s.nav),
                         entry(VIEW_MARKS, tr("Show Formatting Marks"), Keys{Key::num8}),
                         menue::submenu(tr("Appearance"), look_entries(s.look)),
                         sep(),
                         entry(VIEW_ZOOM_IN, w("Zoom In"), Keys{Key::plus}),
                         entry(VIEW_ZOOM_OUT, w("Zoom Out"), Keys{Key::minus}),
                         entry(VIEW_ZOOM_100, w("Actual Size"), Keys{Key::num0}),
                         entry(VIEW_PAGE_WIDTH, tr("Page Width")),
                         entry(VIEW_ONE_PAGE, tr("One Page")),
                         sep(),
                         // No key: Control with Command is Ctrl alone here, and Ctrl+F is Find.
                         entry(VIEW_FULLSCREEN, w("Enter Full Screen")),
                     }});

  b.menus.push_back({w("Insert"),
                     {
                         entry(INSERT_PAGE_BREAK, w("Page Break"), Keys{Key::enter}),
                         entry(INSERT_LINE_BREAK, tr("Line Break")),
                         sep(),
                         entry(INSERT_TABLE, tr("Table…")),
                         entry(INSERT_PICTURE, w("Picture…")),
                         entry(INSERT_LINK, w("Link…"), Keys{Key::k}),
                         sep(),
                         entry(INSERT_DATE, tr("Date")),
                         entry(STORY_HEADER, tr("Header")),
                         entry(STORY_FOOTER, tr("Footer")),
                         entry(TOC_INSERT, tr("Table of Contents")),
                         menue::submenu(tr("Watermark"),
                                        {
                                            entry(WATERMARK_DRAFT, "ENTWURF"),
                                            entry(WATERMARK_CONFIDENTIAL, "VERTRAULICH"),
                                            entry(WATERMARK_PICTURE, tr("Picture Watermark…")),
                                            entry(WATERMARK_DIALOG, tr("Custom Watermark…")),
                                            entry(WATERMARK_NONE, tr("Remove Watermark")),
                                        }),
                         menue::submenu(tr("Page Numbers"),
                                        {
                                            entry(PAGE_NUMBERS_NONE, tr("None")),
                                            entry(PAGE_NUMBERS_CENTER, tr("Bottom Center")),
                                            entry(PAGE_NUMBERS_RIGHT, tr("Bottom Right")),
                                        }),
                     }});

  b.menus.push_back({w("Format"),
                     {
                         menue::submenu(tr("Font"),
                                        {
                                            entry(FMT_BOLD, w("Bold"), Keys{Key::b}),
                                            entry(FMT_ITALIC, w("Italic"), Keys{Key::i}),
                                            entry(FMT_UNDERLINE, w("Underline"), Keys{Key::u}),
                                            entry(FMT_STRIKE, tr("Strikethrough")),
                                            entry(FMT_SUPER, tr("Superscript")),
                                            entry(FMT_SUB, tr("Subscript")),
                                            entry(FMT_CAPS, tr("All Caps"), Keys{Key::a, true}),
                                            entry(FMT_SMALL_CAPS, tr("Small Caps"), Keys{Key::k, true}),
                                            sep(),
                                            entry(FMT_GROW, tr("Increase Font Size"), Keys{Key::period, true}),
                                            entry(FMT_SHRINK, tr("Decrease Font Size"), Keys{Key::comma, true}),
                                        }),
                         entry(FMT_FONT_DIALOG, w("Font…"), Keys{Key::d}),
                         entry(FMT_PARAGRAPH, w("Paragraph…")),
                         menue::submenu(tr("Change Case"),
                                        {
                                            entry(CASE_SENTENCE, tr("Sentence case.")),
                                            entry(CASE_LOWER, tr("lowercase")),
                                            entry(CASE_UPPER, tr("UPPERCASE")),
                                            entry(CASE_TITLE, tr("Capitalize Each Word")),
                                            entry(CASE_TOGGLE, tr("tOGGLE cASE")),
                                        }),
                         menue::submenu(tr("Style"),
                                        {
                                            entry(STYLE_0, tr("Normal"), Keys{Key::n, true}),
                                            entry(STYLE_1, tr("Title")),
                                            entry(STYLE_2, tr("Subtitle")),
                                            entry(STYLE_3, tr("Heading 1"), Keys{Key::num1, false, true}),
                                            entry(STYLE_4, tr("Heading 2"), Keys{Key::num2, false, true}),
                                            entry(STYLE_5, tr("Heading 3"), Keys{Key::num3, false, true}),
                                            entry(STYLE_6, tr("Quote")),
                                            entry(STYLE_7, tr("Code")),
                                        }),
                         menue::submenu(tr("Alignment"),
                                        {
                                            entry(PARA_LEFT, tr("Align Left"), Keys{Key::l}),
                                            entry(PARA_CENTER, tr("Center"), Keys{Key::e}),
                                            entry(PARA_RIGHT, tr("Align Right"), Keys{Key::r}),
                                            entry(PARA_JUSTIFY, tr("Justify"), Keys{Key::j}),
                                        }),
                         entry(PARA_BULLETS, tr("Bullets")),
                         entry(PARA_NUMBERS, tr("Numbering")),
                         entry(PARA_INDENT, tr("Increase Indent")),
                         entry(PARA_OUTDENT, tr("Decrease Indent")),
                         sep(),
                         entry(FMT_CLEAR, tr("Clear Formatting")),
                     }});

  b.menus.push_back({w("Table"),
                     {
                         entry(INSERT_TABLE, tr("Insert Table…")),
                         sep(),
                         entry(TABLE_ROW_ABOVE, tr("Insert Rows Above"), std::nullopt, s.in_table),
                         entry(TABLE_ROW_BELOW, tr("Insert Rows Below"), std::nullopt, s.in_table),
                         entry(TABLE_COL_LEFT, tr("Insert Columns to the Left"), std::nullopt, s.in_table),
                         entry(TABLE_COL_RIGHT, tr("Insert Columns to the Right"), std::nullopt, s.in_table),
                         sep(),
                         entry(TABLE_DELETE_ROW, tr("Delete Row"), std::nullopt, s.in_table),
                         entry(TABLE_DELETE_COL, tr("Delete Column"), std::nullopt, s.in_table),
                         entry(TABLE_DELETE, tr("Delete Table"), std::nullopt, s.in_table),
                     }});

  b.menus.push_back({w("Tools"),
                     {
                         entry(TOOLS_SPELLING, tr("Spelling and Grammar…")),
                         entry(TOOLS_WORD_COUNT, tr("Word Count…"), Keys{Key::g, true}),
                         sep(),
                         entry(TOOLS_SMART_QUOTES, tr("Smart Quotes"), std::nullopt, true, s.smart_quotes),
                         entry(TOOLS_AUTOFORMAT, tr("Automatic Lists"), std::nullopt, true, s.autoformat),
                     }});

  b.help = {
      entry(HELP_SHORTCUTS, tr("Keyboard Shortcuts")),
      entry(HELP_WEB, tr("Penmoro on zelmar.de")),
  };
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
  std::string out = b.name + (b.german ? " (de)" : "") + (b.settings ? " settings" : "") + "\n";
  for (const menue::Menu& m : b.menus) {
    out += m.title + "\n";
    describe_entries(m.entries, 1, out);
  }
  out += "Help\n";
  describe_entries(b.help, 1, out);
  return out;
}

}  // namespace menu
