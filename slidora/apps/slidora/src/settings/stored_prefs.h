// The user's choices, one copy per window, stored as "einstellungen.json" in the data folder.
// The file is written in one fixed form; reading keeps every good key of a file and gives a
// key that cannot be read its default, so one bad value never costs the others.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace prefs {

enum class Appearance : std::uint8_t { System, Light, Dark };
enum class InspectorTab : std::uint8_t { Format, Animate, Document };

inline constexpr std::string_view FILE_NAME = "einstellungen.json";
inline constexpr std::size_t MAX_RECENT = 12;

struct Prefs {
  Appearance appearance = Appearance::System;
  std::string design = "Orbela";
  std::string author;
  std::vector<std::string> recent;  // newest first
  bool notes = false;
  bool outline = false;
  bool navigator = true;
  std::optional<InspectorTab> inspector = InspectorTab::Format;  // none: closed
  bool presenter_view = false;
  bool guides = true;
  bool autosave = true;
  bool ribbon = false;
  bool asked_layout = false;
  bool grid = false;
  bool snap_grid = false;
  std::optional<std::string> lang;  // "en", "de", "tr", "pl"; none: the system's
  bool operator==(const Prefs&) const = default;
};

// The file's text: sixteen keys, two-space indent, no line feed at the end.
std::string write(const Prefs& p);
// The record a file's text holds. Text that is no JSON object (or array) at all gives the
// defaults; within one, an unknown key is skipped and a key of the wrong kind keeps its default.
Prefs read(std::string_view text);

// The file in `folder`; the defaults when there is none or it cannot be read.
Prefs load(const std::optional<std::filesystem::path>& folder);
// Creates the folder and replaces the file atomically; nothing without a folder. Failures are
// quiet: the preferences are a convenience, never a reason to stop.
void save(const std::optional<std::filesystem::path>& folder, const Prefs& p);

}  // namespace prefs
