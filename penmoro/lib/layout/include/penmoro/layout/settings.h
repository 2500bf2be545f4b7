// The word processor's preferences, kept as "einstellungen.json" in the program's settings
// folder: plain pretty-printed JSON that a user may edit. Reading is forgiving about missing
// and extra keys and falls back to the defaults on any real damage; writing is atomic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace penmoro::settings {

inline constexpr std::size_t max_recent = 12;

// The look the window follows: the system's, or one chosen.
enum class Appearance : std::uint8_t { System, Light, White, Dark };
// The word the settings file and the appearance commands store: "system", "light", "white",
// "dark".
std::string_view code(Appearance a);
// The appearance of a stored word; none for a word no appearance has.
std::optional<Appearance> appearance_of(std::string_view code);

struct Settings {
  std::string author;
  std::string language = "system";
  Appearance appearance = Appearance::System;
  std::vector<std::string> recent;  // newest first
  float zoom = 1.0f;
  bool ruler = true;
  bool nav = false;
  bool gallery = true;
  bool smart_quotes = true;
  bool autoformat = true;
  bool spell = true;
  bool autosave = true;
  std::string font = "Arial";
  float size = 11.0f;
  // The update feed's address; empty: the suite's own feed. Written only when set.
  std::string update_feed;

  bool operator==(const Settings&) const = default;

  // The defaults; the author comes from USER, else USERNAME (read on every call).
  static Settings defaults();
  static Settings load();
  static Settings load_from(const std::filesystem::path& file);
  static plattform::Result<void> save(const Settings& s);
  static plattform::Result<void> save_to(const Settings& s, const std::filesystem::path& file);
  // Moves or puts the path at the front of the recent list, then saves.
  static plattform::Result<void> add_recent(Settings& s, std::string_view path);
  static plattform::Result<void> add_recent_to(Settings& s, std::string_view path, const std::filesystem::path& file);
};

// The program's settings folder, config_dir("Penmoro").
std::filesystem::path dir();
std::filesystem::path file();

// The JSON text that save writes (recent paths that are not valid UTF-8 are left out).
std::string to_json(const Settings& s);
// None of the record's values when the text is damaged.
std::optional<Settings> from_json(std::string_view text);

// Equal as paths: doubled and trailing separators and "." components make no difference.
bool same_path(std::string_view a, std::string_view b);

}  // namespace penmoro::settings
