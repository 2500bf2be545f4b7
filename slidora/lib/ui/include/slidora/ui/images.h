// Textures of a window's pictures and gradients. Pictures are decoded once per media name
// and correction set, shrunk to fit 2,560 pixels a side, and kept in a least-recently-used
// cache bounded in bytes; gradients are small and kept for the cache's life.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tl/expected.hpp>

#include "slidora/model/deck.h"
#include "plattform/gui/texture.h"

namespace slidora::paint {

namespace gui = plattform::gui;

inline constexpr int MAX_PICTURE_SIDE = 2560;
// Decoded pixels a picture may have before shrinking: a camera's 50 megapixels pass, a header
// that claims gigapixels is refused before any pixel is decoded.
inline constexpr std::uint64_t MAX_DECODED_PIXELS = 50'000'000;
inline constexpr std::size_t DEFAULT_PICTURE_BUDGET = std::size_t{512} << 20;

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The media name alone for neutral corrections, else the name, "#" and the four values.
std::string picture_key(std::string_view media, const slidora::model::Adjust& adjust);
// The size a picture is shrunk to so that it fits `side` by `side`; smaller ones keep theirs.
PixelSize fit_within(PixelSize size, int side = MAX_PICTURE_SIDE);
// The size an EMF or WMF picture is drawn at when its frame is not known.
inline constexpr PixelSize METAFILE_DEFAULT_SIZE{1024, 1024};
// The pixels a metafile is drawn at for a frame of `w` × `h` points: twice the frame, so that
// it stays sharp when zoomed in, within MAX_PICTURE_SIDE.
PixelSize metafile_size(float w, float h);
// Decodes PNG, JPEG, GIF or BMP (guessed from the content) to straight RGBA, shrinks it to fit
// and applies the corrections. EMF and WMF pictures are drawn at `metafile` pixels instead,
// through the deck's `conversions` when given.
tl::expected<gui::Image, plattform::Error> decode_picture(std::string_view bytes, const slidora::model::Adjust& adjust,
                                                          std::uint64_t max_pixels = MAX_DECODED_PIXELS,
                                                          PixelSize metafile = METAFILE_DEFAULT_SIZE,
                                                          plattform::MetafileDrawings* conversions = nullptr);

struct Picture {
  ImTextureID texture{};
  int width = 0, height = 0;  // pixels after shrinking
};

// Turns pixels into a texture; replaced in tests that run without a graphics context.
using Upload = std::function<tl::expected<gui::Texture, plattform::Error>(const gui::Image&, gui::TextureOptions)>;

class Images {
 public:
  explicit Images(std::size_t budget_bytes = DEFAULT_PICTURE_BUDGET, Upload upload = {});

  // Marks a new frame, and evicts down to the budget. Textures used in this frame or the one
  // before stay: the frame's draw lists point at them, and the next frame most likely asks
  // for them again.
  void begin_frame();

  // The picture's texture; nothing when the media is missing or does not decode. Failures
  // are remembered and not tried again. A metafile is drawn at `metafile` pixels the first time.
  std::optional<Picture> picture_with(const slidora::model::Deck& deck, std::string_view media, const slidora::model::Adjust& adjust,
                                      PixelSize metafile = METAFILE_DEFAULT_SIZE);

  // The gradient texture under `key`, made with `make` the first time.
  std::optional<ImTextureID> gradient(std::uint64_t key, const std::function<gui::Image()>& make);

  std::size_t picture_bytes() const { return bytes_; }
  std::size_t picture_entries() const { return index_.size(); }  // test hook
  std::size_t gradient_entries() const { return gradients_.size(); }  // test hook
  std::size_t decodes() const { return decodes_; }  // pictures decoded or tried so far; test hook
  // The media names of the pictures that could not be drawn in the time left to the deck's
  // metafiles since the last call, each named once.
  std::vector<std::string> take_timed_out();
  bool holds(std::string_view key) const { return index_.count(std::string(key)) != 0; }

 private:
  struct Entry {
    std::string key;
    std::string media;
    bool adjusted = false;
    std::optional<gui::Texture> texture;  // none: missing or undecodable
    Picture picture;
    std::size_t bytes = 0;
    std::uint64_t used = 0;  // frame of the last use
  };
  using List = std::list<Entry>;

  void drop(List::iterator it);
  void evict();

  std::size_t budget_;
  Upload upload_;
  std::uint64_t frame_ = 1;
  std::size_t bytes_ = 0;
  std::size_t decodes_ = 0;
  List lru_;  // most recently used first
  std::unordered_map<std::string, List::iterator> index_;
  std::unordered_map<std::uint64_t, gui::Texture> gradients_;
  std::unordered_set<std::string> timed_out_;  // every name taken so far
  std::vector<std::string> timed_out_new_;
};

}  // namespace slidora::paint
