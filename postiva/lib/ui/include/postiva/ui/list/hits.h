// The search hits as data: the header's count, each hit's first line and folder badge, and the
// snippet cut into plain and marked sections.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "postiva/engine/model.h"
#include "plattform/lang.h"

namespace postiva::ui::list {

// "Nichts gefunden", "3 Treffer", or "Die 60 neuesten Treffer" from 60 on.
std::string hits_header(plattform::Lang l, std::size_t n);

// "An <first recipient>" for a message the user sent, else the sender; empty when there is none.
std::string hit_first_line(plattform::Lang l, const model::Hit& hit);

// The display name of the hit's folder in the start data, empty when they do not list it.
std::string folder_badge(plattform::Lang l, const std::optional<model::Start>& start, const model::Hit& hit);

// One stretch of a snippet.
struct Section {
  std::string text;
  bool marked = false;
  bool operator==(const Section&) const = default;
};

// The snippet with line breaks made spaces, cut at the marks (counted in characters): marks
// in order of start; one that starts inside an earlier one or past the end is left out, one
// that runs past the end is cut there. Empty sections are left out.
std::vector<Section> snippet_sections(std::string_view snippet,
                                      std::span<const std::pair<std::uint64_t, std::uint64_t>> marks);

}  // namespace postiva::ui::list
