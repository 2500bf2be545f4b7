// What Penmoro hands to the window host: the window factory's reading of a request, the
// system's open and quit requests as host events, and the metrics of the system's window
// buttons that the title band keeps clear of.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/start.h"
#include "fenster/host.h"

namespace app {

// One request of the system: open these files, or quit.
struct SystemRequest {
  std::vector<std::string> open;
  bool quit = false;
};

// One open event per path in order, a quit event for a quit request.
std::vector<fenster::host::Ereignis> host_events(const std::vector<SystemRequest>& requests);

// The window buttons' metrics in points, chosen once per process by the system version.
struct MacLights {
  float height = 28, inset = 12, pitch = 20, tail = 10;
  bool operator==(const MacLights&) const = default;

  static MacLights current();
  // From the text of the system's version file; the classic values when it is unreadable.
  static MacLights from_version_file(const std::optional<std::string>& text);
};

}  // namespace app
