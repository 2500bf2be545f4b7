// The command search: what the user types, matched against the command records by label (in
// the interface language and in German) and by their search words, then the shapes of the
// Insert menu by name; best first.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appkit/entry.h"

namespace search {

struct Hit {
  std::string label;  // catalogue key, with "#" and its context where it has one
  std::string id;     // the command it runs
  bool operator==(const Hit&) const = default;
};

// How many hits the search list shows.
inline constexpr std::size_t SHOWN = 9;

// Every record with search words whose haystack (its label shown, its label in German, its
// German words and those of the interface language) holds every word of the query, then every
// shape whose name does: those whose label starts with the whole query first, then those whose
// label holds it, then the rest, each group in table order. The query is compared untrimmed;
// an empty one keeps everything.
std::vector<Hit> find(std::string_view query, std::span<const appkit::Entry<>> rows);

// The same over the window's command table.
std::vector<Hit> find(std::string_view query);

}  // namespace search
