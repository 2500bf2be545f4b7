// The outside of a PowerPoint package: the archive unpacked within limits, part lookup,
// relationships, the kinds of content the model cannot keep, and the import's failures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plattform/files.h"
#include "plattform/read_budget.h"
#include "plattform/result.h"
#include "plattform/zip/archive.h"
#include "slidora/pptx/xml.h"

namespace slidora::pptx::read {

// Inclusive caps on what the archive may give out.
struct PackageLimits {
  std::uint64_t entry = std::uint64_t{256} << 20;  // one part
  std::uint64_t total = std::uint64_t{1} << 30;    // all XML parts together
  std::uint64_t picture = std::uint64_t{64} << 20;  // one media part, inflated when used
};

class PartsAhead;

// Part names found by hash, also from a view: a long deck asks for thousands of parts whose
// names share their first twenty characters.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// Every entry is checked against the caps and the budget when the package is opened, an XML
// part by its declared size, which is all the archive gives out when it inflates it; the part is
// inflated when a reader first asks for it, so that a long deck never holds all its slides'
// XML at once. Media and other binary parts stay in the archive until a reader asks for them.
// Everything taken is charged to the budget of the import. Safe for the helpers of a
// `PartsAhead` to use beside the reading thread.
class Package {
 public:
  // The bytes must outlive the package. Not a ZIP archive (or one the archive reader
  // refuses): Invalid.
  static plattform::Result<Package> open(std::string_view bytes, plattform::ReadBudget& budget,
                                         PackageLimits limits = {});
  // The same over an open file, read part by part as the package's parts are asked for: the
  // file's bytes are never held whole. A file that changes while it is read fails the parts it
  // spoils as damaged ones.
  static plattform::Result<Package> open_file(plattform::FileReader file, plattform::ReadBudget& budget,
                                              PackageLimits limits = {});

  // The unpacked part of that name, else of that name in another case; inflated now when it
  // has not been yet. A part that fails to inflate counts as skipped and is absent from then on.
  const std::string* part(std::string_view name) const;
  // A binary part inflated now, up to the picture cap; nothing when there is no such part.
  // Over the cap or the budget: TooLarge; a broken entry: Invalid.
  plattform::Result<std::optional<std::string>> media(std::string_view name) const;
  // The part of that name parsed; nothing when it is absent or no readable XML.
  std::optional<xml::El> xml(std::string_view name) const;
  // Gives back the memory of an unpacked part that no reader needs again (its name found as
  // `part` finds it); what it was charged to the budget stays charged.
  void release(std::string_view name);
  // The override for the part, else the default for its extension, else
  // "application/octet-stream".
  std::string content_type(std::string_view name) const;
  // Inflates every XML part no reader asked for and lets it go again, so that a damaged one
  // counts as skipped as if it had been read.
  void check_unread() const;

  mutable NameMap<std::string> parts;  // part name (no leading "/") → bytes, once inflated
  NameMap<std::string> index;          // lower-case part name → part name
  std::map<std::string, std::string> overrides;      // lower-case part name → content type
  std::map<std::string, std::string> defaults;       // lower-case extension → content type
  mutable std::uint64_t skipped = 0;                 // entries not read or that failed to inflate

  plattform::ReadBudget& budget() const { return *budget_; }

 private:
  friend class PartsAhead;
  Package(plattform::zip::Reader zip, plattform::ReadBudget& budget, PackageLimits limits)
      : zip_(std::move(zip)), budget_(&budget), limits_(limits) {}
  static plattform::Result<Package> unpack(plattform::zip::Reader zip, plattform::ReadBudget& budget,
                                           PackageLimits limits);
  const std::string* part_locked(std::string_view name) const;
  const std::string* inflate(NameMap<std::size_t>& from, NameMap<std::size_t>::iterator at) const;
  // The entry of a part not inflated yet, as part() finds its name; nothing for one that is.
  NameMap<std::size_t>::iterator deferred_locked(std::string_view name) const;
  // The name under which the part is kept or waits to be inflated; nothing for none.
  std::optional<std::string> real_name(std::string_view name) const;

  mutable plattform::zip::Reader zip_;
  NameMap<std::size_t> binary_;  // part name → archive entry, not yet inflated
  mutable NameMap<std::size_t> deferred_;  // XML part name → archive entry, not yet inflated
  // XML part name → archive entry, inflated once straight into the store of its tree and not
  // kept: inflated again if a reader asks for its bytes.
  mutable NameMap<std::size_t> taken_;
  // Guards the archive and the maps of parts while helpers parse ahead.
  std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
  plattform::ReadBudget* budget_;
  PackageLimits limits_;
  mutable PartsAhead* ahead_ = nullptr;  // set while one is parsing parts of this package
};

// While it lives, helper threads inflate and parse the named parts of a package a few ahead of
// their reading, in the order given, each part against a budget of its own. `xml` of such a
// part takes the tree made ahead and charges the package's budget what parsing it there would
// have charged; when that would not fit, or the part failed ahead, it parses the part there as
// before. The trees, the charges and the refusals are the same as without it.
class PartsAhead {
 public:
  PartsAhead(const Package& pkg, const std::vector<std::string>& names, unsigned helpers);
  ~PartsAhead();
  PartsAhead(const PartsAhead&) = delete;
  PartsAhead& operator=(const PartsAhead&) = delete;

 private:
  friend class Package;
  struct Shared;
  struct Made {
    std::optional<xml::El> tree;  // nothing when the part failed ahead or over its own budget
    std::uint64_t elements = 0, bytes = 0;
  };
  // The tree made ahead of the part of that (real) name, once; nothing when none is or will be
  // made ahead.
  std::optional<Made> take(const std::string& name);
  // No tree of that part is needed any more: its bytes are about to go.
  void forget(const std::string& name);

  const Package& pkg_;
  std::unique_ptr<Shared> shared_;
};

struct Rel {
  std::string kind;    // last segment of the Type URI ("slideMaster")
  std::string target;  // resolved part name; the text as written for external ones
  bool external = false;
};

struct Rels {
  std::map<std::string, Rel> by_id;
  // The target of the internal relationship of that kind with the lowest id number.
  std::optional<std::string> first(std::string_view kind) const;
  // The target of the internal relationship of that id.
  std::optional<std::string> target(std::string_view id) const;
};

Rels read_rels(const Package& pkg, std::string_view part_name);
// The name of the part that holds a part's relationships ("ppt/slides/_rels/slide1.xml.rels").
std::string rels_part_name(std::string_view part_name);
// The internal target the element's "r:id" names.
std::optional<std::string> rel_target(const Rels& rels, const xml::El& el);
// The branch of markup-compatibility alternatives that this reader understands.
const xml::El* choose_branch(const xml::El::List& children);
// An internal target resolved against the folder of the part that names it.
std::string resolve_target(std::string_view dir, std::string_view target);

// Content the import recognises but the model does not keep, counted per kind.
enum class Loss : std::uint8_t {
  Charts, SmartArt, EmbeddedObjects, Media, Ink, Math, WordArt, Effects, TableStyles, Animations,
  Transitions, Comments, SlideActions, Fields, EmptySections, CustomShows, EmbeddedFonts, DamagedParts,
  MetafilePictures,  // EMF and WMF pictures that cannot be drawn, kept in the file
  Macros,            // a macro-enabled file's macros, which no saved copy holds
};
inline constexpr std::size_t kLossCount = 20;
// The key the caller looks up in the interface language.
std::string_view loss_label(Loss loss);

// How an import fails, as the kinds of the errors it returns. Truncated: an archive that
// starts as one but cannot be read whole (a download or copy cut short).
enum class Failure : std::uint8_t { NotPresentation, EncryptedOrLegacy, Damaged, Truncated };
// The error carries its English catalogue key and arguments, so that it is worded where it is
// shown; its message is the reader's own German text.
plattform::Error failure(Failure f, std::string_view part = {});
// Which of these an error is; nothing for other errors (a read over its budget).
std::optional<Failure> failure_of(const plattform::Error& e);

}  // namespace slidora::pptx::read
