// The word processor's command ids, each spelled once (the ones all programs share in the
// kit's header). The command table, the menus, the ribbon, the editor, the assistant and the
// dispatcher name commands through these.
#pragma once

#include "appkit/ids.h"

namespace command {

inline constexpr const char* FILE_NEW = appkit::ids::FILE_NEW;
inline constexpr const char* FILE_GALLERY = "file.gallery";
inline constexpr const char* FILE_OPEN = appkit::ids::FILE_OPEN;
inline constexpr const char* FILE_SAVE = appkit::ids::FILE_SAVE;
inline constexpr const char* FILE_SAVE_AS = appkit::ids::FILE_SAVE_AS;
inline constexpr const char* FILE_PDF = appkit::ids::FILE_PDF;
inline constexpr const char* FILE_PRINT = appkit::ids::FILE_PRINT;
inline constexpr const char* FILE_PROPERTIES = "file.properties";
inline constexpr const char* FILE_CLOSE = appkit::ids::FILE_CLOSE;
inline constexpr const char* ORBELA_SAVE = appkit::ids::ORBELA_SAVE;
inline constexpr const char* ORBELA_OPEN = appkit::ids::ORBELA_OPEN;
inline constexpr const char* ORBELA_SHARE = "orbela.share";
inline constexpr const char* ORBELA_ACCOUNT = "orbela.account";
inline constexpr const char* ORBELA_AI = "orbela.ai";
inline constexpr const char* EDIT_UNDO = appkit::ids::EDIT_UNDO;
inline constexpr const char* EDIT_REDO = appkit::ids::EDIT_REDO;
inline constexpr const char* EDIT_CUT = appkit::ids::EDIT_CUT;
inline constexpr const char* EDIT_COPY = appkit::ids::EDIT_COPY;
inline constexpr const char* EDIT_PASTE = appkit::ids::EDIT_PASTE;
inline constexpr const char* EDIT_SELECT_ALL = appkit::ids::EDIT_SELECT_ALL;
inline constexpr const char* EDIT_FIND = appkit::ids::EDIT_FIND;
inline constexpr const char* EDIT_REPLACE = appkit::ids::EDIT_REPLACE;
inline constexpr const char* FIND_NEXT = "find.next";
inline constexpr const char* FMT_FONT_DIALOG = "fmt.font_dialog";
inline constexpr const char* FMT_BOLD = "fmt.bold";
inline constexpr const char* FMT_ITALIC = "fmt.italic";
inline constexpr const char* FMT_UNDERLINE = "fmt.underline";
inline constexpr const char* FMT_STRIKE = "fmt.strike";
inline constexpr const char* FMT_SUB = "fmt.sub";
inline constexpr const char* FMT_SUPER = "fmt.super";
inline constexpr const char* FMT_CAPS = "fmt.caps";
inline constexpr const char* FMT_SMALL_CAPS = "fmt.small_caps";
inline constexpr const char* FMT_GROW = "fmt.grow";
inline constexpr const char* FMT_SHRINK = "fmt.shrink";
inline constexpr const char* FMT_CLEAR = "fmt.clear";
inline constexpr const char* FMT_PAINTER = "fmt.painter";
inline constexpr const char* FMT_COPY_FORMAT = "fmt.copy_format";
inline constexpr const char* FMT_PASTE_FORMAT = "fmt.paste_format";
inline constexpr const char* CASE_CYCLE = "case.cycle";
inline constexpr const char* CASE_SENTENCE = "case.sentence";
inline constexpr const char* CASE_LOWER = "case.lower";
inline constexpr const char* CASE_UPPER = "case.upper";
inline constexpr const char* CASE_TITLE = "case.title";
inline constexpr const char* CASE_TOGGLE = "case.toggle";
inline constexpr const char* FMT_PARAGRAPH = "fmt.paragraph";
inline constexpr const char* PARA_LEFT = "para.left";
inline constexpr const char* PARA_CENTER = "para.center";
inline constexpr const char* PARA_RIGHT = "para.right";
inline constexpr const char* PARA_JUSTIFY = "para.justify";
inline constexpr const char* PARA_BULLETS = "para.bullets";
inline constexpr const char* PARA_NUMBERS = "para.numbers";
inline constexpr const char* PARA_INDENT = "para.indent";
inline constexpr const char* PARA_OUTDENT = "para.outdent";
inline constexpr const char* PARA_LINE_1 = "para.line.1";
inline constexpr const char* PARA_LINE_1_5 = "para.line.1.5";
inline constexpr const char* PARA_LINE_2 = "para.line.2";
inline constexpr const char* PARA_PAGE_BREAK_BEFORE = "para.page_break_before";
inline constexpr const char* STYLE_0 = "style.0";
inline constexpr const char* STYLE_1 = "style.1";
inline constexpr const char* STYLE_2 = "style.2";
inline constexpr const char* STYLE_3 = "style.3";
inline constexpr const char* STYLE_4 = "style.4";
inline constexpr const char* STYLE_5 = "style.5";
inline constexpr const char* STYLE_6 = "style.6";
inline constexpr const char* STYLE_7 = "style.7";
inline constexpr const char* INSERT_PAGE_BREAK = "insert.page_break";
inline constexpr const char* INSERT_LINE_BREAK = "insert.line_break";
inline constexpr const char* INSERT_TABLE = appkit::ids::INSERT_TABLE;
inline constexpr const char* INSERT_PICTURE = "insert.picture";
inline constexpr const char* INSERT_LINK = appkit::ids::INSERT_LINK;
inline constexpr const char* LINK_OPEN = "link.open";
inline constexpr const char* FMT_UNLINK = "fmt.unlink";
inline constexpr const char* INSERT_DATE = appkit::ids::INSERT_DATE;
inline constexpr const char* STORY_HEADER = "story.header";
inline constexpr const char* STORY_FOOTER = "story.footer";
inline constexpr const char* INSERT_FIELD_PAGE = "insert.field.page";
inline constexpr const char* INSERT_FIELD_PAGES = "insert.field.pages";
inline constexpr const char* PAGE_NUMBERS_CENTER = "page.numbers.center";
inline constexpr const char* PAGE_NUMBERS_RIGHT = "page.numbers.right";
inline constexpr const char* PAGE_NUMBERS_NONE = "page.numbers.none";
inline constexpr const char* TOC_INSERT = "toc.insert";
inline constexpr const char* TOC_UPDATE = "toc.update";
inline constexpr const char* WATERMARK_DRAFT = "design.watermark.ENTWURF";
inline constexpr const char* WATERMARK_CONFIDENTIAL = "design.watermark.VERTRAULICH";
inline constexpr const char* WATERMARK_PICTURE = "design.watermark_picture";
inline constexpr const char* WATERMARK_DIALOG = "design.watermark_dialog";
inline constexpr const char* WATERMARK_NONE = "design.watermark.none";
inline constexpr const char* DESIGN_BORDER = "design.border";
inline constexpr const char* DESIGN_COLOR_NONE = "design.color.none";
inline constexpr const char* MARGINS_NORMAL = "page.margins.normal";
inline constexpr const char* MARGINS_NARROW = "page.margins.narrow";
inline constexpr const char* MARGINS_WIDE = "page.margins.wide";
inline constexpr const char* PAGE_PORTRAIT = "page.portrait";
inline constexpr const char* PAGE_LANDSCAPE = "page.landscape";
inline constexpr const char* PAGE_A4 = "page.a4";
inline constexpr const char* PAGE_LETTER = "page.letter";
inline constexpr const char* TABLE_ROW_ABOVE = "table.row_above";
inline constexpr const char* TABLE_ROW_BELOW = "table.row_below";
inline constexpr const char* TABLE_COL_LEFT = "table.col_left";
inline constexpr const char* TABLE_COL_RIGHT = "table.col_right";
inline constexpr const char* TABLE_DELETE_ROW = "table.delete_row";
inline constexpr const char* TABLE_DELETE_COL = "table.delete_col";
inline constexpr const char* TABLE_DELETE = "table.delete";
inline constexpr const char* TOOLS_SPELLING = "tools.spelling";
inline constexpr const char* TOOLS_WORD_COUNT = "tools.word_count";
inline constexpr const char* VIEW_MARKS = "view.marks";
inline constexpr const char* VIEW_RULER = "view.ruler";
inline constexpr const char* VIEW_NAV = "view.nav";
inline constexpr const char* VIEW_ZOOM_IN = appkit::ids::VIEW_ZOOM_IN;
inline constexpr const char* VIEW_ZOOM_OUT = appkit::ids::VIEW_ZOOM_OUT;
inline constexpr const char* VIEW_ZOOM_100 = "view.zoom_100";
inline constexpr const char* VIEW_PAGE_WIDTH = "view.page_width";
inline constexpr const char* VIEW_ONE_PAGE = "view.one_page";
inline constexpr const char* LOOK_WHITE = "view.look.white";
inline constexpr const char* LOOK_DARK = "view.look.dark";
inline constexpr const char* APP_SETTINGS = appkit::ids::APP_SETTINGS;
inline constexpr const char* HELP_SHORTCUTS = "help.shortcuts";
inline constexpr const char* APP_ABOUT = appkit::ids::APP_ABOUT;

// Ids the menus hand out that the command table does not list.
inline constexpr const char* RECENT_NONE = "file.recent.none";
inline constexpr const char* EDIT_DELETE = "edit.delete";
inline constexpr const char* FIND_PREVIOUS = "find.previous";
inline constexpr const char* LOOK_SYSTEM = "view.look.system";
inline constexpr const char* LOOK_LIGHT = "view.look.light";
inline constexpr const char* VIEW_FULLSCREEN = "view.fullscreen";
inline constexpr const char* TOOLS_SMART_QUOTES = "tools.smart_quotes";
inline constexpr const char* TOOLS_AUTOFORMAT = "tools.autoformat";
inline constexpr const char* HELP_WEB = "help.web";
inline constexpr const char* APP_QUIT = appkit::ids::APP_QUIT;

// Ids that carry an argument after the prefix.
inline constexpr const char* RECENT_PREFIX = "file.recent.";
inline constexpr const char* LOOK_PREFIX = "view.look.";
inline constexpr const char* SPELL_IGNORE_PREFIX = "spell.ignore.";
inline constexpr const char* SPELL_LEARN_PREFIX = "spell.learn.";
inline constexpr const char* AI_NEW_DOCUMENT_PREFIX = "ai.new_document ";

}  // namespace command
