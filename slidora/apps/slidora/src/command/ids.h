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

// Text formatting: the edited text, else the text of the selected shapes.
inline constexpr const char* TEXT_BOLD = "text.bold";
inline constexpr const char* TEXT_ITALIC = "text.italic";
inline constexpr const char* TEXT_UNDERLINE = "text.underline";
inline constexpr const char* TEXT_ALIGN_LEFT = "text.align_left";
inline constexpr const char* TEXT_ALIGN_CENTER = "text.align_center";
inline constexpr const char* TEXT_ALIGN_RIGHT = "text.align_right";
inline constexpr const char* TEXT_ALIGN_JUSTIFY = "text.align_justify";
inline constexpr const char* TEXT_LEVEL_UP = "text.level_up";
inline constexpr const char* TEXT_LEVEL_DOWN = "text.level_down";
inline constexpr const char* TEXT_GROW = "text.grow";
inline constexpr const char* TEXT_SHRINK = "text.shrink";

}  // namespace command
