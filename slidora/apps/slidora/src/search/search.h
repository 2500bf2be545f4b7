// The command search: what the user types, matched against a catalogue of commands by label
// (in the interface language and in German) and by search words, best first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace search {

struct Entry {
  std::string_view label;     // catalogue key, maybe with a "#context"
  std::string id;             // the command it runs
  std::string_view keywords;  // lower case, blank separated
};

struct Hit {
  std::string_view label;
  std::string id;
  bool operator==(const Hit&) const = default;
};

// How many hits the search list shows.
inline constexpr std::size_t SHOWN = 9;

// The catalogue in its fixed order.
std::vector<Entry> commands();

// Every entry whose haystack holds every word of the query: those whose label starts with
// the whole query first, then those whose label holds it, then the rest, each group in
// catalogue order. The query is compared untrimmed; an empty one keeps everything.
std::vector<Hit> find(std::string_view query);

}  // namespace search
