// Host events from the system's requests, and the window buttons' metrics.
#include "app/host.h"

#include <fstream>
#include <sstream>

namespace app {

std::vector<fenster::host::Ereignis> host_events(const std::vector<SystemRequest>& requests) {
  using fenster::host::Ereignis;
  std::vector<Ereignis> out;
  for (const SystemRequest& r : requests) {
    for (const std::string& p : r.open) out.push_back(Ereignis{Ereignis::Oeffnen{p}});
    if (r.quit) out.push_back(Ereignis{Ereignis::Beenden{}});
  }
  return out;
}

MacLights MacLights::from_version_file(const std::optional<std::string>& text) {
  const MacLights classic;
  if (!text) return classic;
  const std::size_t key = text->find("<key>ProductVersion</key>");
  if (key == std::string::npos) return classic;
  const std::size_t open = text->find("<string>", key);
  if (open == std::string::npos) return classic;
  const std::size_t start = open + 8;
  const std::size_t end = text->find_first_of("<.", start);
  std::string_view major = std::string_view(*text).substr(start, end == std::string::npos ? std::string::npos : end - start);
  while (!major.empty() && (major.front() == ' ' || major.front() == '\t' || major.front() == '\n' || major.front() == '\r'))
    major.remove_prefix(1);
  while (!major.empty() && (major.back() == ' ' || major.back() == '\t' || major.back() == '\n' || major.back() == '\r'))
    major.remove_suffix(1);
  const auto n = parse_unsigned(major);
  if (!n || *n > 0xFFFFFFFFull) return classic;
  if (*n >= 16) return MacLights{31, 15, 22, 8};
  return classic;
}

MacLights MacLights::current() {
  // Read once per process; a system update takes effect at the next start.
  static const MacLights lights = [] {
    std::ifstream in("/System/Library/CoreServices/SystemVersion.plist");
    if (!in) return from_version_file(std::nullopt);
    std::stringstream s;
    s << in.rdbuf();
    return from_version_file(s.str());
  }();
  return lights;
}

}  // namespace app
