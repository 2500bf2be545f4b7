// What tests record of a program's messages: its alerts, and the buttons each system dialog
// offered, for tests that check how a message or a question is worded; and system dialogs
// that fail the test instead of waiting for a person. Needs plattform_gui.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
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

// Scripted system dialogs for every window a test makes, also those the program opens later:
// a request beyond the script fails the test, naming the dialog, and is answered as cancelled.
// A real dialog would wait for a person and hang the test. A test that means a cancel scripts
// an empty answer.
class StrictDialogs : public plattform::gui::ScriptedDialogs {
 public:
  using Options = plattform::gui::FileDialogOptions;
  tl::expected<std::vector<std::filesystem::path>, plattform::gui::Error> open(const Options& o) override {
    unscripted(answers.empty(), "an open dialog", o.title);
    return ScriptedDialogs::open(o);
  }
  tl::expected<std::optional<std::filesystem::path>, plattform::gui::Error> save(const Options& o) override {
    unscripted(answers.empty(), "a save dialog", o.title);
    return ScriptedDialogs::save(o);
  }
  tl::expected<std::optional<std::filesystem::path>, plattform::gui::Error> folder(const Options& o) override {
    unscripted(answers.empty(), "a folder dialog", o.title);
    return ScriptedDialogs::folder(o);
  }
  tl::expected<std::optional<size_t>, plattform::gui::Error> alert(plattform::gui::AlertKind kind,
                                                                   const std::string& title,
                                                                   const std::string& message,
                                                                   const std::vector<std::string>& b) override {
    unscripted(alert_answers.empty(), "an alert", title);
    return ScriptedDialogs::alert(kind, title, message, b);
  }

 private:
  static void unscripted(bool beyond, std::string_view what, const std::string& title) {
    if (beyond) ADD_FAILURE() << "a window asked for " << what << " the test did not script: \"" << title << "\"";
  }
};

}  // namespace testsupport
