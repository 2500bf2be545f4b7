// What tests record of the application's messages: its alerts, and the buttons each system
// dialog offered, for tests that check how a message or a question is worded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/start.h"
#include "plattform/gui/services.h"

namespace cellaro_test {

// Keeps every alert as "title | text" in `into` until set_alert(nullptr).
inline void record_alerts(std::vector<std::string>& into) {
  app::set_alert([&into](std::string_view title, std::string_view text) {
    into.push_back(std::string(title) + " | " + std::string(text));
  });
}

// Scripted system dialogs that also keep the buttons each alert offered.
class RecordingDialogs : public plattform::gui::ScriptedDialogs {
 public:
  std::vector<std::vector<std::string>> buttons;
  tl::expected<std::optional<size_t>, plattform::gui::Error> alert(plattform::gui::AlertKind kind,
                                                                   const std::string& title,
                                                                   const std::string& message,
                                                                   const std::vector<std::string>& b) override {
    buttons.push_back(b);
    return ScriptedDialogs::alert(kind, title, message, b);
  }
};

}  // namespace cellaro_test
