// The fonts installed on the machine, for the presentation program: whether a family is there,
// which face draws a family in bold or italic (office families through fixed substitutes), and
// the list of families. Built once, then shared between threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/text/font_db.h"

namespace slidora::fonts {

using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

struct Face {
  std::string family;  // the family used: the asked one, a substitute or a fallback
  FontBytes data;      // the whole file holding the face
  std::uint32_t index = 0;
  bool bold = false, italic = false;  // as asked
  bool synthetic_bold = false;        // bold asked, the face lighter than 600
  bool synthetic_italic = false;      // italic asked, the face upright
};

class Fonts {
 public:
  // Reads every font below the system's and the user's font folders, through the user's
  // records of earlier scans when nothing changed; slow otherwise, so callers run it off the
  // main thread.
  static Fonts system();
  // The fonts below the given folders.
  static Fonts scan(std::span<const std::filesystem::path> folders);
  explicit Fonts(plattform::text::FontDb db);

  bool has(std::string_view family) const;
  std::optional<Face> face(std::string_view family, bool bold, bool italic) const;
  // Each face's first family name, sorted without regard to case, each once; names that
  // begin with "." are the system's own and left out.
  std::vector<std::string> families() const;

 private:
  struct Cache {
    std::mutex mutex;
    std::map<std::size_t, FontBytes> bytes;  // by face
  };
  FontBytes bytes_of(std::size_t face) const;

  plattform::text::FontDb db_;
  std::unique_ptr<Cache> cache_ = std::make_unique<Cache>();
};

}  // namespace slidora::fonts
