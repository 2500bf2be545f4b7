// Links in mail bodies: finding web and mail addresses in text, cleaning a target before a
// run may carry it, the host of an address, and whether a link's text names another host.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace postiva::html::link {

struct Found {
  std::string url;         // the cleaned target
  std::size_t start = 0;   // byte offsets of the covered text, end exclusive
  std::size_t end = 0;
  friend bool operator==(const Found&, const Found&) = default;
};

std::vector<Found> find_links(std::string_view text, bool mail_addresses);
std::optional<std::string> sanitize_link(std::string_view raw);
std::optional<std::string> host_of(std::string_view address);
// (host the text names, host or target the link opens) when they differ.
std::optional<std::pair<std::string, std::string>> misleading_link(std::string_view text,
                                                                   std::string_view target);

}  // namespace postiva::html::link
