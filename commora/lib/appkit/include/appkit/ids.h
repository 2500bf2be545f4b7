// The command ids every program shares, each spelled once. A program's own ids header names
// these through its constants; the menu library hands them back for the standard entries.
#pragma once

namespace appkit::ids {

inline constexpr const char* FILE_NEW = "file.new";
inline constexpr const char* FILE_OPEN = "file.open";
inline constexpr const char* FILE_SAVE = "file.save";
inline constexpr const char* FILE_SAVE_AS = "file.save_as";
inline constexpr const char* FILE_PDF = "file.pdf";
inline constexpr const char* FILE_PRINT = "file.print";
inline constexpr const char* FILE_CLOSE = "file.close";
inline constexpr const char* ORBELA_OPEN = "orbela.open";
inline constexpr const char* ORBELA_SAVE = "orbela.save";

inline constexpr const char* EDIT_UNDO = "edit.undo";
inline constexpr const char* EDIT_REDO = "edit.redo";
inline constexpr const char* EDIT_CUT = "edit.cut";
inline constexpr const char* EDIT_COPY = "edit.copy";
inline constexpr const char* EDIT_PASTE = "edit.paste";
inline constexpr const char* EDIT_SELECT_ALL = "edit.select_all";
inline constexpr const char* EDIT_FIND = "edit.find";
inline constexpr const char* EDIT_REPLACE = "edit.replace";

inline constexpr const char* INSERT_TABLE = "insert.table";
inline constexpr const char* INSERT_LINK = "insert.link";
inline constexpr const char* INSERT_DATE = "insert.date";

inline constexpr const char* VIEW_ZOOM_IN = "view.zoom_in";
inline constexpr const char* VIEW_ZOOM_OUT = "view.zoom_out";

inline constexpr const char* APP_SETTINGS = "app.settings";
inline constexpr const char* APP_ABOUT = "app.about";
inline constexpr const char* APP_QUIT = "app.quit";

}  // namespace appkit::ids
