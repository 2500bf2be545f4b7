// The context menu's entries, rebuilt from the editor and the spelling hit on every frame.
#include "penmoro/editor/context_menu.h"
#include "penmoro/editor/ids.h"

#include "penmoro/editor/objects.h"
#include "penmoro/editor/text_rows.h"
#include "penmoro/editor/typing.h"
#include "plattform/catalogue.h"

namespace penmoro::editor {

namespace {

using Kind = MenuEntry::Kind;

std::string label_of(std::string_view key) { return std::string(text_of(key)); }

MenuEntry command(std::string_view label, std::string_view id) {
  return MenuEntry{Kind::Command, label_of(label), std::string(id), {}};
}

MenuEntry separator() { return MenuEntry{Kind::Separator, {}, {}, {}}; }

}  // namespace

std::vector<MenuEntry> context_menu(const penmoro::doc::Editor& e, const std::optional<SpellingHit>& spelling, penmoro::doc::Story story) {
  std::vector<MenuEntry> m;
  if (spelling) {
    if (spelling->suggestions.empty()) m.push_back(MenuEntry{Kind::Label, label_of("No Suggestions"), {}, {}});
    for (const std::string& s : spelling->suggestions) m.push_back(MenuEntry{Kind::Suggestion, s, {}, {}});
    m.push_back(command("Ignore All", penmoro::command::SPELL_IGNORE_PREFIX + spelling->word));
    m.push_back(command("Add to Dictionary", penmoro::command::SPELL_LEARN_PREFIX + spelling->word));
    m.push_back(separator());
  }
  m.push_back(command("Cut", penmoro::command::EDIT_CUT));
  m.push_back(command("Copy", penmoro::command::EDIT_COPY));
  m.push_back(command("Paste", penmoro::command::EDIT_PASTE));
  m.push_back(separator());
  if (selected_picture(e)) {
    m.push_back(command("Picture: Original Size", penmoro::command::PICTURE_ORIGINAL));
    m.push_back(command("Picture: Text Width", penmoro::command::PICTURE_FIT));
    m.push_back(separator());
  }
  m.push_back(command("Font…", penmoro::command::FMT_FONT_DIALOG));
  m.push_back(command("Paragraph…", penmoro::command::FMT_PARAGRAPH));
  if (link_here(e)) {
    m.push_back(command("Edit Link…", penmoro::command::INSERT_LINK));
    m.push_back(command("Open Link", penmoro::command::LINK_OPEN));
    m.push_back(command("Remove Link", penmoro::command::FMT_UNLINK));
  } else {
    m.push_back(command("Link…", penmoro::command::INSERT_LINK));
  }
  if (e.doc.body[e.sel.caret.para].cell) {
    m.push_back(separator());
    m.push_back(MenuEntry{Kind::Submenu, label_of("Insert"), {},
                          {command("Insert Rows Above", penmoro::command::TABLE_ROW_ABOVE), command("Insert Rows Below", penmoro::command::TABLE_ROW_BELOW),
                           command("Insert Columns to the Left", penmoro::command::TABLE_COL_LEFT),
                           command("Insert Columns to the Right", penmoro::command::TABLE_COL_RIGHT)}});
    m.push_back(MenuEntry{Kind::Submenu, label_of("Delete"), {},
                          {command("Delete Row", penmoro::command::TABLE_DELETE_ROW), command("Delete Column", penmoro::command::TABLE_DELETE_COL),
                           command("Delete Table", penmoro::command::TABLE_DELETE)}});
  }
  if (story != penmoro::doc::Story::Body) {
    m.push_back(separator());
    m.push_back(command("Close Header and Footer", penmoro::command::STORY_BODY));
  }
  return m;
}

void choose_suggestion(penmoro::doc::Editor& e, const SpellingHit& spelling, std::string_view suggestion) {
  e.sel = penmoro::doc::Sel{e.doc.clamp(spelling.start.para, spelling.start.offset), e.doc.clamp(spelling.end.para, spelling.end.offset)};
  insert_text(e, suggestion);
}

}  // namespace penmoro::editor
