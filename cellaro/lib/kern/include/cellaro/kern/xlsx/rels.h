// Package relationships: reading a part's relationships with their targets resolved to
// part names, the lookups the readers make, and the lists the writer builds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cellaro/kern/xlsx/messages.h"

namespace cellaro::kern::xlsx {

struct Rel {
  std::string id;      // "rId3"; empty when absent
  std::string kind;    // the full type URI; empty when absent
  std::string target;  // a part name, or for external ones the target as written
};

// "_rels/.rels" for the package (empty name), "xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml".
std::string rels_part(std::string_view source);
// The folder of a part name ("xl" for "xl/workbook.xml", empty at the root).
std::string_view dir_of(std::string_view part);
// A target resolved against a folder: "." and empty pieces dropped, ".." climbs (never above
// the root), a leading '/' starts at the root. Nothing else changes.
std::string join(std::string_view base, std::string_view target);

// The relationships of a relationship part's XML, targets resolved against `base`.
Res<std::vector<Rel>> parse_rels(std::string_view xml, std::string_view base);

// First match in list order, or nullptr.
const Rel* by_suffix(const std::vector<Rel>& rels, std::string_view suffix);  // "/worksheet"
const Rel* by_id(const std::vector<Rel>& rels, std::string_view id);
const Rel* by_type(const std::vector<Rel>& rels, std::string_view kind);

// The relationships of one part being written; the id of an entry is "rId" + position.
class Rels {
 public:
  struct Entry {
    std::string kind;
    std::string target;
    bool external = false;
  };

  // A type without ':' gets the standard relationship prefix. Returns the new id.
  std::string add(std::string_view type, std::string target);
  std::string add(std::string_view type, std::string_view target) {
    return add(type, std::string(target));
  }
  std::string add(std::string_view type, const char* target) {
    return add(type, std::string(target));
  }
  // The same with TargetMode="External" (hyperlinks).
  std::string add_external(std::string_view type, std::string target);

  const std::vector<Entry>& entries() const noexcept { return entries_; }
  bool empty() const noexcept { return entries_.empty(); }
  // The relationship part's text, without the XML declaration.
  std::string xml() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace cellaro::kern::xlsx
