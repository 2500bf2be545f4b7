// What the text engine's parts share about a loaded face: the FreeType face for outlines and
// bitmaps, the HarfBuzz font (scaled to font units) for shaping, and metrics per unit size.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <sys/mman.h>

#include "plattform/memory.h"
#include "plattform/text/font.h"

namespace plattform::text {

// A font's bytes: a font file mapped read-only (clean pages, shared with every other program
// that maps the file, which the kernel may drop and read again) or bytes handed to us.
class FontBytes {
 public:
  explicit FontBytes(std::vector<uint8_t> owned) : owned_(std::move(owned)), data_(owned_.data()), size_(owned_.size()) {}
  FontBytes(const uint8_t* mapped, size_t size) : data_(mapped), size_(size), mapped_(true) {
    note_rereadable_mapping(data_, size_);
  }
  // Bytes the caller keeps too (a document's fonts), shared rather than copied.
  explicit FontBytes(std::shared_ptr<const std::vector<uint8_t>> shared)
      : shared_(std::move(shared)), data_(shared_->data()), size_(shared_->size()) {}
  ~FontBytes() {
    if (!mapped_) return;
    forget_rereadable_mapping(data_);
    ::munmap(const_cast<uint8_t*>(data_), size_);
  }
  FontBytes(const FontBytes&) = delete;
  FontBytes& operator=(const FontBytes&) = delete;

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  std::vector<uint8_t> owned_;
  std::shared_ptr<const std::vector<uint8_t>> shared_;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

using Bytes = std::shared_ptr<const FontBytes>;

struct Face {
  FaceInfo info;
  Bytes data;
  FT_Face ft = nullptr;      // null only for the empty stand-in when no font exists at all
  hb_font_t* hb = nullptr;   // scale = units per em
  float upem = 1000;
  float slant = 0;           // shear for synthetic italics
  bool embolden = false;
  FontMetrics unit;          // metrics at size 1
  long char_size = -1;       // FreeType size currently set, 26.6
  float wght = 0;            // variable weight set, 0 when not variable
};

struct MemoryFace {
  Bytes data;  // null until `load` has run
  FontLibrary::BytesLoader load;
  int index = 0;
  std::string family;
  int weight = 400;
  bool italic = false;
};

// A word shaped once, in font units, so that the same word in any size is not shaped again.
struct UnitGlyph {
  uint32_t id;
  uint32_t cluster;  // relative to the word's first character
  int32_t x_offset, y_offset, advance;
};

struct FontLibrary::Impl {
  FT_Library ft = nullptr;
  FcConfig* fc = nullptr;
  std::vector<std::unique_ptr<Face>> faces;
  std::unordered_map<std::string, FaceId> by_request;  // family/weight/italic → face
  std::unordered_map<std::string, FaceId> by_source;
  std::unordered_map<std::string, Error> not_found;    // requests that find() refused   // file/index/weight/italic → face
  std::unordered_map<std::string, Bytes> files;
  std::unordered_map<std::string, std::vector<MemoryFace>> memory_families;  // lower-case
  std::unordered_map<uint64_t, FaceId> fallback_cache;
  std::unordered_map<FaceId, std::vector<FaceId>> fallbacks_found;  // per primary, newest last
  std::unordered_map<std::string, std::vector<UnitGlyph>> shaped_words;  // face, flags, text
  FcCharSet* installed_chars = nullptr;  // union of every installed font's characters, built lazily

  Face& face(FaceId id) { return *faces[id]; }
  const Face& face(FaceId id) const { return *faces[id]; }
};

}  // namespace plattform::text
