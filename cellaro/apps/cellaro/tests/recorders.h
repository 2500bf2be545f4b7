// What Cellaro's tests record of the program's messages, through the shared recorders.
#pragma once

#include <string>
#include <vector>

#include "app/start.h"
#include "testsupport/recorders.h"

namespace cellaro_test {

// Keeps every alert as "title | text" in `into` until set_alert(nullptr).
inline void record_alerts(std::vector<std::string>& into) { app::set_alert(testsupport::alert_recorder(into)); }

using testsupport::RecordingDialogs;

}  // namespace cellaro_test
