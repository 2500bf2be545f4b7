// Metafile pictures (EMF and WMF) drawn into pixels. No library of the suite reads them, so
// they go through Debian's converters in child processes: the metafile to SVG, the SVG to PNG,
// each under a time-out and an output cap, so that a hostile file can neither hang nor exhaust
// the program. The metafile's bytes are left as they are; callers keep them for saving.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "plattform/picture_decode.h"
#include "plattform/result.h"

namespace plattform {

enum class MetafileFormat : std::uint8_t { Emf, Wmf };

// A drawn metafile is never larger than this: a slide picture at twice its frame size fits.
inline constexpr int METAFILE_MAX_SIDE = 4096;

struct MetafileOptions {
  std::chrono::milliseconds timeout{10'000};  // per converter run
  std::size_t max_svg = std::size_t{32} << 20;  // the intermediate drawing
};

// The metafile kind, told by the first bytes, never by a name.
std::optional<MetafileFormat> metafile_format(std::string_view bytes) noexcept;

// The programs the conversion runs, for callers and tests that check they are there.
std::string_view metafile_converter(MetafileFormat format) noexcept;
inline constexpr std::string_view SVG_RASTERISER = "rsvg-convert";

// The metafile drawn to exactly `width` × `height` pixels (each side clamped to 1 ..
// METAFILE_MAX_SIDE). Damaged when the bytes are no metafile or the converter refuses them,
// NotFound when a converter is not installed, Timeout or TooLarge when a limit is hit.
Result<DecodedPicture> render_metafile(std::string_view bytes, int width, int height,
                                       const MetafileOptions& options = {});

}  // namespace plattform
