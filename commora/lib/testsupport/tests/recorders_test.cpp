#include "testsupport/recorders.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {
namespace {

namespace gui = plattform::gui;

gui::FileDialogOptions titled(std::string title) {
  gui::FileDialogOptions o;
  o.title = std::move(title);
  return o;
}

// Each kind of system dialog: asked beyond the script it fails the test and is cancelled at
// once; asked within the script it answers as scripted and fails nothing.
struct Kind {
  const char* what;
  std::function<void(StrictDialogs&)> script;
  std::function<bool(StrictDialogs&)> answered;  // true: the scripted answer came back
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"an open dialog", [](StrictDialogs& d) { d.answers.push_back({"/tmp/a.slidora"}); },
       [](StrictDialogs& d) {
         auto got = d.open(titled("Öffnen"));
         return got && got->size() == 1;
       }},
      {"a save dialog", [](StrictDialogs& d) { d.answers.push_back({"/tmp/b.slidora"}); },
       [](StrictDialogs& d) {
         auto got = d.save(titled("Sichern"));
         return got && got->has_value();
       }},
      {"a folder dialog", [](StrictDialogs& d) { d.answers.push_back({"/tmp"}); },
       [](StrictDialogs& d) {
         auto got = d.folder(titled("Ordner"));
         return got && got->has_value();
       }},
      {"an alert", [](StrictDialogs& d) { d.alert_answers.push_back(1); },
       [](StrictDialogs& d) {
         auto got = d.alert(gui::AlertKind::warning, "Frage", "Wirklich?", {"Nein", "Ja"});
         return got && *got == std::optional<size_t>(1);
       }},
  };
  return all;
}

TEST(StrictDialogs, ARequestBeyondTheScriptFailsTheTestAndIsCancelled) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.what);
    StrictDialogs d;
    bool answered = true;
    EXPECT_NONFATAL_FAILURE(answered = k.answered(d), "the test did not script");
    EXPECT_FALSE(answered);
    EXPECT_EQ(d.requests.size(), 1u);
  }
}

TEST(StrictDialogs, AScriptedRequestIsAnsweredAsScripted) {
  for (const Kind& k : kinds()) {
    SCOPED_TRACE(k.what);
    StrictDialogs d;
    k.script(d);
    EXPECT_TRUE(k.answered(d));
  }
}

}  // namespace
}  // namespace testsupport
