// Metafile pictures (EMF and WMF) drawn into pixels. No library of the suite reads them, so
// they go through Debian's converters in child processes: the metafile to SVG, the SVG to PNG,
// each under a time-out and an output cap, so that a hostile file can neither hang nor exhaust
// the program. The metafile's bytes are left as they are; callers keep them for saving.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
// The two steps of that: the metafile's drawing as SVG, and an SVG drawn to pixels.
Result<std::string> metafile_svg(std::string_view bytes, const MetafileOptions& options = {});
Result<DecodedPicture> render_svg(std::string_view svg, MetafileFormat format, int width, int height,
                                  const MetafileOptions& options = {});

// The time all converter runs of one document may take together, and the bytes of the
// drawings it keeps.
inline constexpr std::chrono::milliseconds METAFILE_BUDGET{30'000};
inline constexpr std::size_t METAFILE_KEPT = std::size_t{256} << 20;

// The metafile conversions of one document under one budget of time, shared by its reader and
// everything that draws it, from any thread. Each metafile is converted once: its drawing is
// kept for every size it is drawn at, and one that fails or runs out of time is remembered and
// never tried again. The converters and the clock are replaced in tests.
class MetafileDrawings {
 public:
  using Convert = std::function<Result<std::string>(std::string_view bytes, const MetafileOptions&)>;
  using Draw = std::function<Result<DecodedPicture>(std::string_view svg, MetafileFormat, int width, int height,
                                                    const MetafileOptions&)>;
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Inline, so that a holder of one (a document) is made without linking the converters. None
  // given: the converters above and the steady clock.
  explicit MetafileDrawings(std::chrono::milliseconds budget = METAFILE_BUDGET, Convert convert = {}, Draw draw = {},
                            Clock clock = {})
      : budget_(budget), convert_(std::move(convert)), draw_(std::move(draw)), clock_(std::move(clock)) {}

  // Converts the metafile unless that was done or tried before. Timeout when the budget ran
  // out for it, TooLarge when its drawing does not fit beside those kept, the converter's
  // failure otherwise.
  Result<void> prepare(std::string_view bytes);
  // The metafile drawn as `render_metafile` draws it, converted at most once.
  Result<DecodedPicture> render(std::string_view bytes, int width, int height);

  std::size_t runs() const;                    // converter runs so far, both steps
  std::chrono::milliseconds spent() const;     // the time they took together

 private:
  struct Entry {
    std::shared_ptr<const std::string> svg;  // none: the conversion failed
    Error error;
  };
  Result<std::shared_ptr<const std::string>> drawing(std::string_view bytes);
  MetafileOptions next_run() const;
  std::chrono::steady_clock::time_point now() const;
  void charge(std::chrono::steady_clock::time_point since);

  mutable std::mutex mutex_;
  std::chrono::milliseconds budget_;
  Convert convert_;
  Draw draw_;
  Clock clock_;
  std::chrono::milliseconds spent_{0};
  std::size_t runs_ = 0;
  std::size_t kept_ = 0;  // bytes of the drawings kept
  std::map<std::string, Entry, std::less<>> done_;  // by the metafile's bytes' digest
};

}  // namespace plattform
