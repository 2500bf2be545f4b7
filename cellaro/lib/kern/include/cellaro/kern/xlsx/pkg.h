// The opened package of a workbook file: the ZIP archive over the file's bytes with its
// name index, parts read with the size cap, and old containers recognised up front.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/xlsx/messages.h"
#include "cellaro/kern/xlsx/rels.h"
#include "plattform/xml/reader.h"
#include "plattform/zip/archive.h"

namespace cellaro::kern::xlsx {

// The largest part read; one byte more is the too-large message.
inline constexpr std::uint64_t kPartLimit = (std::uint64_t{1} << 30) - 1;
// Everything read from one package together.
inline constexpr std::uint64_t kPackageLimit = std::uint64_t{4} << 30;

// For an OLE2 compound file (an encrypted workbook or an .xls): the failure. Nothing for
// any other bytes.
std::optional<plattform::Error> old_container(std::string_view bytes);

// A part inflated piece by piece as an XML reader asks for it, so that a large part is
// never held whole. Stays where it is once pull() was taken.
class PartStream {
 public:
  // With `ahead`, a thread of its own inflates the next pieces while the reader reads.
  PartStream(plattform::zip::Entry entry, bool ahead);
  PartStream(PartStream&&) noexcept;
  PartStream& operator=(PartStream&&) = delete;
  ~PartStream();

  // The part's bytes for an XML reader. Until the stream is gone, its package reads
  // nothing else.
  plattform::xml::Pull pull();
  // After the reader's Error: the part's own failure (damaged, too large) if inflating
  // failed, else the damaged-file message for the XML.
  plattform::Error failure() const;
  // Inflated ahead on a thread of its own (a large part, a package not read on a thread).
  bool ahead() const noexcept { return ahead_ != nullptr; }

 private:
  struct Ahead;
  plattform::zip::Entry entry_;
  std::unique_ptr<Ahead> ahead_;
  std::optional<plattform::Error> failed_;
};

class Pkg {
 public:
  // The bytes must outlive the package. Not a ZIP archive: the damaged-file message.
  static Res<Pkg> open(std::string_view bytes);

  // Entry names in archive order.
  const std::vector<std::string>& names() const noexcept { return zip_.names(); }
  // A part by name (exact, else ASCII case-insensitive): its bytes, nothing when absent,
  // or the damaged-file or too-large message.
  Res<std::optional<std::string>> part(std::string_view name) const;
  // The same part to be read as it inflates; a large part inflates ahead on a thread of its
  // own unless `inflate_ahead(false)` (for a package read on a thread already).
  Res<std::optional<PartStream>> stream(std::string_view name) const;
  void inflate_ahead(bool on) noexcept { ahead_ = on; }
  // The inflated size a part declares; nothing when absent or damaged.
  std::optional<std::uint64_t> declared_size(std::string_view name) const;
  // What is left of the package's total.
  std::uint64_t left() const noexcept { return kPackageLimit - std::min(kPackageLimit, zip_.total_read()); }
  // A part another package over the same bytes read whole, counted as if read here: first
  // the checks of opening it, then the too-large message when the total cannot take it.
  Res<void> count(std::string_view name) const;
  // The relationships of a part ("" for the package); none when it has no relationship part.
  Res<std::vector<Rel>> rels(std::string_view part) const;

 private:
  explicit Pkg(plattform::zip::Reader zip) : zip_(std::move(zip)) {}
  mutable plattform::zip::Reader zip_;  // reading counts against the package's total
  bool ahead_ = true;
};

}  // namespace cellaro::kern::xlsx
