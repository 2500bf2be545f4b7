// Fonts for every program: discovery through fontconfig with office substitutes, faces
// loaded from bytes, variable weights, per-character fallback, metrics, outlines and bitmaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/result.h"

namespace plattform::text {

using FaceId = uint32_t;  // index into a FontLibrary; valid for the library's lifetime

// Vertical metrics at one size, in the same unit as the size. Distances below the
// baseline (descent, underline and strike offsets measured downwards) are positive.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float line_gap = 0;
  float underline_offset = 0;     // top of the underline, below the baseline
  float underline_thickness = 0;
  float strikeout_offset = 0;     // top of the strike line, above the baseline
  float strikeout_thickness = 0;
  float x_height = 0;
  float cap_height = 0;
};

struct FaceInfo {
  std::string family;          // the family actually used (Carlito when Calibri was asked for)
  std::string style;           // "Bold Italic", …
  std::string path;            // empty for faces loaded from bytes
  int index = 0;               // face index inside a collection
  int weight = 400;            // what the face delivers (the axis value for variable fonts)
  bool italic = false;         // real italic or oblique design
  bool synthetic_slant = false;  // italic asked for, face has none: slanted when drawn
  bool synthetic_bold = false;   // bold asked for, face has none: emboldened when drawn
  bool variable = false;         // the wght axis is set to `weight`
  int units_per_em = 1000;
};

// A glyph's coverage mask, 8 bits per pixel; left/top place it relative to the pen position
// on the baseline (top is upwards, as in FreeType).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<uint8_t> coverage;
};

// A glyph outline scaled to a size; y grows downwards from the baseline.
struct Outline {
  enum class Op : uint8_t { move, line, quad, cubic, close };
  struct Point {
    float x, y;
  };
  std::vector<Op> ops;
  std::vector<Point> points;  // 1 per move/line, 2 per quad, 3 per cubic, 0 per close
};

// One per thread that lays out text (FreeType faces are not shared between threads); the
// programs keep one for the GUI thread, workers such as PDF writers make their own.
class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The best face for a family, weight (100…900) and style. Families a program loaded from
  // bytes come first, then installed families, then the metric-compatible substitute
  // (Calibri → Carlito, …), then whatever fontconfig thinks closest. Never fails while any
  // font is installed; results are cached.
  FaceId face(std::string_view family, int weight = 400, bool italic = false);

  // Like face(), but reports a family that is neither installed, loaded nor substitutable.
  Result<FaceId> find(std::string_view family, int weight = 400, bool italic = false);

  // The metric-compatible family used for an office family ("Calibri" → "Carlito"), or an
  // empty string.
  static std::string_view substitute_for(std::string_view family);

  // Registers every face of a font file (or collection) held in memory under its own
  // family name, or under `family` when given. Returns how many faces were added.
  Result<int> add_font_bytes(std::vector<uint8_t> bytes, std::string_view family = {});
  // The same for bytes the caller keeps as well: shared, not copied.
  Result<int> add_font_bytes(std::shared_ptr<const std::vector<uint8_t>> bytes, std::string_view family = {});
  // Registers one face under `family` whose bytes `load` gives the first time the family is
  // asked for, so that a program offering many families holds only the ones it draws. Bytes
  // that turn out missing or unreadable then leave the family as if it had never been added.
  // `load` runs on the library's thread.
  using BytesLoader = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
  void add_font_loader(std::string_view family, BytesLoader load);

  // A face that has a glyph for `cp`, tried in order: `primary`, the interface fallbacks,
  // then fontconfig's choice for the character. Returns `primary` when nothing has it.
  FaceId fallback_for(FaceId primary, char32_t cp);

  bool has_glyph(FaceId face, char32_t cp) const;
  uint32_t glyph_index(FaceId face, char32_t cp) const;  // 0 when missing
  // True for a symbol font, whose glyphs for the letters' codes are symbols (Symbol,
  // Wingdings, Standard Symbols PS, D050000L): a name set in it cannot be read.
  bool letters_are_symbols(FaceId face) const;
  float advance(FaceId face, uint32_t glyph, float size) const;

  const FaceInfo& info(FaceId face) const;
  FontMetrics metrics(FaceId face, float size) const;
  std::span<const uint8_t> font_data(FaceId face) const;  // the whole file, for embedding

  Outline outline(FaceId face, uint32_t glyph, float size);
  // Renders at `pixel_size` with the pen moved right by `subpixel_x` (0 ≤ x < 1).
  GlyphBitmap rasterize(FaceId face, uint32_t glyph, float pixel_size, float subpixel_x);

  size_t face_count() const;  // test hook
  // Forgets the shaped words kept for reuse (they are rebuilt on demand).
  void clear_shaping_cache();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace plattform::text
