// The preference file "darstellung.json": appearance, interface language and ribbon choice.
// Single values are read with fixed fallbacks and written back one member at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cellaro/kern/lang.h"
#include "plattform/result.h"
#include "theme/look.h"

namespace settings {

// Gates every file access; set once by the program's start-up. Code that runs without it
// (tests of other modules, the engine) never touches the user's file.
inline bool LIVE = false;

using Look = theme::Look;

// The stored word of a preference: "dunkel", "hell", "system".
std::string_view look_word(Look look);

// ${XDG_CONFIG_HOME:-~/.config}/Cellaro/darstellung.json, or none while LIVE is false.
std::optional<std::filesystem::path> file();

// The file's content. No location, a missing or unreadable file, text that is not JSON
// (invalid UTF-8 and repeated keys included) give an empty object; other JSON as it is.
nlohmann::json read();

// Sets one member and writes the whole file compact with sorted keys, atomically. Other
// members are kept; content that was not an object is replaced. Callers ignore failures
// (preferences are best effort); the result is for tests.
plattform::Result<void> write(std::string_view key, nlohmann::json value);

// "erscheinungsbild": exactly "dunkel" is dark, exactly "hell" light, anything else system.
Look load();

// Puts the preference where the window reads it and stores its word; writes even when the
// preference did not change.
void set(Look& preference, Look look);

// "sprache" read as a language code; none when missing or not one of ours.
std::optional<cellaro::kern::Lang> lang();

// "menueband": only a JSON false hides the ribbon.
bool ribbon();

// "update_feed": the update feed's address when it is a text that is not empty, else the
// suite's own feed.
std::string update_feed();

// A language code as the shared panels read it: blanks around it dropped, the leading run of
// ASCII letters taken case-insensitively ("DE", " de-AT " → German); none otherwise.
std::optional<cellaro::kern::Lang> lang_from_code(std::string_view code);

// "de", "en", "tr", "pl".
std::string_view lang_code(cellaro::kern::Lang lang);

}  // namespace settings
