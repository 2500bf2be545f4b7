// The import entry and the state every part reader of one import shares: the deck being
// built, the package, the caches of parts read once, and the loss counts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slidora/model/deck.h"
#include "plattform/files.h"
#include "plattform/read_budget.h"
#include "plattform/result.h"
#include "slidora/pptx/levels.h"
#include "slidora/pptx/package.h"
#include "slidora/pptx/text_body.h"
#include "slidora/pptx/theme.h"

namespace slidora::pptx::read {

struct Imported {
  slidora::model::Deck deck;
  std::vector<std::pair<Loss, std::uint64_t>> losses;  // ascending kind, counts above 0
  // The file names of the metafile pictures whose conversion ran out of time, in reading order:
  // they are drawn as empty frames. `undrawn_media` holds their media names in the deck.
  std::vector<std::string> undrawn;
  std::vector<std::string> undrawn_media;
};

struct Master;
struct LayoutInfo;

// How many shapes one import reads and how deep groups nest before the rest is passed over
// (and counted as a part too large to read).
inline constexpr std::uint64_t kMaxShapes = 100000;
inline constexpr int kMaxGroupDepth = 32;

struct ReadOptions {
  PackageLimits package;
  plattform::ReadLimits budget;
  // The conversions the deck's metafile pictures go through; a fresh set when none is given.
  std::shared_ptr<plattform::MetafileDrawings> metafiles;
};

// A .pptx, .potx or .ppsx file. Fails with the errors of `failure` (not a presentation, an
// encrypted or legacy file, a damaged main part), or TooLarge when the file would take more
// than the import's budget.
plattform::Result<Imported> read_package(std::string_view bytes, const ReadOptions& options = {});
// The same read from the file at `path` part by part, never holding the file whole; a file
// that cannot be opened gives the error of plattform::read_file.
plattform::Result<Imported> read_package_file(const std::filesystem::path& path, const ReadOptions& options = {});
// The same from a file already open.
plattform::Result<Imported> read_package_file(plattform::FileReader file, const ReadOptions& options = {});
// The presentation of an unpacked package.
plattform::Result<Imported> read_presentation(const Package& pkg);

// Reader state of one import.
struct R {
  explicit R(const Package& p) : pkg(p) {}

  slidora::model::Deck deck;
  const Package& pkg;
  std::string theme_part;  // the presentation's theme, for masters without one
  slidora::model::Fill background{slidora::model::Fill::Solid{slidora::model::Color(slidora::model::Color::Theme{slidora::model::Slot::Lt1, 0, 255})}};
  std::map<std::string, std::shared_ptr<const ThemeInfo>> themes;
  std::shared_ptr<const Levels> default_text_style = std::make_shared<const Levels>();
  std::map<std::string, std::string> comment_authors;  // author id → name
  std::map<Loss, std::uint64_t> losses;
  std::map<std::string, std::shared_ptr<const Master>> masters;
  std::map<std::string, std::shared_ptr<const LayoutInfo>> layouts;
  std::map<std::string, std::string> media_names;  // part name → media name in the deck
  std::uint64_t shapes_read = 0;
  std::vector<std::string> undrawn;  // see Imported
  std::vector<std::string> undrawn_media;
  TextMemo text_memo;  // what the text bodies interned last
  std::array<ChainLevels, 4> cell_levels;  // the chains of the table being read

  // The theme of that part, read once per import.
  std::shared_ptr<const ThemeInfo> theme(const std::string& part);
  // The layout of that part with its master, read once per import; nothing when the layout or
  // its master cannot be read.
  std::shared_ptr<const LayoutInfo> layout(const std::string& part);
  void lose(Loss kind, std::uint64_t n = 1) {
    if (n > 0) losses[kind] += n;
  }
  std::uint64_t fresh_id() { return ++deck.next_id; }
};

// The readers of layouts and slides: a layout is appended to the deck the first time it is
// read; a slide reader gives the model slide of its part.
void read_layout(R& r, const std::string& part);
slidora::model::Slide read_slide(R& r, const std::string& part);

}  // namespace slidora::pptx::read
