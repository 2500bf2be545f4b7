// Small pure helpers that several commands share: link addresses, time stamps, font size
// steps and picture files by extension.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace slidora::doc {

// What the user typed as a link, as stored: kept when it has a scheme ("://", "mailto:",
// "tel:") or is a jump ("#…"); a bare e-mail address gets "mailto:", anything else "https://".
std::string link_address(std::string_view typed);

// "2026-03-05T09:07:00Z": a UTC time stamp; instants before 1970 count as 1970.
std::string utc_stamp(std::time_t at);

// The next size of the font size ladder; beyond its ends 8 points up or 1 point down (never
// below 1).
float step_size(bool larger, float size);

// A picture the program inserts (PNG, JPEG, GIF, BMP, TIFF, WebP), and one it refuses by
// name (SVG, EMF, HEIC, …). Both judge the extension of the last path component.
bool is_picture_path(const std::filesystem::path& p);
bool is_unsupported_picture_path(const std::filesystem::path& p);

}  // namespace slidora::doc
