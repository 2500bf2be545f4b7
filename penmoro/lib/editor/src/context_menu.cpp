// The context menu's entries, rebuilt from the editor and the spelling hit on every frame.
#include "editor/context_menu.h"

#include "editor/objects.h"
#include "editor/typing.h"

namespace editor {

namespace {

using Kind = MenuEntry::Kind;

MenuEntry command(const doc::Translate& t, std::string_view label, std::string_view id) {
  return MenuEntry{Kind::Command, t(label), std::string(id), {}};
}

MenuEntry separator() { return MenuEntry{Kind::Separator, {}, {}, {}}; }

}  // namespace

std::vector<MenuEntry> context_menu(const doc::Editor& e, const std::optional<SpellingHit>& spelling, doc::Story story,
                                    const doc::Translate& t) {
  std::vector<MenuEntry> m;
  if (spelling) {
    if (spelling->suggestions.empty()) m.push_back(MenuEntry{Kind::Label, t("No Suggestions"), {}, {}});
    for (const std::string& s : spelling->suggestions) m.push_back(MenuEntry{Kind::Suggestion, s, {}, {}});
    m.push_back(command(t, "Ignore All", "spell.ignore." + spelling->word));
    m.push_back(command(t, "Add to Dictionary", "spell.learn." + spelling->word));
    m.push_back(separator());
  }
  m.push_back(command(t, "Cut", "edit.cut"));
  m.push_back(command(t, "Copy", "edit.copy"));
  m.push_back(command(t, "Paste", "edit.paste"));
  m.push_back(separator());
  if (selected_picture(e)) {
    m.push_back(command(t, "Picture: Original Size", "picture.original"));
    m.push_back(command(t, "Picture: Text Width", "picture.fit"));
    m.push_back(separator());
  }
  m.push_back(command(t, "Font…", "fmt.font_dialog"));
  m.push_back(command(t, "Paragraph…", "fmt.paragraph"));
  if (link_here(e)) {
    m.push_back(command(t, "Edit Link…", "insert.link"));
    m.push_back(command(t, "Open Link", "link.open"));
    m.push_back(command(t, "Remove Link", "fmt.unlink"));
  } else {
    m.push_back(command(t, "Link…", "insert.link"));
  }
  if (e.doc.body[e.sel.caret.para].cell) {
    m.push_back(separator());
    m.push_back(MenuEntry{Kind::Submenu, t("Insert"), {},
                          {command(t, "Insert Rows Above", "table.row_above"), command(t, "Insert Rows Below", "table.row_below"),
                           command(t, "Insert Columns to the Left", "table.col_left"),
                           command(t, "Insert Columns to the Right", "table.col_right")}});
    m.push_back(MenuEntry{Kind::Submenu, t("Delete"), {},
                          {command(t, "Delete Row", "table.delete_row"), command(t, "Delete Column", "table.delete_col"),
                           command(t, "Delete Table", "table.delete")}});
  }
  if (story != doc::Story::Body) {
    m.push_back(separator());
    m.push_back(command(t, "Close Header and Footer", "story.body"));
  }
  return m;
}

void choose_suggestion(doc::Editor& e, const SpellingHit& spelling, std::string_view suggestion) {
  e.sel = doc::Sel{e.doc.clamp(spelling.start.para, spelling.start.offset), e.doc.clamp(spelling.end.para, spelling.end.offset)};
  insert_text(e, suggestion);
}

}  // namespace editor
