// The main thread's map of extra windows.
#include "fenster/host.h"

namespace fenster::host {

std::map<ViewportId, std::unique_ptr<KindBasis>>& kinder() {
  thread_local std::map<ViewportId, std::unique_ptr<KindBasis>> map;
  return map;
}

}  // namespace fenster::host
