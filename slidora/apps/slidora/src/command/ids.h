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

}  // namespace command
