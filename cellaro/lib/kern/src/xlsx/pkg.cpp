// Package access for the XLSX reader.
#include "kern/xlsx/pkg.h"

#include <algorithm>

namespace kern::xlsx {

std::optional<plattform::Error> old_container(std::string_view bytes) {
  if (bytes.size() < 4 || bytes.substr(0, 4) != std::string_view("\xD0\xCF\x11\xE0", 4))
    return std::nullopt;
  // "EncryptedPackage" in UTF-16LE, anywhere in the file.
  static constexpr char kName[] = "EncryptedPackage";
  std::string wide;
  for (std::size_t i = 0; i + 1 < sizeof kName; ++i) {
    wide += kName[i];
    wide += '\0';
  }
  if (bytes.find(wide) != std::string_view::npos) return password();
  return old_format();
}

Res<Pkg> Pkg::open(std::string_view bytes) {
  auto zip = plattform::zip::Reader::open(bytes, plattform::zip::Limits{kPackageLimit});
  if (!zip) return fail(damaged());
  return Pkg(std::move(*zip));
}

namespace {
// The archive's failures as the reader reports them.
plattform::Error part_failure(const plattform::Error& e) {
  return e.kind == plattform::ErrorKind::TooLarge ? too_large() : damaged();
}
}  // namespace

Res<std::optional<std::string>> Pkg::part(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return std::optional<std::string>();
  auto data = zip_.read(*index, kPartLimit);
  if (!data) return fail(part_failure(data.error()));
  return std::optional<std::string>(std::move(*data));
}

Res<std::optional<PartStream>> Pkg::stream(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return std::optional<PartStream>();
  auto entry = zip_.open_entry(*index, kPartLimit);
  if (!entry) return fail(part_failure(entry.error()));
  return std::optional<PartStream>(std::in_place, std::move(*entry));
}

std::optional<std::uint64_t> Pkg::declared_size(std::string_view name) const {
  auto index = zip_.find(name);
  return index ? zip_.declared_size(*index) : std::nullopt;
}

Res<void> Pkg::count(std::string_view name) const {
  auto index = zip_.find(name);
  if (!index) return fail(damaged());
  if (auto c = zip_.count(*index); !c) return fail(part_failure(c.error()));
  return {};
}

plattform::xml::Pull PartStream::pull() {
  return [this](std::span<char> into) -> plattform::Result<std::size_t> {
    auto n = entry_.read(into);
    if (!n) failed_ = part_failure(n.error());
    return n;
  };
}

plattform::Error PartStream::failure() const { return failed_ ? *failed_ : damaged(); }

Res<std::vector<Rel>> Pkg::rels(std::string_view part_name) const {
  auto bytes = part(rels_part(part_name));
  if (!bytes) return fail(std::move(bytes.error()));
  if (!*bytes) return std::vector<Rel>();
  return parse_rels(**bytes, dir_of(part_name));
}

}  // namespace kern::xlsx
