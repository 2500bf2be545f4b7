// The context menu's entries, rebuilt from the editor and the spelling hit on every frame.
#include "editor/context_menu.h"
#include "editor/ids.h"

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
    m.push_back(command(t, "Ignore All", command::SPELL_IGNORE_PREFIX + spelling->word));
    m.push_back(command(t, "Add to Dictionary", command::SPELL_LEARN_PREFIX + spelling->word));
    m.push_back(separator());
  }
  m.push_back(command(t, "Cut", command::EDIT_CUT));
  m.push_back(command(t, "Copy", command::EDIT_COPY));
  m.push_back(command(t, "Paste", command::EDIT_PASTE));
  m.push_back(separator());
  if (selected_picture(e)) {
    m.push_back(command(t, "Picture: Original Size", command::PICTURE_ORIGINAL));
    m.push_back(command(t, "Picture: Text Width", command::PICTURE_FIT));
    m.push_back(separator());
  }
  m.push_back(command(t, "Font…", command::FMT_FONT_DIALOG));
  m.push_back(command(t, "Paragraph…", command::FMT_PARAGRAPH));
  if (link_here(e)) {
    m.push_back(command(t, "Edit Link…", command::INSERT_LINK));
    m.push_back(command(t, "Open Link", command::LINK_OPEN));
    m.push_back(command(t, "Remove Link", command::FMT_UNLINK));
  } else {
    m.push_back(command(t, "Link…", command::INSERT_LINK));
  }
  if (e.doc.body[e.sel.caret.para].cell) {
    m.push_back(separator());
    m.push_back(MenuEntry{Kind::Submenu, t("Insert"), {},
                          {command(t, "Insert Rows Above", command::TABLE_ROW_ABOVE), command(t, "Insert Rows Below", command::TABLE_ROW_BELOW),
                           command(t, "Insert Columns to the Left", command::TABLE_COL_LEFT),
                           command(t, "Insert Columns to the Right", command::TABLE_COL_RIGHT)}});
    m.push_back(MenuEntry{Kind::Submenu, t("Delete"), {},
                          {command(t, "Delete Row", command::TABLE_DELETE_ROW), command(t, "Delete Column", command::TABLE_DELETE_COL),
                           command(t, "Delete Table", command::TABLE_DELETE)}});
  }
  if (story != doc::Story::Body) {
    m.push_back(separator());
    m.push_back(command(t, "Close Header and Footer", command::STORY_BODY));
  }
  return m;
}

void choose_suggestion(doc::Editor& e, const SpellingHit& spelling, std::string_view suggestion) {
  e.sel = doc::Sel{e.doc.clamp(spelling.start.para, spelling.start.offset), e.doc.clamp(spelling.end.para, spelling.end.offset)};
  insert_text(e, suggestion);
}

}  // namespace editor
