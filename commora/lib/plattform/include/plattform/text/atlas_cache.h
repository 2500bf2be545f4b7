// The interface fonts' rasterised atlas kept in the user's cache folder: a start after the first
// reads the texture and the glyph tables back instead of rasterising every font again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <imgui/imgui.h>

namespace plattform::text {

// Notes the file the font bytes at `data` were mapped from (its path, size and modification
// time as they are now; an empty path: bytes of no file, known by their content), so that an
// atlas built from them can be kept under a key that changes with the file.
// add_interface_fonts notes every face it adds.
void note_font_file(const void* data, std::size_t size, const std::string& path);

// Everything that changes what a build of `atlas` gives: for each font source its file (path,
// size, modification time, the bytes at its start and end; the whole bytes for a font of no
// file), face, size in pixels, glyph ranges
// and options, the atlas's own options and rectangles, the rasteriser's and the toolkit's
// versions and this format's. None when the atlas cannot be kept: a source of bytes not noted,
// rectangles of the program's own, colour glyphs, or fonts built before (a rebuild for
// characters added while the program runs would never be asked for at the next start).
struct AtlasCacheKey {
  std::string asked;  // the fonts, sizes, ranges and options: names the file
  std::string whole;  // all of it: what a kept file must hold
};
std::optional<AtlasCacheKey> atlas_cache_key(const ImFontAtlas& atlas);

// The built atlas (texture, the toolkit's rectangles, each font's metrics and glyphs) as the
// bytes of a cache file for `key` (AtlasCacheKey::whole).
std::string atlas_cache_bytes(const ImFontAtlas& atlas, std::string_view key);

// Puts the atlas kept in `bytes` into `atlas` as a build would: true when they hold an atlas of
// this format for `key` that fits `atlas`'s fonts and rectangles. Short, damaged, foreign or
// another key's bytes give false, every size checked before anything is allocated, and leave
// the fonts unbuilt.
bool load_atlas_cache(ImFontAtlas& atlas, std::string_view bytes, std::string_view key);

// The file in `folder` that keeps atlases asked for with the same fonts and sizes (a newer
// font file's atlas replaces the older one's).
std::filesystem::path atlas_cache_file(const std::filesystem::path& folder, const AtlasCacheKey& key);

// Builds `atlas` from the file kept in `folder` when it holds this build's atlas, else with
// build_in_parts, and then keeps the result there (written atomically; a folder that cannot be
// written only costs the next start the rasterising). The number of shares rasterised, 0 when
// the build failed, -1 when the atlas came from the folder.
int build_through_cache(ImFontAtlas& atlas, const std::filesystem::path& folder);
// The checksum a kept file ends with (and the hash of its keys' parts): 64-bit words folded in
// with a multiply and a shift, the bytes after them one by one.
std::uint64_t atlas_cache_hash(std::string_view bytes, std::uint64_t h = 0xcbf29ce484222325ull);
// The user's cache folder for it: ${XDG_CACHE_HOME:-~/.cache}/tarvolo.
std::filesystem::path atlas_cache_folder();

}  // namespace plattform::text
