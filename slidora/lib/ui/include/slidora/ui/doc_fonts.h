// The document fonts of one window: the installed fonts are discovered on a background
// thread so that the window opens at once; a run's family, bold and italic then become a
// family key registered with the window's font library, usable from the frame after.
// Characters a face lacks fall back glyph by glyph in the font library.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "slidora/fonts/fonts.h"
#include "plattform/text/font.h"

namespace slidora::ui::fonts {

// What a run draws with. An empty name is the interface's proportional family; `slant` asks
// the text layer to slant the glyphs itself.
struct Family {
  std::string name;
  bool slant = false;
  std::optional<double> repaint_after;  // seconds; set while a font is on its way
  bool operator==(const Family&) const = default;
};

// "doc:", the family, ":", then 1 or 0 for bold and for italic.
std::string family_key(std::string_view family, bool bold, bool italic);

class DocFonts {
 public:
  using Loader = std::function<slidora::fonts::Fonts()>;
  // Starts the loader thread; it fills the registry once and ends. A window closed while it
  // runs waits for it, so that no scan outlives the program's fonts.
  explicit DocFonts(Loader load = slidora::fonts::Fonts::system);
  DocFonts(const DocFonts&) = delete;
  DocFonts& operator=(const DocFonts&) = delete;

  // The family for a run in frame `frame`. A family is asked of the registry once per window:
  // found, its key serves from the next frame on; not found, the interface family serves.
  Family family(plattform::text::FontLibrary& library, std::uint64_t frame, std::string_view name, bool bold,
                bool italic);

  // The registry, or null while the loader still runs.
  std::shared_ptr<const slidora::fonts::Fonts> registry() const;

 private:
  struct Slot;
  struct KeyState {
    bool ready = false;
    std::uint64_t from = 0;  // first frame the key can draw
  };
  std::shared_ptr<Slot> slot_;
  std::map<std::string, KeyState> keys_;
  std::jthread scan_;  // last: joined before the rest goes
};

}  // namespace slidora::ui::fonts
