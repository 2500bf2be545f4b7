// Slidora's command ids, each spelled once. The ids ending in ":" are families whose members
// carry their argument after the colon ("file.open_path:/home/a/Vortrag.slidora").
#pragma once

#include "appkit/ids.h"

namespace command {

inline constexpr const char* FILE_NEW = appkit::ids::FILE_NEW;
inline constexpr const char* OPEN_FILE = "file.open_path:";
inline constexpr const char* NEW_PRESENTATION = "file.new_design:";
inline constexpr const char* EDIT_UNDO = appkit::ids::EDIT_UNDO;
inline constexpr const char* EDIT_REDO = appkit::ids::EDIT_REDO;
inline constexpr const char* APP_QUIT = appkit::ids::APP_QUIT;

// Files: opening, saving, exporting, printing.
inline constexpr const char* FILE_OPEN = appkit::ids::FILE_OPEN;
inline constexpr const char* FILE_SAVE = appkit::ids::FILE_SAVE;
inline constexpr const char* FILE_SAVE_AS = "file.saveas";
inline constexpr const char* FILE_PDF = appkit::ids::FILE_PDF;
inline constexpr const char* FILE_PDF_NOTES = "file.pdfnotes";
inline constexpr const char* FILE_PPTX = "file.pptx";
inline constexpr const char* FILE_IMAGES = "file.images";
inline constexpr const char* FILE_PRINT = appkit::ids::FILE_PRINT;

}  // namespace command
