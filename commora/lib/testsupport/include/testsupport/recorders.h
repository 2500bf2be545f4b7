// What tests record of a program's messages: its alerts, and the buttons each system dialog
// offered, for tests that check how a message or a question is worded. Needs plattform_gui.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/gui/services.h"

namespace testsupport {

// A hook for a program's alerts that keeps every alert as "title | text" in `into`.
inline std::function<void(std::string_view, std::string_view)> alert_recorder(std::vector<std::string>& into) {
  return [&into](std::string_view title, std::string_view text) {
    into.push_back(std::string(title) + " | " + std::string(text));
  };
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

}  // namespace testsupport
